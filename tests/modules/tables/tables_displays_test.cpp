// The tables menu and the six rate table displays through the real binary, with the initial tables of a
// fresh payroll.
#include <gtest/gtest.h>

#include "modules/tables/tables_fixture.h"

namespace wh::test {

namespace {

// `text` stands on the screen from (row, column).
void ExpectAt(const Snapshot& s, int row, int column, const std::string& text) {
    // The width checked is the length of `text` in bytes, so `text` must take one byte for each
    // screen cell. Blanks inside it count, and whatever follows it on the row is not looked at.
    EXPECT_EQ(s.Text(row, column, static_cast<int>(text.size())), text) << "at " << row << "," << column;
}

// This prompt in row 25 is what tells a rate table from the menu, both for Displays() and for the
// test of the menu's return.
bool WaitsForAnyKey(const Snapshot& s) {
    return s.Row(25).find("Press any key to continue") != std::string::npos;
}

// The screens each display waited on, in the order they were shown.
std::vector<Snapshot> Displays(const SuiteRun& run) {
    std::vector<Snapshot> displays;
    for (const Snapshot& s : run.screens)
        if (WaitsForAnyKey(s)) displays.push_back(s);
    return displays;
}

// One run of the program shows all six tables, and the tests only read its screens, so they can
// run in any order. For each option the keys are its number, Enter, and an x to answer the wait.
class TablesDisplays : public ::testing::Test {
  protected:
    // Run once before the first test of the suite. `shown` holds copies of the screens, picked out
    // of the finished run.
    static void SetUpTestSuite() {
        payroll = new FreshPayroll;
        run = new SuiteRun(payroll->Run("1{Enter}x2{Enter}x3{Enter}x4{Enter}x5{Enter}x6{Enter}x"));
        shown = Displays(*run);
    }
    static void TearDownTestSuite() {
        delete run;
        delete payroll;
    }
    // Option 1 is at index 0. This holds only while each option has left exactly one waiting
    // screen, which the title test checks by count. If there are fewer, at() throws instead of
    // reading past the end.
    static const Snapshot& Display(int option) { return shown.at(static_cast<std::size_t>(option - 1)); }

