// Both printouts of WHPENS through the real binary, against golden printouts of a payroll with schemes
// of every kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "modules/pensions/pensions_fixture.h"

namespace wh::test {
namespace {

// Readable marks in place of the printer's control codes let the golden files show where a page
// starts and where enlarged print goes on and off.
const std::vector<std::string> kPrinterCodes = {"--set", "printer.new_page=[NP]",
                                                "--set", "printer.enlarged_on=[W]",
                                                "--set", "printer.enlarged_off=[w]"};

// Fields without a parameter keep the blank or zero of EmptySlot. Type codes are passed at their
// stored width of four, as in "PT  ".
SchemeSlot Scheme(const char* active, const char* type, const char* joined, const char* contributes, int fund,
                  const char* policy, const char* method) {
    SchemeSlot s = EmptySlot();
    s.Active = active;
    s.TypeCode = type;
    s.SchemeJoinDate = joined;
    s.EmployeeContributes = contributes;
    s.FundTableNo = fund;
    s.PolicyRef = policy;
    s.PayMethod = method;
    return s;
}

// The schemes of the golden printouts.
void WriteSchemesToPrint(const PensionPayroll& payroll) {
    // The record is read first so that the slots not filled below keep what the payroll was
    // created with.
    PensionPollTaxRecord adams = payroll.Schemes(kAdams);
    // A COSR master over two bands shows the company's group fund; its band follows it.
    SchemeSlot& master = adams.Slots[0] = Scheme("Y", "COSR", "020583", "Y", 0, "", "T");
    // M marks the master; the band below carries the number of the master's scheme, 1, instead.
    master.LinkedTo = "M";
    // Amounts are in hundredths: with the % flag 500 means 5.00 %, without it 5.00 pounds.
    master.EeAmount = 500;
    master.EePercent = "%";
    // Negative limits are codes: -1 is LEL and -2 is UEL, so this band runs from the one to the
    // other.
    master.EePayMin = -1;
    master.EePayMax = -2;
    master.EeYearToDate = 9800;
    master.EeThisPeriod = 200;
    master.EeRemittanceDue = 4900;
    // The employer's 6 % against the employee's 5 % makes each employer total 1.2 times the
    // employee's: 9800 gives 11760, 200 gives 240 and 4900 gives 5880.
    master.ErAmount = 600;
    master.ErPercent = "%";
    master.ErYearToDate = 11760;
    master.ErThisPeriod = 240;
    master.ErRemittanceDue = 5880;
    SchemeSlot& band = adams.Slots[1] = Scheme("Y", "COSR", "020583", "Y", 0, "", "T");
    band.LinkedTo = "1";
    band.EeAmount = 200;
    band.EePercent = "%";
    // The minimum stays 0, so this 2 % band covers pay from nothing up to LEL, where the master's
    // band begins.
    band.EePayMax = -1;
    band.EeYearToDate = 777;  // a band's totals are not its own and do not print
    // On hold; a PPP without a fund of its own shows the PPP group fund.
    SchemeSlot& plan = adams.Slots[2] = Scheme("H", "PPP ", "", "Y", 0, "WLA/8812", "Q");
    plan.EeAmount = 2500;
    plan.ErAmount = 1000;
    SchemeSlot& order = adams.Slots[3] = Scheme("Y", "PT  ", "150491", " ", kAuthority, "CP/1187/91", "Q");
    // A poll tax scheme keeps the amount of the order in the employee's pay maximum, here 240.00,
    // and the admin charge in the employer's amount, here 0.10.
    order.EePayMax = 24000;
    order.EeYearToDate = 4000;
    order.EeThisPeriod = 1000;
    order.EeRemittanceDue = 500;
    order.ErAmount = 10;
    payroll.WriteSchemes(kAdams, adams);

    PensionPollTaxRecord carter = payroll.Schemes(kCarter);
    SchemeSlot& avc = carter.Slots[0] = Scheme("Y", "AVC ", "010191", "Y", kPppFund, "AVC/1", "B");
    avc.EeAmount = 1050;
    avc.EeYearToDate = 1234.5;  // a fraction of a penny from the payroll run
    SchemeSlot& favc = carter.Slots[1] = Scheme("Y", "FAVC", "", "Y", kPppFund, "FAVC/2", "O");
    favc.EeAmount = 300;
    favc.EePercent = "%";
    // Limits that are not codes are money: 3 % on pay between 100.00 and 500.00.
    favc.EePayMin = 10000;
    favc.EePayMax = 50000;
    SchemeSlot& fixed = carter.Slots[2] = Scheme("Y", "PTF ", "010491", " ", kAuthority, "CP/0042/91", "B");
    // A PTF takes a fixed sum, 15.00 here, towards an order of 360.00 of which 120.00 has been
    // paid.
    fixed.EeAmount = 1500;
    fixed.EePayMax = 36000;
    fixed.EeYearToDate = 12000;
    fixed.ErAmount = 5;
    SchemeSlot& pavc = carter.Slots[3] = Scheme("Y", "PAVC", "", "Y", kPppFund, "", "T");
    pavc.EeAmount = 100;
    pavc.EeRemittanceDue = -250;  // an overpayment to be taken back
    carter.Slots[4] = Scheme("D", "PT  ", "", " ", kAuthority, "CP/9999", "O");
    // Together with the CISR below and the plan on hold above, this gives the question about
    // schemes that are not active something to act on, for poll tax as well as pensions.
    carter.Slots[4].EePayMax = 1000;
    carter.Slots[5] = Scheme("N", "CISR", "", "N", kGroupFund, "", "Q");
    payroll.WriteSchemes(kCarter, carter);

    PensionPollTaxRecord davies = payroll.Schemes(kDavies);
    SchemeSlot& minimum = davies.Slots[0] = Scheme("Y", "COMP", "060491", "Y", 0, "", "O");
    minimum.MinimumOnly = "Y";
    payroll.WriteSchemes(kDavies, davies);

    // Neither a leaver nor an employee of another pay cycle prints.
    for (const long other : {kLeaver, kBaker}) {
        // Both kinds of scheme are active here, so either printout would show the text OTHER if it
        // failed to pass over these employees.
        PensionPollTaxRecord record = payroll.Schemes(other);
        record.Slots[0] = Scheme("Y", "PPP ", "", "Y", kPppFund, "OTHER", "Q");
        record.Slots[1] = Scheme("Y", "PTF ", "", " ", kAuthority, "OTHER", "Q");
        payroll.WriteSchemes(other, record);
    }
}

struct GoldenCase {
    std::string keys;
    std::string golden;
};

TEST(PensionsPrint, PrintoutsOfTheWeeklyCycleMatchTheirGoldenFiles) {
    // The keys answer the questions in turn: menu option, N or Y for schemes not active (taken
    // without Enter), 1 for the weekly cycle, then the order. The third case presses Enter to
    // accept the N already shown and picks the second order; the fourth answers with a small y.
    const std::vector<GoldenCase> cases = {
        {"2{Enter}N1{Enter}1{Enter}", "pensions/pension_active.txt"},
        {"2{Enter}Y1{Enter}1{Enter}", "pensions/pension_all.txt"},
        {"3{Enter}{Enter}1{Enter}2{Enter}", "pensions/poll_tax.txt"},
        {"3{Enter}y1{Enter}1{Enter}", "pensions/poll_tax_all.txt"},
    };
    for (const GoldenCase& c : cases) {
        // A new payroll for each case means the single printout found below can only come from
        // this run.
        PensionPayroll payroll;
        WriteSchemesToPrint(payroll);
        const SuiteRun run = payroll.Run(c.keys, kPrinterCodes);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        const auto printouts = payroll.Printouts();
        // This must stop the test when it fails, as the next line reads the first printout.
        ASSERT_EQ(printouts.size(), 1u) << c.golden;
        ExpectPrintout(printouts[0], c.golden);
        // Back at the menu.
        EXPECT_EQ(run.screens.back().Text(16, 33, 14), "Your Choice : ") << c.golden;
    }
}

TEST(PensionsPrint, ASingleEmployeeMustBeInUseAndOfTheCycle) {
    PensionPayroll payroll;
    WriteSchemesToPrint(payroll);
    // The first step leads to the employee prompt. Record 4 is free and 3 is paid monthly, so both
    // are refused and the prompt stays; 2 is accepted, prints and ends at the menu.
    const SteppedRun run =
        RunSteps(payroll, {"2{Enter}N1{Enter}3{Enter}", "4{Enter}", "3{Enter}", "2{Enter}"});
    EXPECT_EQ(run.After(0).Text(19, 32, 14), "Employee No : ");
    EXPECT_TRUE(MessageIs(run.After(1), "Record not on file"));
    EXPECT_EQ(run.After(1).beeps, 1);
    EXPECT_TRUE(MessageIs(run.After(2), "Employee not for this pay cycle"));
    EXPECT_EQ(run.After(2).beeps, 1);
    EXPECT_EQ(run.After(3).Text(16, 33, 14), "Your Choice : ");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[10], "Employee No. 2   J   ADAMS  [YA123456A - D]");
    // One heading in the whole printout shows that choosing a single employee leaves out Carter
    // and Davies, who are weekly and have schemes too.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Employee No."); }),
              1);
}

