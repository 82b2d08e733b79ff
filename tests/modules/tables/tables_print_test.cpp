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

TEST(TablesPrint, AllTablesOfAPayrollThatDataFileCreationMade) {
    ScratchDirectory home;
    std::filesystem::create_directory(home.Path() / "C");  // the data drive
    const SuiteRun create =
        RunSuiteBinary(home.Path(), std::string(kTestCompany) + "{Enter}c{Enter}5{Enter}y{Enter}");
    ASSERT_EQ(create.exitStatus, 0) << create.errors;
    std::vector<std::string> arguments = kPrinterCodes;
    arguments.insert(arguments.end(), {"--set", "suite.current_date=31.12.91", "--set",
                                       std::string("suite.company_name=") + kTestCompany, "WHTABLES"});
    const SuiteRun run = RunSuiteBinary(home.Path(), "10{Enter}{Enter}", arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::filesystem::directory_iterator printouts(home.Path() / "PRINT");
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
    const SuiteRun run = payroll.Run("9{Enter}");
    EXPECT_EQ(run.screens.back().Row(25).substr(31, 17), "Are you sure ?  Y");
    EXPECT_TRUE(payroll.Printouts().empty());
}

TEST(TablesPrint, DecliningPrintsNothing) {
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
    const SuiteRun run = payroll.Run(
        "10{Enter}{Enter}", {"--set", "printer.command=sh -c 'cat > \"" + received.string() + "\"'"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_TRUE(payroll.Printouts().empty());
    const std::vector<std::string> lines = PrintedLines(received);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(TrimRight(lines[2]), std::string(33, ' ') + "PAYROLL TABLES");
}

TEST(TablesPrint, AFailingPrintCommandKeepsTheDocumentAndSaysSo) {
    FreshPayroll payroll;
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
