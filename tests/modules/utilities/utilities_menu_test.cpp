// The utilities menu through the real binary: its layout, refusals, the hand-overs and the order form.
#include <gtest/gtest.h>

#include "modules/tables/tables_fixture.h"
#include "support/staff_payroll.h"

namespace wh::test {

namespace {

// The run starts in WHUTIL itself, so tests need not pass through the main menu first. The printer
// codes are always given, although only the order form prints.
SteppedRun Utilities(const FreshPayroll& payroll, const std::vector<std::string>& steps) {
    return RunSteps(payroll, steps, kPrinterCodes, "WHUTIL");
}

// The title may stand anywhere in row 3, but upper and lower case must match, which the mixed case
// test relies on.
bool Titled(const Snapshot& s, const std::string& title) {
    return s.Row(3).find(title) != std::string::npos;
}

TEST(UtilitiesMenu, TheMenuAsLaidOut) {
    FreshPayroll payroll;
    // An empty step types nothing and so captures the menu as first drawn.
    const SteppedRun stepped = Utilities(payroll, {""});
    const Snapshot& s = stepped.After(0);
    EXPECT_TRUE(Titled(s, "UTILITIES"));
    const char* texts[] = {"Produce Input Forms", "Bulk TAX Code Change", "Create New Data Files",
                           "Select a New Colour Scheme", "Print a Tolvane Order Form"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.Text(8 + 2 * k, 26, 2), std::to_string(k + 1) + ":");
        EXPECT_EQ(s.Text(8 + 2 * k, 30, static_cast<int>(std::string(texts[k]).size())), texts[k]);
    }
    EXPECT_EQ(s.Text(22, 33, 14), "Your Choice : ");
    EXPECT_EQ(s.cursorRow, 22);
    // The prompt begins at column 33 and is 14 characters long, so the entry starts at 33 + 14 =
    // 47.
    EXPECT_EQ(s.cursorColumn, 47);
}

// This starts in WHMAIN, unlike the other tests, to prove that the main menu's option 6 really
// leads here. The last screen of the run is the one that counts.
TEST(UtilitiesMenu, ReachedFromOptionSixOfTheMainMenu) {
    FreshPayroll payroll;
    const SuiteRun run = payroll.RunModule("WHMAIN", "6{Enter}");
    EXPECT_TRUE(Titled(run.screens.back(), "UTILITIES")) << run.errors;
}

// With suite.capital_titles set to 0 the title must appear in mixed case; the other tests expect
// capitals without setting anything.
TEST(UtilitiesMenu, MixedCaseTitle) {
    FreshPayroll payroll;
    const SuiteRun run = payroll.RunModule("WHUTIL", "", {"--set", "suite.capital_titles=0"});
    EXPECT_TRUE(Titled(run.screens.back(), "Utilities")) << run.errors;
}

// 6 and 0 lie just outside the options 1 to 5, and an empty entry and a blank one are refused like
// a wrong letter. Each must beep once and leave the prompt in place.
TEST(UtilitiesMenu, EveryRefusal) {
    for (const char* keys : {"x{Enter}", "6{Enter}", "0{Enter}", "{Enter}", " {Enter}"}) {
        FreshPayroll payroll;
        const SteppedRun stepped = Utilities(payroll, {keys});
        const Snapshot& s = stepped.After(0);
        EXPECT_TRUE(MessageIs(s, "Enter an option number or [Esc] to leave this menu")) << keys;
        EXPECT_EQ(s.beeps, 1) << keys;
        EXPECT_EQ(s.Text(22, 33, 14), "Your Choice : ") << keys;
    }
}

TEST(UtilitiesMenu, VersionNotice) {
    FreshPayroll payroll;
    // The second step is the key that dismisses the notice; row 25 must then be blank across all
    // 80 columns.
    const SteppedRun run = Utilities(payroll, {"v{Enter}", " "});
    EXPECT_NE(run.After(0).Row(25).find("You are using WAGEHARBOUR version 1.00"), std::string::npos);
    EXPECT_EQ(run.After(1).Row(25), std::string(80, ' '));
}

// Besides Esc, the letters e and c leave the menu when followed by Enter, and e is tried in both
// cases. The run began in WHUTIL, so the main menu appears even though the user did not come from
// it.
TEST(UtilitiesMenu, LeavingGoesBackToTheMainMenu) {
    for (const char* keys : {"{Esc}", "e{Enter}", "E{Enter}", "c{Enter}"}) {
        FreshPayroll payroll;
        const SteppedRun run = Utilities(payroll, {keys});
        EXPECT_TRUE(Titled(run.After(0), "MAIN MENU")) << keys;
    }
}

// One employee is written first so that the tax code change has a payroll to open. Leaving it must
// lead back to the utilities menu, whereas leaving option 3 leads to the main menu.
TEST(UtilitiesMenu, OptionTwoHandsOverToTheTaxCodeChangeWhichHandsBack) {
    FreshPayroll payroll;
    const std::vector<StaffMember> staff = {{2, "ADAMS", "J", "MR", "5 ", "358L"}};
    WriteStaff(payroll.State(), payroll.Drives(), staff, 3, true);
    const SteppedRun run = Utilities(payroll, {"2{Enter}", "{Esc}y"});
    EXPECT_TRUE(Titled(run.After(0), "BULK TAX CODE CHANGES"));
    EXPECT_TRUE(Titled(run.After(1), "UTILITIES"));
}

TEST(UtilitiesMenu, OptionThreeAsksFirstThenCreationHandsBackToTheMainMenu) {
    FreshPayroll payroll;
    // The question shows Y as its ready answer, so in the third step the second Enter alone
    // accepts it. The n acts without Enter.
    const SteppedRun run = Utilities(payroll, {"3{Enter}", "n", "3{Enter}{Enter}", "{Esc}"});
    EXPECT_TRUE(MessageIs(run.After(0), "Is it OK to continue ?  Y"));
    // N: the choice again, on the menu as it stands.
    EXPECT_TRUE(Titled(run.After(1), "UTILITIES"));
    EXPECT_EQ(run.After(1).cursorRow, 22);
    EXPECT_EQ(run.After(1).Row(25), std::string(80, ' '));
    EXPECT_TRUE(Titled(run.After(2), "DATA FILE CREATION"));
    EXPECT_TRUE(Titled(run.After(3), "MAIN MENU"));
}

// Five answers for two options make ten runs, each on its own payroll. The check for printouts
// matters for option 5, where an answer wrongly taken as yes would print the order form.
TEST(UtilitiesMenu, DecliningOptionsThreeAndFiveStaysAtTheChoice) {
    for (const char* answer : {"n", "N", "c", "C", "{Esc}"}) {
        for (const char* option : {"3{Enter}", "5{Enter}"}) {
            FreshPayroll payroll;
            const SteppedRun stepped = Utilities(payroll, {std::string(option) + answer});
            const Snapshot& s = stepped.After(0);
            EXPECT_TRUE(Titled(s, "UTILITIES")) << option << answer;
            EXPECT_EQ(s.Text(22, 33, 14), "Your Choice : ") << option << answer;
            EXPECT_TRUE(payroll.Printouts().empty()) << option << answer;
        }
    }
}

TEST(UtilitiesMenu, TheOrderForm) {
    FreshPayroll payroll;
    const SteppedRun run = Utilities(payroll, {"5{Enter}y"});
    ASSERT_EQ(payroll.Printouts().size(), 1u) << run.run.errors;
    EXPECT_TRUE(EverSaid(run.run, "Please wait - the order form is being printed"));
    EXPECT_EQ(run.After(0).Text(22, 33, 14), "Your Choice : ");
    const std::vector<std::string> lines = PrintedLines(payroll.Printouts()[0]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(0, 4), "[NP]");
    std::string all;
    for (const std::string& line : lines) {
        EXPECT_NE(line, "$END");
        EXPECT_LE(line.size(), 80u);
        all += line + "\n";
    }
    for (const char* part : {"Company name", "Address", "Tolvane Software Ltd", "QUANTITY", "PRICE",
                             "Extra set of program disks", "Continuous payslips", "Address label stationery"})
        EXPECT_NE(all.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace wh::test
