// WHSSP through the real binary: choosing employees, the screen of one employee and its averages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/colour_schemes.h"
#include "modules/ssp/ssp_payroll.h"

namespace wh::test {

namespace {

// Checks which employee the screen picks, how it lays out the record, how it works out the average
// pay guide and how the field question moves from field to field. The fixture fills a ten-record
// payroll with employees of four pay frequencies, a leaver and a free record, and the tests choose
// among them by number. Keys go in and snapshots come out; where saving matters, PMF5 is read back
// afterwards. Expected colours come from a separate shared state to which scheme 1 is applied.
const std::string kFieldMessage = "Enter the field number or [E] to end & save or [Esc] to abandon";
const std::string kZeroPay = "*** Zero Pay Present ***";

// Weekly 2 (entry 3 without pay), monthly 3, fortnightly 4, four-weekly 5, free 6, weekly 7 with no
// history, a leaver 8, weekly 9; records up to 10.
class SspSmpScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Entries 1 to 8 sum to 700.00 with entry 3 unpaid, so 7 periods give 100.00. The 50.00 in
        // entry 9 lies outside the last 8 weeks: counted in, it would give 750.00 / 8 = 93.75. The
        // stored 9999 differs from 10000 so that a recalculation can be seen.
        SspSmpRecord adams =
            HistoryRecord({10000, 10000, 0, 10000, 10000, 10000, 10000, 10000, 5000, 0, 0, 0, 0, 0,
                           0,     0,     0, 0,     0,     0,     0,     0,     0,    0, 0, 0, 0, 2800},
                          9999);
        adams.SspPaidToDate = 12345;
        adams.SmpPaidToDate = 6789;
        adams.LowerRateFlag = "N";
        adams.SspExclusionCode = "A";
        adams.SspExclusionEndDate = "150691";
        payroll.AddEmployee({2, "MR", "J", "ADAMS", "W"}, adams);
        payroll.AddEmployee({3, "MRS", "A", "BAKER", "M"}, HistoryRecord({100000, 100000}));
        // The odd penny tests the cutting: 60001 / 2 x 0.5 = 15000.25 pence, stored as 15000.
        payroll.AddEmployee({4, "MS", "C", "COLE", "2"}, HistoryRecord({30001, 30000}));
        payroll.AddEmployee({5, "MR", "D", "DUNN", "4"}, HistoryRecord({40003, 40000}));
        payroll.AddEmployee({7, "MISS", "E", "EVANS", "W"}, HistoryRecord({}, 4321));
        payroll.AddEmployee({8, "MR", "F", "FOX", "W", "8"}, HistoryRecord({}));
        payroll.AddEmployee({9, "MR", "G", "GRAY", "W"}, HistoryRecord({}));
        ApplyColourScheme(colours, 1);
    }
    ColourPair Role(ColourRole foreground, ColourRole background) const {
        return {colours.Colour(foreground), colours.Colour(background)};
    }
    static ColourPair At(const Snapshot& s, int row, int column) {
        return {s.Foreground(row, column), s.Background(row, column)};
    }

    // Nobody gets number 10, so 9 is the highest in use and 11 lies above the whole file.
    SspPayroll payroll{10};
    SharedState colours;
};

void ExpectColours(ColourPair actual, ColourPair expected, const char* what) {
    EXPECT_EQ(actual.foreground, expected.foreground) << what;
    EXPECT_EQ(actual.background, expected.background) << what;
}

