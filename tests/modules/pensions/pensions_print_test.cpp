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
    const std::vector<GoldenCase> cases = {
        {"2{Enter}N1{Enter}1{Enter}", "pensions/pension_active.txt"},
        {"2{Enter}Y1{Enter}1{Enter}", "pensions/pension_all.txt"},
        {"3{Enter}{Enter}1{Enter}2{Enter}", "pensions/poll_tax.txt"},
        {"3{Enter}y1{Enter}1{Enter}", "pensions/poll_tax_all.txt"},
    };
    for (const GoldenCase& c : cases) {
        PensionPayroll payroll;
        WriteSchemesToPrint(payroll);
        const SuiteRun run = payroll.Run(c.keys, kPrinterCodes);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        const auto printouts = payroll.Printouts();
        ASSERT_EQ(printouts.size(), 1u) << c.golden;
        ExpectPrintout(printouts[0], c.golden);
        // Each employee is announced on the terminal while the details are processed.
        EXPECT_TRUE(EverSaid(run, "Processing details for employee  2:  J   ADAMS")) << c.golden;
        // Back at the menu.
        EXPECT_EQ(run.screens.back().Text(16, 33, 14), "Your Choice : ") << c.golden;
    }
}

// The golden pension printout checked against its layout: the nine heading lines, the employee line, and
// the columns of the scheme, amount, band and total lines worked out from the schemes written above.
TEST(PensionsPrint, ThePensionPrintoutFollowsItsLayout) {
    PensionPayroll payroll;
    WriteSchemesToPrint(payroll);
    (void)payroll.Run("2{Enter}Y1{Enter}1{Enter}", kPrinterCodes);
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0].substr(0, 4), "[NP]");
    EXPECT_EQ(TextAt(lines[1], 71, 6), "PAGE 1");
    EXPECT_EQ(lines[3], std::string(80, '-'));
    EXPECT_EQ(TextAt(lines[4], 1, 80),
              TextAt("No  Act    Type  Min    Join    EE   Link  PF  Pay     EmpEE Policy Reference", 1, 80));
    EXPECT_EQ(TextAt(lines[5], 1, 80), TextAt("    ive          Only   Date    Con   To   No  Meth", 1, 80));
    EXPECT_EQ(lines[6], std::string(80, '-'));
    EXPECT_EQ(TextAt(lines[7], 1, 80), TextAt(std::string(58, ' ') + "Employee    Employer", 1, 80));
    EXPECT_EQ(TextAt(lines[8], 1, 80), TextAt(std::string(58, ' ') + "========    ========", 1, 80));
    EXPECT_EQ(TextAt(lines[9], 1, 80), std::string(80, ' '));

    const std::size_t adams = LineHolding(lines, "Employee No. 2");
    EXPECT_EQ(TextAt(lines[adams], 1, 80), TextAt("Employee No. 2   J   ADAMS  [YA123456A - D]", 1, 80));
    // Slot 1, the COSR master: scheme line, then its amount, band, maximum and totals.
    const std::string& scheme = lines[adams + 2];
    ExpectColumns(scheme, {{1, "1"}, {6, "Y"}, {12, "COSR"}, {23, "02.05.83"}, {34, "Y"}, {39, "M"}});
    EXPECT_EQ(TextAt(scheme, 44, 2), " 3");  // the group fund of COSR
    EXPECT_EQ(TextAt(scheme, 49, 1), "T");
    const std::string& amount = lines[adams + 3];
    ExpectColumns(amount, {{43, "Cycle Amount"}, {59, "    5.00"}, {67, "%"}, {71, "    6.00"}, {79, "%"}});
    EXPECT_EQ(TextAt(lines[adams + 4], 43, 15), "Between Pay Min");
    EXPECT_EQ(TextAt(lines[adams + 4], 59, 8), "     LEL");
    EXPECT_EQ(TextAt(lines[adams + 5], 43, 15), "        and Max");
    EXPECT_EQ(TextAt(lines[adams + 5], 59, 8), "     UEL");
    // Year to date with this period: 98.00 + 2.00 and 117.60 + 2.40.
    ExpectColumns(lines[adams + 6], {{43, "Year to Date"}, {59, "  100.00"}, {71, "  120.00"}});
    EXPECT_EQ(TextAt(lines[adams + 7], 43, 12), "This Period ");
    EXPECT_EQ(TextAt(lines[adams + 7], 59, 8), "    2.00");
    EXPECT_EQ(TextAt(lines[adams + 8], 43, 14), "Remittance Due");
    EXPECT_EQ(TextAt(lines[adams + 8], 71, 8), "   58.80");
    // Slot 2 is linked to its master: its band and maximum, and no totals.
    EXPECT_EQ(TextAt(lines[adams + 10], 1, 1), "2");
    EXPECT_EQ(TextAt(lines[adams + 10], 39, 1), "1");
    EXPECT_EQ(TextAt(lines[adams + 13], 59, 8), "     LEL");
    EXPECT_EQ(TextAt(lines[adams + 14], 1, 80), std::string(80, ' '));

    // Carter's AVC: 12.345 pounds to date prints rounded down; the PAVC's overpayment with its sign.
    const std::size_t carter = LineHolding(lines, "Employee No. 6", adams);
    EXPECT_EQ(TextAt(lines[carter + 2], 12, 4), "AVC ");
    EXPECT_EQ(TextAt(lines[carter + 2], 54, 5), "AVC/1");
    EXPECT_EQ(TextAt(lines[carter + 6], 59, 8), "   12.34");
    const std::size_t pavc = LineHolding(lines, "4    Y     PAVC", carter);
    EXPECT_EQ(TextAt(lines[pavc + 6], 59, 8), "   -2.50");
    // Each employee's block ends with 80 dashes and a blank line.
    EXPECT_EQ(lines[carter - 2], std::string(80, '-'));
}

