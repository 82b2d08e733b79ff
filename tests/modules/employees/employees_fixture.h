// A new payroll in a temporary program directory, as data file creation leaves it, with employees put in
// where a test wants them; for running WHEMPL through the real binary and its parts in-process.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/employee_files.h"
#include "framework/console.h"
#include "framework/data_file_set.h"
#include "framework/module.h"
#include "framework/scratch_directory.h"
#include "framework/settings.h"
#include "framework/shared_state.h"
#include "support/suite_run.h"

namespace wh::test {

constexpr const char* kEmployeesCompany = "HARBOUR TEST LTD";
constexpr const char* kEmployeesDate = "31.12.91";

class EmployeePayroll {
  public:
    // A payroll for `employees` employees: records 2 to employees + 1 (MaxEmployees).
    explicit EmployeePayroll(int employees = 10);
    const ScratchDirectory& Home() const { return home_; }
    // The shared state the suite is entered with (drive C, extension .001, colour scheme 1).
    const SharedState& State() const { return state_; }
    const DriveMap& Drives() const { return drives_; }
    std::filesystem::path DataFile(const std::string& name) const;
    std::string Bytes(const std::string& name) const { return FileBytes(DataFile(name)); }
    // One record of a random-access data file as it stands.
    std::string Record(const std::string& name, long number,
                       std::size_t length = kEmployeeRecordLength) const;

    // An employee in record `number`, the free records with a surname, department and leaver status;
    // HighestInUse is raised to the number when it is higher.
    void PutEmployee(long number, const std::string& surname, const std::string& department = "1 ",
                     const std::string& leaverStatus = " ") const;
    EmployeeFileHeader Header() const;

    // WHEMPL (or `module`) started on its own with `keys`; the date and the company name are fixed.
    SuiteRun Run(const std::string& keys, std::vector<std::string> arguments = {},
                 const std::string& module = "WHEMPL", bool withColours = false) const;
    // WHEMPL without the privileges that pass file permissions, on this payroll made read-only for everyone
    // (the program directory itself stays writable), started with the IndexFlag given.
    SuiteRun RunOnReadOnlyPayroll(const std::string& keys, const std::string& indexFlag = "N") const;
    // The same with the IndexFlag of the shared state it starts with set to `indexFlag`.
    SuiteRun RunWithIndexFlag(const std::string& keys, const std::string& indexFlag) const;
    SteppedRun Steps(const std::vector<std::string>& steps, std::vector<std::string> arguments = {}) const;

  private:
    // The shared state the suite is entered with and `indexFlag`, as a state file a module hands over with.
    std::filesystem::path HandedOverState(const std::string& indexFlag) const;

    ScratchDirectory home_;
    SharedState state_;
    DriveMap drives_;
};

// A module context over a headless console in-process, for driving one dialogue of WHEMPL directly. The
// screens it waits on are kept and read back by Screens().
class InProcessRun {
  public:
    InProcessRun(const EmployeePayroll& payroll, const std::string& keys);
    ModuleContext& Context() { return context_; }
    std::vector<Snapshot> Screens() const;

  private:
    ScratchDirectory screensDir_;
    Settings settings_;
    SharedState state_;
    std::unique_ptr<Console> console_;
    ModuleContext context_;
};

}  // namespace wh::test
