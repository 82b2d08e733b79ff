/*
 * Builds a small payroll in a scratch directory and runs the suite on it, either as the real
 * binary or through an in-process context. The constructor enters the suite, keeps the shared
 * state and drive map, and creates the data files from them. PutEmployee edits records straight in
 * those files, so employees must be put in before the run that is to see them. Runs of the binary
 * get company and date as arguments and can get an IndexFlag through a state file, while
 * InProcessRun works on its own copy of the shared state.
 */
#include "modules/employees/employees_fixture.h"

#include "framework/consoles.h"
#include "framework/state_file.h"
#include "framework/status_file.h"
#include "framework/suite_entry.h"
#include "modules/create/new_payroll.h"
#include "modules/module_table.h"
#include "support/unprivileged.h"

namespace wh::test {

namespace {

Settings FixedSettings() {
    Settings settings;
    settings.companyName = kEmployeesCompany;
    settings.currentDate = kEmployeesDate;
    return settings;
}

}  // namespace

EmployeePayroll::EmployeePayroll(int employees) {
    WriteStatusFile(home_.Path(), " C 1 ");
    std::filesystem::create_directory(home_.Path() / "C");
    const Settings settings = FixedSettings();
    drives_ = MakeDriveMap(settings, home_.Path());
    state_ = EnterSuite(settings, home_.Path(), kEmployeesDate).state;
    create::NoProgress quiet;
    create::CreatePayroll(state_, drives_, {kEmployeesCompany, employees, "SECRET", std::nullopt}, quiet);
}

std::filesystem::path EmployeePayroll::DataFile(const std::string& name) const {
    return home_.Path() / "C" / (name + ".001");
}

std::string EmployeePayroll::Record(const std::string& name, long number, std::size_t length) const {
    // Record numbers start at 1, so record 3 begins at byte 2 * length; number 0 would wrap round
    // to a huge offset.
    return Bytes(name).substr(static_cast<std::size_t>(number - 1) * length, length);
}

void EmployeePayroll::PutEmployee(long number, const std::string& surname, const std::string& department,
                                  const std::string& leaverStatus) const {
    // The free record is read first and written back whole, so fields other than these three keep
    // their values.
    EmployeeFiles files = OpenEmployeeFiles(state_, drives_, OpenMode::ReadWrite);
    EmployeeRecordSet set = ReadEmployeeRecordSet(files, number);
    set.Main.Surname = surname;
    set.Main.DeptCode = department;
    set.Main.LeaverStatus = leaverStatus;
    WriteEmployeeRecordSet(files, number, set);
    if (NoteEmployeeCreated(files.Header, number, "01.04.91")) WriteHeader(files.Pmf1, files.Header);
}

EmployeeFileHeader EmployeePayroll::Header() const {
    return OpenEmployeeFiles(state_, drives_, OpenMode::ReadOnly).Header;
}

namespace {

std::vector<std::string> Arguments(std::vector<std::string> arguments, const std::string& module) {
    // The fixed values come before the caller's, so a test's own suite.current_date stands later
    // on the command line, where it takes over; the module name closes the list.
    std::vector<std::string> all{"--set", std::string("suite.current_date=") + kEmployeesDate, "--set",
                                 std::string("suite.company_name=") + kEmployeesCompany};
    all.insert(all.end(), arguments.begin(), arguments.end());
    all.push_back(module);
    return all;
}

}  // namespace

SuiteRun EmployeePayroll::Run(const std::string& keys, std::vector<std::string> arguments,
                              const std::string& module, bool withColours) const {
    return RunSuiteBinary(home_.Path(), keys, Arguments(std::move(arguments), module), withColours);
}

SuiteRun EmployeePayroll::RunOnReadOnlyPayroll(const std::string& keys, const std::string& indexFlag) const {
    // The state file is written while the directory is still writable; the permissions call below
    // then reopens the top directory alone, not the data under it.
    const std::filesystem::path file = HandedOverState(indexFlag);
    MakeReadOnlyForAll(home_.Path());
    std::filesystem::permissions(home_.Path(), std::filesystem::perms::all);
    return RunSuiteBinaryUnprivileged(home_.Path(), keys, Arguments({"--state", file.string()}, "WHEMPL"));
}

std::filesystem::path EmployeePayroll::HandedOverState(const std::string& indexFlag) const {
    SharedState state = state_;
    state.IndexFlag = indexFlag;
    const std::filesystem::path file = home_ / "handed-over.state";
    WriteStateFile(file, state);
    return file;
}

SuiteRun EmployeePayroll::RunWithIndexFlag(const std::string& keys, const std::string& indexFlag) const {
    return Run(keys, {"--state", HandedOverState(indexFlag).string()});
}

SteppedRun EmployeePayroll::Steps(const std::vector<std::string>& steps,
                                  std::vector<std::string> arguments) const {
    return RunSteps(steps, [&](const std::string& keys) { return Run(keys, arguments); });
}

// Members are built in the order the class declares them, so the context comes last and is given a
// finished console.
InProcessRun::InProcessRun(const EmployeePayroll& payroll, const std::string& keys)
    : settings_(FixedSettings()),
      state_(payroll.State()),
      console_(MakeHeadlessConsole(ParseKeyScript(keys), screensDir_ / "screens.txt", false)),
      context_{*console_, state_, settings_, payroll.Drives(), SuiteModules(), 1} {}

std::vector<Snapshot> InProcessRun::Screens() const {
    return ParseScreens(FileBytes(screensDir_ / "screens.txt"));
}

}  // namespace wh::test
