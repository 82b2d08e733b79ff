// WHTABLES on a payroll whose files are missing or may not be written: nothing is made again, a
// read-only payroll can be looked at and printed, and a save on it is the general error report.
#include <gtest/gtest.h>

#include "modules/tables/tables_fixture.h"

namespace wh::test {

namespace {

bool ReportedOnStandardError(const SuiteRun& run, const std::string& report) {
    return run.errors.find(report) != std::string::npos;
}

TEST(PayrollFiles, AMissingFileIsReportedAndNotMadeAgain) {
    struct Case {
        const char* file;
        const char* keys;
    };
    const Case cases[] = {
        {"EBTAB", ""},                     // loaded as the menu starts
        {"NIRATES", "1{Enter}"},           // a table display
        {"SSPRATES", "4{Enter}"},          // a text file
        {"CODETS", "7{Enter}"},            // company details
        {"PFCO", "7{Enter}"},              // the funds the pension pages show
        {"DTAB", "8{Enter}"},              // department names
        {"TAXRATES", "10{Enter}{Enter}"},  // a printout
    };
    for (const Case& c : cases) {
        FreshPayroll payroll;
        std::filesystem::remove(payroll.DataFile(c.file));
        const SuiteRun run = payroll.Run(c.keys);
        EXPECT_EQ(run.exitStatus, 1) << c.file;
        EXPECT_TRUE(
            ReportedOnStandardError(run, std::string("Error 53: File not found - C:") + c.file + ".001"))
            << c.file << ": " << run.errors;
        EXPECT_FALSE(std::filesystem::exists(payroll.DataFile(c.file))) << c.file;
    }
}

TEST(PayrollFiles, AReadOnlyPayrollIsShownAndPrinted) {
    FreshPayroll payroll;
    payroll.FillCompanyDetails();
    const SuiteRun run = payroll.RunOnReadOnlyPayroll(
        "1{Enter}x6{Enter}x7{Enter}{Esc}y8{Enter}{Esc}y9{Enter}{Enter}10{Enter}{Enter}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    bool niShown = false;
    for (const Snapshot& s : run.screens)
        niShown = niShown || s.Text(5, 28, 25) == "Effective from : 06.04.91";
    EXPECT_TRUE(niShown);
    EXPECT_EQ(payroll.Printouts().size(), 2u);
}

TEST(PayrollFiles, ASaveOnAReadOnlyPayrollIsTheGeneralErrorReport) {
    struct Case {
        const char* keys;
        const char* file;
    };
    for (const Case& c : {Case{"7{Enter}4{Enter}OTHER BANK{Enter}E{Enter}", "CODETS"},
                          Case{"8{Enter}3{Enter}PACKING{Enter}E{Enter}", "DTAB"}}) {
        FreshPayroll payroll;
        const std::string before = FileBytes(payroll.DataFile(c.file));
        const SuiteRun run = payroll.RunOnReadOnlyPayroll(c.keys);
        EXPECT_EQ(run.exitStatus, 1) << c.file;
        EXPECT_TRUE(
            ReportedOnStandardError(run, std::string("Error 70: Permission denied - C:") + c.file + ".001"))
            << c.file << ": " << run.errors;
        EXPECT_EQ(FileBytes(payroll.DataFile(c.file)), before) << c.file;
    }
}

}  // namespace
}  // namespace wh::test
