// A fresh payroll in a temporary program directory, as data file creation leaves it, for running
// WHTABLES through the real binary.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/company_files.h"
#include "framework/data_file_set.h"
#include "framework/scratch_directory.h"
#include "framework/shared_state.h"
#include "support/suite_run.h"

namespace wh::test {

constexpr const char* kTestCompany = "HARBOUR TEST LTD";

class FreshPayroll {
  public:
    FreshPayroll();
    const ScratchDirectory& Home() const { return home_; }
    // The payroll's data files as the modules name and find them (drive C, extension .001).
    const SharedState& State() const { return state_; }
    const DriveMap& Drives() const { return drives_; }
    std::filesystem::path DataFile(const std::string& name) const;

    // Some company details, three pay elements, a pension fund for the COSR scheme and departments 2, 5
    // and 9, as a payroll in use might hold them.
    void FillCompanyDetails() const;

    // WHTABLES started on its own with `keys`; the current date and the company name are fixed.
    SuiteRun Run(const std::string& keys, std::vector<std::string> arguments = {},
                 bool withColours = false) const;
    // The same for `module`.
    SuiteRun RunModule(const std::string& module, const std::string& keys,
                       std::vector<std::string> arguments = {}, bool withColours = false) const;
    // The same without root's privileges, on a payroll made read-only for everyone (the program
    // directory stays open, for the printouts and the screens file).
    SuiteRun RunOnReadOnlyPayroll(const std::string& keys, const std::string& module = "WHTABLES",
                                  std::vector<std::string> arguments = {}) const;
    // The printouts kept in the program directory's PRINT folder, oldest first.
    std::vector<std::filesystem::path> Printouts() const;

  private:
    std::vector<std::string> Arguments(std::vector<std::string> arguments,
                                       const std::string& module = "WHTABLES") const;

    ScratchDirectory home_;
    SharedState state_;
    DriveMap drives_;
};

// WHTABLES run with its keys given in steps.
SteppedRun RunSteps(const FreshPayroll& payroll, const std::vector<std::string>& steps,
                    std::vector<std::string> arguments = {}, const std::string& module = "WHTABLES");

// The printouts kept in the PRINT folder of the program directory `home`, oldest first.
std::vector<std::filesystem::path> KeptPrintouts(const std::filesystem::path& home);
// A kept printout line by line against a golden file of tests/data; trailing blanks do not print.
void ExpectPrintout(const std::filesystem::path& printout, const std::string& golden);

// The lines of a kept printout, split at CR LF.
std::vector<std::string> PrintedLines(const std::filesystem::path& printout);
// The index of the first printed line from `from` on that holds `text`; a failure and the number of lines
// when none does.
std::size_t LineHolding(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0);
// Each text of `columns` at its column of `line` (counting from 1), blanks past the line's end.
void ExpectColumns(const std::string& line,
                   std::initializer_list<std::pair<std::size_t, std::string>> columns);
// The `width` characters of a printed line from `column` (counting from 1), blanks past its end: for the
// checks worked out from a printout's layout that go with each golden file.
std::string TextAt(const std::string& line, std::size_t column, std::size_t width);
// The lines of a golden file of tests/data, split at LF.
std::vector<std::string> GoldenLines(const std::string& name);

// Visible printer controls, so that the golden files show where each is sent.
extern const std::vector<std::string> kPrinterCodes;

}  // namespace wh::test
