// Every change of several files walked call by call through the test file system, as SQLite's I/O error
// tests walk theirs: for each k, call k fails (EIO, ENOSPC, an interrupted call), or every call from k on
// fails (a disk that refuses all), or the program stops at call k as a crash would; then the next start
// is made. The payroll must then be byte for byte the old one or the new one, as the report said, and no
// temporary is left anywhere.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "files/employee_files.h"
#include "files/employee_save.h"
#include "files/key_index.h"
#include "files/payroll_backup.h"
#include "files/write_journal.h"
#include "framework/general_error.h"
#include "framework/left_temporaries.h"
#include "framework/scratch_directory.h"
#include "framework/session_lock.h"
#include "framework/status_file.h"
#include "modules/create/new_payroll.h"
#include "modules/employees/employee_import.h"
#include "modules/taxchange/tax_change_run.h"
#include "support/faulty_file_system.h"

namespace wh::test {

using namespace wh::create;
using namespace wh::employees;
using namespace wh::taxchange;

namespace {

namespace fs = std::filesystem;

// Every file and folder under the program directory (path -> bytes, "/" for a folder). The folders of
// files replaced are named by the time they were made, so their names are given without it.
using Tree = std::map<std::string, std::string>;

Tree TreeOf(const fs::path& home) {
    static const std::regex stamped("replaced-[0-9]{8}-[0-9]{6}(-[0-9]+)?");
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        const std::string name =
            std::regex_replace(entry.path().lexically_relative(home).string(), stamped, "replaced-(stamp)");
        if (entry.path().filename() == kLockFileName) continue;
        tree[name] = entry.is_directory() ? "/" : FileBytes(entry.path());
    }
    return tree;
}

// A payroll on drive C of a program directory of its own, extension .001.
struct Payroll {
    ScratchDirectory scratch{FastScratchBase()};
    fs::path home = scratch / "home";
    SharedState state;
    DriveMap drives;

    Payroll() {
        fs::create_directories(home / "C");
        state.DataDrive.fill("C");
        state.DataExtension = ".001";
        state.IndexFlag = "N";
        drives.programDirectory = home;
    }

    void Create(const std::string& company, int employees) {
        NoProgress quiet;
        CreatePayroll(state, drives, {company, employees, "", std::nullopt}, quiet);
    }

    void PutEmployee(long number, const std::string& surname, const std::string& department,
                     const std::string& taxCode) {
        EmployeeFiles files = OpenEmployeeFiles(state, drives, OpenMode::ReadWrite);
        EmployeeMainRecord employee = ReadMainRecord(files.Pmf1, number);
        employee.Surname = surname;
        employee.DeptCode = department;
        employee.TaxCode = taxCode;
        WriteMainRecord(files.Pmf1, number, employee);
        if (number > files.Header.HighestInUse) {
            files.Header.HighestInUse = static_cast<int>(number);
            WriteHeader(files.Pmf1, files.Header);
        }
    }

