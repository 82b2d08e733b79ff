// Both printouts of WHTABLES through the real binary, against golden printouts of a fresh payroll.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/values.h"
#include "modules/tables/tables_fixture.h"

namespace wh::test {

namespace {

TEST(TablesPrint, AllTablesOfAFreshPayroll) {
    FreshPayroll payroll;
    const SuiteRun run = payroll.Run("10{Enter}{Enter}", kPrinterCodes);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    ExpectPrintout(printouts[0], "tables/payroll_tables.txt");
    // Each table is announced on the terminal while it is printed.
    for (const char* message : {"The earnings brackets are being printed", "The SSP rates are being printed",
                                "The SMP rates are being printed", "The NI rates are being printed",
                                "The tax tables are being printed"})
        EXPECT_TRUE(EverSaid(run, message)) << message;
    // Back at the menu's choice afterwards.
    EXPECT_EQ(run.screens.back().Text(24, 33, 14), "Your Choice : ");
    EXPECT_NE(run.screens.back().Row(3).find("TABLES & COMPANY DETAILS"), std::string::npos);
}

// The golden tables printout checked against its layout: pages of 62 lines under four heading lines, the
// columns of a bracket's limits, the NI and tax sections each on a page of their own, the emergency code
// and the basic rate where the tax table puts them.
TEST(TablesPrint, TheTablesPrintoutFollowsItsLayout) {
    FreshPayroll payroll;
    (void)payroll.Run("10{Enter}{Enter}", kPrinterCodes);
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    ASSERT_GT(lines.size(), 124u);
    EXPECT_EQ(lines[0].substr(0, 4), "[NP]");
    EXPECT_EQ(TextAt(lines[1], 71, 6), "PAGE 1");
    EXPECT_EQ(lines[3], std::string(80, '-'));
    // Bracket A of the 1991/92 brackets: 0.00 to 51.99 a week, 0.00 to 225.99 a month.
    const std::size_t weekly = LineHolding(lines, "<  W E E K L Y  >");
    EXPECT_EQ(TextAt(lines[weekly], 23, 17), "<  W E E K L Y  >");
    EXPECT_EQ(TextAt(lines[weekly], 57, 17), "< M O N T H L Y >");
    const std::string& bracketA = lines[weekly + 7];
    ExpectColumns(bracketA,
                  {{12, "A"}, {20, "     0.00"}, {31, "    51.99"}, {53, "     0.00"}, {65, "   225.99"}});
    // The NI rates start page 2 after its headings, a blank line and two more; the tax rates page 3.
    const std::size_t ni = LineHolding(lines, "N.I. RATES - NOT CONTRACTED OUT");
    EXPECT_EQ(lines[ni - 7].substr(0, 4), "[NP]");
    EXPECT_EQ(TextAt(lines[ni - 6], 71, 6), "PAGE 2");
    // Page 1 holds no more than a page of 62 lines, the lines sent directly past the page logic aside.
    EXPECT_LE(ni - 7, 62u + 8);
    const std::size_t above = LineHolding(lines, "ABOVE");
    EXPECT_EQ(TextAt(lines[above], 10, 5), "ABOVE");
    EXPECT_EQ(TextAt(lines[above], 67, 5), "10.40");
    const std::size_t tax = LineHolding(lines, "TAX RATES");
    EXPECT_EQ(lines[tax - 5].substr(0, 4), "[NP]");
    EXPECT_EQ(TextAt(lines[tax - 4], 71, 6), "PAGE 3");
    const std::size_t emergency = LineHolding(lines, "EMERGENCY CODE");
    EXPECT_EQ(TextAt(lines[emergency], 44, 25), "EMERGENCY CODE     329L  ");
    const std::size_t basic = LineHolding(lines, "BASIC TAX RATE");
    EXPECT_EQ(TextAt(lines[basic], 44, 14), "BASIC TAX RATE");
    EXPECT_EQ(basic, emergency + 4);  // rows 7 and 9 of the table, a blank line before each
}

// The golden company details checked against their layout: the values at column 10 after their labels,
// the pay elements three across, the department names on a page of their own, 50 lines of them.
TEST(TablesPrint, TheCompanyPrintoutFollowsItsLayout) {
    FreshPayroll payroll;
    payroll.FillCompanyDetails();
    (void)payroll.Run("9{Enter}y", kPrinterCodes);
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    EXPECT_EQ(lines[3], std::string(80, '-'));
    EXPECT_EQ(TextAt(lines[1], 71, 6), std::string(6, ' '));  // no page numbers
    const std::size_t address = LineHolding(lines, "COMPANY ADDRESS");
    EXPECT_EQ(TextAt(lines[address], 10, 38), "COMPANY ADDRESS          1 QUAY STREET");
    EXPECT_EQ(TextAt(lines[address + 1], 10, 34), std::string(25, ' ') + "PORTHAVEN");
    EXPECT_EQ(TextAt(lines[LineHolding(lines, "BANK CODE")], 10, 30), "BANK CODE             12-34-56");
    // The three pay elements, kept in code order, are elements 1 to 3: rows 1 to 3 at column 5, the
    // description cut to 9 characters; columns 31 and 57 (elements 11 to 30) stay empty.
    const std::size_t elements = LineHolding(lines, "   Code Descrip  A T N    ");
    EXPECT_EQ(TextAt(lines[elements + 4], 5, 18), "11 BONUS     A Y Y");
    EXPECT_EQ(TextAt(lines[elements + 5], 5, 18), "25 UNION SUB D N N");
    EXPECT_EQ(TextAt(lines[elements + 6], 5, 18), "40 CAR       A Y N");
    EXPECT_EQ(TextAt(lines[elements + 4], 31, 50), std::string(50, ' '));
    const std::size_t departments = LineHolding(lines, "DEPARTMENT NAMES");
    EXPECT_EQ(lines[departments - 2].substr(0, 4), "[NP]");
    EXPECT_EQ(TextAt(lines[departments + 2], 1, 24), "     No.     Description");
    const std::size_t first = departments + 5;
    EXPECT_EQ(TextAt(lines[first], 6, 3), "  2");
    EXPECT_EQ(TextAt(lines[first], 12, 5), "SALES");
    EXPECT_EQ(TextAt(lines[first + 2], 6, 3), "  9");
    EXPECT_EQ(lines.size(), first + 50);  // 50 lines of departments, 47 of them empty
}

TEST(TablesPrint, AllTablesOfAPayrollThatDataFileCreationMade) {
    ScratchDirectory home;
    std::filesystem::create_directory(home.Path() / "C");  // the data drive
    // Started without a module name or settings, the program has the company name typed as its
    // first entry.
    const SuiteRun create =
        RunSuiteBinary(home.Path(), std::string(kTestCompany) + "{Enter}c{Enter}5{Enter}y{Enter}");
    ASSERT_EQ(create.exitStatus, 0) << create.errors;
    std::vector<std::string> arguments = kPrinterCodes;
    // FreshPayroll fixes the date and company name for its runs; this direct start of the binary
    // has to pass them itself.
    arguments.insert(arguments.end(), {"--set", "suite.current_date=31.12.91", "--set",
                                       std::string("suite.company_name=") + kTestCompany, "WHTABLES"});
    const SuiteRun run = RunSuiteBinary(home.Path(), "10{Enter}{Enter}", arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::filesystem::directory_iterator printouts(home.Path() / "PRINT");
    // An empty folder gives the end iterator, which must not be dereferenced below.
    ASSERT_NE(printouts, std::filesystem::directory_iterator());
    ExpectPrintout(printouts->path(), "tables/payroll_tables.txt");
}

TEST(TablesPrint, CompanyThenTablesInOneVisitStillNumbersTheTablesPages) {
    FreshPayroll payroll;
    payroll.FillCompanyDetails();
    const SuiteRun run = payroll.Run("9{Enter}y10{Enter}Y10{Enter}y", kPrinterCodes);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 3u);
    ExpectPrintout(printouts[0], "tables/company_details.txt");
    EXPECT_TRUE(EverSaid(run, "The company details are being printed"));
    EXPECT_TRUE(EverSaid(run, "The department details are being printed"));
    // Each run counts its own pages from 1.
    ExpectPrintout(printouts[1], "tables/payroll_tables.txt");
    ExpectPrintout(printouts[2], "tables/payroll_tables.txt");
}

TEST(TablesPrint, AsksBeforePrinting) {
    FreshPayroll payroll;
    // The keys stop at the question, so the last screen still shows it with Y offered.
    const SuiteRun run = payroll.Run("9{Enter}");
    EXPECT_EQ(run.screens.back().Row(25).substr(31, 17), "Are you sure ?  Y");
    EXPECT_TRUE(payroll.Printouts().empty());
}

TEST(TablesPrint, DecliningPrintsNothing) {
    // The letters e and c refuse just as n and Esc do. For n the keys are 10{Enter}n9{Enter}n, so
    // both printouts are declined in one visit.
    for (const std::string answer : {"n", "N", "e", "c", "{Esc}"}) {
        FreshPayroll payroll;
        const SuiteRun run = payroll.Run("10{Enter}" + answer + "9{Enter}" + answer);
        EXPECT_TRUE(payroll.Printouts().empty()) << answer;
        // The menu stays and the choice is asked again.
        EXPECT_EQ(run.screens.back().Text(24, 33, 14), "Your Choice : ") << answer;
        EXPECT_EQ(run.screens.back().Text(21, 24, 16), "Print All Tables") << answer;
    }
}

TEST(TablesPrint, APrintCommandGetsTheDocument) {
    FreshPayroll payroll;
    const std::filesystem::path received = payroll.Home().Path() / "received.prn";
    // The command reads the document from its standard input; the inner quotes keep a path with
    // blanks in one piece.
    const SuiteRun run = payroll.Run(
        "10{Enter}{Enter}", {"--set", "printer.command=sh -c 'cat > \"" + received.string() + "\"'"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_TRUE(payroll.Printouts().empty());
    const std::vector<std::string> lines = PrintedLines(received);
    ASSERT_GT(lines.size(), 3u);
    // The title has 14 characters, so 33 blanks centre it on 80 columns: (80 - 14) / 2 = 33.
    EXPECT_EQ(TrimRight(lines[2]), std::string(33, ' ') + "PAYROLL TABLES");
}

TEST(TablesPrint, AFailingPrintCommandKeepsTheDocumentAndSaysSo) {
    FreshPayroll payroll;
    // The utility false does nothing but end with a failure status. The program itself must still
    // exit with 0.
    const SuiteRun run = payroll.Run("10{Enter}{Enter}", {"--set", "printer.command=false"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    const Snapshot& last = run.screens.back();
    EXPECT_NE(
        last.Row(25).find("Printing failed - the printout is kept as " + printouts[0].filename().string()),
        std::string::npos);
    EXPECT_EQ(last.beeps, 1);
}

}  // namespace
}  // namespace wh::test
