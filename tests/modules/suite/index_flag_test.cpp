// The IndexFlag across hand-overs: an employee created or renamed in employee maintenance is in the key
// index when the operator leaves the dialogue, so that the printouts and the tax code change that start
// afterwards find him in his place; a flag handed in still at "Y" is dealt with when WHEMPL starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/employee_files.h"
#include "framework/data_file_set.h"
#include "framework/random_file.h"
#include "modules/suite/demo_suite.h"
#include "modules/tables/tables_fixture.h"

namespace wh::test {

namespace {

// The sample's employees in department and surname order: Adams, Baker, Chandra, O'Brien in 1; Evans,
// Fletcher, Smith-Jones, Walker in 2; Harbour, Lee, Morgan, Patel in 3.
std::string KeyIndexBytes(const std::vector<long>& order) {
    std::string bytes;
    for (const long number : order)
        bytes += " " + std::to_string(number) + " \r\n";
    return bytes;
}

// From the main menu: the weekly employee list on the screen in surname/department order, then back at
// the printouts menu (the list ends at the cycle choice).
const std::vector<std::string> kWeeklyListByKey = {"2{Enter}4{Enter}", "2{Enter}S1{Enter}2{Enter}", "x{Esc}"};

// Screen 1 of a new weekly employee, Abbott in department 1, paid in cash by the hour, the defaults kept;
// then E saves him at once.
const std::string kNewAbbott =
    "1{Enter}{Enter}Abbott{Enter}J{Enter}Mr{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
    "{Enter}C{Enter}W{Enter}H{Enter}4.125{Enter}39.50{Enter}E{Enter}";

std::string TaxCodeOf(const DemoSuite& suite, long number) {
    const RandomFile pmf1(suite.DataFile("PMF1"), kEmployeeRecordLength, "C:PMF1.001", OpenMode::ReadOnly);
    return ReadMainRecord(pmf1, number).TaxCode;
}

bool Reindexed(const Snapshot& s) {
    return s.Text(13, 27, 28) == "Reindexing the employee file" &&
           MessageIs(s, "Reindexing is complete - press any key");
}

int ReindexScreens(const SuiteRun& run) {
    int count = 0;
    for (const Snapshot& s : run.screens)
        count += Reindexed(s) ? 1 : 0;
    return count;
}

TEST(IndexFlagAcrossModules, ANewEmployeeIsFoundByThePrintoutsAndTheTaxCodeChange) {
    DemoSuite suite;
    std::vector<std::string> steps = {
        "2{Enter}" + kNewAbbott,  // 0: saved as employee 14
        "x{Esc}",                 // 1: create mode left
        "x",                      // 2
    };
    steps.insert(steps.end(), kWeeklyListByKey.begin(), kWeeklyListByKey.end());  // 3 to 5
    steps.insert(steps.end(), {
                                  "{Esc}{Esc}6{Enter}2{Enter}",        // 6: the tax code change
                                  "L{Enter}5{Enter}A{Enter}E{Enter}",  // 7: L codes up by 5
                                  "YxY",                               // 8: confirmed and run
                              });
    const SteppedRun run = suite.Steps(steps);
    ASSERT_EQ(run.run.exitStatus, 0) << run.run.errors;
    EXPECT_TRUE(MessageIs(run.After(0), "The new employee has been added to the file - Press any key"));
    // Leaving create mode rebuilds the index in front of the operator, then the main menu.
    EXPECT_TRUE(Reindexed(run.After(1)));
    EXPECT_EQ(FileBytes(suite.DataFile("PMFKEY")),
              KeyIndexBytes({14, 2, 3, 5, 4, 8, 7, 6, 9, 10, 11, 13, 12}));
    EXPECT_EQ(ScreenTitle(run.After(2)), "MAIN MENU");
    EXPECT_TRUE(AtChoice(run.After(2)));
    // Abbott sorts first among the weekly employees.
    EXPECT_EQ(ListedEmployees(run.After(4)), (std::vector<long>{14, 2, 3, 5, 13}));
    EXPECT_EQ(ScreenTitle(run.After(7)), "BULK TAX CODE CHANGES");
    EXPECT_EQ(ScreenTitle(run.After(8)), "UTILITIES");
    // The tax code change found him through the index: his 329L went up with the others'.
    EXPECT_EQ(TaxCodeOf(suite, 14), "334L  ");
    EXPECT_EQ(TaxCodeOf(suite, 3), "334L  ");
    const std::vector<std::filesystem::path> printouts = KeptPrintouts(suite.Home());
    ASSERT_EQ(printouts.size(), 1u);
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("OLD TAX CODE") != std::string::npos;
    });
    ASSERT_NE(first, lines.end());
    const auto abbott = std::find_if(
        first, lines.end(), [](const std::string& line) { return line.rfind("  14 Abbott", 0) == 0; });
    ASSERT_NE(abbott, lines.end());
    EXPECT_NE(abbott->find("329L                  334L"), std::string::npos) << *abbott;
    EXPECT_EQ(ReindexScreens(run.run), 1);
}