    // The files of `original` (its program directory and what lies beside it), copied into this one.
    void CopyOf(const Payroll& original) {
        fs::copy(original.scratch.Path(), scratch.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        state = original.state;
    }

    // What every start does before a data file is read.
    void NextStart() {
        RecoverWriteJournal(home);
        RemoveLeftTemporaries(drives, home / "PRINT");
    }
};

// Three employees, the key index rebuilt: the payroll every change below starts from.
void StaffedPayroll(Payroll& payroll) {
    payroll.Create("OLD CO", 6);
    payroll.PutEmployee(2, "MORRIS", "2 ", "358L  ");
    payroll.PutEmployee(3, "ADAMS", "5 ", "1100H ");
    payroll.PutEmployee(4, "BAKER", "2 ", "412L  ");
    RebuildEmployeeIndex(payroll.state, payroll.drives);
}

void SaveEmployeeNumber(Payroll& payroll, long number, const std::string& surname, bool withIndex) {
    EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
    EmployeeRecordSet set = ReadEmployeeRecordSet(files, number);
    set.Main.Surname = surname;
    set.Main.DeptCode = "1 ";
    set.Rates.NiNumber = "AB123456C";
    set.Address.PostCode = "LS1 1AA";
    std::optional<KeyIndexFile> index;
    if (withIndex) index = KeyIndexLocation(payroll.state, payroll.drives);
    SaveEmployee(files, payroll.home, number, set, "31.12.91", index);
}

// One change of several files: how its payroll is laid out first, and the change itself (made
// in-process; it throws the general error it reports).
struct ChangeCase {
    const char* name;
    std::function<void(Payroll&)> before;
    std::function<void(Payroll&)> change;
};

const ChangeCase kChanges[] = {
    {"a new employee saved with his place in the key index", StaffedPayroll,
     [](Payroll& p) { SaveEmployeeNumber(p, 5, "CARTER", true); }},
    {"a new employee saved on a payroll that has no key index yet", [](Payroll& p) { p.Create("OLD CO", 4); },
     [](Payroll& p) { SaveEmployeeNumber(p, 2, "CARTER", true); }},
    {"an employee amended where his place stays", StaffedPayroll,
     [](Payroll& p) { SaveEmployeeNumber(p, 3, "ADAMS", false); }},
    {"the bulk tax code change", StaffedPayroll,
     [](Payroll& p) {
         SuffixChanges changes{};
         changes[1] = {5, "A"};  // L codes 5 up
         const RandomFile pmf1 = OpenDataFile(p.state, p.drives, DataFile::PMF1, OpenMode::ReadWrite);
         const std::vector<PlannedEmployee> plan =
             PlanTaxCodeChange(pmf1, EmployeeKeyOrder(p.state, p.drives, pmf1), changes);
         CommitTaxCodes(p.home, pmf1, plan);
     }},
    {"employees imported", StaffedPayroll,
     [](Payroll& p) {
         const std::string csv =
             "Employee No,Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,"
             "Hours Worked\n,NEWMAN,A,Mr,W,C,H,4.000,40\n3,ADAMSON,AB,Mrs,M,B,A,15000.000,2080\n";
         const ImportOutcome outcome = ImportEmployees(p.state, p.drives, csv, "staff.csv", true);
         ASSERT_TRUE(outcome.errors.empty());
     }},
    {"a payroll created over another", StaffedPayroll, [](Payroll& p) { p.Create("NEW CO", 3); }},
    {"a payroll restored from a backup",
     [](Payroll& p) {
         StaffedPayroll(p);
         WriteStatusFile(p.home, " C 1 ");
         BackupPayroll(p.home, {}, p.scratch / "backups", {});
         p.PutEmployee(2, "MORRISON", "2 ", "360L  ");
         RebuildEmployeeIndex(p.state, p.drives);
     },
     [](Payroll& p) {
         const fs::path backup = fs::directory_iterator(p.scratch / "backups")->path();
         RestorePayroll(p.home, {}, backup, {});
     }},
};

void PrintTo(const ChangeCase& change, std::ostream* out) {
    *out << change.name;
}

enum class Outcome { Done, Failed, Incomplete };

struct Walk {
    const char* name;
    Fault::Kind kind;
    int error;
};

const Walk kWalks[] = {
    {"EIO at call", Fault::Kind::FailOnce, EIO},     {"ENOSPC at call", Fault::Kind::FailOnce, ENOSPC},
    {"EINTR at call", Fault::Kind::FailOnce, EINTR}, {"EIO from call", Fault::Kind::FailFromOn, EIO},
    {"crash at call", Fault::Kind::Crash, EIO},
};

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.name;
}

// Each change with each walk: a test of its own, so that the walks run side by side.
class EveryChange : public ::testing::TestWithParam<std::tuple<ChangeCase, Walk>> {
  protected:
    void TearDown() override { ReleaseSessionLocks(); }
};

TEST_P(EveryChange, FailedOrStoppedAtAnyCallLeavesTheOldPayrollOrTheNewOneAsReported) {
    const ChangeCase& c = std::get<0>(GetParam());
    const Walk& walk = std::get<1>(GetParam());
    // The payroll before the change, laid out once and copied for every run.
    Payroll original;
    c.before(original);
    ReleaseSessionLocks();
    const Tree oldTree = TreeOf(original.home);
    Tree newTree;
    std::size_t calls = 0;
    {
        Payroll payroll;
        payroll.CopyOf(original);
        {
            const FaultyFileSystem counting;
            c.change(payroll);
            calls = counting.Calls();
        }
        ReleaseSessionLocks();
        newTree = TreeOf(payroll.home);
    }
    ASSERT_NE(Differences(newTree, oldTree), std::vector<std::string>{}) << "the change changes nothing";
    ASSERT_GT(calls, 3u);

    for (std::size_t k = 1; k <= calls; ++k) {
        SCOPED_TRACE(std::string(walk.name) + " " + std::to_string(k) + " of " + std::to_string(calls));
        Payroll payroll;
        payroll.CopyOf(original);
        Outcome outcome = Outcome::Done;
        std::string report;
        {
            const FaultyFileSystem faulty({.kind = walk.kind, .at = k, .error = walk.error});
            try {
                c.change(payroll);
            } catch (const ChangeIncomplete& error) {
                outcome = Outcome::Incomplete;
                report = error.what();
            } catch (const GeneralError& error) {
                outcome = Outcome::Failed;
                report = error.what();
            }
        }
        ReleaseSessionLocks();
        const Tree now = TreeOf(payroll.home);
        payroll.NextStart();
        const Tree after = TreeOf(payroll.home);

        if (walk.kind == Fault::Kind::Crash) {
            EXPECT_TRUE(after == oldTree || after == newTree)
                << "neither old nor new: " << ::testing::PrintToString(Differences(after, oldTree));
            continue;
        }
        if (walk.error == EINTR) {
            EXPECT_EQ(outcome, Outcome::Done) << "an interrupted call is made again";
        }
        switch (outcome) {
            case Outcome::Done:
                EXPECT_EQ(Differences(after, newTree), std::vector<std::string>{});
                break;
            case Outcome::Failed:
                // Nothing changed, at once and after the next start (which removes what a failed
                // removal of a temporary left).
                EXPECT_EQ(Differences(after, oldTree), std::vector<std::string>{}) << report;
                if (walk.kind == Fault::Kind::FailOnce) {
                    EXPECT_EQ(Differences(now, oldTree), std::vector<std::string>{}) << report;
                }
                break;
            case Outcome::Incomplete:
                EXPECT_NE(report.find("incomplete"), std::string::npos) << report;
                EXPECT_EQ(Differences(after, oldTree), std::vector<std::string>{}) << report;
                break;
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<ChangeCase, Walk>>& test) {
    std::string name;
    for (const char ch : std::string(std::get<0>(test.param).name) + " " + std::get<1>(test.param).name)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Changes, EveryChange,
                         ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::ValuesIn(kWalks)),
                         CaseName);

}  // namespace
}  // namespace wh::test