TEST_F(SspSmpScreenTest, ShowsTheEmployeeAndHisRecord) {
    const SuiteRun run = payroll.Run("2{Enter}", {}, true);
    ASSERT_FALSE(run.screens.empty()) << run.errors;
    const Snapshot& s = run.screens.back();
    EXPECT_NE(s.Row(3).find("AMEND SSP/SMP DETAILS"), std::string::npos);
    EXPECT_EQ(s.Text(5, 3, 18), "Employee No : 2   ");
    EXPECT_EQ(s.Text(5, 22, 11), "MR J ADAMS ");
    EXPECT_EQ(s.Text(5, 59, 19), "[Pay Frequency : W]");
    EXPECT_EQ(s.Text(7, 3, 78),
              "Per    Gr. Pay      Per    Gr. Pay      Per    Gr. Pay      Per    Gr. Pay    ");
    // The four columns: numbers, then the values right-justified in 8.
    EXPECT_EQ(s.Text(8, 3, 14), " 1:     100.00");
    EXPECT_EQ(s.Text(10, 3, 14), " 3:       0.00");
    EXPECT_EQ(s.Text(8, 23, 14), " 8:     100.00");
    // Seven entries to a column, the columns 20 places apart: entry 9 is the second row of the
    // second column, entry 28 the last row of the fourth.
    EXPECT_EQ(s.Text(9, 23, 14), " 9:      50.00");
    EXPECT_EQ(s.Text(8, 43, 14), "15:       0.00");
    EXPECT_EQ(s.Text(8, 63, 14), "22:       0.00");
    EXPECT_EQ(s.Text(14, 63, 14), "28:      28.00");
    // Entry 3 has no pay while those around it do, so the message is shown and the stored 99.99 is
    // not.
    EXPECT_EQ(s.Text(16, 17, 59), "Average Pay Guide [Last 8 weeks] : " + kZeroPay);
    EXPECT_EQ(s.Text(18, 3, 34), "30:   SSP Paid to Date      123.45");
    EXPECT_EQ(s.Text(18, 43, 31), "34: SMP Paid to Date     67.89 ");
    EXPECT_EQ(s.Text(19, 3, 34), "31:   Lower Rate Applies ?       N");
    EXPECT_EQ(s.Text(20, 3, 34), "32:   Exclusion Code             A");
    EXPECT_EQ(s.Text(21, 3, 34), "33:   Exclusion End Date  15.06.91");
    EXPECT_EQ(s.Text(24, 33, 15), "Field/Period : ");
    EXPECT_EQ(s.cursorRow, 24);
    EXPECT_EQ(s.cursorColumn, 48);
    EXPECT_TRUE(MessageIs(s, kFieldMessage));
    EXPECT_EQ(s.beeps, 0);

    ExpectColours(At(s, 7, 3), Role(ColourRole::Label, ColourRole::Background), "heading");
    ExpectColours(At(s, 18, 9), Role(ColourRole::Label, ColourRole::Background), "label");
    ExpectColours(At(s, 8, 4), Role(ColourRole::FieldNumber, ColourRole::Background), "field number");
    ExpectColours(At(s, 8, 9), Role(ColourRole::ValueText, ColourRole::ValueBack), "history value");
    // Column 73 is the blank after 67.89; it must still carry the value colours as part of the
    // area.
    ExpectColours(At(s, 18, 73), Role(ColourRole::ValueText, ColourRole::ValueBack), "SMP value area");
    ExpectColours(At(s, 16, 52), Role(ColourRole::EnteredText, ColourRole::EnteredBack), "average");
    ExpectColours(At(s, 24, 33), Role(ColourRole::Question, ColourRole::Background), "question");
}

TEST_F(SspSmpScreenTest, TitleInMixedCase) {
    // No keys are needed: the title is already drawn on the first screen, which waits at the
    // employee number.
    const SuiteRun run = payroll.Run("", {"--set", "suite.capital_titles=0"});
    ASSERT_FALSE(run.screens.empty()) << run.errors;
    EXPECT_NE(run.screens.front().Row(3).find("Amend SSP/SMP Details"), std::string::npos);
    EXPECT_EQ(run.screens.front().Text(5, 3, 14), "Employee No : ");
}

