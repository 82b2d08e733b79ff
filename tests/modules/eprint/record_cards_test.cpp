// Record cards through the real binary, against golden cards of a payroll that fills every place of the
// card.
#include <gtest/gtest.h>

#include "modules/eprint/eprint_fixture.h"

namespace wh::test {

namespace {

struct Inclusion {
    const char* code;
    double pence;
};

// Every field the card shows, set: an employee with nothing paid, no dates and no extras.
EmployeeRecordSet PlainEmployee(const char* surname, const char* initials, const char* title,
                                const char* dept, const char* frequency) {
    EmployeeRecordSet set = TestEmployee(surname, initials, dept, frequency);
    EmployeeMainRecord& m = set.Main;
    m.Title = title;
    m.DirectorFlag = "N";
    m.LeaverStatus = " ";
    m.TaxCode = "      ";
    m.TaxBasis = "0";
    m.PaymentMethod = "C";
    m.BirthDate = m.JoinDate = m.LeaveDate = "      ";
    m.SortCode = "      ";
    m.BankName = m.BankBranch = m.AccountNo = "";
    m.RateIndicator = "H";
    m.RateOfPay = m.HoursWorked = 0;
    EmployeeRatesRecord& r = set.Rates;
    r.NiNumber = r.ContractedOutRef = "";
    r.PreviousPayCopy = r.PreviousPay = r.PreviousTax = 0;
    r.NiEarnings1a = r.NiEarnings1d = r.NiContractedOut1e = 0;
    r.OvertimeRate1Std = r.OvertimeRate2Std = r.OvertimeRate3Std = "S";
    r.OvertimeRate1 = r.OvertimeRate2 = r.OvertimeRate3 = 0;
    r.OvertimePay1Unit = r.OvertimePay2Unit = r.OvertimePay3Unit = r.BonusPayUnit = r.CommissionPayUnit = " ";
    r.OvertimePay1 = r.OvertimePay2 = r.OvertimePay3 = r.BonusPay = r.CommissionPay = 0;
    EmployeeYearToDateRecord& y = set.YearToDate;
    y.YtdTotalPay = y.YtdTaxablePay = y.YtdTax = y.NiEmployeeYtd = y.NiEmployerYtd = 0;
    y.NiLetter = "A";
    y.DirectorPeriod = 0;
    y.WithholdPay = "N";
    for (InclusionEntry& entry : set.Inclusions.Entries)
        entry = {"  ", 0, 0};
    for (AddressLineEntry& line : set.Address.AddressLines)
        line.AddressLine = "";
    set.Address.PostCode = set.Address.Telephone = set.Address.BankRef = "";
    for (PrevNiRow& row : set.Address.PrevNi)
        row = {" ", 0, 0, 0, 0, 0};
    SspSmpRecord& s = *set.SspSmp;
    for (GrossPayPeriod& period : s.History)
        period.GrossPayHistory = 0;
    s.AveragePayGuide = s.SspPaidToDate = s.SmpPaidToDate = 0;
    s.SspExclusionCode = " ";
    s.SspExclusionEndDate = "      ";
    s.LowerRateFlag = "N";
    return set;
}

void SetInclusions(EmployeeRecordSet& set, std::initializer_list<std::pair<std::size_t, Inclusion>> entries) {
    for (const auto& [entry, inclusion] : entries)
        set.Inclusions.Entries[entry - 1] = {inclusion.code, inclusion.pence, 0};
}

// A weekly director with a period, every figure filled, ten inclusions with an unknown code, previous NI
// rows, standard and override overtime rates, pay items in pay and in hours.
EmployeeRecordSet Smith() {
    EmployeeRecordSet set = PlainEmployee("SMITH", "JA", "MR", "1 ", "W");
    EmployeeMainRecord& m = set.Main;
    m.DirectorFlag = "Y";
    m.TaxCode = "344L  ";
    m.TaxBasis = "1";
    m.PaymentMethod = "T";
    m.BirthDate = "150660";
    m.JoinDate = "010488";
    m.SortCode = "123456";
    m.BankName = "NORTHERN";
    m.BankBranch = "QUAYSIDE";
    m.AccountNo = "12345678";
    m.RateOfPay = 4500;
    m.HoursWorked = 3750;
    EmployeeRatesRecord& r = set.Rates;
    r.NiNumber = "AB123456C";
    r.ContractedOutRef = "S1234567";
    r.PreviousPayCopy = 250000;
    r.PreviousPay = 240000;
    r.PreviousTax = -1500;
    r.NiEarnings1a = 1234567;
    r.NiContractedOut1e = 4321;
    r.OvertimeRate2Std = r.OvertimeRate3Std = " ";
    r.OvertimeRate2 = 1500;
    r.OvertimeRate3 = 2250;
    r.OvertimePay1Unit = "P";
    r.OvertimePay1 = 5000;
    r.OvertimePay2Unit = "H";
    r.OvertimePay2 = 1000;
    r.BonusPayUnit = "P";
    r.BonusPay = 2500;
    EmployeeYearToDateRecord& y = set.YearToDate;
    y.YtdTotalPay = 1500000;
    y.YtdTaxablePay = 1450000;
    y.YtdTax = -1234;
    y.NiEmployeeYtd = 98765;
    y.NiEmployerYtd = 123456;
    y.DirectorPeriod = 3;
    y.WithholdPay = "Y";
    SetInclusions(set, {{1, {"01", 18000}},
                        {2, {"02", 0}},
                        {3, {"06", 0}},
                        {4, {"11", 5000}},
                        {5, {"12", 250}},
                        {6, {"21", 900}},
                        {7, {"25", 150}},
                        {8, {"30", 2000}},
                        {9, {"40", 1234}},
                        {10, {"77", 300}}});
    set.Address.AddressLines[0].AddressLine = "1 HIGH STREET";
    set.Address.AddressLines[1].AddressLine = "PORTHAVEN";
    set.Address.AddressLines[2].AddressLine = "HANTS";
    set.Address.PostCode = "PH1 2AB";
    set.Address.Telephone = "01705 123456";
    set.Address.BankRef = "BR001";
    set.Address.PrevNi[0] = {"D", 1000, 2000, 300, 40000, 0};
    SspSmpRecord& s = *set.SspSmp;
    for (std::size_t k = 0; k < 8; ++k)
        s.History[k].GrossPayHistory = 20000;
    s.History[8].GrossPayHistory = 19000;
    s.History[9].GrossPayHistory = 18000;
    s.History[10].GrossPayHistory = 17000;
    s.History[18].GrossPayHistory = 16000;
    s.History[19].GrossPayHistory = 10000;
    s.History[27].GrossPayHistory = 5000;
    s.History[28].GrossPayHistory = 4000;  // entries 29 and 30 are not on the card
    s.AveragePayGuide = 20000;
    s.SspPaidToDate = 5220;
    s.SspExclusionCode = "X";
    s.SspExclusionEndDate = "311291";
    s.SmpPaidToDate = 10050;
    s.LowerRateFlag = "Y";
    return set;
}

// Weekly too, in the same department: a tax code with blanks in it, no telephone, dates that are not
// dates, pay by cheque at a weekly rate.
EmployeeRecordSet White() {
    EmployeeRecordSet set = PlainEmployee("WHITE  SON", "P", "MRS", "1 ", "W");
    set.Main.TaxCode = "K45   ";
    set.Main.PaymentMethod = "Q";
    set.Main.RateIndicator = "W";
    set.Main.BirthDate = "320191";
    set.Main.JoinDate = "ABCDEF";
    set.Address.PostCode = "PH9 9ZZ";
    return set;
}

// A monthly leaver and director of period 1, on a week 1 basis; paid by autopay; a gap in the pay history
// shows "MANUALLY".
EmployeeRecordSet Jones() {
    EmployeeRecordSet set = PlainEmployee("JONES", "B", "MS", "2 ", "M");
    set.Main.LeaverStatus = "8";
    set.Main.LeaveDate = "300991";
    set.Main.DirectorFlag = "y";
    set.Main.TaxBasis = "1";
    set.Main.PaymentMethod = "A";
    set.YearToDate.DirectorPeriod = 1;
    set.SspSmp->History[0].GrossPayHistory = 100000;
    set.SspSmp->History[2].GrossPayHistory = 90000;
    set.SspSmp->AveragePayGuide = 47000;
    return set;
}

// Fortnightly, paid by BOBS: no pay history, so the stored average shows; inclusions 1, 2, 6, 7 and 8
// filled with entry 3 blank; overtime 3 in pay and commission in hours; the second and third previous NI
// rows, each with figures of 0 among them.
EmployeeRecordSet Brown() {
    EmployeeRecordSet set = PlainEmployee("BROWN", "CD", "DR", "5 ", "2");
    set.Main.PaymentMethod = "B";
    set.Rates.OvertimePay3Unit = "P";
    set.Rates.OvertimePay3 = 123456;
    set.Rates.CommissionPayUnit = "H";
    set.Rates.CommissionPay = 750;
    set.Address.PrevNi[1] = {"B", 0, 5000, 0, 0, 0};
    set.Address.PrevNi[2] = {"E", 123, 0, 0, 0, 250000};
    set.SspSmp->AveragePayGuide = 12345;
    SetInclusions(
        set, {{1, {"01", 30000}}, {2, {"12", 1000}}, {6, {"21", 500}}, {7, {"30", 2500}}, {8, {"40", 100}}});
    return set;
}

// Four-weekly at an annual rate with pay held, a director of period 0 on a week 1 basis, in a department
// without a name.
EmployeeRecordSet Green() {
    EmployeeRecordSet set = PlainEmployee("GREEN", "E", "MISS", "12", "4");
    set.Main.RateIndicator = "A";
    set.Main.RateOfPay = 15000000;
    set.Main.TaxBasis = "1";
    set.Main.DirectorFlag = "Y";
    set.YearToDate.WithholdPay = "H";
    return set;
}

class RecordCards : public ::testing::Test {
  protected:
    RecordCards() {
        payroll.Add(2, Smith());
        payroll.Add(3, Jones());
        // Record 4 stays free.
        payroll.Add(5, Brown());
        payroll.Add(6, Green());
        payroll.Add(7, White());
    }
    EprintPayroll payroll{8};
};

TEST_F(RecordCards, EachCycleInEmployeeNumberOrder) {
    // Weekly, monthly, fortnightly and four-weekly runs.
    const SuiteRun run =
        payroll.Run("1{Enter}1{Enter}1{Enter}4{Enter}1{Enter}2{Enter}1{Enter}3{Enter}1{Enter}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 4u);
    ExpectPrintout(printouts[0], "eprint/cards_weekly.txt");
    ExpectPrintout(printouts[1], "eprint/cards_monthly.txt");
    ExpectPrintout(printouts[2], "eprint/cards_fortnightly.txt");
    ExpectPrintout(printouts[3], "eprint/cards_four_weekly.txt");
    // Each card is announced while it is prepared: the number with its leading blank, the initials and
    // the surname up to its first double blank.
    EXPECT_TRUE(EverSaid(run, "Preparing the card for employee  2:  JA  SMITH"));
    EXPECT_TRUE(EverSaid(run, "Preparing the card for employee  7:  P   WHITE"));
    EXPECT_TRUE(EverSaid(run, "Preparing the card for employee  6:  E   GREEN"));
    EXPECT_FALSE(EverSaid(run, "Printing - please wait"));
}

TEST_F(RecordCards, AReadOnlyPayrollPrintsAsAnyOther) {
    const SuiteRun run = payroll.RunOnReadOnlyPayroll("1{Enter}1{Enter}1{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u) << run.errors;
    ExpectPrintout(printouts[0], "eprint/cards_weekly.txt");
}

TEST(RecordCardAmounts, AnAmountTooLargeForItsColumnShowsSizeErrorWithTheBeep) {
    EprintPayroll payroll(4);
    EmployeeRecordSet set = PlainEmployee("HUGE", "A", "MR", "1 ", "W");
    set.YearToDate.YtdTotalPay = 1e10;  // a hundred million pounds
    set.YearToDate.YtdTax = -2e10;
    payroll.Add(2, set);
    const SuiteRun run = payroll.Run("1{Enter}1{Enter}1{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u) << run.errors;
    const std::vector<std::string> lines = PrintedLines(printouts[0]);
    ASSERT_GT(lines.size(), 15u);
    EXPECT_EQ(lines[12].substr(69, 10), "SIZE ERROR");
    EXPECT_EQ(lines[14].substr(69, 10), "SIZE ERROR");
    // Both beeps sounded while the card was prepared.
    EXPECT_EQ(run.screens.back().beeps, 2);
}

// Heading line 4 of each printed page.
std::vector<std::string> DepartmentHeadings(const std::filesystem::path& printout) {
    std::vector<std::string> headings;
    const std::vector<std::string> lines = PrintedLines(printout);
    for (std::size_t i = 0; i + 3 < lines.size(); ++i)
        if (lines[i].starts_with("[NP]")) headings.push_back(lines[i + 3]);
    return headings;
}

TEST(RecordCardDepartments, EachGroupOfEqualDepartmentValueHasItsHeading) {
    EprintPayroll payroll(8);
    payroll.Add(2, TestEmployee("ALPHA", "A", "2 ", "W"));
    payroll.Add(3, TestEmployee("BETA", "B", "3 ", "W"));
    payroll.Add(4, TestEmployee("GAMMA", "C", " 2", "W"));
    payroll.Add(5, TestEmployee("DELTA", "D", "2 ", "W"));
    payroll.Add(6, TestEmployee("OMEGA", "E", "9 ", "M"));
    // The key order of a rebuild: 02ALPH 02DELT 02GAMM 03BETA 09OMEG.
    const SuiteRun run = payroll.Run("1{Enter}1{Enter}2{Enter}1{Enter}1{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 2u) << run.errors;
    const std::string sales = "SALES" + std::string(20, ' ');
    const std::string none = " " + std::string(24, ' ');
    // Surname/department order: one heading for the three cards of department 2, however it is written;
    // the short name of department 3 leaves nothing of the name before it.
    EXPECT_EQ(DepartmentHeadings(printouts[0]),
              (std::vector<std::string>{
                  "  DEPARTMENT 2  - " + sales + "    ", "  DEPARTMENT 2  - " + sales + "    ",
                  "  DEPARTMENT 2  - " + sales + "    ", "  DEPARTMENT 3  - " + none + "    "}));
    // Employee number order: the heading changes whenever two employees in a row differ.
    EXPECT_EQ(DepartmentHeadings(printouts[1]),
              (std::vector<std::string>{
                  "  DEPARTMENT 2  - " + sales + "    ", "  DEPARTMENT 3  - " + none + "    ",
                  "  DEPARTMENT  2 - " + sales + "    ", "  DEPARTMENT  2 - " + sales + "    "}));
}

TEST(RecordCardSingleEmployee, RefusalsAndTheNextNumber) {
    EprintPayroll payroll(8);
    payroll.Add(2, TestEmployee("ALPHA", "A", "2 ", "W"));
    payroll.Add(4, TestEmployee("GAMMA", "C", "2 ", "M"));
    const struct {
        std::string number;
        std::string message;
    } refusals[] = {
        {"3", "Employee not on file"},
        {"4", "Employee not on WEEKLY pay cycle"},
        {"9", "Record not on file"},
    };
    for (const auto& refusal : refusals) {
        const SuiteRun run = payroll.Run("1{Enter}1{Enter}3{Enter}" + refusal.number + "{Enter}");
        const Snapshot& last = run.screens.back();
        EXPECT_TRUE(MessageIs(last, refusal.message)) << refusal.number << ": " << last.Row(25);
        EXPECT_EQ(last.beeps, 1) << refusal.number;
        EXPECT_EQ(last.Text(19, 32, 14), "Employee No : ") << refusal.number;
        EXPECT_TRUE(payroll.Printouts().empty());
    }
    // The monthly employee on the monthly cycle; then the number is asked again, and Enter goes back to the
    // order choice.
    const SuiteRun run = payroll.Run("1{Enter}4{Enter}3{Enter}4{Enter}{Enter}");
    const auto printouts = payroll.Printouts();
    ASSERT_EQ(printouts.size(), 1u) << run.errors;
    EXPECT_EQ(PrintedLines(printouts[0])[5].substr(0, 24), "     C   GAMMA          ");
    EXPECT_EQ(run.screens[run.screens.size() - 2].Text(19, 32, 14), "Employee No : ");
    EXPECT_EQ(run.screens.back().Text(15, 25, 29), "3:  Single Employee Selection");
}

TEST(EprintMenu, ChoicesAndRefusals) {
    EprintPayroll payroll(4);
    const SuiteRun run = payroll.Run("x{Enter}");
    const Snapshot& refused = run.screens.back();
    EXPECT_TRUE(MessageIs(refused, "Enter an option number or [Esc] to leave this menu"));
    EXPECT_EQ(refused.beeps, 1);
    EXPECT_EQ(refused.Text(18, 33, 14), "Your Choice : ");
    EXPECT_EQ(refused.Text(10, 32, 17), "1:  Record Cards ");
    EXPECT_EQ(refused.Text(12, 32, 17), "2:  Employee List");
    EXPECT_EQ(refused.Text(14, 32, 17), "3:  Labels       ");
    EXPECT_NE(refused.Row(3).find("PRINT EMPLOYEE DETAILS"), std::string::npos);

    const SuiteRun version = payroll.Run("v{Enter}");
    EXPECT_TRUE(MessageIs(version.screens.back(),
                          "You are using WAGEHARBOUR version 1.00   -   press any key to continue"));

    const SuiteRun cards = payroll.Run("1{Enter}");
    EXPECT_NE(cards.screens.back().Row(3).find("PRINT RECORD CARDS"), std::string::npos);
    EXPECT_TRUE(MessageIs(cards.screens.back(), "Please select the cycle to be processed"));
    // Leaving the cycle choice shows the menu again.
    const SuiteRun back = payroll.Run("1{Enter}{Esc}");
    EXPECT_EQ(back.screens.back().Text(10, 32, 17), "1:  Record Cards ");
}

TEST(EprintMenu, LeavingHandsBackToEmployeeMaintenance) {
    EprintPayroll payroll(4);
    for (const std::string leave : {"{Enter}", "e{Enter}", "E{Enter}", "c{Enter}", "{Esc}"}) {
        const SuiteRun run = payroll.Run(leave);
        EXPECT_TRUE(AtEmployeeMaintenanceMenu(run)) << leave << run.errors;
    }
}

TEST(EprintMenu, EmployeeMaintenanceOptionFourStartsIt) {
    EprintPayroll payroll(4);
    const SuiteRun run = payroll.Run("4{Enter}", kPrinterCodes, "WHEMPL");
    ASSERT_FALSE(run.screens.empty()) << run.errors;
    const Snapshot& menu = run.screens.back();
    EXPECT_NE(menu.Row(3).find("PRINT EMPLOYEE DETAILS"), std::string::npos) << run.errors;
    EXPECT_EQ(menu.Text(10, 32, 17), "1:  Record Cards ");
}

TEST(EprintMenu, ThePeriodOfTheChosenCycleShows) {
    EprintPayroll payroll(4);
    payroll.SetCycleValues(37, 0, 9, 8);
    const SuiteRun weekly = payroll.Run("1{Enter}1{Enter}");
    EXPECT_EQ(weekly.screens.back().Row(5), std::string(35, ' ') + "Week 37" + std::string(38, ' '));
    const SuiteRun monthly = payroll.Run("1{Enter}4{Enter}");
    EXPECT_EQ(monthly.screens.back().Row(5), std::string(35, ' ') + "Month 8" + std::string(38, ' '));
    const SuiteRun fortnightly = payroll.Run("1{Enter}2{Enter}");
    EXPECT_EQ(fortnightly.screens.back().Row(5), std::string(80, ' '));
}

}  // namespace
}  // namespace wh::test
