// The field rules of WHSSP through the real binary, and what E writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/expected_bytes.h"
#include "modules/ssp/ssp_payroll.h"
#include "support/mbf_encoding.h"

namespace wh::test {

namespace {

// Drives the amend screen of one employee's record key by key and checks what it shows, when it
// beeps and which bytes of PMF5 change. The fixture stores a hand-laid record for employee 2 and a
// two-entry history for employee 3. Each test feeds key steps to the program, reads the snapshot
// after a step by its index from 0, and in most cases compares the file with its bytes from before
// or with expected bytes built on the same layout. Amounts are typed and shown in pounds but
// stored as pence.
const std::string kAmountHelp = "Enter the amount with 2 decimal places (if any)";
const std::string kLowerRateHelp = "Enter Y if the SSP Higher Rate is to apply, otherwise N";
const std::string kCodeHelp = "If excluded from SSP by direction of DSS, enter the Exclusion Code";
const std::string kEndDateHelp = "Enter the Exclusion End date in DDMMYY format";
// 2^24 pence: a single holds every whole number of pence up to it exactly.
const std::string kTooLarge = "Too large to be held exactly - the largest amount is 167772.16";

// The numbers of the expected records in the tests' own MBF encoding.
ExpectedBytes& PutSingleAt(ExpectedBytes& bytes, std::size_t at, double value) {
    // Fills four bytes from `at`: history entry n therefore lies at 4 x (n - 1), and entry 8 at
    // 28.
    return bytes.Text(at, MbfSingle(value));
}

ExpectedBytes& PutDoubleAt(ExpectedBytes& bytes, std::size_t at, double value) {
    return bytes.Text(at, MbfDouble(value));
}

// Employee 2 (weekly) holds in PMF5 the record laid out below: history 1 to 8 of 100.00 but for entry 3,
// and in the bytes that routine payroll processing keeps (its four fields, history entries 29 and 30, the
// reserved end) values that no rule here may touch. Entry 29 is a zero whose other bytes are not.
ExpectedBytes AdamsRecord() {
    ExpectedBytes record(160);
    // Thirty history entries of four bytes. An MBF number whose last byte, the exponent, is 0
    // counts as zero, so cleared bytes are entries without pay.
    record.Zeros(0, 120);
    for (std::size_t entry : {1, 2, 4, 5, 6, 7, 8})
        PutSingleAt(record, 4 * (entry - 1), 10000);
    // Entry 29 keeps 12 34 56 under a zero exponent: a program that read it as a number and wrote
    // a plain 0 back would lose those bytes, and the byte comparisons would show it.
    record.Raw(112, {0x12, 0x34, 0x56, 0x00}).Raw(116, {0x01, 0x02, 0x03, 0x90});
    // The stored average is 99.99 although the history gives 700.00 / 7 = 100.00. The difference
    // of a penny tells a recalculated average from one left alone.
    PutSingleAt(record, 120, 9999);
    PutDoubleAt(record, 124, 12345);
    record.Text(132, "A").Text(133, "150691");
    // The raw runs at 139, 145, 148 and 152 fill the gaps between the typed fields, so the record
    // is laid out up to byte 160 without a hole.
    record.Raw(139, {0xAB, 0xCD});
    PutSingleAt(record, 141, 6789);
    record.Raw(145, {0xEF, 0x01}).Text(147, "N");
    record.Raw(148, {0x11, 0x22, 0x33, 0x44}).Raw(152, {0x55, 0x66});
    record.Raw(154, {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5});
    return record;
}

std::string Text(const RecordBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class SspSmpFieldsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        payroll.AddEmployee({2, "MR", "J", "ADAMS", "W"}, HistoryRecord({}));
        // Must follow AddEmployee, which puts its own record for employee 2 in PMF5; the other way
        // round the hand-laid bytes would be lost.
        payroll.PutSspBytes(2, AdamsRecord().Bytes());
        payroll.AddEmployee({3, "MRS", "A", "BAKER", "M"}, HistoryRecord({100000, 100000}));
    }
    // Room for records 2 to 4, of which 4 stays free. gtest builds the fixture anew for each test,
    // so a save in one does not reach the next.
    SspPayroll payroll{4};
};

TEST_F(SspSmpFieldsTest, EWritesTheWholeRecordOfTheEmployeeOnly) {
    const std::string pmf1 = payroll.FileBytes("PMF1");
    const std::string pmf5 = payroll.FileBytes("PMF5");
    const SteppedRun r = payroll.Steps({
        "2{Enter}",
        "1{Enter}120.50{Enter}",     // 1
        "30{Enter}99999999{Enter}",  // 2: a double holds these pence exactly
        "31{Enter}y{Enter}",         // 3
        "32{Enter}e{Enter}",         // 4: the editor's capital
        "33{Enter}290292{Enter}",    // 5
        "34{Enter}-12.34{Enter}",    // 6
        "E{Enter}",                  // 7
    });
    EXPECT_EQ(r.After(1).Text(8, 9, 8), "  120.50");
    // Entry 3 is still 0, so the message stands in place of the average, though E stores an
    // average all the same.
    EXPECT_EQ(r.After(1).Text(16, 52, 24), "*** Zero Pay Present ***");
    // The usual eight places start at column 29; these eleven characters end at the same column,
    // 36, and so begin at 26.
    EXPECT_EQ(r.After(2).Text(18, 26, 11), "99999999.00") << "shown whole, not cut";
    EXPECT_EQ(r.After(3).Text(19, 36, 1), "Y");
    EXPECT_EQ(r.After(4).Text(20, 36, 1), "E");
    EXPECT_EQ(r.After(5).Text(21, 29, 8), "29.02.92");
    EXPECT_EQ(r.After(6).Text(18, 66, 8), " -12.34 ");
    for (std::size_t step = 1; step <= 6; ++step)
        EXPECT_EQ(r.After(step).beeps, 0) << step;
    EXPECT_EQ(r.After(7).Text(5, 3, 14), "Employee No : ");

    ExpectedBytes expected = AdamsRecord();
    PutSingleAt(expected, 0, 12050);
    // 120.50 + 6 x 100.00 = 720.50, and 72050 / 7 = 10292.86 pence, cut to 10292 and not rounded
    // up.
    PutSingleAt(expected, 120, 10292);  // 720.50 over the 7 periods with pay, in whole pence
    PutDoubleAt(expected, 124, 9999999900);
    expected.Text(132, "E").Text(133, "290292").Text(147, "Y");
    PutSingleAt(expected, 141, -1234);
    EXPECT_EQ(payroll.SspRecordBytes(2), Text(expected.Bytes()));
    const std::string after = payroll.FileBytes("PMF5");
    ASSERT_EQ(after.size(), pmf5.size());
    // Records are 160 bytes long and counted from 1, so employee 2 has bytes 160 to 319; what lies
    // before and after must stay the same.
    EXPECT_EQ(after.substr(0, 160), pmf5.substr(0, 160));
    EXPECT_EQ(after.substr(320), pmf5.substr(320));
    EXPECT_EQ(payroll.FileBytes("PMF1"), pmf1);
}

TEST_F(SspSmpFieldsTest, AReadOnlyPayrollIsShownAndESavingIsTheGeneralErrorReport) {
    const std::string pmf5 = payroll.FileBytes("PMF5");
    const SuiteRun run = payroll.RunOnReadOnlyPayroll("2{Enter}1{Enter}120.50{Enter}E{Enter}");
    ASSERT_GE(run.screens.size(), 3u) << run.errors;
    EXPECT_EQ(run.screens[2].Text(8, 3, 14), " 1:     100.00");
    EXPECT_EQ(run.exitStatus, 1);
    // The record could be read and shown; the run ends with status 1 when E tries to write it.
    EXPECT_NE(run.errors.find("Error 70: Permission denied - C:PMF5.001"), std::string::npos) << run.errors;
    EXPECT_EQ(payroll.FileBytes("PMF5"), pmf5);
}

TEST_F(SspSmpFieldsTest, AbandoningWritesNothing) {
    const std::string pmf5 = payroll.FileBytes("PMF5");
    const SteppedRun r = payroll.Steps({
        "2{Enter}",
        "1{Enter}500.00{Enter}",  // 1
        "{Esc}",                  // 2: the abandon question
        "n",                      // 3: back to the field question, the change kept on screen
        "{Esc}{Enter}",           // 4: abandoned
        "2{Enter}",               // 5: the record as stored
    });
    // Y is the answer offered, so Enter alone abandons in step 4, while n in step 3 takes effect
    // without Enter.
    EXPECT_TRUE(MessageIs(r.After(2), "Are you sure you wish to abandon the changes ?  Y"));
    EXPECT_EQ(r.After(2).beeps, 1);
    EXPECT_EQ(r.After(3).Text(8, 9, 8), "  500.00");
    EXPECT_EQ(r.After(3).Text(24, 33, 15), "Field/Period : ");
    EXPECT_EQ(r.After(4).Text(5, 3, 14), "Employee No : ");
    EXPECT_EQ(r.After(4).Row(8), std::string(80, ' '));
    EXPECT_EQ(r.After(5).Text(8, 9, 8), "  100.00");
    EXPECT_EQ(payroll.FileBytes("PMF5"), pmf5);
}

TEST_F(SspSmpFieldsTest, RefusalsWithTheHelpOfTheField) {
    // Amounts take two decimals or none, no comma and no blank. The size limit holds for a
    // negative amount too. 310491 is refused because April has 30 days, and a date typed with its
    // dots is refused though it is shown that way.
    const struct {
        std::string field;
        std::string typed;
        std::string message;
        int row;
        int column;
    } cases[] = {
        {"1", "12.5", kAmountHelp, 8, 9},
        {"1", "abc", kAmountHelp, 8, 9},
        {"1", " ", kAmountHelp, 8, 9},
        {"7", "671089", kTooLarge, 14, 9},  // 67108900 pence: more than a single holds exactly
        {"7", "-9999999", kTooLarge, 14, 9},
        {"28", "1.234", kAmountHelp, 14, 69},
        {"30", "1,000", kAmountHelp, 18, 29},
        {"31", "X", kLowerRateHelp, 19, 36},
        {"31", " ", kLowerRateHelp, 19, 36},
        {"33", "310491", kEndDateHelp, 21, 29},
        {"33", "15.06.91", kEndDateHelp, 21, 29},
        {"33", "1506912", kEndDateHelp, 21, 29},
        {"34", "-1.5", kAmountHelp, 18, 66},
        {"34", "671089", kTooLarge, 18, 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + " " + c.typed);
        const std::string pmf5 = payroll.FileBytes("PMF5");
        // The refused field is still open when the second step arrives, so E goes into the field
        // as its text and is not the command to save.
        const SteppedRun r =
            payroll.Steps({"2{Enter}" + c.field + "{Enter}" + c.typed + "{Enter}", "E{Enter}"});
        const Snapshot& s = r.After(0);
        EXPECT_TRUE(MessageIs(s, c.message)) << s.Row(25);
        EXPECT_EQ(s.beeps, 1);
        EXPECT_EQ(s.cursorRow, c.row);
        EXPECT_EQ(s.cursorColumn, c.column) << "the field is entered again";
        EXPECT_EQ(payroll.FileBytes("PMF5"), pmf5) << "nothing stored";
    }
}

TEST_F(SspSmpFieldsTest, HelpOnRequest) {
    const struct {
        std::string field;
        std::string message;
    } cases[] = {{"5", kAmountHelp}, {"31", kLowerRateHelp}, {"32", kCodeHelp}, {"33", kEndDateHelp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const SteppedRun r = payroll.Steps({"2{Enter}" + c.field + "{Enter}?{Enter}", "{Enter}"});
        EXPECT_TRUE(MessageIs(r.After(0), c.message));
        // Asking with ? gives the same message as a refusal but without the beep.
        EXPECT_EQ(r.After(0).beeps, 0);
        // The value is offered again: Enter keeps it.
        EXPECT_EQ(r.After(1).Text(24, 33, 15), "Field/Period : ");
        EXPECT_EQ(r.After(1).beeps, 0);
    }
}

TEST_F(SspSmpFieldsTest, AfterARefusalEnterOrEscPutsBackTheStoredValue) {
    const SteppedRun r = payroll.Steps({
        "2{Enter}1{Enter}abc{Enter}",  // 0: refused
        "{Enter}",                     // 1: the stored value again, the field question next
        "1{Enter}671089{Enter}",       // 2: refused, too large
        "{Esc}",                       // 3: [Esc] as the first key keeps the value too
        "1{Enter}25{Esc}",             // 4: what was typed is cleared
        "{Enter}",                     // 5: and Enter still keeps the value
        "1{Enter}250.00{Enter}",       // 6
        "E{Enter}",                    // 7
    });
    const std::string question = "Enter the field number or [E] to end & save or [Esc] to abandon";
    EXPECT_TRUE(MessageIs(r.After(0), kAmountHelp));
    for (const std::size_t step : {1, 3, 5}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(r.After(step).Text(8, 9, 8), "  100.00");
        EXPECT_EQ(r.After(step).Text(24, 33, 15), "Field/Period : ");
        EXPECT_EQ(r.After(step).beeps, 0);
    }
    EXPECT_TRUE(MessageIs(r.After(2), kTooLarge));
    EXPECT_EQ(r.After(4).Text(8, 9, 2), "  ") << r.After(4).Row(8);
    EXPECT_EQ(r.After(6).Text(8, 9, 8), "  250.00");
    EXPECT_TRUE(MessageIs(r.After(6), question));
    // Entry 1 now 250.00: 850.00 over the 7 paid periods of the last 8 weeks, 121.428... a week.
    ExpectedBytes expected = AdamsRecord();
    PutSingleAt(expected, 0, 25000);
    // (25000 + 6 x 10000) / 7 = 12142.86 pence, cut to 12142.
    PutSingleAt(expected, 120, 12142);
    EXPECT_EQ(payroll.SspRecordBytes(2), Text(expected.Bytes()));
}

TEST_F(SspSmpFieldsTest, EnterOrEscAsTheFirstKeyKeepsTheValue) {
    const std::string pmf5 = payroll.FileBytes("PMF5");
    const SteppedRun r = payroll.Steps({"2{Enter}", "1{Enter}{Enter}", "30{Enter}{Esc}", "E{Enter}"});
    EXPECT_EQ(r.After(1).Text(8, 9, 8), "  100.00");
    EXPECT_EQ(r.After(2).Text(18, 29, 8), "  123.45");
    EXPECT_EQ(r.After(2).Text(16, 52, 24), "*** Zero Pay Present ***");
    // A kept value does not count as a change: the average stays 9999 instead of becoming 10000,
    // and the odd bytes of entry 29 survive.
    EXPECT_EQ(payroll.FileBytes("PMF5"), pmf5) << "the record written back as it was read";
}

TEST_F(SspSmpFieldsTest, ClearingTheExclusionCodeClearsTheEndDate) {
    const SteppedRun r = payroll.Steps({"2{Enter}", "32{Enter} {Enter}", "E{Enter}"});
    EXPECT_EQ(r.After(1).Text(20, 36, 1), " ");
    EXPECT_EQ(r.After(1).Text(21, 29, 8), std::string(8, ' '));
    ExpectedBytes expected = AdamsRecord();
    // One blank for the code and six for the date; the average stays 9999 as no history entry was
    // entered.
    expected.Text(132, " ").Text(133, "      ");
    EXPECT_EQ(payroll.SspRecordBytes(2), Text(expected.Bytes()));
}

TEST_F(SspSmpFieldsTest, ClearingTheEndDateKeepsTheCode) {
    const SteppedRun r = payroll.Steps({"2{Enter}", "33{Enter} {Enter}", "E{Enter}"});
    EXPECT_EQ(r.After(1).Text(20, 36, 1), "A");
    EXPECT_EQ(r.After(1).Text(21, 29, 8), std::string(8, ' '));
    ExpectedBytes expected = AdamsRecord();
    // The dependence runs one way: the code at 132 stays A without a date.
    expected.Text(133, "      ");
    EXPECT_EQ(payroll.SspRecordBytes(2), Text(expected.Bytes()));
}

TEST_F(SspSmpFieldsTest, ANegativeAmountShowsItsSign) {
    const SteppedRun r = payroll.Steps({"3{Enter}", "2{Enter}-50.00{Enter}", "E{Enter}"});
    EXPECT_EQ(r.After(1).Text(9, 9, 8), "  -50.00");
    EXPECT_EQ(r.After(1).Text(16, 52, 8), "  109.61");  // 950.00 x 12 / 104
    // History counts from 0, so [1] is entry 2; -50.00 is held as -5000 pence and lowers the sum
    // to 950.00.
    EXPECT_EQ(payroll.ReadSsp(3).History[1].GrossPayHistory, -5000);
}

}  // namespace
}  // namespace wh::test
