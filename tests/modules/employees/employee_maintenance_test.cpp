// WHEMPL through the real binary: the menu, the modes as the operator leaves them, saving a new and an
// amended employee, the IndexFlag and the rebuild of the key index, abandoning, a crash during a save.
#include "modules/employees/employee_maintenance.h"
#include "support/suite_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/expected_bytes.h"
#include "files/rate_tables.h"
#include "files/write_journal.h"
#include "modules/employees/employees_fixture.h"
#include "support/expected_colours.h"

namespace wh::test {

using namespace wh::employees;
namespace {

const std::string kBlankRow(80, ' ');
constexpr const char* kPmfFiles[] = {"PMF1", "PMF2", "PMF3", "PMF4", "PMF6"};

std::map<std::string, std::string> EmployeeFileBytes(const EmployeePayroll& payroll) {
    std::map<std::string, std::string> files;
    for (const char* name : kPmfFiles)
        files[name] = payroll.Bytes(name);
    return files;
}

RecordBytes AsBytes(const std::string& text) {
    return RecordBytes(text.begin(), text.end());
}

std::string AsText(const ExpectedBytes& bytes) {
    return std::string(bytes.Bytes().begin(), bytes.Bytes().end());
}

std::string RecordIn(const std::string& file, long number, std::size_t length = kEmployeeRecordLength) {
    return file.substr(static_cast<std::size_t>(number - 1) * length, length);
}

bool Shows(const Snapshot& s, const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
}

bool AtMainMenu(const Snapshot& s) {
    return s.Row(3).find("MAIN MENU") != std::string::npos;
}

bool AtEmployeeMenu(const Snapshot& s) {
    return s.Row(3).find("EMPLOYEE FILE MAINTENANCE") != std::string::npos &&
           s.Text(22, 33, 14) == "Your Choice : ";
}

// Screen 1 of a new employee, SMITH J, Mr, paid weekly in cash at 4.125 an hour for 39.50 hours, the
// defaults kept; then E at "Are the details correct" saves him at once.
const std::string kNewSmith =
    "SMITH{Enter}J{Enter}Mr{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
    "C{Enter}W{Enter}H{Enter}4.125{Enter}39.50{Enter}";
const std::string kSaveNow = "E{Enter}";

// What saving SMITH as employee `number` writes: PMF1 to PMF4 laid by hand over the free records; PMF6
// keeps the free record; the header raised to him and dated.
void ExpectSmithSaved(const EmployeePayroll& payroll, const std::map<std::string, std::string>& before,
                      long number) {
    const std::string pmf1 = payroll.Bytes("PMF1");
    const std::string main = AsText(ExpectedBytes(AsBytes(RecordIn(before.at("PMF1"), number)))
                                        .Text(4, "SMITH          J  Mr  M  1 329L   WC")
                                        .Text(100, "H")
                                        .Raw(101, {0, 0, 0, 0, 0, 0xE8, 0x00, 0x8D})  // 4125 thousandths
                                        .Raw(109, {0x00, 0xE0, 0x76, 0x8C}));         // 3950 hundredths
    EXPECT_EQ(RecordIn(pmf1, number), main);
    const std::string header = AsText(ExpectedBytes(AsBytes(RecordIn(before.at("PMF1"), 1)))
                                          .Text(0, "31.12.91")
                                          .Raw(10, {static_cast<int>(number), 0}));
    EXPECT_EQ(RecordIn(pmf1, 1), header);
    EXPECT_EQ(RecordIn(payroll.Bytes("PMF2"), number),
              AsText(ExpectedBytes(AsBytes(RecordIn(before.at("PMF2"), number))).Text(4, "TN000000M")));
    EXPECT_EQ(RecordIn(payroll.Bytes("PMF3"), number),
              AsText(ExpectedBytes(AsBytes(RecordIn(before.at("PMF3"), number))).Text(28, "A")));
    // The hours worked made basic pay his first standard payment: 39.50 hours at 4.125 are 162.94.
    EXPECT_EQ(RecordIn(payroll.Bytes("PMF4"), number),
              AsText(ExpectedBytes(AsBytes(RecordIn(before.at("PMF4"), number)))
                         .Raw(4, {0x00, 0x00, 0x00, 0x81})
                         .Text(8, "01")
                         .Raw(10, {0x00, 0x98, 0x7E, 0x8E})
                         .Zeros(14, 4)));
    EXPECT_EQ(payroll.Bytes("PMF6"), before.at("PMF6"));
    // Every other record as it was.
    for (const char* name : {"PMF1", "PMF2", "PMF3", "PMF4"}) {
        const std::string after = payroll.Bytes(name);
        ASSERT_EQ(after.size(), before.at(name).size()) << name;
        for (long n = 2; n * kEmployeeRecordLength <= after.size(); ++n) {
            if (n == number) continue;
            EXPECT_EQ(RecordIn(after, n), RecordIn(before.at(name), n)) << name << " " << n;
        }
    }
}

TEST(EmployeeMenu, OptionsTitleAndColours) {
    EmployeePayroll payroll(5);
    for (const auto& [capitals, title] :
         {std::pair{"-1", "EMPLOYEE FILE MAINTENANCE"}, std::pair{"0", "Employee File Maintenance"}}) {
        const SuiteRun run =
            payroll.Run("", {"--set", std::string("suite.capital_titles=") + capitals}, "WHEMPL", true);
        ASSERT_EQ(run.screens.size(), 1u) << run.errors;
        const Snapshot& s = run.screens[0];
        EXPECT_NE(s.Row(3).find(title), std::string::npos);
        const std::vector<std::string> texts = {
            "Create   Employee Record ",         "Amend    Employee Details ",
            "Display  Employee Details ",        "Print    Employee Records/List/Labels",
            "Amend    Employee SSP/SMP Details", "Employee Pension/Poll Tax Details",
        };
        const ColourScheme& scheme = ExpectedColours(1);
        const auto colour = [&](ColourRole role) { return scheme[static_cast<std::size_t>(role)]; };
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int row = 8 + 2 * static_cast<int>(i);
            EXPECT_EQ(s.Text(row, 20, 2), std::to_string(i + 1) + ":");
            EXPECT_EQ(s.Text(row, 24, static_cast<int>(texts[i].size())), texts[i]);
            EXPECT_EQ(s.Foreground(row, 20), colour(ColourRole::MenuNumber));
            EXPECT_EQ(s.Foreground(row, 24), colour(ColourRole::MenuText));
            EXPECT_EQ(s.Background(row, 24), colour(ColourRole::MenuBack));
        }
        // The menu panel spans rows 7 to 19, columns 17 to 63.
        EXPECT_EQ(s.Background(7, 17), colour(ColourRole::MenuBack));
        EXPECT_EQ(s.Background(19, 63), colour(ColourRole::MenuBack));
        EXPECT_NE(s.Background(7, 16), colour(ColourRole::MenuBack));
        EXPECT_EQ(s.Text(22, 33, 14), "Your Choice : ");
        EXPECT_EQ(s.Foreground(22, 33), colour(ColourRole::Question));
        EXPECT_EQ(s.cursorRow, 22);
        EXPECT_EQ(s.cursorColumn, 47);
    }
}

TEST(EmployeeMenu, OtherKeysAreRefusedVersionShownAndEscLeavesToTheMainMenu) {
    EmployeePayroll payroll(5);
    const SteppedRun r = payroll.Steps({"7{Enter}", "{Enter}", "V{Enter}", "x", "e{Enter}"});
    for (std::size_t step : {0u, 1u}) {
        EXPECT_TRUE(MessageIs(r.After(step), "Enter an option number or [Esc] to leave this menu"));
        EXPECT_EQ(r.After(step).beeps, 1);
    }
    EXPECT_TRUE(Shows(r.After(2), "You are using WAGEHARBOUR version 1.00"));
    EXPECT_TRUE(AtEmployeeMenu(r.After(3)));
    EXPECT_TRUE(AtMainMenu(r.After(4)));
    EXPECT_FALSE(std::filesystem::exists(payroll.DataFile("PMFKEY"))) << "nothing to reindex";
}

// Options 4 to 6 hand over to the other employee modules with the files closed.
TEST(EmployeeMenu, OptionsFourToSixHandOver) {
    EmployeePayroll payroll(5);
    for (const auto& [key, module] :
         {std::pair{"4", "WHEPRINT"}, std::pair{"5", "WHSSP"}, std::pair{"6", "WHPENS"}}) {
        InProcessRun run(payroll, std::string(key) + "{Enter}");
        const NextModule next = EmployeeMaintenance(run.Context());
        EXPECT_EQ(next.GetKind(), NextModule::Kind::HandOver);
        EXPECT_EQ(next.Module(), module);
        EXPECT_EQ(run.Context().state.IndexFlag, "N");
    }
}

// Each of them comes back to the menu when left at once; the key index is not touched on the way.
TEST(EmployeeMenu, OptionsFourToSixComeBackToTheMenu) {
    EmployeePayroll payroll(5);
    payroll.PutEmployee(3, "ADAMS", "2 ");
    // A new payroll has no pension funds: WHPENS starts with its notice of what to set up first.
    for (const auto& [key, shown] :
         {std::pair{"4", "PRINT EMPLOYEE DETAILS"}, std::pair{"5", "AMEND SSP/SMP DETAILS"},
          std::pair{"6", "Before attempting to create employee pension or poll tax"}}) {
        const SteppedRun r = payroll.Steps({std::string(key) + "{Enter}", "{Esc}"});
        EXPECT_TRUE(Shows(r.After(0), shown)) << key;
        EXPECT_TRUE(AtEmployeeMenu(r.After(1))) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(payroll.DataFile("PMFKEY")));
}

// Smith in department 5 (record 7) before Adams in 12 (record 3); Jones and Joneson share a key, the
// higher record first; Lee before Lees; a department of 0 and a blank one sort first; a free record is
// left out, a leaver kept.
TEST(KeyIndexRebuild, AnIndexFlagOfYAtTheStartRebuildsInFrontOfTheOperatorThenTheMainMenu) {
    EmployeePayroll payroll(11);
    payroll.PutEmployee(3, "Adams", "12");
    payroll.PutEmployee(4, "JONES", "1 ");
    payroll.PutEmployee(6, "Joneson", "1 ");
    payroll.PutEmployee(7, "SMITH", "5 ");
    payroll.PutEmployee(8, "LEE", "1 ");
    payroll.PutEmployee(9, "Lees", "1 ");
    payroll.PutEmployee(10, "ZETA", "0 ", "8");
    payroll.PutEmployee(11, "BROWN", "  ");
    // The old index is linked under another name: it is replaced by a new file, never rewritten in place.
    PutFileBytes(payroll.DataFile("PMFKEY"), " 99 \r\n");
    std::filesystem::create_hard_link(payroll.DataFile("PMFKEY"), payroll.Home() / "old-index");
    const std::vector<std::string> steps = {"", "x", "2{Enter}"};
    const SteppedRun r =
        RunSteps(steps, [&](const std::string& keys) { return payroll.RunWithIndexFlag(keys, "Y"); });

    const Snapshot& rebuilt = r.After(0);
    EXPECT_NE(rebuilt.Row(3).find("EMPLOYEE FILE MAINTENANCE"), std::string::npos);
    EXPECT_EQ(rebuilt.Text(12, 25, 2), "┌─");
    EXPECT_EQ(rebuilt.Text(14, 55, 2), "─┘");
    EXPECT_EQ(rebuilt.Text(13, 27, 28), "Reindexing the employee file");
    EXPECT_TRUE(MessageIs(rebuilt, "Reindexing is complete - press any key"));
    EXPECT_TRUE(EverSaid(r.run, "Please wait"));
    EXPECT_EQ(rebuilt.Row(5), kBlankRow);
    EXPECT_EQ(payroll.Bytes("PMFKEY"), " 11 \r\n 10 \r\n 6 \r\n 4 \r\n 8 \r\n 9 \r\n 7 \r\n 3 \r\n");
    EXPECT_EQ(FileBytes(payroll.Home() / "old-index"), " 99 \r\n");
    EXPECT_TRUE(AtMainMenu(r.After(1)));
    // The flag went back to N: WHEMPL shows its menu this time.
    EXPECT_TRUE(AtEmployeeMenu(r.After(2)));
}

// A rebuild that cannot write its new index (the drive may not be written) is the general error report and
// leaves the old index as it was: it is replaced whole or not at all.
TEST(KeyIndexRebuild, ARebuildThatFailsLeavesTheOldIndex) {
    EmployeePayroll payroll(5);
    payroll.PutEmployee(3, "ADAMS", "2 ");
    PutFileBytes(payroll.DataFile("PMFKEY"), " 5 \r\n");
    const SuiteRun run = payroll.RunOnReadOnlyPayroll("x", "Y");
    EXPECT_NE(run.errors.find("PMFKEY"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("The employee details are saved; the key index could not be rebuilt"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_EQ(payroll.Bytes("PMFKEY"), " 5 \r\n");
}

// The new employee is saved (PMFKEY with him), then the rebuild as create mode is left fails (the test
// binary fails its rename): the report says the details are saved, and they are, in PMFKEY too.
TEST(KeyIndexRebuild, ARebuildFailingAfterASaveSaysTheSaveIsKept) {
    EmployeePayroll payroll(5);
    payroll.PutEmployee(3, "ADAMS", "2 ");
    PutFileBytes(payroll.DataFile("PMFKEY"), " 3 \r\n");
    const auto before = EmployeeFileBytes(payroll);
    // The save moves the old PMFKEY aside and renames the new one in; the third is the rebuild's.
    const SuiteRun run = WithTestFault("ENOSPC rename 3 PMFKEY.001", [&] {
        return payroll.Run("1{Enter}{Enter}" + kNewSmith + kSaveNow + "{Esc}{Esc}");
    });
    EXPECT_EQ(run.exitStatus, 1) << run.errors;
    EXPECT_NE(run.errors.find("Error 61: Disk full - C:PMFKEY.001"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("The employee details are saved; the key index could not be rebuilt"),
              std::string::npos)
        << run.errors;
    ExpectSmithSaved(payroll, before, 4);
    EXPECT_EQ(payroll.Bytes("PMFKEY"), " 4 \r\n 3 \r\n");
}

TEST(NewEmployee, ANewEmployeeSavedWithEOnScreen1ThenLeavingRebuildsTheIndex) {
    EmployeePayroll payroll(5);
    payroll.PutEmployee(3, "ADAMS", "2 ");
    const auto before = EmployeeFileBytes(payroll);
    const SteppedRun r = payroll.Steps({
        "1{Enter}",  // 0: create mode, employee number asked
        "{Enter}",   // 1: HighestInUse + 1 offered: 4
        kNewSmith,   // 2: "Are the details correct"
        kSaveNow,    // 3: saved
        "x",         // 4: create mode again
        "{Esc}",     // 5: leaving: the key index is rebuilt
        "x",         // 6: the main menu
    });
    const Snapshot& asked = r.After(0);
    EXPECT_NE(asked.Row(3).find("CREATE EMPLOYEE RECORD"), std::string::npos);
    EXPECT_EQ(asked.Text(5, 3, 14), "Employee No : ");
    EXPECT_TRUE(MessageIs(asked, "Input number, or ENTER for next, or U to find unused, [Esc] to finish"));
    const Snapshot& taken = r.After(1);
    EXPECT_EQ(taken.Text(5, 17, 28), " 4" + std::string(26, ' '));
    // The defaults of a new employee, at their fields.
    EXPECT_EQ(taken.Text(10, 23, 9), "TN000000M");
    EXPECT_EQ(taken.Text(11, 23, 4), "329L");
    EXPECT_EQ(taken.Text(7, 67, 1), "1");
    EXPECT_TRUE(MessageIs(r.After(3), "The new employee has been added to the file - Press any key"));
    EXPECT_EQ(r.After(3).beeps, 0);
    EXPECT_TRUE(
        MessageIs(r.After(4), "Input number, or ENTER for next, or U to find unused, [Esc] to finish"));
    EXPECT_TRUE(MessageIs(r.After(5), "Reindexing is complete - press any key"));
    EXPECT_TRUE(AtMainMenu(r.After(6)));

    ExpectSmithSaved(payroll, before, 4);
    EXPECT_EQ(payroll.Bytes("PMFKEY"), " 4 \r\n 3 \r\n");
    EXPECT_FALSE(std::filesystem::exists(payroll.Home() / kJournalFileName));
}

TEST(NewEmployee, TheDefaultTaxCodeIsTheEmergencyCodeBefore18May1991And329LFromThen) {
    const struct {
        const char* date;
        const char* shown;
    } cases[] = {{"17.05.91", "100L"}, {"18.05.91", "329L"}, {"05.04.92", "329L"}};
    for (const auto& c : cases) {
        EmployeePayroll payroll(3);
        TaxRateTable rates = LoadTaxRates(payroll.State(), payroll.Drives());
        rates.EmergencyCode = "100L  ";
        SaveTaxRates(payroll.State(), payroll.Drives(), rates);
        const SuiteRun run =
            payroll.Run("1{Enter}{Enter}", {"--set", std::string("suite.current_date=") + c.date});
        ASSERT_FALSE(run.screens.empty()) << run.errors;
        EXPECT_EQ(run.screens.back().Text(11, 23, 6), std::string(c.shown) + "  ") << c.date;
    }
}

// Abandoning a new employee (also with the number already taken) and an amendment writes nothing, and
// with nothing saved leaving the mode shows the menu again without a rebuild.
TEST(Abandoning, LeavesEveryFileAsItWas) {
    EmployeePayroll payroll(5);
    payroll.PutEmployee(3, "ADAMS", "2 ");
    const auto before = EmployeeFileBytes(payroll);
    const SteppedRun r = payroll.Steps({
        "1{Enter}{Enter}JONES{Enter}{Esc}",           // 0: "Abandon this record ?"
        "y",                                          // 1: create mode again
        "{Esc}",                                      // 2: the menu, no rebuild
        "2{Enter}3{Enter}2{Enter}BAKER{Enter}{Esc}",  // 3: amend: the abandon question
        "y",                                          // 4: amend mode again
        "{Esc}",                                      // 5: the menu
    });
    EXPECT_TRUE(Shows(r.After(0), "Abandon this record ?"));
    EXPECT_TRUE(
        MessageIs(r.After(1), "Input number, or ENTER for next, or U to find unused, [Esc] to finish"));
    EXPECT_TRUE(AtEmployeeMenu(r.After(2)));
    EXPECT_TRUE(Shows(r.After(3), "Are you sure you wish to abandon the changes ?"));
    EXPECT_NE(r.After(4).Row(3).find("AMEND EMPLOYEE DETAILS"), std::string::npos);
    EXPECT_TRUE(AtEmployeeMenu(r.After(5)));
    EXPECT_EQ(EmployeeFileBytes(payroll), before);
    EXPECT_FALSE(std::filesystem::exists(payroll.DataFile("PMFKEY")));
}

// The IndexFlag after an amendment: the NI number alone leaves it; the department entered with the
// same value sets it, and leaving amend mode then rebuilds the index and goes to the main menu.
TEST(AmendMode, OnlyTheSurnameOrDepartmentEnteredMakesTheIndexOutOfDate) {
    EmployeePayroll payroll(5);
    payroll.PutEmployee(3, "ADAMS", "2 ");
    payroll.PutEmployee(5, "BROWN", "1 ");
    const auto before = EmployeeFileBytes(payroll);
    const SteppedRun r = payroll.Steps({
        "2{Enter}3{Enter}5{Enter}AB123456C{Enter}E{Enter}",  // 0: saved, next employee asked
        "{Esc}",                                             // 1: the menu: no rebuild
        "2{Enter}5{Enter}8{Enter}1{Enter}E{Enter}",          // 2: saved with the department entered
        "{Esc}",                                             // 3: rebuilt
        "x",                                                 // 4: the main menu
    });
    EXPECT_EQ(r.After(0).Text(5, 3, 14), "Employee No : ");
    EXPECT_TRUE(AtEmployeeMenu(r.After(1)));
    EXPECT_TRUE(MessageIs(r.After(3), "Reindexing is complete - press any key"));
    EXPECT_TRUE(AtMainMenu(r.After(4)));

    const std::string pmf2 = payroll.Bytes("PMF2");
    EXPECT_EQ(RecordIn(pmf2, 3),
              AsText(ExpectedBytes(AsBytes(RecordIn(before.at("PMF2"), 3))).Text(4, "AB123456C")));
    EXPECT_EQ(payroll.Bytes("PMF1"), before.at("PMF1")) << "the header and both employees as they were";
    EXPECT_EQ(payroll.Bytes("PMFKEY"), " 5 \r\n 3 \r\n");
}

TEST(DisplayMode, ShowsTheEmployeeAndWritesNothingOnAReadOnlyPayroll) {
    EmployeePayroll payroll(5);
    payroll.PutEmployee(3, "ADAMS", "2 ");
    const auto before = EmployeeFileBytes(payroll);
    const SuiteRun run = payroll.RunOnReadOnlyPayroll("3{Enter}{Enter}xxx{Esc}{Esc}");
    ASSERT_FALSE(run.screens.empty()) << run.errors;
    bool shown = false;
    for (const Snapshot& s : run.screens)
        shown = shown || s.Row(5).find("ADAMS") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(AtEmployeeMenu(run.screens.back()));
    EXPECT_EQ(EmployeeFileBytes(payroll), before);
}

TEST(NewEmployee, AReadOnlyPayrollIsRefusedBeforeAnythingIsTyped) {
    EmployeePayroll payroll(5);
    const SuiteRun run = payroll.RunOnReadOnlyPayroll("1{Enter}");
    EXPECT_NE(run.errors.find("PMF1"), std::string::npos) << run.errors;
    EXPECT_NE(run.exitStatus, 0);
}

// A save stopped as a crash would stop it (the test binary), at the first write of his records, at the
// move of the old key index, or just before its journal is removed: not yet made, so the next start puts
// the employee files and the key index back as they were.
TEST(NewEmployee, ASaveCutShortIsUndoneAtTheNextStart) {
    for (const char* fault : {"crash write 1 PMF1.001", "crash write 1 PMF4.001", "crash rename 1 PMFKEY.001",
                              "crash unlink 1 wageharbour.journal"}) {
        SCOPED_TRACE(fault);
        EmployeePayroll payroll(5);
        payroll.PutEmployee(3, "ADAMS", "2 ");
        PutFileBytes(payroll.DataFile("PMFKEY"), " 3 \r\n");
        const auto before = EmployeeFileBytes(payroll);
        const SuiteRun crashed =
            WithTestFault(fault, [&] { return payroll.Run("1{Enter}{Enter}" + kNewSmith + kSaveNow); });
        EXPECT_EQ(crashed.exitStatus, 86) << crashed.errors;
        ASSERT_TRUE(std::filesystem::exists(payroll.Home() / kJournalFileName));
        const SuiteRun next = payroll.Run("{Esc}");
        EXPECT_TRUE(AtMainMenu(next.screens.back()));
        EXPECT_EQ(EmployeeFileBytes(payroll), before);
        EXPECT_EQ(payroll.Bytes("PMFKEY"), " 3 \r\n");
        EXPECT_FALSE(std::filesystem::exists(payroll.Home() / kJournalFileName));
    }
}

// The session ends without leaving create mode (here its keys run out): the employee saved is in the key
// index all the same, for it was rewritten with his records.
TEST(NewEmployee, ASessionEndingInCreateModeLeavesHimInTheKeyIndex) {
    EmployeePayroll payroll(5);
    payroll.PutEmployee(3, "ADAMS", "2 ");
    PutFileBytes(payroll.DataFile("PMFKEY"), " 3 \r\n");
    const auto before = EmployeeFileBytes(payroll);
    const SuiteRun run = payroll.Run("1{Enter}{Enter}" + kNewSmith + kSaveNow);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ExpectSmithSaved(payroll, before, 4);
    // Smith in department 1 before Adams in 2.
    EXPECT_EQ(payroll.Bytes("PMFKEY"), " 4 \r\n 3 \r\n");
    for (const auto& entry : std::filesystem::directory_iterator(payroll.DataFile("PMFKEY").parent_path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary left: " << entry.path();
}

// A save whose disk fails (the test binary) is reported, and nothing of it is there after the next start.
TEST(NewEmployee, AFailedSaveIsReportedAndLeavesNothing) {
    for (const char* fault : {"EIO write 1 PMF2.001", "ENOSPC sync 1 PMF1.001", "EIO rename 2 PMFKEY.001"}) {
        SCOPED_TRACE(fault);
        EmployeePayroll payroll(5);
        payroll.PutEmployee(3, "ADAMS", "2 ");
        PutFileBytes(payroll.DataFile("PMFKEY"), " 3 \r\n");
        const auto before = EmployeeFileBytes(payroll);
        const SuiteRun failed =
            WithTestFault(fault, [&] { return payroll.Run("1{Enter}{Enter}" + kNewSmith + kSaveNow); });
        EXPECT_EQ(failed.exitStatus, 1) << failed.errors;
        EXPECT_NE(failed.errors.find("Error"), std::string::npos) << failed.errors;
        EXPECT_EQ(failed.errors.find("incomplete"), std::string::npos) << failed.errors;
        EXPECT_EQ(EmployeeFileBytes(payroll), before) << "nothing changed at once";
        EXPECT_FALSE(std::filesystem::exists(payroll.Home() / kJournalFileName));
        const SuiteRun next = payroll.Run("{Esc}");
        EXPECT_TRUE(AtMainMenu(next.screens.back()));
        EXPECT_EQ(EmployeeFileBytes(payroll), before) << "nor after the next start";
        EXPECT_EQ(payroll.Bytes("PMFKEY"), " 3 \r\n");
    }
}

}  // namespace
}  // namespace wh::test