TEST(IndexFlagAcrossModules, ARenamedEmployeeIsReindexedWhenAmendModeIsLeftNotAtTheNextHandOver) {
    DemoSuite suite;
    std::vector<std::string> steps = {
        "2{Enter}2{Enter}2{Enter}",      // 0: amending Adams
        "2{Enter}Young{Enter}E{Enter}",  // 1: his surname entered and saved
        "{Esc}",                         // 2: amend mode left
        "x",                             // 3
    };
    steps.insert(steps.end(), kWeeklyListByKey.begin(), kWeeklyListByKey.end());  // 4 to 6
    steps.push_back("{Esc}");                                                     // 7
    const SteppedRun run = suite.Steps(steps);
    ASSERT_EQ(run.run.exitStatus, 0) << run.run.errors;
    // The flag is dealt with before the menu could offer the printouts: the index is rebuilt and the
    // main menu follows.
    EXPECT_EQ(ScreenTitle(run.After(1)), "AMEND EMPLOYEE DETAILS");
    EXPECT_TRUE(Reindexed(run.After(2)));
    EXPECT_EQ(FileBytes(suite.DataFile("PMFKEY")), KeyIndexBytes({3, 5, 4, 2, 8, 7, 6, 9, 10, 11, 13, 12}));
    EXPECT_EQ(ScreenTitle(run.After(3)), "MAIN MENU");
    EXPECT_EQ(ListedEmployees(run.After(5)), (std::vector<long>{3, 5, 2, 13}));
    // Back from the printouts with the flag at "N": the menu at once, no second rebuild.
    EXPECT_EQ(ScreenTitle(run.After(7)), "EMPLOYEE FILE MAINTENANCE");
    EXPECT_TRUE(AtChoice(run.After(7)));
    EXPECT_EQ(ReindexScreens(run.run), 1);
}

// A surname typed and then abandoned puts nothing out of date, and the next amendment starts afresh: saved
// without the surname or the department entered, it leaves the index alone, and the printouts are offered.
TEST(IndexFlagAcrossModules, AnAbandonedRenameLeavesTheIndexAndTheMenuOffersThePrintouts) {
    DemoSuite suite;
    const std::string pmf1 = FileBytes(suite.DataFile("PMF1"));
    const std::string index = FileBytes(suite.DataFile("PMFKEY"));
    const SteppedRun run = suite.Steps({
        "2{Enter}2{Enter}2{Enter}2{Enter}Young{Enter}",  // 0: Adams's surname typed
        "{Esc}Y",                                        // 1: and abandoned
        "3{Enter}E{Enter}",                              // 2: Baker saved as he was
        "{Esc}",                                         // 3: amend mode left
        "4{Enter}",                                      // 4
    });
    ASSERT_EQ(run.run.exitStatus, 0) << run.run.errors;
    EXPECT_EQ(ScreenTitle(run.After(3)), "EMPLOYEE FILE MAINTENANCE");
    EXPECT_TRUE(AtChoice(run.After(3)));
    EXPECT_EQ(ScreenTitle(run.After(4)), "PRINT EMPLOYEE DETAILS");
    EXPECT_EQ(ReindexScreens(run.run), 0);
    EXPECT_EQ(FileBytes(suite.DataFile("PMFKEY")), index);
    EXPECT_EQ(FileBytes(suite.DataFile("PMF1")).substr(kEmployeeRecordLength, kEmployeeRecordLength),
              pmf1.substr(kEmployeeRecordLength, kEmployeeRecordLength));
}

