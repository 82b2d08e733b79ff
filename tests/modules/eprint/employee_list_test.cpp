// The employee list through the real binary: to the printer against golden lists in both orders, and to
// the screen with its pauses.
#include <gtest/gtest.h>

#include <fstream>

#include "modules/eprint/eprint_fixture.h"

namespace wh::test {

namespace {

// Gives each employee a surname that names its record, so a screen check can tell which record
// stands on which line.
std::string Surname(long number) {
    return "SURNAME" + std::to_string(number);
}

// Records 2 to 61: department "1 " up to record 56 (record 40 written " 1", the same department), "2 "
// from 57; record 10 is monthly, record 20 a leaver, record 30 free. Each line of the list has its own
// surname and NI number.
class EmployeeList : public ::testing::Test {
  protected:
    // Fills 59 records, each differing in ways the golden lists can show. The payroll member is
    // initialised before this body runs, so records can be added here although it is declared
    // further down.
    EmployeeList() {
        for (long n = 2; n <= 61; ++n) {
            if (n == 30) continue;
            EmployeeRecordSet set = TestEmployee(Surname(n).c_str(), "AB",
                                                 n == 40   ? " 1"
                                                 : n <= 56 ? "1 "
                                                           : "2 ",
                                                 n == 10 ? "M" : "W");
            // The result is nine characters and the closing null, well within the buffer. Record 2
            // gives YZ000014A and record 61 gives YZ000427A.
            char ni[16];
            std::snprintf(ni, sizeof ni, "YZ%06ldA", n * 7);
            set.Rates.NiNumber = ni;
            set.YearToDate.NiLetter = n % 2 == 0 ? "A" : "D";
            set.Main.LeaverStatus = n == 20 ? "8" : " ";
            payroll.Add(n, set);
        }
        // The surname/department order as the last rebuild wrote it: department 2 first, then department 1
        // from the highest record down.
        std::ofstream key(payroll.Base().DataFile("PMFKEY"), std::ios::binary);
        // Each line is a number between two blanks, ended by carriage return and line feed; the
        // binary mode keeps those ends the same on every platform. The stream closes when the
        // constructor returns, so the file is complete before a test starts the program.
        for (long n = 57; n <= 61; ++n)
            key << " " << n << " \r\n";
        // Record 30 is left out here as well, so the key file names exactly the records that were
        // added, the monthly employee and the leaver among them.
        for (long n = 56; n >= 2; --n)
            if (n != 30) key << " " << n << " \r\n";
    }
    EprintPayroll payroll{70};
};

TEST_F(EmployeeList, ToThePrinterInEitherOrder) {
    // The keys choose the list, the printer, the weekly cycle and then the order, 1 by number or 2
    // by department. A typed P takes effect at once, without Enter.
    const struct {
        std::string keys;
        std::string golden;
    } runs[] = {
        // Enter takes the printer, the default.
        {"2{Enter}{Enter}1{Enter}1{Enter}", "eprint/list_by_number.txt"},
        {"2{Enter}P1{Enter}2{Enter}", "eprint/list_by_department.txt"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.golden);
        // Both runs share one payroll and its printouts pile up, so the count before the run shows
        // that exactly one was added and that the last one belongs to this run.
        const std::size_t before = payroll.Printouts().size();
        const SuiteRun run = payroll.Run(r.keys);
        const auto printouts = payroll.Printouts();
        ASSERT_EQ(printouts.size(), before + 1) << run.errors;
        ExpectPrintout(printouts.back(), r.golden);
        EXPECT_TRUE(EverSaid(run, "Printing - please wait"));
    }
}

// The golden lists checked against the list's layout: pages of 60 lines (seven heading lines, a blank
// one and 52 list lines) each begun by the new-page code and numbered at column 71 of heading line 2; the
// columns of the list line; and in surname/department order a new page, its first line showing the
// department, where the department's numeric value changes.
TEST_F(EmployeeList, TheListsFollowTheirLayout) {
    const std::size_t before = payroll.Printouts().size();
    (void)payroll.Run("2{Enter}{Enter}1{Enter}1{Enter}");
    (void)payroll.Run("2{Enter}P1{Enter}2{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), before + 2);
    const std::vector<std::string> byNumber = PrintedLines(printouts[before]);
    // Weekly records 2 to 61 but for 10 (monthly) and 30 (free): 58 lines, 52 on the first page.
    ASSERT_EQ(byNumber.size(), 60u + 8 + 6);
    EXPECT_EQ(byNumber[0].substr(0, 4), "[NP]");
    EXPECT_EQ(byNumber[60].substr(0, 4), "[NP]");
    EXPECT_EQ(TextAt(byNumber[1], 71, 6), "PAGE 1");
    EXPECT_EQ(TextAt(byNumber[61], 71, 6), "PAGE 2");
    EXPECT_EQ(byNumber[3], std::string(80, '-'));
    EXPECT_EQ(byNumber[4], TextAt("Dept   Emp   Surname          Inits    NI Number  NI    Pay ", 1, 80));
    EXPECT_EQ(byNumber[5], TextAt("       No.                                        Let  Cycle", 1, 80));
    EXPECT_EQ(byNumber[6], std::string(80, '-'));
    EXPECT_EQ(byNumber[7], "");
    const std::string& first = byNumber[8];
    ExpectColumns(first, {{2, "1 "},
                          {7, "   2"},
                          {14, "SURNAME2       "},
                          {32, "AB "},
                          {40, "YZ000014A"},
                          {52, "A"},
                          {58, "W"}});
    EXPECT_EQ(TextAt(byNumber[59], 14, 15), "SURNAME55      ");
    EXPECT_EQ(TextAt(byNumber[68], 14, 15), "SURNAME56      ");
    for (const std::string& line : byNumber) {
        if (TextAt(line, 14, 15) == "SURNAME20      ") {
            EXPECT_EQ(TextAt(line, 69, 8), "[Leaver]");
        }
        // In employee number order the department shows on every line, as it is written.
        if (TextAt(line, 14, 15) == "SURNAME40      ") {
            EXPECT_EQ(TextAt(line, 2, 2), " 1");
        }
    }

    const std::vector<std::string> byDepartment = PrintedLines(printouts[before + 1]);
    // Department 2 (records 57 to 61) on page 1; department 1 (53 lines) from page 2, one on page 3.
    ASSERT_EQ(byDepartment.size(), 8u + 5 + 60 + 8 + 1);
    for (std::size_t page : {0u, 13u, 73u})
        EXPECT_EQ(byDepartment[page].substr(0, 4), "[NP]") << page;
    EXPECT_EQ(TextAt(byDepartment[8], 2, 2), "2 ");
    EXPECT_EQ(TextAt(byDepartment[8], 14, 15), "SURNAME57      ");
    EXPECT_EQ(TextAt(byDepartment[9], 2, 2), "  ");
    EXPECT_EQ(TextAt(byDepartment[21], 2, 2), "1 ");
    EXPECT_EQ(TextAt(byDepartment[21], 14, 15), "SURNAME56      ");
    EXPECT_EQ(TextAt(byDepartment[22], 2, 2), "  ");
    EXPECT_EQ(TextAt(byDepartment[81], 2, 2), "1 ");
    EXPECT_EQ(TextAt(byDepartment[81], 14, 15), "SURNAME2       ");
    EXPECT_EQ(TextAt(byDepartment[74], 71, 6), "PAGE 3");
}

// `count` weekly employees from record 2.
void AddWeekly(const EprintPayroll& payroll, long count) {
    // A count of 15 gives employees 2 to 16, as numbering starts after the header record.
    for (long n = 2; n < 2 + count; ++n)
        payroll.Add(n, TestEmployee(Surname(n).c_str(), "AB", "3 ", "W"));
}

// Asks for the weekly list by number on the screen. S needs no Enter, and any keys a test adds
// after this answer the pauses.
const std::string kListOnScreen = "2{Enter}S1{Enter}1{Enter}";

// The list area is rows 7 to 21, so employees 2 to 16 fill it exactly. That is the edge case: the
// page pause comes after the fifteenth line, and no closing question follows because no line is
// left to show.
TEST(EmployeeListOnScreen, FifteenLinesPauseOnceAndEndWithoutListComplete) {
    const EprintPayroll payroll(30);
    AddWeekly(payroll, 15);
    const SuiteRun run = payroll.Run(kListOnScreen + " ");
    ASSERT_GE(run.screens.size(), 2u) << run.errors;
    // The last screen is the menu reached after the final key, so the pause is the one before it.
    // The size check above keeps this index from running below zero.
    const Snapshot& pause = run.screens[run.screens.size() - 2];
    EXPECT_TRUE(MessageIs(pause, "Press any key to continue or [Esc] to Cancel"));
    EXPECT_EQ(pause.beeps, 1);
    EXPECT_EQ(pause.Text(7, 14, 15), "SURNAME2       ");
    EXPECT_EQ(pause.Text(21, 14, 15), "SURNAME16      ");
    // The headings stand above the list.
    EXPECT_EQ(pause.Row(1), std::string(30, ' ') + "WEEKLY EMPLOYEE LIST" + std::string(30, ' '));
    EXPECT_EQ(pause.Row(2), std::string(80, '-'));
    EXPECT_EQ(pause.Text(3, 1, 60), "Dept   Emp   Surname          Inits    NI Number  NI    Pay ");
    EXPECT_EQ(pause.Text(4, 1, 60), "       No.                                        Let  Cycle");
    EXPECT_EQ(pause.Row(5), std::string(80, '-'));
    // After the key: back at the cycle choice, and never "List complete".
    const Snapshot& last = run.screens.back();
    EXPECT_EQ(last.Text(19, 34, 14), "Your Choice : ");
    EXPECT_NE(last.Row(9).find("1:  Weekly"), std::string::npos);
    EXPECT_FALSE(EverSaid(run, "List complete - press any key to continue"));
    EXPECT_TRUE(payroll.Printouts().empty());
}

// Of employees 2 to 18, the first fifteen fill one page, and 17 and 18 then stand on rows 7 and 8.
// Blank rows 9 and 21 show that the old page was wiped rather than written over.
TEST(EmployeeListOnScreen, ThePauseClearsTheListAreaAndTheHeadingsStand) {
    const EprintPayroll payroll(30);
    AddWeekly(payroll, 17);
    const SuiteRun run = payroll.Run(kListOnScreen + " ");
    const Snapshot& complete = run.screens.back();
    EXPECT_TRUE(MessageIs(complete, "List complete - press any key to continue"));
    EXPECT_EQ(complete.Text(7, 1, 20), " 3      17   SURNAME");
    EXPECT_EQ(complete.Text(8, 14, 15), "SURNAME18      ");
    EXPECT_EQ(complete.Row(9), std::string(80, ' '));
    EXPECT_EQ(complete.Row(21), std::string(80, ' '));
    EXPECT_EQ(complete.Text(3, 1, 4), "Dept");
    EXPECT_EQ(complete.beeps, 1);
}

// Employees 2 to 21 need a second page, which would begin with SURNAME17 on row 7. Looking for it
// there on every screen shows that Esc stopped the list before another line was written.
TEST(EmployeeListOnScreen, EscAtAPauseEndsTheRun) {
    const EprintPayroll payroll(30);
    AddWeekly(payroll, 20);
    const SuiteRun run = payroll.Run(kListOnScreen + "{Esc}");
    const Snapshot& last = run.screens.back();
    // Straight back to the cycle choice: no further lines and no last question.
    EXPECT_EQ(last.Text(19, 34, 14), "Your Choice : ");
    EXPECT_NE(last.Row(3).find("PRINT EMPLOYEE LIST"), std::string::npos);
    EXPECT_FALSE(EverSaid(run, "List complete - press any key to continue"));
    for (const Snapshot& s : run.screens)
        EXPECT_EQ(s.Row(7).find("SURNAME17"), std::string::npos);
}

// The numbers, surnames and departments all rise together, so both orders must give the same three
// lines. BETA repeats department 1 from the line above, which shows that the department is not
// left out when it stays the same.
TEST(EmployeeListOnScreen, TheDepartmentStandsOnEveryLineInEitherOrder) {
    EprintPayroll payroll(6);
    payroll.Add(2, TestEmployee("ALPHA", "A", "1 ", "W"));
    payroll.Add(3, TestEmployee("BETA", "B", "1 ", "W"));
    payroll.Add(4, TestEmployee("GAMMA", "C", "2 ", "W"));
    for (const std::string order : {"1", "2"}) {
        const SuiteRun run = payroll.Run("2{Enter}s1{Enter}" + order + "{Enter}");
        // Three lines do not fill a page, so the run stops at the closing question with no key
        // left to answer it.
        const Snapshot& complete = run.screens.back();
        ASSERT_TRUE(MessageIs(complete, "List complete - press any key to continue")) << order;
        EXPECT_EQ(complete.Text(7, 1, 20), " 1       2   ALPHA  ") << order;
        EXPECT_EQ(complete.Text(8, 1, 20), " 1       3   BETA   ") << order;
        EXPECT_EQ(complete.Text(9, 1, 20), " 2       4   GAMMA  ") << order;
    }
}

TEST(EmployeeListOnScreen, TheQuestionOfPrinterOrScreen) {
    EprintPayroll payroll(4);
    const SuiteRun asked = payroll.Run("2{Enter}");
    // The P at the end of the row is the default that Enter takes. The row is indexed from 0, so
    // the text begins in column 20.
    EXPECT_EQ(asked.screens.back().Row(25).substr(19, 40), "List to the printer or screen (P/S) ?  P");
    // Each of these keys works without Enter and leads back to the menu of employee details, one
    // level above the list's own cycle choice.
    for (const std::string back : {"e", "E", "c", "{Esc}"}) {
        const SuiteRun run = payroll.Run("2{Enter}" + back);
        EXPECT_EQ(run.screens.back().Text(18, 33, 14), "Your Choice : ") << back;
        EXPECT_NE(run.screens.back().Row(3).find("PRINT EMPLOYEE DETAILS"), std::string::npos) << back;
    }
}

}  // namespace
}  // namespace wh::test
