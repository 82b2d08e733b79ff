// The whole suite through the real binary on the sample payroll of `wageharbour --demo`: one run goes from
// module to module as the operator chooses, with nothing between them but the shared state and the files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/scratch_directory.h"
#include "support/suite_run.h"

namespace wh::test {

// The date the sample payroll is run on: after 18 May 1991, so new employees get 329L.
constexpr const char* kDemoDate = "31.12.91";

class DemoSuite {
  public:
    // Builds the sample payroll in a fresh program directory.
    DemoSuite();
    const std::filesystem::path& Home() const { return home_; }
    std::filesystem::path DataFile(const std::string& name) const { return home_ / "C" / (name + ".001"); }

    // The suite entered at the main menu with `keys`, and the settings `assignments` (KEY=VALUE).
    SuiteRun Run(const std::string& keys, bool withColours = false,
                 const std::vector<std::string>& assignments = {}) const;
    SteppedRun Steps(const std::vector<std::string>& steps, bool withColours = false,
                     const std::vector<std::string>& assignments = {}) const;
    // `module` started with the shared state the main menu would hand over, its IndexFlag set to
    // `indexFlag` (as a program of the suite that ran apart hands it back).
    SteppedRun StepsFrom(const std::string& module, const std::string& indexFlag,
                         const std::vector<std::string>& steps) const;

  private:
    ScratchDirectory scratch_;
    std::filesystem::path home_;
};

// The screen title at the right of the title bar, without its blanks.
std::string ScreenTitle(const Snapshot& s);
// A menu waiting at its "Your Choice : " on row 22.
bool AtChoice(const Snapshot& s);
// The employee numbers of a screen employee list, top to bottom.
std::vector<long> ListedEmployees(const Snapshot& s);

}  // namespace wh::test
