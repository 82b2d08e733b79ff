// The input forms through the real binary: the menu, the starter forms and the pay variation forms
// against golden printouts.
#include <gtest/gtest.h>

#include "modules/tables/tables_fixture.h"
#include "support/staff_payroll.h"

namespace wh::test {

namespace {

// Department 3 of twenty employees (more than one page), department 1 of leavers only (no page) and
// department 12 with a status "9" leaver (printed) and a status "8" one (not).
const StaffMember kStaff[] = {
    {2, "ALDER", "AA", "", "3 ", "BR"},          {3, "DAMSON", "AD", "", "3 ", "BR"},
    {4, "GORSE", "AG", "", "3 ", "BR"},          {5, "JUNIPER", "AJ", "", "3 ", "BR"},
    {6, "MAPLE", "AM", "", "3 ", "BR"},          {7, "PINE", "AP", "", "3 ", "BR"},
    {8, "SPRUCE", "AS", "", "3 ", "BR"},         {9, "BIRCH", "AB", "", "3 ", "BR"},
    {10, "ELDER", "AE", "", "3 ", "BR"},         {11, "HAZEL", "AH", "", "3 ", "BR"},
    {12, "KALE", "AK", "", "3 ", "BR"},          {13, "NETTLE", "AN", "", "3 ", "BR"},
    {14, "QUINCE", "AQ", "", "3 ", "BR"},        {15, "TEAK", "AT", "", "3 ", "BR"},
    {16, "CEDAR", "AC", "", "3 ", "BR"},         {17, "FIR", "AF", "", "3 ", "BR"},
    {18, "IVY", "AI", "", "3 ", "BR"},           {19, "LARCH", "AL", "", "3 ", "BR"},
    {20, "OAK", "AO", "", "3 ", "BR"},           {21, "ROWAN", "AR", "", "3 ", "BR"},
    {22, "LEFT", "B", "", "1 ", "BR", "0", "8"}, {23, "GONE", "C", "", "1 ", "BR", "0", "8"},
    {24, "ZED", "Z", "", "12", "BR", "0", "9"},  {25, "YOUNG", "Y", "", "12", "BR"},
    {26, "WEST", "W", "", "12", "BR", "0", "8"},
};

// Each string is one step, and After(k) is the screen once step k has been typed, counting from 0.
SteppedRun Forms(const FreshPayroll& payroll, const std::vector<std::string>& steps) {
    return RunSteps(payroll, steps, kPrinterCodes, "WHUTIL");
}

TEST(InputForms, TheMenuAndItsRefusals) {
    FreshPayroll payroll;
    // The steps depend on one another: 1 opens the forms menu, 3 is refused there with one beep, v
    // shows the version notice, the blank is the key that dismisses it, and Esc must then lead
    // back to the utilities menu rather than out of the module.
    const SteppedRun run = Forms(payroll, {"1{Enter}", "3{Enter}", "v{Enter}", " ", "{Esc}"});
    const Snapshot& s = run.After(0);
    EXPECT_NE(s.Row(3).find("PRODUCE INPUT FORMS"), std::string::npos);
    EXPECT_EQ(s.Text(10, 26, 27), "1:  New Starter Input Forms");
    EXPECT_EQ(s.Text(11, 26, 28), "2:  Pay Variation Data Forms");
    EXPECT_EQ(s.Text(15, 33, 14), "Your Choice : ");
    EXPECT_TRUE(MessageIs(run.After(1), "Enter an option number or [Esc] to leave this menu"));
    EXPECT_EQ(run.After(1).beeps, 1);
    EXPECT_NE(run.After(2).Row(25).find("You are using WAGEHARBOUR version 1.00"), std::string::npos);
    EXPECT_EQ(run.After(3).Text(15, 33, 14), "Your Choice : ");
    EXPECT_NE(run.After(4).Row(3).find("UTILITIES"), std::string::npos);
}

TEST(InputForms, ThreeStarterForms) {
    FreshPayroll payroll;
    const SteppedRun run = Forms(payroll, {"1{Enter}1{Enter}", "3{Enter}y"});
    EXPECT_TRUE(MessageIs(run.After(0), "Enter the number of forms that you require"));
    EXPECT_EQ(run.After(0).Text(17, 32, 15), "No of copies : ");
    ASSERT_EQ(payroll.Printouts().size(), 1u) << run.run.errors;
    ExpectPrintout(payroll.Printouts()[0], "utilities/starter_forms_3.txt");
    EXPECT_TRUE(EverSaid(run.run, "Please wait - the forms are being printed"));
    // Back at the choice, the rows below it cleared.
    EXPECT_EQ(run.After(1).Text(15, 33, 14), "Your Choice : ");
    EXPECT_EQ(run.After(1).Row(17), std::string(80, ' '));
}

// The golden starter forms checked against the form's layout: a page per copy of five heading lines, a
// blank one and the form's 46 lines, the labels at their columns.
TEST(InputForms, TheStarterFormFollowsItsLayout) {
    FreshPayroll payroll;
    (void)Forms(payroll, {"1{Enter}1{Enter}", "3{Enter}y"});
    ASSERT_EQ(payroll.Printouts().size(), 1u);
    const std::vector<std::string> lines = PrintedLines(payroll.Printouts()[0]);
    ASSERT_EQ(lines.size(), 3u * (5 + 1 + 46));
    for (std::size_t copy = 0; copy < 3; ++copy) {
        const std::size_t top = copy * 52;
        SCOPED_TRACE("copy " + std::to_string(copy + 1));
        EXPECT_EQ(lines[top].substr(0, 4), "[NP]");
        EXPECT_EQ(lines[top + 1], "31.12.91");
        EXPECT_NE(lines[top + 2].find("STARTER INPUT FORM"), std::string::npos);
        // Form line n is printed line 6 + n of its page.
        const auto form = [&](std::size_t line) -> const std::string& { return lines[top + 5 + line]; };
        EXPECT_EQ(TextAt(form(16), 5, 15), "THIS EMPLOYMENT");
        EXPECT_EQ(TextAt(form(16), 46, 15), "PREV EMPLOYMENT");
        EXPECT_EQ(TextAt(form(23), 4, 18), "CURRENT NI DETAILS");
        EXPECT_EQ(TextAt(form(33), 29, 9), "STANDARDS");
        EXPECT_EQ(TextAt(form(36), 5, 54), "O/T RATE 1             O/T RATE 2           O/T RATE 3");
        EXPECT_EQ(TextAt(form(40), 18, 31), "BONUS                 COMMISION");
        EXPECT_EQ(TextAt(form(46), 9, 16), "CODE      AMOUNT");
        EXPECT_EQ(TextAt(form(46), 46, 16), "CODE      AMOUNT");
    }
}

// The golden pay variation forms against their layout: eight heading lines (the date to be written at
// column 69, the department at 14), and each line's column guides from column 25.
TEST(InputForms, ThePayVariationFormFollowsItsLayout) {
    FreshPayroll payroll;
    WriteStaff(payroll.State(), payroll.Drives(), kStaff, 30, true);
    (void)Forms(payroll, {"1{Enter}2{Enter}y"});
    ASSERT_EQ(payroll.Printouts().size(), 1u);
    const std::vector<std::string> lines = PrintedLines(payroll.Printouts()[0]);
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[0].substr(0, 4), "[NP]");
    EXPECT_EQ(TextAt(lines[1], 1, 74), std::string(68, ' ') + "DATE :");
    EXPECT_NE(lines[2].find("PAY VARIATION INPUT FORM"), std::string::npos);
    EXPECT_EQ(TextAt(lines[4], 1, 14), "  DEPARTMENT 3");
    // The three parts of heading line 7 run to 81 characters: the print line holds 80 of them.
    const std::string heading7 = "  EMPLOYEE NAME & NO.    " +
                                 std::string("   G/P      O/T 1  O/T 2  O/T 3 ") + "   OTHERS     PAY/DEDS  ";
    EXPECT_EQ(TextAt(lines[6], 1, 80), TextAt(heading7, 1, 80));
    EXPECT_EQ(
        TextAt(lines[7], 1, 80),
        std::string(25, ' ') + "  01/02       3      4      5        6-9         10" + std::string(4, ' '));
    const std::string guides = std::string(24, ' ') + "*          *      *      *      *           *";
    EXPECT_EQ(TextAt(lines[9], 25, guides.size() - 24), guides.substr(24));
    EXPECT_EQ(TextAt(lines[10], 1, guides.size()), guides);
}

TEST(InputForms, TheMenuComeBackToSaysWhereThePrintoutWentUntilTheNextKey) {
    FreshPayroll payroll;
    const SteppedRun run = Forms(payroll, {"1{Enter}1{Enter}", "3{Enter}y", "x"});
    ASSERT_EQ(payroll.Printouts().size(), 1u) << run.run.errors;
    const std::string kept = "Printout kept in PRINT/" + payroll.Printouts()[0].filename().string();
    EXPECT_TRUE(MessageIs(run.After(1), kept)) << run.After(1).Row(25);
    EXPECT_EQ(run.After(1).beeps, 0);
    EXPECT_EQ(run.After(1).Text(15, 33, 14), "Your Choice : ");
    EXPECT_EQ(run.After(1).cursorRow, 15);
    // The next key was typed at the choice as ever, and the message line is the menu's again.
    EXPECT_EQ(run.After(2).Text(15, 47, 1), "x");
    EXPECT_FALSE(MessageIs(run.After(2), kept));
}

TEST(InputForms, APrintoutPipedToTheCommandIsSaidToBeSentThere) {
    FreshPayroll payroll;
    std::vector<std::string> arguments = kPrinterCodes;
    arguments.insert(arguments.end(), {"--set", "printer.command=sh -c 'cat > /dev/null'"});
    const SteppedRun run = RunSteps(payroll, {"1{Enter}1{Enter}3{Enter}y"}, arguments, "WHUTIL");
    EXPECT_TRUE(payroll.Printouts().empty());
    EXPECT_TRUE(MessageIs(run.After(0), "Printout sent to sh -c 'cat > /dev/null'")) << run.After(0).Row(25);
}

// Zero is the value just below the range; letters, a minus sign and a lone blank must meet the
// same message. Each entry gets a fresh payroll, so the single beep and the empty printout list
// belong to that entry alone. The cursor staying on row 17 shows that the user can type again at
// once.
TEST(InputForms, CopiesOutsideOneTo999AreRefused) {
    for (const char* typed : {"0", "ABC", "-5", " "}) {
        FreshPayroll payroll;
        // The std::string is needed because two character pointers cannot be joined with +.
        const SteppedRun stepped = Forms(payroll, {std::string("1{Enter}1{Enter}") + typed + "{Enter}"});
        const Snapshot& s = stepped.After(0);
        EXPECT_TRUE(MessageIs(s, "Must be a number from 1 to 999")) << typed;
        EXPECT_EQ(s.beeps, 1) << typed;
        EXPECT_EQ(s.cursorRow, 17) << typed;
        EXPECT_TRUE(payroll.Printouts().empty()) << typed;
    }
}

// No Enter is typed, so this tests the entry itself and not the range check. The prompt starts at
// column 32 and is 15 characters long, which puts the entry at column 47. Of "1000" the first
// three characters stay, the fourth is refused with a beep, and the column after the entry remains
// blank.
TEST(InputForms, TheCopiesEntryHoldsThreeCharacters) {
    FreshPayroll payroll;
    const SteppedRun run = Forms(payroll, {"1{Enter}1{Enter}1000"});
    EXPECT_EQ(run.After(0).Text(17, 47, 4), "100 ");
    EXPECT_EQ(run.After(0).beeps, 1);
}

// The first two ways leave at the copies entry, by Esc or by e. The other two give a valid 2 and
// then turn down the question that follows, by n or by Esc. All four must end at the choice on row
// 15.
TEST(InputForms, LeavingTheCopiesOrDecliningPrintsNothing) {
    for (const char* keys : {"{Esc}", "e{Enter}", "2{Enter}n", "2{Enter}{Esc}"}) {
        FreshPayroll payroll;
        const SteppedRun stepped = Forms(payroll, {std::string("1{Enter}1{Enter}") + keys});
        const Snapshot& s = stepped.After(0);
        EXPECT_EQ(s.Text(15, 33, 14), "Your Choice : ") << keys;
        EXPECT_EQ(s.cursorRow, 15) << keys;
        EXPECT_TRUE(payroll.Printouts().empty()) << keys;
    }
}

TEST(InputForms, PayVariationForms) {
    for (const bool keyIndex : {true, false}) {
        FreshPayroll payroll;
        WriteStaff(payroll.State(), payroll.Drives(), kStaff, 30, keyIndex);
        const SteppedRun run = Forms(payroll, {"1{Enter}2{Enter}y"});
        ASSERT_EQ(payroll.Printouts().size(), 1u) << run.run.errors;
        ExpectPrintout(payroll.Printouts()[0], "utilities/pay_variation_forms.txt");
        for (const char* message :
             {"Producing pay variation form for dept 3", "Producing pay variation form for dept 12"})
            EXPECT_TRUE(EverSaid(run.run, message)) << message << keyIndex;
        EXPECT_EQ(run.After(0).Text(15, 33, 14), "Your Choice : ") << keyIndex;
        // Nothing is written: PMFKEY stays missing when it was.
        EXPECT_EQ(std::filesystem::exists(payroll.DataFile("PMFKEY")), keyIndex);
    }
}

// The staff must be written before the run, while the payroll can still be changed. The same
// golden printout as above is expected, so the forms have to come out in full without any write to
// the payroll succeeding. This run takes its keys as one string and not as steps.
TEST(InputForms, AReadOnlyPayrollPrintsItsForms) {
    FreshPayroll payroll;
    WriteStaff(payroll.State(), payroll.Drives(), kStaff, 30, true);
    const SuiteRun run = payroll.RunOnReadOnlyPayroll("1{Enter}2{Enter}y", "WHUTIL", kPrinterCodes);
    ASSERT_EQ(payroll.Printouts().size(), 1u) << run.errors;
    ExpectPrintout(payroll.Printouts()[0], "utilities/pay_variation_forms.txt");
}

// The file exists with room for five employees, but no record is filled and the highest number in
// use stays at 1. The message comes only after the y, and the blank in the second step is the key
// it waits for.
TEST(InputForms, NoEmployeesNoForms) {
    FreshPayroll payroll;
    WriteStaff(payroll.State(), payroll.Drives(), {}, 5, false);
    const SteppedRun run = Forms(payroll, {"1{Enter}2{Enter}y", " "});
    EXPECT_TRUE(MessageIs(run.After(0), "There are no employee records present - press any key"));
    EXPECT_EQ(run.After(0).beeps, 1);
    EXPECT_EQ(run.After(1).Text(15, 33, 14), "Your Choice : ");
    EXPECT_TRUE(payroll.Printouts().empty());
}

// The staff are written although nothing should print: without them an empty printout list would
// prove nothing about the n.
TEST(InputForms, DecliningThePayVariationFormsPrintsNothing) {
    FreshPayroll payroll;
    WriteStaff(payroll.State(), payroll.Drives(), kStaff, 30, true);
    const SteppedRun stepped = Forms(payroll, {"1{Enter}2{Enter}n"});
    const Snapshot& s = stepped.After(0);
    EXPECT_EQ(s.Text(15, 33, 14), "Your Choice : ");
    EXPECT_TRUE(payroll.Printouts().empty());
}

}  // namespace
}  // namespace wh::test
