// The entry screen of WHTAXCHG through the real binary: refused entries, the points and action rules,
// and every way of leaving that must change nothing.
#include <gtest/gtest.h>

#include "modules/tables/tables_fixture.h"
#include "support/staff_payroll.h"

namespace wh::test {

namespace {

// Employees must exist for the entry screen to open at all, since a payroll with none gets only a
// message. With an L code and an H code here, points for P and V can show only on the screen and
// in the parameter report.
const StaffMember kStaff[] = {
    {2, "ADAMS", "J", "MR", "5 ", "358L"},
    {3, "BAKER", "AB", "MRS", "7 ", "1100H"},
};

// A payroll with the two employees written, which remembers its PMF1 so that a test can ask
// afterwards whether anything was touched.
class ScreenPayroll : public FreshPayroll {
  public:
    ScreenPayroll() {
        // The staff go in before the bytes are kept. The other way round, Unchanged would compare
        // against a file without them and fail after every run.
        WriteStaff(State(), Drives(), kStaff, 5, true);
        before_ = FileBytes(DataFile("PMF1"));
    }
    // Each string is one batch of keys, and After(n) of the result is the screen once batch n,
    // counted from 0, has been taken.
    SteppedRun Steps(const std::vector<std::string>& steps) const {
        return RunSteps(*this, steps, {}, "WHTAXCHG");
    }
    // Both halves are needed: a run could leave the codes as they were and still print its
    // reports.
    bool Unchanged() const { return FileBytes(DataFile("PMF1")) == before_ && Printouts().empty(); }