// The payroll created from the utilities and taken into use is the one every module after it works on:
// the new employee goes into it and into its own key index, and the sample stays as it was.
TEST(IndexFlagAcrossModules, AFreshPayrollTakenIntoUseGetsItsOwnKeyIndex) {
    DemoSuite suite;
    const std::string samplePmf1 = FileBytes(suite.DataFile("PMF1"));
    const std::string sampleIndex = FileBytes(suite.DataFile("PMFKEY"));
    // Creation on drive D, taken into use; Abbott is employee 2 there; then the weekly list. The progress
    // of the creation shows screens of its own, so the run is looked at as a whole.
    const SuiteRun run = suite.Run("6{Enter}3{Enter}YNEW CO{Enter}D{Enter}5{Enter}Y{Enter}Y2{Enter}" +
                                   kNewAbbott + "x{Esc}x2{Enter}4{Enter}2{Enter}S1{Enter}2{Enter}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(ReindexScreens(run), 1);
    const Snapshot& list = run.screens.back();
    EXPECT_TRUE(MessageIs(list, "List complete - press any key to continue"));
    EXPECT_EQ(ListedEmployees(list), (std::vector<long>{2}));
    EXPECT_EQ(FileBytes(suite.Home() / "D" / "PMFKEY.001"), KeyIndexBytes({2}));
    EXPECT_EQ(FileBytes(suite.DataFile("PMF1")), samplePmf1);
    EXPECT_EQ(FileBytes(suite.DataFile("PMFKEY")), sampleIndex);
}

// Declined, the new payroll is left aside: the next modules work on the sample again.
TEST(IndexFlagAcrossModules, AFreshPayrollNotTakenIntoUseLeavesTheNextModulesOnTheOldOne) {
    DemoSuite suite;
    const SuiteRun run = suite.Run("6{Enter}3{Enter}YNEW CO{Enter}D{Enter}5{Enter}Y{Enter}N" +
                                   kWeeklyListByKey[0] + kWeeklyListByKey[1]);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(suite.Home() / "D" / "PMF1.001"));
    const Snapshot& list = run.screens.back();
    EXPECT_NE(list.Row(1).find("WEEKLY EMPLOYEE LIST"), std::string::npos);
    EXPECT_EQ(ListedEmployees(list), (std::vector<long>{2, 3, 5, 13}));
}

// A flag still at "Y" lives in the shared state: it passes through the modules employee maintenance
// starts, and WHEMPL rebuilds the index as soon as it is handed back, before its menu.
TEST(IndexFlagAcrossModules, AFlagHandedInAtYIsCarriedBackToEmployeeMaintenance) {
    const std::string outOfDate = KeyIndexBytes({2});
    for (const char* module : {"WHEPRINT", "WHSSP", "WHPENS"}) {
        DemoSuite suite;
        PutFileBytes(suite.DataFile("PMFKEY"), outOfDate);
        const SteppedRun run = suite.StepsFrom(module, "Y", {"{Esc}", "x"});
        ASSERT_EQ(run.run.exitStatus, 0) << module << run.run.errors;
        EXPECT_TRUE(Reindexed(run.After(0))) << module;
        EXPECT_EQ(FileBytes(suite.DataFile("PMFKEY")),
                  KeyIndexBytes({2, 3, 5, 4, 8, 7, 6, 9, 10, 11, 13, 12}))
            << module;
        EXPECT_EQ(ScreenTitle(run.After(1)), "MAIN MENU") << module;
    }
}

}  // namespace
}  // namespace wh::test