TEST(PensionsPrint, ALeaverOrAnEmployeeWithoutSchemesOfTheKindPrintsNothing) {
    PensionPayroll payroll;
    WriteSchemesToPrint(payroll);
    // Davies has pension schemes only.
    for (const std::string keys :
         {"2{Enter}N1{Enter}3{Enter}5{Enter}", "3{Enter}N1{Enter}3{Enter}7{Enter}"}) {
        const SuiteRun run = payroll.Run(keys);
        EXPECT_EQ(run.screens.back().Text(16, 33, 14), "Your Choice : ") << keys;
        EXPECT_TRUE(payroll.Printouts().empty()) << keys;
    }
}

TEST(PensionsPrint, LeavingTheQuestionsGoesBackAStep) {
    PensionPayroll payroll;
    // The steps go one question deeper each time before E steps back: from the cycle to the menu,
    // from the order to the cycle, and from the employee number to the order. No schemes are
    // written, since nothing gets as far as printing.
    const SteppedRun run =
        RunSteps(payroll, {"2{Enter}", "{Esc}", "2{Enter}N", "E{Enter}", "2{Enter}N1{Enter}", "E{Enter}",
                           "1{Enter}3{Enter}", "E{Enter}"});
    EXPECT_TRUE(MessageIs(run.After(0), "Would you like to print schemes that are not active ?  N"));
    EXPECT_EQ(run.After(1).Text(16, 33, 14), "Your Choice : ");
    EXPECT_NE(run.After(2).Row(3).find("PRINT PENSION DETAILS"), std::string::npos);
    EXPECT_EQ(run.After(2).Text(9, 37, 6), "Weekly");
    // Leaving the order goes back to the cycle, leaving the cycle to the menu.
    EXPECT_EQ(run.After(3).Text(16, 33, 14), "Your Choice : ");
    EXPECT_EQ(run.After(4).Text(15, 29, 25), "Single Employee Selection");
    EXPECT_EQ(run.After(5).Text(9, 37, 6), "Weekly");
    EXPECT_EQ(run.After(6).Text(19, 32, 14), "Employee No : ");
    EXPECT_EQ(run.After(7).Text(15, 29, 25), "Single Employee Selection");
    EXPECT_TRUE(payroll.Printouts().empty());
}

}  // namespace
}  // namespace wh::test
