// Address labels through the real binary: golden label runs with and without the address, the sample
// rows and where abandoning the set-up leads.
#include <gtest/gtest.h>

#include "modules/eprint/eprint_fixture.h"

namespace wh::test {

namespace {

// Five weekly employees (an odd number of labels) and a monthly one, each with an address.
class Labels : public ::testing::Test {
  protected:
    Labels() {
        const struct {
            long number;
            const char* surname;
            const char* initials;
            const char* title;
            const char* frequency;
        } employees[] = {
            {2, "ADAMS", "AB", "MR", "W"}, {3, "BAKER", "C", "MRS", "W"},
            {4, "CLARK", "D", "MR", "M"},  {5, "DAVIES-JONES", "EFG", "MISS", "W"},
            {6, "EVANS", "H", "DR", "W"},  {7, "FOX", "IJ", "MS", "W"},
        };
        // The numbers run from 2 to 7 and all share department 1, so in surname/department order
        // the surname alone decides.
        for (const auto& e : employees) {
            EmployeeRecordSet set = TestEmployee(e.surname, e.initials, "1 ", e.frequency);
            set.Main.Title = e.title;
            set.Address.AddressLines[0].AddressLine = std::to_string(e.number) + " HARBOUR ROAD";
            set.Address.AddressLines[1].AddressLine = "PORTHAVEN";
            // Even numbers get a third line and odd ones a blank. Employee 5 thus has a gap before
            // its long fourth line, which tests both a blank line in the middle and a long text.
            set.Address.AddressLines[2].AddressLine = e.number % 2 == 0 ? "HANTS" : "";
            set.Address.AddressLines[3].AddressLine = e.number == 5 ? "A VERY LONG COUNTY NAME X" : "";
            set.Address.PostCode = "PH" + std::to_string(e.number) + " 1AB";
            payroll.Add(e.number, set);
        }
    }
    // Built before the constructor body runs, which adds to it. Room for ten means records 2 to
    // 11, so 8 to 11 stay free and must give no label.
    EprintPayroll payroll{10};
};

TEST_F(Labels, WithTheAddressAfterOneSampleRow) {
    // Enter takes the default: a sample; then no more samples.
    const SuiteRun run = payroll.Run("3{Enter}y1{Enter}1{Enter}{Enter}n{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u) << run.errors;
    ExpectPrintout(printouts[0], "eprint/labels_with_address.txt");
    EXPECT_TRUE(EverSaid(run, "Please load the label stationery into the printer"));
    EXPECT_TRUE(EverSaid(run, "Printing - please wait"));
    // Back at the cycle choice afterwards.
    EXPECT_EQ(run.screens.back().Text(19, 34, 14), "Your Choice : ");
    EXPECT_NE(run.screens.back().Row(9).find("1:  Weekly"), std::string::npos);
}

TEST_F(Labels, WithoutTheAddressInSurnameDepartmentOrder) {
    // Enter alone at the address question means no; then come cycle 1, order 2 and no sample.
    const SuiteRun run = payroll.Run("3{Enter}{Enter}1{Enter}2{Enter}N{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u) << run.errors;
    ExpectPrintout(printouts[0], "eprint/labels_without_address.txt");
}

// The golden label runs checked against the label layout: rows of 9 lines, two labels across from
// columns 5 and 41, the name on line 2; without the address the number in brackets seven columns in on
// line 4, with it the address on lines 3 to 6, the post code on line 7 and the number right-aligned on
// line 8; the sample row's frames.
TEST_F(Labels, TheLabelsFollowTheirLayout) {
    (void)payroll.Run("3{Enter}{Enter}1{Enter}2{Enter}N{Enter}");
    (void)payroll.Run("3{Enter}y1{Enter}1{Enter}{Enter}n{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 2u);
    const std::vector<std::string> plain = PrintedLines(printouts[0]);
    // Five weekly employees: two full rows and a row with the left label alone.
    ASSERT_EQ(plain.size(), 27u);
    EXPECT_EQ(TextAt(plain[1], 5, 25), "MR   AB  ADAMS           ");
    EXPECT_EQ(TextAt(plain[1], 41, 25), "MRS  C   BAKER           ");
    EXPECT_EQ(TextAt(plain[3], 12, 3), "[2]");
    EXPECT_EQ(TextAt(plain[3], 48, 3), "[3]");
    EXPECT_EQ(TextAt(plain[10], 5, 25), "MISS EFG DAVIES-JONES    ");
    EXPECT_EQ(TextAt(plain[19], 5, 25), "MS   IJ  FOX             ");
    EXPECT_EQ(TextAt(plain[19], 41, 25), std::string(25, ' '));
    // Lines 1 and 9 of each row stay blank: 79 blanks of the label buffer.
    for (std::size_t line : {0u, 8u, 9u, 17u, 18u, 26u})
        EXPECT_EQ(plain[line], std::string(79, ' ')) << line;

    const std::vector<std::string> addressed = PrintedLines(printouts[1]);
    ASSERT_EQ(addressed.size(), 36u);  // the sample row, then three rows
    const std::string frame = "X-----------------------X";
    for (std::size_t column : {5u, 41u}) {
        EXPECT_EQ(TextAt(addressed[1], column, 25), frame);
        EXPECT_EQ(TextAt(addressed[3], column, 25), "X        TOLVANE        X");
        EXPECT_EQ(TextAt(addressed[7], column, 25), frame);
    }
    EXPECT_EQ(TextAt(addressed[10], 5, 25), "MR   AB  ADAMS           ");
    EXPECT_EQ(TextAt(addressed[11], 5, 25), "2 HARBOUR ROAD           ");
    EXPECT_EQ(TextAt(addressed[12], 5, 25), "PORTHAVEN                ");
    EXPECT_EQ(TextAt(addressed[13], 5, 25), "HANTS                    ");
    EXPECT_EQ(TextAt(addressed[15], 5, 8), "PH2 1AB ");
    EXPECT_EQ(TextAt(addressed[16], 5, 25), std::string(22, ' ') + "[2]");
    EXPECT_EQ(TextAt(addressed[23], 5, 25), "A VERY LONG COUNTY NAME X");
    EXPECT_EQ(TextAt(addressed[25], 41, 25), std::string(22, ' ') + "[6]");
}

TEST_F(Labels, TheSampleQuestions) {
    // The keys run out at the sample question, so the last screen shows it untouched, with its
    // default answer and the cursor on it.
    const SuiteRun asked = payroll.Run("3{Enter}n1{Enter}1{Enter}");
    const Snapshot& first = asked.screens.back();
    EXPECT_EQ(first.Text(21, 21, 43), "Would you like to print a sample label ?  Y");
    EXPECT_TRUE(MessageIs(first, "Please load the label stationery into the printer"));
    EXPECT_EQ(first.cursorRow, 21);
    EXPECT_EQ(first.cursorColumn, 63);

    // A key that is not an answer beeps and asks again; two samples, then the labels.
    const SuiteRun run = payroll.Run("3{Enter}n1{Enter}1{Enter}x{Enter}y{Enter}Y{Enter}n{Enter}");
    bool beeped = false;
    for (const Snapshot& s : run.screens)
        if (s.Text(21, 21, 43) == "Would you like to print a sample label ?  Y" && s.beeps == 1)
            beeped = true;
    EXPECT_TRUE(beeped);
    bool another = false;
    for (const Snapshot& s : run.screens)
        another = another || s.Text(21, 21, 43) == "Would you like to print another sample ?  Y";
    EXPECT_TRUE(another);
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    // Two sample rows and three rows of labels, 9 lines each.
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[12],
              "    X        TOLVANE        X           X        TOLVANE        X" + std::string(14, ' '));
    EXPECT_EQ(lines[19].substr(4, 24), "MR   AB  ADAMS          ");
}

TEST_F(Labels, AbandoningTheSetUpOfAWholeOrderGoesBackToTheOrderChoice) {
    // The three runs share one payroll, so the empty printout list must hold after each of them.
    for (const std::string abandon : {"c{Enter}", "E{Enter}", "{Esc}"}) {
        const SuiteRun run = payroll.Run("3{Enter}n1{Enter}1{Enter}" + abandon);
        const Snapshot& last = run.screens.back();
        EXPECT_EQ(last.Text(15, 25, 29), "3:  Single Employee Selection") << abandon;
        EXPECT_EQ(last.Text(19, 34, 14), "Your Choice : ") << abandon;
        // The question row must be wiped as well, not just left behind the order choice.
        EXPECT_EQ(last.Row(21), std::string(80, ' ')) << abandon;
        EXPECT_TRUE(payroll.Printouts().empty()) << abandon;
    }
}

TEST_F(Labels, AbandoningTheSetUpOfASingleEmployeeAsksForTheNumberAgain) {
    // A sample is printed before the operator gives up: it stays printed.
    const SuiteRun run = payroll.Run("3{Enter}n1{Enter}3{Enter}2{Enter}{Enter}{Esc}");
    const Snapshot& last = run.screens.back();
    EXPECT_EQ(last.Text(19, 32, 14), "Employee No : ");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    EXPECT_EQ(PrintedLines(printouts[0]).size(), 9u);
}

TEST_F(Labels, ASingleEmployeeLabelIsALeftLabelAndTheNumberIsAskedAgain) {
    const SuiteRun run = payroll.Run("3{Enter}n1{Enter}3{Enter}6{Enter}n{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u) << run.errors;
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    ASSERT_EQ(lines.size(), 9u);
    // The rest of the line is blank up to its 79 characters: a single employee leaves the
    // right-hand label empty.
    EXPECT_EQ(lines[1], "    DR   H   EVANS" + std::string(61, ' '));
    EXPECT_EQ(lines[3], "           [6]" + std::string(65, ' '));
    EXPECT_EQ(run.screens.back().Text(19, 32, 14), "Employee No : ");
}

}  // namespace
}  // namespace wh::test