// The golden poll tax printouts against their layout: the headings of the kind, a "PT  " order's amount
// from the table, the amount of the order with no admin column, no band line, the totals.
TEST(PensionsPrint, ThePollTaxPrintoutFollowsItsLayout) {
    PensionPayroll payroll;
    WriteSchemesToPrint(payroll);
    (void)payroll.Run("3{Enter}y1{Enter}1{Enter}", kPrinterCodes);
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(TextAt(lines[4], 1, 80),
              TextAt("No  Act    Type         Order              LA  Pay     Chargepayer's Ref", 1, 80));
    EXPECT_EQ(TextAt(lines[5], 1, 80), TextAt("    ive                 Date               No  Meth", 1, 80));
    EXPECT_EQ(TextAt(lines[7], 1, 80), TextAt(std::string(58, ' ') + "Employee       Admin", 1, 80));
    EXPECT_EQ(TextAt(lines[8], 1, 80), TextAt(std::string(58, ' ') + "========       =====", 1, 80));
    const std::size_t adams = LineHolding(lines, "Employee No. 2");
    const std::string& order = lines[adams + 2];
    ExpectColumns(order, {{1, "4"}, {12, "PT  "}, {23, "15.04.91"}});
    EXPECT_EQ(TextAt(order, 34, 6), std::string(6, ' '));  // no contribution or link column
    EXPECT_EQ(TextAt(order, 44, 2), " 7");
    EXPECT_EQ(TextAt(order, 54, 10), "CP/1187/91");
    ExpectColumns(lines[adams + 3], {{43, "Amount"}, {59, "   Table"}, {71, "    0.10"}});
    EXPECT_EQ(TextAt(lines[adams + 4], 43, 15), "Amount of Order");
    EXPECT_EQ(TextAt(lines[adams + 4], 59, 8), "  240.00");
    EXPECT_EQ(TextAt(lines[adams + 4], 71, 8), std::string(8, ' '));
    // 40.00 to date and 10.00 this period.
    EXPECT_EQ(TextAt(lines[adams + 5], 43, 12), "Paid to Date");
    EXPECT_EQ(TextAt(lines[adams + 5], 59, 8), "   50.00");
    EXPECT_EQ(TextAt(lines[adams + 7], 59, 8), "    5.00");
    EXPECT_EQ(TextAt(lines[adams + 7], 71, 8), std::string(8, ' '));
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
