// The colour scheme selection through the real binary: the layouts, the scheme applied at once and
// kept for the next modules, and STATUS.PAY rewritten in position 4 only, and only after a choice.
#include <gtest/gtest.h>

#include "framework/status_file.h"
#include "modules/tables/tables_fixture.h"

namespace wh::test {

namespace {

// STATUS.PAY as the suite writes it: the five flags as one quoted item and a line end.
std::string StatusBytes(const std::string& flags) {
    return "\"" + flags + "\"\r\n";
}

std::filesystem::path StatusPath(const FreshPayroll& payroll) {
    return payroll.Home().Path() / kStatusFileName;
}

SteppedRun Select(const FreshPayroll& payroll, const std::vector<std::string>& steps) {
    return RunSteps(payroll, steps, {"--screen-colours"}, "WHUTIL");
}

TEST(ColourSchemeSelection, TheSchemesTwoRowsApart) {
    FreshPayroll payroll;
    const SteppedRun stepped = Select(payroll, {"4{Enter}"});
    const Snapshot& s = stepped.After(0);
    EXPECT_NE(s.Row(3).find("COLOUR SCHEME SELECTION"), std::string::npos);
    const char* names[] = {"Tolvane Blue", "Sage Green", "Midnight Blue", "Jet Black", "Monochrome"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.Text(8 + 2 * k, 30, 2), std::to_string(k + 1) + ":");
        EXPECT_EQ(s.Text(8 + 2 * k, 34, static_cast<int>(std::string(names[k]).size())), names[k]);
    }
    EXPECT_EQ(s.Text(18, 33, 14), "Your Choice : ");
    EXPECT_TRUE(MessageIs(s, "Select the scheme that you require, or [Esc] when satisfied"));
    EXPECT_EQ(s.Row(20), std::string(80, ' '));
}

TEST(ColourSchemeSelection, TheFirstUseLayoutWithItsExplanation) {
    FreshPayroll payroll;
    WriteStatusFile(payroll.Home().Path(), " C 1Y");
    const SteppedRun stepped = Select(payroll, {"4{Enter}"});
    const Snapshot& s = stepped.After(0);
    const char* names[] = {"Tolvane Blue", "Sage Green", "Midnight Blue", "Jet Black", "Monochrome"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(s.Text(8 + k, 34, static_cast<int>(std::string(names[k]).size())), names[k]);
    EXPECT_EQ(s.Text(14, 33, 14), "Your Choice : ");
    EXPECT_NE(s.Row(18).find("You can readily switch between one scheme and"), std::string::npos);
    EXPECT_NE(s.Row(19).find("another to suit the preferences of each operator."), std::string::npos);
    EXPECT_NE(s.Row(21).find("See the Utilities menu (Option 6 from WAGEHARBOUR main menu)."),
              std::string::npos);
}

TEST(ColourSchemeSelection, FiveThenTwoKeepsTwoAndABlankFill) {
    FreshPayroll payroll;
    WriteStatusFile(payroll.Home().Path(), "#C%1Z");
    const SteppedRun run = Select(payroll, {"4{Enter}", "5{Enter}", "2{Enter}", "{Esc}"});
    // The Monochrome scheme fills the empty entry with "_", Sage Green with blanks; each is shown at once.
    EXPECT_EQ(run.After(1).Text(18, 47, 1), "_");
    EXPECT_EQ(run.After(1).Background(1, 1), 0);
    EXPECT_EQ(run.After(2).Text(18, 47, 1), " ");
    EXPECT_EQ(run.After(2).Background(1, 1), 2);
    // Back at the menu, redrawn in the new scheme; only position 4 of the flags changed.
    EXPECT_NE(run.After(3).Row(3).find("UTILITIES"), std::string::npos);
    EXPECT_EQ(run.After(3).Background(1, 1), 2);
    EXPECT_EQ(FileBytes(StatusPath(payroll)), StatusBytes("#C%2Z"));
}

TEST(ColourSchemeSelection, LeavingWithoutAChoiceLeavesStatusPayAsItWas) {
    FreshPayroll payroll;
    const std::string odd = "\" C 1 \",0\r\n";  // a second item the suite never wrote
    PutFileBytes(StatusPath(payroll), odd);
    const SteppedRun run = Select(payroll, {"4{Enter}", "x{Enter}", "{Esc}"});
    EXPECT_TRUE(MessageIs(run.After(1), "Select the scheme that you require, or [Esc] when satisfied"));
    EXPECT_EQ(run.After(1).beeps, 1);
    EXPECT_NE(run.After(2).Row(3).find("UTILITIES"), std::string::npos);
    EXPECT_EQ(FileBytes(StatusPath(payroll)), odd);
}

TEST(ColourSchemeSelection, TheNextModuleDrawsInTheChosenScheme) {
    FreshPayroll payroll;
    const SteppedRun run = Select(payroll, {"4{Enter}3{Enter}{Esc}", "{Esc}"});
    const Snapshot& main = run.After(1);
    ASSERT_NE(main.Row(3).find("MAIN MENU"), std::string::npos);
    // Midnight Blue: background 1, title text 15 on title back 4.
    EXPECT_EQ(main.Background(1, 1), 1);
    EXPECT_EQ(main.Foreground(3, 58), 15);
    EXPECT_EQ(main.Background(3, 58), 4);
    EXPECT_EQ(FileBytes(StatusPath(payroll)), StatusBytes(" C 3 "));
}

}  // namespace
}  // namespace wh::test