  private:
    std::string before_;
};

// The parameter line of `suffix` in the printout of a run.
std::string ParameterLine(const FreshPayroll& payroll, char suffix) {
    // at(0) throws when nothing was printed, so callers first assert that there is one printout.
    for (const std::string& line : PrintedLines(payroll.Printouts().at(0)))
        if (line.find(std::string("SUFFIX ") + suffix) != std::string::npos) return line;
    // An empty line fails the caller's comparison with the text it expects, so a missing parameter
    // line shows up as an ordinary test failure.
    return "";
}

// WHTAXCHG handed back to the utilities menu.
bool BackAtUtilities(const SuiteRun& run) {
    return run.exitStatus == 0 && run.screens.back().Row(3).find("UTILITIES") != std::string::npos;
}

std::string Trimmed(std::string text) {
    // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    // An emptied text has no first non-blank either; the min turns that npos into 0, where substr
    // would otherwise throw.
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

// The batches run on in one visit, each starting where the refusal before it left the cursor: two
// at the suffix, two at the points of L, two at its action.
TEST(TaxChangeScreen, RefusedEntriesSayWhyWithTheBeep) {
    ScreenPayroll payroll;
    const SteppedRun run = payroll.Steps({
        "x{Enter}",            // 0
        "{Enter}",             // 1
        "l{Enter}abc{Enter}",  // 2
        "{Enter}",             // 3: Enter on the offered points
        "5{Enter}x{Enter}",    // 4
        "{Enter}",             // 5: Enter on the offered action
    });
    const struct {
        std::size_t step;
        const char* message;
    } cases[] = {
        {0, "Must be H,L,P or V"},
        {1, "Must be H,L,P or V"},
        {2, "Enter a number or [Esc] to cancel"},
        {3, "Enter a number or [Esc] to cancel"},
        {4, "Must be a [A] to ADD or [S] to SUBTRACT points"},
        {5, "Must be a [A] to ADD or [S] to SUBTRACT points"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(MessageIs(run.After(c.step), c.message)) << c.step << ": " << run.After(c.step).Row(25);
        // Beeps are counted per batch. Batch 2 holds two entries but beeps once, because its l is
        // accepted and only abc is refused.
        EXPECT_EQ(run.After(c.step).beeps, 1) << c.step;
    }
    // The lower-case l chose the row of L.
    EXPECT_EQ(run.After(2).cursorRow, 10);
    // The refused abc is gone and 0 is offered again, filled out to the four columns of the field.
    EXPECT_EQ(run.After(2).Text(10, 36, 4), "0   ");
}

TEST(TaxChangeScreen, ARefusalGoesWhenTheNextEntryIsAccepted) {
    ScreenPayroll payroll;
    const std::string question = "Enter the tax code suffix or [E] to end & save or [Esc] to abandon";
    const SteppedRun run = payroll.Steps({
        "x{Enter}",  // 0: suffix refused
        "l{Enter}",  // 1: L taken: the points are asked under the question again
        "x{Enter}",  // 2: points refused
        "5{Enter}",  // 3: points taken: the action is asked under the question again
    });
    EXPECT_TRUE(MessageIs(run.After(0), "Must be H,L,P or V"));
    EXPECT_TRUE(MessageIs(run.After(2), "Enter a number or [Esc] to cancel"));
    for (const std::size_t step : {1, 3}) {
        EXPECT_TRUE(MessageIs(run.After(step), question)) << step << ": " << run.After(step).Row(25);
        EXPECT_EQ(run.After(step).beeps, 0) << step;
    }
    // Column 48 is the action's position, so the 5 was taken and the cursor moved on from the
    // points at column 36.
    EXPECT_EQ(run.After(3).cursorColumn, 48);
}

TEST(TaxChangeScreen, TheScreenAsLaidOut) {
    ScreenPayroll payroll;
    // The empty first batch sends no keys, so After(0) is the screen as it opens.
    const SteppedRun run = payroll.Steps({"", "p{Enter}"});
    const Snapshot& s = run.After(0);
    EXPECT_NE(s.Row(3).find("BULK TAX CODE CHANGES"), std::string::npos);
    EXPECT_EQ(s.Text(6, 26, 26), "Suffix   Change     Action");
    EXPECT_EQ(s.Text(7, 35, 6), "Points");
    // The first pair is spelled out to give the list its element type; the braced ones after it
    // take that type.
    for (const auto& [row, label] : {std::pair{8, "H:"}, {10, "L:"}, {12, "P:"}, {14, "V:"}})
        EXPECT_EQ(s.Text(row, 28, 2), label);
    EXPECT_NE(s.Row(18).find("This facility  increases or decreases the tax codes of ALL employees."),
              std::string::npos);
    EXPECT_EQ(s.Text(23, 36, 9), "Suffix : ");
    EXPECT_TRUE(MessageIs(s, "Enter the tax code suffix or [E] to end & save or [Esc] to abandon"));
    // P offers its points at row 12, column 36.
    EXPECT_EQ(run.After(1).Text(12, 36, 4), "0   ");
    EXPECT_EQ(run.After(1).cursorRow, 12);
    EXPECT_EQ(run.After(1).cursorColumn, 36);
}

TEST(TaxChangeScreen, MixedCaseTitle) {
    ScreenPayroll payroll;
    const SuiteRun run = payroll.RunModule("WHTAXCHG", "", {"--set", "suite.capital_titles=0"});
    EXPECT_NE(run.screens.back().Row(3).find("Bulk Tax Code Changes"), std::string::npos) << run.errors;
}

// Each suffix is first entered in full, then chosen again and escaped: L at its points, H one
// field later at its action. That later Esc clears the 7 just typed as well.
TEST(TaxChangeScreen, EscapeAtThePointsZeroesThemAndKeepsTheAction) {
    ScreenPayroll payroll;
    payroll.Steps({"l{Enter}5{Enter}a{Enter}l{Enter}{Esc}", "h{Enter}7{Enter}s{Enter}h{Enter}7{Enter}{Esc}",
                   "e{Enter}y y"});
    ASSERT_EQ(payroll.Printouts().size(), 1u);
    // L: points gone, action kept; H: both gone (a blank action subtracts).
    EXPECT_EQ(Trimmed(ParameterLine(payroll, 'L')), "SUFFIX L             0                 ADD");
    // SUBTRACT here does not show that the S survived, because the report prints the same word for
    // a suffix never given an action.
    EXPECT_EQ(Trimmed(ParameterLine(payroll, 'H')), "SUFFIX H             0               SUBTRACT");
}

TEST(TaxChangeScreen, TheUtilitiesMenuSaysWhereTheReportsWent) {
    ScreenPayroll payroll;
    const SteppedRun run = payroll.Steps({"l{Enter}5{Enter}a{Enter}e{Enter}y y"});
    ASSERT_EQ(payroll.Printouts().size(), 1u);
    EXPECT_NE(run.After(0).Row(3).find("UTILITIES"), std::string::npos);
    EXPECT_TRUE(
        MessageIs(run.After(0), "Printout kept in PRINT/" + payroll.Printouts()[0].filename().string()))
        << run.After(0).Row(25);
}

// H is entered once, V with leading zeros (0012 prints as 12), P as 7 and then escaped back to 0
// with its ADD kept, and L not at all.
TEST(TaxChangeScreen, TheParameterReportGivesEachSuffixItsPointsAndAction) {
    ScreenPayroll payroll;
    payroll.Steps(
        {"h{Enter}9999{Enter}a{Enter}v{Enter}0012{Enter}s{Enter}p{Enter}7{Enter}a{Enter}"
         "p{Enter}{Esc}e{Enter}y y"});
    ASSERT_EQ(payroll.Printouts().size(), 1u);
    const struct {
        char suffix;
        const char* line;
    } cases[] = {
        {'H', "SUFFIX H          9999                 ADD"},
        {'L', "SUFFIX L             0               SUBTRACT"},
        {'P', "SUFFIX P             0                 ADD"},
        {'V', "SUFFIX V            12               SUBTRACT"},
    };
    for (const auto& c : cases) {
        const std::string line = ParameterLine(payroll, c.suffix);
        // Trimmed drops the left margin, so the starting column is checked on the untrimmed line:
        // 14 counted from 0 is print column 15.
        EXPECT_EQ(line.find_first_not_of(' '), 14u) << c.suffix;
        EXPECT_EQ(Trimmed(line), c.line) << c.suffix;
    }
}

// The screen blanks the action too, although after the same keys the parameter report still prints
// ADD for L.
TEST(TaxChangeScreen, EscapeBlanksThePositionsOnTheScreen) {
    ScreenPayroll payroll;
    const SteppedRun run = payroll.Steps({"l{Enter}5{Enter}a{Enter}", "l{Enter}{Esc}"});
    EXPECT_EQ(run.After(0).Text(10, 36, 4) + run.After(0).Text(10, 48, 1), "5   A");
    EXPECT_EQ(run.After(1).Text(10, 36, 4) + run.After(1).Text(10, 48, 1), "     ");
}

// The first v chooses the row of V; the capital V typed at the points brings up the notice instead
// of being refused as no number. The space dismisses it.
TEST(TaxChangeScreen, VersionNoticeAtThePoints) {
    ScreenPayroll payroll;
    const SteppedRun run = payroll.Steps({"v{Enter}V{Enter}", " ", "{Esc}"});
    EXPECT_NE(run.After(0).Row(25).find("You are using WAGEHARBOUR version 1.00"), std::string::npos);
    // Then the points are asked again.
    EXPECT_EQ(run.After(1).cursorRow, 14);
    EXPECT_EQ(run.After(1).cursorColumn, 36);
}

// Every case has 5 points to add to L pending, so a run that went ahead would turn 358L into 363L.
// Esc or C abandons after one y; N at either question, or Esc at Is it OK, only returns to the
// suffix, hence the further Esc and y.
TEST(TaxChangeScreen, EveryWayOutBeforeTheRunChangesNothing) {
    const struct {
        const char* keys;
        const char* why;
    } cases[] = {
        {"l{Enter}5{Enter}a{Enter}{Esc}y", "Esc at the suffix"},
        {"l{Enter}5{Enter}a{Enter}c{Enter}Y", "C at the suffix"},
        {"l{Enter}5{Enter}a{Enter}e{Enter}cy", "C at the confirmation"},
        {"l{Enter}5{Enter}a{Enter}e{Enter}{Esc}y", "Esc at the confirmation"},
        {"l{Enter}5{Enter}a{Enter}e{Enter}y n{Esc}y", "N at Is it OK"},
        {"l{Enter}5{Enter}a{Enter}e{Enter}y {Esc}{Esc}y", "Esc at Is it OK"},
        {"l{Enter}5{Enter}a{Enter}e{Enter}n{Esc}y", "N at the confirmation"},
    };
    for (const auto& c : cases) {
        // A new payroll for each case keeps one way out from hiding or causing a change in the
        // next.
        ScreenPayroll payroll;
        const SuiteRun run = payroll.RunModule("WHTAXCHG", c.keys);
        EXPECT_TRUE(payroll.Unchanged()) << c.why;
        EXPECT_TRUE(BackAtUtilities(run)) << c.why << run.errors;
    }
}

// The batches stop at the printer notice, at the question, and back at the suffix after n. The
// last one enters no points again, so the 5 and ADD in the report are those from before the
// refusal.
TEST(TaxChangeScreen, DecliningTheRunKeepsTheValuesAndShowsTheExplanationAgain) {
    ScreenPayroll payroll;
    const SteppedRun run = payroll.Steps({"l{Enter}5{Enter}a{Enter}e{Enter}y", " ", "n", "e{Enter}y y"});
    EXPECT_NE(run.After(0).Row(18).find("Please ensure that your printer is switched on"), std::string::npos);
    EXPECT_TRUE(MessageIs(run.After(1), "Is it OK to continue ?  Y"));
    EXPECT_NE(run.After(2).Row(18).find("This facility  increases"), std::string::npos);
    EXPECT_EQ(run.After(2).Text(23, 36, 9), "Suffix : ");
    ASSERT_EQ(payroll.Printouts().size(), 1u);
    EXPECT_EQ(Trimmed(ParameterLine(payroll, 'L')), "SUFFIX L             5                 ADD");
    EXPECT_TRUE(BackAtUtilities(run.run));
}

TEST(TaxChangeScreen, APayrollWithoutEmployeesSaysSoAndChangesNothing) {
    // ScreenPayroll would write its two employees, so the plain payroll is used with an empty
    // staff list.
    FreshPayroll payroll;
    WriteStaff(payroll.State(), payroll.Drives(), {}, 5, false);
    const std::string before = FileBytes(payroll.DataFile("PMF1"));
    // The message comes up before any key is sent; the space is the key it waits for.
    const SteppedRun run = RunSteps(payroll, {"", " "}, {}, "WHTAXCHG");
    EXPECT_TRUE(MessageIs(run.After(0), "There are no employee records present - press any key"));
    EXPECT_EQ(run.After(0).beeps, 1);
    EXPECT_TRUE(BackAtUtilities(run.run));
    EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), before);
}

}  // namespace
}  // namespace wh::test