    static FreshPayroll* payroll;
    static SuiteRun* run;
    static std::vector<Snapshot> shown;
};
// Null until SetUpTestSuite runs: static members need a definition outside the class, and this way
// no payroll is created on disk before the tests start.
FreshPayroll* TablesDisplays::payroll = nullptr;
SuiteRun* TablesDisplays::run = nullptr;
std::vector<Snapshot> TablesDisplays::shown;

TEST_F(TablesDisplays, EachShowsItsTitleAndEffectiveDate) {
    ASSERT_EQ(shown.size(), 6u) << run->errors;
    const char* const titles[] = {"NI RATES - NOT CONTRACTED OUT",
                                  "NI RATES - CONTRACTED OUT",
                                  "EARNINGS BRACKETS",
                                  "SSP RATES",
                                  "SMP RATES",
                                  "TAX RATES"};
    // Only the tax rates have a date of their own; the other five tables share one.
    const char* const dates[] = {"06.04.91", "06.04.91", "06.04.91", "06.04.91", "06.04.91", "18.05.91"};
    for (int option = 1; option <= 6; ++option) {
        const Snapshot& s = Display(option);
        EXPECT_NE(s.Row(3).find(titles[option - 1]), std::string::npos) << option;
        // The label takes 17 cells and the date 8, which makes the 25 read here and puts the
        // date's first digit in column 45.
        EXPECT_EQ(s.Text(5, 28, 25), std::string("Effective from : ") + dates[option - 1]) << option;
    }
}

TEST_F(TablesDisplays, NiNotContractedOut) {
    const Snapshot& s = Display(1);
    ExpectAt(s, 8, 29, "<--- E M P L O Y E E --->            EMPLOYER");
    ExpectAt(s, 11, 15, "Bracket         A [*]     B         C");
    // Bracket letter, rates A, B, C and the employer's rate of brackets A, B and E.
    EXPECT_EQ(s.Text(13, 18, 1) + s.Text(13, 29, 5) + s.Text(13, 67, 5), "A 0.00 0.00");
    ExpectAt(s, 14, 18, "B");
    // The bars are not on the screen. They are put between the pieces so that a value that slipped
    // into the next column could not give the same joined text.
    EXPECT_EQ(s.Text(14, 29, 5) + "|" + s.Text(14, 39, 5) + "|" + s.Text(14, 49, 5) + "|" + s.Text(14, 67, 5),
              " 9.00| 3.85| 0.00| 4.60");
    // Bracket A is on row 13, so E is on row 17.
    ExpectAt(s, 17, 67, "10.40");
    ExpectAt(s, 20, 8, "* Table A Employees are subject to 2% on first 52 pounds per week");
}

TEST_F(TablesDisplays, NiContractedOut) {
    const Snapshot& s = Display(2);
    ExpectAt(s, 10, 9, "Earnings    D1      D2      E1      E2           UP TO    LL TO");
    ExpectAt(s, 15, 11, "C");
    // Row 15 is bracket C: the four employee rates first, then the employer's two. Each value
    // fills five cells, so the leading blanks separate them in the joined text.
    EXPECT_EQ(s.Text(15, 19, 5) + s.Text(15, 27, 5) + s.Text(15, 35, 5) + s.Text(15, 43, 5) +
                  s.Text(15, 58, 5) + s.Text(15, 66, 5),
              " 2.00 7.00 3.85 3.85 6.60 2.80");
    // Above the upper limit: the employer's rate up to LL of bracket F.
    ExpectAt(s, 19, 9, "Above");
    ExpectAt(s, 19, 66, "10.40");
}

TEST_F(TablesDisplays, EarningsBrackets) {
    const Snapshot& s = Display(3);
    ExpectAt(s, 8, 23, "<  W E E K L Y  >                 < M O N T H L Y >");
    EXPECT_EQ(
        s.Text(14, 12, 1) + s.Text(14, 19, 9) + s.Text(14, 31, 9) + s.Text(14, 53, 9) + s.Text(14, 65, 9),
        "B    52.00    84.99   226.00   368.99");
    // The top bracket has no real upper limit and shows 999999.00. That fills all nine cells,
    // which is why it follows 390.01 without a blank in the joined text.
    EXPECT_EQ(
        s.Text(18, 12, 1) + s.Text(18, 19, 9) + s.Text(18, 31, 9) + s.Text(18, 53, 9) + s.Text(18, 65, 9),
        "F   390.01999999.00  1690.01999999.00");
}

TEST_F(TablesDisplays, SspRates) {
    const Snapshot& s = Display(4);
    EXPECT_EQ(s.Text(12, 25, 10) + "|" + s.Text(12, 51, 8), "  185.00 +|   52.50");
    EXPECT_EQ(s.Text(14, 25, 10) + "|" + s.Text(14, 51, 8), "   52.00 +|   43.50");
    ExpectAt(s, 16, 17, "SSP Recovery Rate                    80.00 %");
    ExpectAt(s, 18, 17, "SSP Recovery Rate after 6 weeks     100.00 %");
    ExpectAt(s, 19, 17, "    [Subject to SER status]");
}

TEST_F(TablesDisplays, SmpRates) {
    const Snapshot& s = Display(5);
    ExpectAt(s, 9, 49, "Weekly Rate of SMP");
    ExpectAt(s, 12, 9, "For First Six Weeks   - Higher Rate :   90.00 % of Normal Earnings");
    ExpectAt(s, 14, 9, "Thereafter            - Lower Rate  :   44.50 Pounds");
    ExpectAt(s, 16, 9, "SMP Compensation Rate               :    4.50 %");
}

TEST_F(TablesDisplays, TaxRates) {
    const Snapshot& s = Display(6);
    EXPECT_EQ(s.Text(12, 11, 7) + "|" + s.Text(12, 22, 8), "  23700|   25.00");
    // 999999 stands as the limit of the last band in use. The rows below it must be blank across
    // both columns, from cell 11 to cell 29, and not show zeros.
    EXPECT_EQ(s.Text(13, 11, 7) + "|" + s.Text(13, 22, 8), " 999999|   40.00");
    for (int row = 14; row <= 20; ++row)
        EXPECT_EQ(s.Text(row, 11, 19), std::string(19, ' ')) << row;
    // The codes run from 0 on row 12 to 4 on row 16, and only code 0 has a rate other than zero.
    EXPECT_EQ(s.Text(12, 53, 2) + s.Text(12, 61, 8), " 0   40.00");
    for (int code = 1; code <= 4; ++code)
        EXPECT_EQ(s.Text(12 + code, 53, 2) + s.Text(12 + code, 61, 8),
                  " " + std::to_string(code) + "    0.00");
    ExpectAt(s, 19, 51, "Emergency Code   329L");
    ExpectAt(s, 20, 51, "Basic Tax Rate  25.00");
}

TEST_F(TablesDisplays, TheMenuComesBackAfterEachDisplay) {
    // The last screen has none after it, so the loop stops one short. For every waiting screen,
    // the very next one must be the menu with an empty choice and row 25 cleared of the prompt.
    for (std::size_t i = 0; i + 1 < run->screens.size(); ++i) {
        if (!WaitsForAnyKey(run->screens[i])) continue;
        const Snapshot& next = run->screens[i + 1];
        EXPECT_EQ(next.Text(24, 33, 14), "Your Choice : ");
        EXPECT_EQ(next.Row(25), std::string(80, ' '));
        EXPECT_EQ(next.Text(7, 35, 11), "  DISPLAY  ");
    }
}

TEST(TablesDisplayColours, LabelsHeadingsAndValues) {
    FreshPayroll payroll;
    // The last argument asks for colours to be recorded with the screens. No key follows Enter, so
    // the last screen is the tax table still waiting.
    const SuiteRun run = payroll.Run("6{Enter}", {}, true);
    const Snapshot& s = run.screens.back();
    // Colour scheme 1: label 0 and field number 4 on background 3; on the panel (value back 7) headings in
    // 1 and values in 0.
    EXPECT_EQ(s.Foreground(5, 28), 0);
    EXPECT_EQ(s.Background(5, 28), 3);
    // Column 45 is the first digit of the date, just after the 17 cells of its label: the colour
    // changes there from label to field.
    EXPECT_EQ(s.Foreground(5, 45), 4);
    EXPECT_EQ(s.Foreground(8, 13), 1);
    EXPECT_EQ(s.Background(8, 13), 7);
    EXPECT_EQ(s.Foreground(12, 13), 0);
    EXPECT_EQ(s.Background(12, 13), 7);
    EXPECT_EQ(s.Background(22, 9), 3);  // below the panel: its shadow
    // The half block is one cell on the screen but three bytes in UTF-8, so the width is given
    // here as 1 and ExpectAt is not used.
    EXPECT_EQ(s.Text(22, 9, 1), "▀");
}

TEST(TablesMenu, RefusesWhatIsNoOption) {
    // 0 and 11 lie just outside options 1 to 10, and the empty entry is Enter alone. 1A and a
    // blank before the 1 show that the entry is refused as a whole, not read up to its first
    // digit.
    for (const std::string entry : {"0", "11", "A", "", "1A", " 1"}) {
        FreshPayroll payroll;
        const SuiteRun run = payroll.Run(entry + "{Enter}");
        const Snapshot& s = run.screens.back();
        EXPECT_NE(s.Row(25).find("Enter an option number or [Esc] to leave this menu"), std::string::npos)
            << entry;
        EXPECT_EQ(s.beeps, 1) << entry;
        // The prompt takes 14 cells and the entry two more: those are blank again, so the refused
        // entry has been cleared.
        EXPECT_EQ(s.Text(24, 33, 16), "Your Choice :   ") << entry;
    }
}

TEST(TablesMenu, LeavesForTheMainMenu) {
    for (const std::string entry : {"E{Enter}", "e{Enter}", "C{Enter}", "c{Enter}", "{Esc}"}) {
        FreshPayroll payroll;
        const SuiteRun run = payroll.Run(entry);
        EXPECT_NE(run.screens.back().Row(3).find("MAIN MENU"), std::string::npos) << entry;
    }
}

TEST(TablesMenu, StartedFromTheMainMenuAndBack) {
    FreshPayroll payroll;
    // RunSuiteBinary is called directly because payroll.Run would name WHTABLES. With no module
    // named the suite starts at its own main menu, where option 1 leads to the tables.
    const SuiteRun run =
        RunSuiteBinary(payroll.Home().Path(), "1{Enter}{Esc}", {"--set", "suite.current_date=31.12.91"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    // An ASSERT, because the next line reads the third screen.
    ASSERT_GE(run.screens.size(), 3u);
    EXPECT_NE(run.screens[2].Row(3).find("TABLES & COMPANY DETAILS"), std::string::npos);
    EXPECT_NE(run.screens.back().Row(3).find("MAIN MENU"), std::string::npos);
}

TEST(TablesMenu, VersionNoticeKeepsTheMenu) {
    FreshPayroll payroll;
    const SuiteRun run = payroll.Run("v{Enter}");
    const Snapshot& s = run.screens.back();
    EXPECT_NE(s.Row(25).find("You are using WAGEHARBOUR version 1.00   -   press any key to continue"),
              std::string::npos);
    // A line of the menu is still in its place while the notice takes up row 25.
    ExpectAt(s, 21, 24, "Print All Tables");
}

TEST(TablesMenu, MixedCaseTitles) {
    FreshPayroll payroll;
    // The setting has to reach both the menu, which is the first screen, and the display opened
    // from it, which is the last.
    const SuiteRun run = payroll.Run("6{Enter}", {"--set", "suite.capital_titles=0"});
    EXPECT_NE(run.screens.front().Row(3).find("Tables & Company Details"), std::string::npos);
    EXPECT_NE(run.screens.back().Row(3).find("Tax Rates"), std::string::npos);
}

}  // namespace
}  // namespace wh::test