TEST_F(SspSmpScreenTest, AveragePayGuideByPayFrequency) {
    // An amount takes 8 of the 24 places; the 16 blanks prove that nothing of the longer message
    // is left behind.
    const std::string blanks(16, ' ');
    // Entering a history value, even the same one or 0, works the average out afresh, but Enter
    // alone keeps the stored one. Monthly: 200000 x 12 / 104 = 23076.92, cut to 23076. Weekly with
    // entry 3 paid: 80000 / 8 = 10000.
    const struct {
        const char* name;
        long number;
        const char* frequency;
        std::string shownFirst;  // 24 characters from row 16, column 52
        std::string keys;        // one history entry
        std::string shownAfter;
        double stored;  // pence, after E
    } cases[] = {
        {"weekly: 700.00 over 7 periods, with a period of no pay", 2, "W", kZeroPay, "1{Enter}100.00{Enter}",
         kZeroPay, 10000},
        {"weekly: the zero period paid", 2, "W", kZeroPay, "3{Enter}100{Enter}", "  100.00" + blanks, 10000},
        {"monthly: 2000.00 x 12 / 104, rounded down", 3, "M", "    0.00" + blanks, "2{Enter}1000.00{Enter}",
         "  230.76" + blanks, 23076},
        {"fortnightly: 600.01 / 2 x 0.5", 4, "2", "    0.00" + blanks, "3{Enter}0{Enter}",
         "  150.00" + blanks, 15000},
        {"four-weekly: 800.03 / 2 x 0.25", 5, "4", "    0.00" + blanks, "1{Enter}400.03{Enter}",
         "  100.00" + blanks, 10000},
        {"no history: the stored average", 7, "W", "   43.21" + blanks, "5{Enter}{Enter}",
         "   43.21" + blanks, 4321},
        {"no history: an entry of nothing works out 0", 7, "W", "   43.21" + blanks, "5{Enter}0{Enter}",
         "    0.00" + blanks, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a payroll of its own, holding the one employee.
        const SspPayroll own{10};
        // Employee 2 appears twice and E saves: on one shared payroll the second case would start
        // from a stored 10000 instead of 9999.
        own.AddEmployee({c.number, "MR", "A", "TEST", c.frequency}, payroll.ReadSsp(c.number));
        const SteppedRun r = own.Steps({std::to_string(c.number) + "{Enter}", c.keys, "E{Enter}"});
        EXPECT_EQ(r.After(0).Text(16, 52, 24), c.shownFirst);
        EXPECT_EQ(r.After(1).Text(16, 52, 24), c.shownAfter);
        // The first case stores 10000 although the screen shows the message in place of a figure.
        EXPECT_EQ(own.ReadSsp(c.number).AveragePayGuide, c.stored);
    }
}

TEST_F(SspSmpScreenTest, ChoosingEmployees) {
    const std::string pmf1 = payroll.FileBytes("PMF1");
    const std::string pmf5 = payroll.FileBytes("PMF5");
    const SteppedRun r = payroll.Steps({
        "6{Enter}",      // 0: a free record
        "{Enter}",       // 1: Enter goes on to the next in use after 6
        "E{Enter}",      // 2: written unchanged; back to the employee number
        "{Enter}",       // 3: the leaver of status 8 is passed over
        "{Esc}{Enter}",  // 4: abandoned
        "11{Enter}",     // 5: above the highest employee number in use
        "E{Enter}",      // 6: leaves the module
    });
    const Snapshot& free = r.After(0);
    EXPECT_TRUE(MessageIs(free, "Record not on file"));
    EXPECT_EQ(free.beeps, 1);
    EXPECT_EQ(free.Text(5, 22, 40), std::string(40, ' '));
    EXPECT_EQ(free.cursorColumn, 17);
    EXPECT_EQ(r.After(1).Text(5, 3, 31), "Employee No : 7    MISS E EVANS");
    EXPECT_EQ(r.After(2).Text(5, 3, 18), "Employee No :     ");
    EXPECT_EQ(r.After(2).Row(8), std::string(80, ' '));
    EXPECT_EQ(r.After(3).Text(5, 3, 28), "Employee No : 9    MR G GRAY");
    EXPECT_EQ(r.After(4).Row(18), std::string(80, ' '));
    EXPECT_TRUE(MessageIs(r.After(5), "Record not on file"));
    // The employee file maintenance module comes next, at its menu.
    EXPECT_TRUE(AtEmployeeMaintenanceMenu(r.run)) << r.run.errors;
    EXPECT_EQ(payroll.FileBytes("PMF1"), pmf1);
    // Employee 7 was saved in step 2 without a change, so the bytes match what was there.
    EXPECT_EQ(payroll.FileBytes("PMF5"), pmf5);
}

TEST_F(SspSmpScreenTest, FieldQuestion) {
    // Enter at the field question opens the first field, later the one after the last entered;
    // Enter inside a field keeps its value and returns to the question. That is why the steps go
    // in pairs, such as 1 and 2.
    const SteppedRun r = payroll.Steps({
        "2{Enter}",          // 0
        "{Enter}",           // 1: the first field
        "{Enter}",           // 2: kept
        "29{Enter}",         // 3: the average is not entered: field 30
        "{Enter}",           // 4
        "{Enter}",           // 5: the field after 30
        "{Enter}",           // 6
        "28{Enter}{Enter}",  // 7
        "{Enter}",           // 8: after 28 comes 30
        "{Enter}",           // 9
        "35{Enter}",         // 10
        "0{Enter}",          // 11
        "ab{Enter}",         // 12
        "34{Enter}{Enter}",  // 13
        "{Enter}",           // 14: after the last field
    });
    // Field 29 is the average, which cannot be typed, so both 29 itself and the step on from 28
    // lead to field 30.
    const struct {
        std::size_t step;
        int row;
        int column;
        std::string number;
    } entered[] = {{1, 8, 9, "1 "}, {3, 18, 29, "30"}, {5, 19, 36, "31"}, {8, 18, 29, "30"}};
    for (const auto& e : entered) {
        SCOPED_TRACE(e.step);
        const Snapshot& s = r.After(e.step);
        EXPECT_EQ(s.cursorRow, e.row);
        EXPECT_EQ(s.cursorColumn, e.column);
        EXPECT_EQ(s.Text(24, 48, 2), e.number);
        EXPECT_EQ(s.beeps, 0);
    }
    // 35 and 0 lie outside the fields, ab is no number, and after 34 there is no next field for
    // Enter to open; each beeps and the cursor stays at the question.
    for (std::size_t step : {10, 11, 12, 14}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(r.After(step).beeps, 1);
        EXPECT_EQ(r.After(step).cursorRow, 24);
        EXPECT_EQ(r.After(step).cursorColumn, 48);
    }
}

}  // namespace
}  // namespace wh::test
