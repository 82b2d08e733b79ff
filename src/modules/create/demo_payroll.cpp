/*
 * Builds a sample payroll for exploring the suite and enters it. EnterDemo makes sure of the
 * status file, gets the shared state from EnterSuite and, when HoldsPayroll finds no payroll file
 * on the data drives, calls BuildDemoPayroll. That has CreatePayroll write a complete set of blank
 * files, then overwrites records in place: company, funds and departments, then the employees from
 * a constant table, and last the file header and the key index. The order matters, because
 * CreatePayroll replaces whole files and the index is derived from the employee records.
 */
#include "modules/create/demo_payroll.h"

#include <cmath>
#include <system_error>
#include <vector>

#include "files/company_files.h"
#include "files/employee_files.h"
#include "files/key_index.h"
#include "files/stored_values.h"
#include "framework/random_file.h"
#include "framework/status_file.h"
#include "framework/suite_entry.h"
#include "modules/create/new_payroll.h"

namespace wh::create {

namespace {

// Employees the files have room for, not the number written: the table fills 12 of the 20, in
// records 2 to 13, and records 14 to 21 stay free.
constexpr int kDemoEmployees = 20;
// STATUS.PAY of the sample: data on drive C, files created at installation, colour scheme 1.
constexpr const char* kDemoFlags = " C11 ";

CompanyDetails DemoCompany(const Settings& settings) {
    CompanyDetails c =
        InitialCompanyDetails("Harbour Lane Engineering Ltd", settings.initialPassword, nullptr);
    c.CompanyAddressLine = {"14 Quay Street", "Portsmouth", "Hampshire  PO1 2AB"};
    c.BankSortCode = "20-32-45";
    c.CompanyBankName = "Barclays Bank plc";
    c.CompanyBankBranch = "Commercial Road, Portsmouth";
    c.TaxOfficeRef = "475/H1234";
    // code, description, addition or deduction, tax flag, NI flag
    const char* elements[][5] = {
        {"11", "OVERTIME", "A", "Y", "Y"},  {"12", "BONUS", "A", "Y", "Y"},
        {"15", "TRAVEL", "A", "N", "N"},    {"21", "PENSION", "D", "Y", "N"},
        {"22", "UNION SUB", "D", "N", "N"}, {"25", "LOAN", "D", "N", "N"},
    };
    // The six rows go to PayElements 0 to 5; later entries stay as InitialCompanyDetails left
    // them. AddExtras uses the codes 12, 15, 22 and 25, so a change to one of these must be made
    // there too.
    for (std::size_t i = 0; i < std::size(elements); ++i) {
        PayElement& e = c.PayElements[i];
        e.ElementCode = elements[i][0];
        e.ElementDescription = elements[i][1];
        e.ElementAddDeduct = elements[i][2];
        e.ElementTaxFlag = elements[i][3];
        e.ElementNiFlag = elements[i][4];
    }
    c.AutopayAccountNo = "60123456";
    c.AutopayRef = "HLE1";
    c.SchemeRefEcon = "E3300178";
    c.SchemeRefCosr = "S4412345";
    // Group fund numbers are PFCO record numbers, the same as DemoFund::number: 1 is the row of
    // kFunds with a COSR policy, 3 the one with a PPP policy.
    c.GroupFundCosr = 1;
    c.SchemeRefPpp = "P0077123";
    c.GroupFundPpp = 3;
    return c;
}

struct DemoFund {
    int number;
    const char* name;
    const char* cosrPolicy;
    const char* pppPolicy;
};
constexpr DemoFund kFunds[] = {
    {1, "Solent Mutual Pensions", "SM/COSR/1044", ""},
    {2, "Portsmouth City Council", "", ""},
    {3, "Wessex Life Assurance", "", "WLA/PPP/2210"},
};

// The position gives the department number, counted from 1: dept "1" in the employee table means
// "Production", record 1 of DTAB.
constexpr const char* kDepartments[] = {"Production", "Sales & Marketing", "Administration"};

// One employee of the sample, in the units the screens take (pounds, hours, rates).
struct DemoEmployee {
    const char* surname;
    const char* initials;
    const char* title;
    const char* sex;
    const char* dept;
    const char* taxCode;
    const char* taxBasis;
    const char* frequency;
    const char* method;
    const char* birthDate;
    const char* joinDate;
    const char* niNumber;
    const char* rateIndicator;
    // Pounds per hour, week or year for the indicators H, W and A.
    double rate;
    double hours;
    double ytdPay;
    double ytdTax;
    const char* niLetter;
    double niEmployee;
    double niEmployer;
    const char* address[4];
    const char* postCode;
    const char* telephone;
    // The fields from here on have defaults, so a row may stop at the telephone, as Adams does. A
    // row that needs a later field has to spell out those between, as O'Brien does with empty
    // strings before the leaving date.
    const char* sortCode = "";
    const char* bankName = "";
    const char* bankBranch = "";
    const char* account = "";
    const char* bankRef = "";
    const char* leaveDate = "";
    const char* leaverStatus = "";
    int directorPeriod = 0;
};

// A row's position fixes its record number (position 0 becomes record 2) and the case of AddExtras
// that applies to it, so a row inserted in the middle means renumbering the cases.
const DemoEmployee kEmployees[] = {
    {"Adams",   "J",          "Mr",
     "M",       "1",          "344L",
     "",        "W",          "C",
     "120365",  "010487",     "YA123456A",
     "H",       4.125,        39,
     1303.52,   182.40,       "A",
     80.32,     76.05,        {"12 Dock Road", "Fratton", "Portsmouth", ""},
     "PO1 5XY", "0705 812345"},
    {"Baker",   "R",           "Mrs",
     "F",       "1",           "329L",
     "",        "W",           "T",
     "030771",  "150989",      "YB234567B",
     "H",       4.5,           37.5,
     1350.00,   191.25,        "A",
     84.27,     79.20,         {"7 Victoria Grove", "Southsea", "Portsmouth", ""},
     "PO5 1NE", "0705 733912", "401122",
     "Midland", "Southsea",    "81234567"},
    {"O'Brien", "PM",     "Mr",
     "M",       "1",      "BR",
     "",        "2",      "Q",
     "250558",  "060684", "YC345678C",
     "H",       5.25,     78,
     1638.00,   409.50,   "A",
     108.00,    101.90,   {"3 Marsh Lane", "Cosham", "Portsmouth", "Hampshire"},
     "PO6 3LT", "",       "",
     "",        "",       "",
     "",        "310591", "8"},
    {"Chandra",
     "S",
     "Miss",
     "F",
     "1",
     "329L",
     "",
     "W",
     "B",
     "091169",
     "010390",
     "YD456789D",
     "H",
     3.95,
     40,
     1264.00,
     167.00,
     "A",
     77.60,
     73.42,
     {"41 Albert Road", "Southsea", "Portsmouth", ""},
     "PO4 0JX",
     "0705 861204",
     "309876",
     "Lloyds",
     "Palmerston Rd",
     "20481632",
     "BB017",
     "140691",
     "9"},
    {"Smith-Jones",
     "AE",
     "Ms",
     "F",
     "2",
     "344L",
     "",
     "M",
     "A",
     "170462",
     "010886",
     "YE567890E",
     "A",
     18500,
     1950,
     3083.34,
     507.17,
     "A",
     232.50,
     214.70,
     {"The Old Rectory", "Church Lane", "Havant", "Hampshire"},
     "PO9 2AA",
     "0705 472210",
     "560012",
     "NatWest",
     "Havant",
     "44120987",
     "AP221"},
    {"Fletcher", "D",           "Mr",
     "M",        "2",           "405H",
     "",         "4",           "T",
     "301160",   "020583",      "YF678901F",
     "W",        245,           37.5,
     1960.00,    289.75,        "D",
     120.40,     118.35,        {"9 Kingston Crescent", "North End", "Portsmouth", ""},
     "PO2 8AL",  "0705 690044", "200415",
     "Barclays", "North End",   "30918273"},
    {"Evans",   "GT",         "Dr",
     "M",       "2",          "D0",
     "",        "M",          "Q",
     "080852",  "010979",     "YG789012G",
     "A",       32000,        1820,
     5333.34,   2133.34,      "A",
     348.70,    321.10,       {"Hillside House", "Portsdown Hill Road", "Widley", "Hampshire"},
     "PO7 6AB", "0705 375501"},
    {"Walker",  "K",          "Mrs",
     "F",       "2",          "329L",
     "",        "4",          "C",
     "211249",  "040478",     "YH890123H",
     "H",       4.8,          150,
     1440.00,   155.00,       "B",
     53.50,     96.84,        {"22 Stamshaw Road", "Stamshaw", "Portsmouth", ""},
     "PO2 8LR", "0705 664078"},
    {"Harbour",
     "RJ",
     "Mr",
     "M",
     "3",
     "600H",
     "",
     "M",
     "T",
     "140250",
     "010475",
     "YJ901234J",
     "A",
     42000,
     2080,
     7000.00,
     1551.25,
     "A",
     433.86,
     518.00,
     {"Harbour Lodge", "Ferry Road", "Hayling Island", "Hampshire"},
     "PO11 0DG",
     "0705 462001",
     "200415",
     "Barclays",
     "North End",
     "10203040",
     "",
     "",
     "",
     1},
    {"Lee",
     "M",
     "Miss",
     "F",
     "3",
     "329L",
     "1",
     "M",
     "T",
     "220168",
     "010591",
     "TN220168F",
     "H",
     4,
     162.5,
     650.00,
     76.25,
     "A",
     42.50,
     39.60,
     {"Flat 2", "18 Elm Grove", "Southsea", "Portsmouth"},
     "PO5 1JF",
     "",
     "162030",
     "TSB",
     "Commercial Rd",
     "55102938"},
    {"Patel",   "N",          "Mrs",
     "F",       "3",          "344L",
     "",        "2",          "Q",
     "050575",  "011190",     "YK012345K",
     "W",       190,          35,
     1520.00,   196.25,       "A",
     93.88,     88.70,        {"56 Goldsmith Avenue", "Milton", "Portsmouth", ""},
     "PO4 8DW", "0705 827731"},
    {"Morgan",  "IR",     "Rev",
     "M",       "3",      "NT",
     "",        "W",      "C",
     "010133",  "010788", "YL123456L",
     "H",       3.5,      20,
     560.00,    0,        "X",
     0,         0,        {"St Mark's Vicarage", "Derby Road", "North End", "Portsmouth"},
     "PO2 8HH", ""},
};

// Copies a table row into the main, rates, year-to-date and address records, converting units on
// the way. The SSP/SMP and pension records are left to AddExtras.
void SetSurnameAndDetails(const DemoEmployee& d, EmployeeRecordSet& set) {
    EmployeeMainRecord& m = set.Main;
    m.Surname = d.surname;
    m.Initials = d.initials;
    m.Title = d.title;
    m.Sex = d.sex;
    m.DirectorFlag = d.directorPeriod > 0 ? "Y" : "N";
    m.LeaverStatus = d.leaverStatus;
    m.DeptCode = d.dept;
    m.TaxCode = d.taxCode;
    m.TaxBasis = d.taxBasis;
    m.PayFrequency = d.frequency;
    m.PaymentMethod = d.method;
    m.BirthDate = d.birthDate;
    m.JoinDate = d.joinDate;
    m.SortCode = d.sortCode;
    m.BankName = d.bankName;
    m.BankBranch = d.bankBranch;
    m.LeaveDate = d.leaveDate;
    m.RateIndicator = d.rateIndicator;
    // Held in thousandths of a pound, so 4.125 becomes 4125; rounding removes any trace of the
    // binary fraction. Hours go through the same conversion as money: 37.5 is held as 3750.
    m.RateOfPay = std::round(d.rate * 1000);
    m.HoursWorked = Pence(d.hours);
    m.AccountNo = d.account;
    set.Rates.NiNumber = d.niNumber;
    // The pence are dropped before the conversion: 1303.52 gives 1303 pounds, held as 130300.
    set.Rates.NiEarnings1a = Pence(std::floor(d.ytdPay));
    EmployeeYearToDateRecord& y = set.YearToDate;
    y.YtdTotalPay = Pence(d.ytdPay);
    y.YtdTaxablePay = Pence(d.ytdPay);
    y.YtdTax = Pence(d.ytdTax);
    y.NiLetter = d.niLetter;
    y.NiEmployeeYtd = Pence(d.niEmployee);
    y.NiEmployerYtd = Pence(d.niEmployer);
    y.DirectorPeriod = d.directorPeriod;
    for (std::size_t i = 0; i < 4; ++i)
        set.Address.AddressLines[i].AddressLine = d.address[i];
    set.Address.PostCode = d.postCode;
    set.Address.Telephone = d.telephone;
    set.Address.BankRef = d.bankRef;
    // Comes after the pay fields, since it is given the main record, and before AddExtras, whose
    // additions take the inclusion entries still free.
    ApplyBasicPayStandard(m, set.Inclusions, true);
}

// Puts the payment or deduction in the first entry without a code and stops there. If no entry is
// free, the record stays as it is.
void AddInclusion(StandardInclusionsRecord& inclusions, const char* code, double pounds) {
    for (InclusionEntry& entry : inclusions.Entries) {
        if (!IsEmptyCode(entry.InclusionCode)) continue;
        entry.InclusionCode = code;
        entry.InclusionStandard = Pence(pounds);
        return;
    }
}

// Gross pay of the periods of the last 8 weeks, the latest first.
void SetPayHistory(SspSmpRecord& ssp, std::string_view frequency, std::initializer_list<double> pounds) {
    // The list must not be longer than ssp.History. Eight weeks take 8 figures for weekly pay, 4
    // for fortnightly and 2 for four-weekly or monthly; entries not given keep their former
    // values.
    std::size_t i = 0;
    for (const double pay : pounds)
        ssp.History[i++].GrossPayHistory = Pence(pay);
    ssp.AveragePayGuide = ComputeAveragePayGuide(ssp, frequency);
}

// Fills the fields the sample's schemes have in common over a slot of the blank form; the caller
// sets amounts, percent signs and totals afterwards. The type is passed four characters wide,
// padded with spaces ("PT  "), and fund is a number from kFunds.
SchemeSlot PensionSlot(const char* type, const char* joined, const char* contributes, const char* linked,
                       int fund, const char* policy, const char* method) {
    SchemeSlot s = RecordFormat<PensionPollTaxRecord>::Form().Slots[0];
    s.Active = "Y";
    s.TypeCode = type;
    s.SchemeJoinDate = joined;
    s.EmployeeContributes = contributes;
    s.LinkedTo = linked;
    s.FundTableNo = fund;
    s.PolicyRef = policy;
    s.PayMethod = method;
    return s;
}

// What the sample adds to the employee of `index` beyond the table: standard payments and deductions,
// SSP history, previous employment, pension and poll tax schemes.
void AddExtras(std::size_t index, EmployeeRecordSet& set) {
    // Both records are optional in the set, so the caller has to put blank forms there first, as
    // BuildDemoPayroll does.
    SspSmpRecord& ssp = *set.SspSmp;
    PensionPollTaxRecord& pensions = *set.Pension;
    const std::string frequency = set.Main.PayFrequency;
    // The cases are positions in kEmployees, counted from 0; 3, 6 and 11 (Chandra, Evans and
    // Morgan) get nothing extra. Sums assigned directly are already in pence, while AddInclusion
    // and SetPayHistory take pounds.
    switch (index) {
        case 0:  // Adams: union subscription, a weekly pay history
            AddInclusion(set.Inclusions, "22", 1.50);
            set.Rates.OvertimePay1 = 400;
            set.Rates.OvertimePay1Unit = "H";
            // A normal week is 39 hours at 4.125, or 160.88 after rounding. The 0 is a week
            // without pay, which still needs its place in the history.
            SetPayHistory(ssp, frequency, {178.62, 160.88, 160.88, 185.63, 160.88, 160.88, 0, 160.88});
            break;
        case 1: {  // Baker: a fixed poll tax deduction
            SchemeSlot& s = pensions.Slots[0] = PensionSlot("PTF ", "010491", " ", " ", 2, "CP/0042/91", "B");
            s.EeAmount = 1500;
            s.EePayMax = 36000;
            s.EeYearToDate = 12000;
            s.ErAmount = 10;
            // 37.5 hours at 4.50 make 168.75, and eight such weeks the 1350.00 of pay to date in
            // the table.
            SetPayHistory(ssp, frequency, {168.75, 168.75, 168.75, 168.75, 168.75, 168.75, 168.75, 168.75});
            break;
        }
        case 2:  // O'Brien: an overriding overtime rate
            set.Rates.OvertimeRate1 = 1750;
            set.Rates.OvertimeRate1Std = " ";
            break;
        case 4: {  // Smith-Jones: a bonus each month, a personal pension plan
            AddInclusion(set.Inclusions, "12", 100);
            SchemeSlot& s = pensions.Slots[0] =
                PensionSlot("PPP ", "010491", "Y", " ", 3, "WLA/8812/AE", "Q");
            s.EeAmount = 5000;
            s.EeYearToDate = 10000;
            s.ErAmount = 2500;
            s.ErYearToDate = 5000;
            // A twelfth of 18500 is 1541.67; the latest month also has the bonus of 100, hence
            // 1641.67.
            SetPayHistory(ssp, frequency, {1641.67, 1541.67});
            break;
        }
        case 5: {  // Fletcher: contracted out this year (an earlier NI row), a group scheme in two bands
            set.Address.PrevNi[0] = {"A", 4120, 3875, 0, 52000, 0};
            set.Rates.ContractedOutRef = "S4412345";
            SchemeSlot& master = pensions.Slots[0] = PensionSlot("COSR", "020583", "Y", "M", 1, "", "T");
            // With the percent sign the amount is in hundredths of a percent: 500 is 5%, and 5% of
            // the 1960.00 paid to date is 98.00, the 9800 in EeYearToDate. The employer's 600 is
            // 6% and gives 11760. The remittances due are half of these totals, one four-week
            // period out of two.
            master.EeAmount = 500;
            master.EePercent = "%";
            master.EePayMin = -1;
            master.EePayMax = -2;
            master.EeYearToDate = 9800;
            master.EeRemittanceDue = 4900;
            master.ErAmount = 600;
            master.ErPercent = "%";
            master.ErYearToDate = 11760;
            master.ErRemittanceDue = 5880;
            // Copied once the master is complete, so the band takes over its type, joining date
            // and fund. What differs is set below, and the totals are cleared so that the master's
            // contributions do not stand in both slots.
            SchemeSlot& band = pensions.Slots[1] = master;
            band.LinkedTo = "1";
            band.EeAmount = 200;
            band.EePayMin = 0;
            band.EePayMax = -1;
            band.ErAmount = 0;
            band.ErPercent = " ";
            band.EeYearToDate = band.EeRemittanceDue = band.ErYearToDate = band.ErRemittanceDue = 0;
            CopyMasterToLinked(pensions, 1);
            AddInclusion(set.Inclusions, "15", 12);
            break;
        }
        case 7: {  // Walker: a poll tax order taken from the table
            SchemeSlot& s = pensions.Slots[0] = PensionSlot("PT  ", "150491", " ", " ", 2, "CP/1187/91", "Q");
            s.EePayMax = 24000;
            s.EeYearToDate = 4000;
            SetPayHistory(ssp, frequency, {720, 720});
            ssp.LowerRateFlag = "N";
            break;
        }
        case 8:  // Harbour, the director: a loan repaid each month
            AddInclusion(set.Inclusions, "25", 200);
            break;
        case 9:  // Lee: joined from another employer this year
            set.Rates.PreviousPay = 150000;
            set.Rates.PreviousPayCopy = 150000;
            set.Rates.PreviousTax = 28000;
            break;
        case 10:  // Patel: off sick, SSP paid
            // Two weeks at 190 make 380, and four such periods cover the 8 weeks.
            SetPayHistory(ssp, frequency, {380, 380, 380, 380});
            ssp.SspPaidToDate = 5250;
            break;
        default:
            break;
    }
}

// Saves the company details and fills the first three records of PFCO and of DTAB. CreatePayroll
// writes these files whole, so this has to run after it.
void WriteCompanyFiles(const SharedState& state, const DriveMap& drives, const Settings& settings) {
    // The state passed in is const; whatever SaveCompanyDetails changes in the copy does not reach
    // the caller.
    SharedState copy = state;
    SaveCompanyDetails(copy, drives, DemoCompany(settings));
    RandomFile pfco = OpenDataFile(state, drives, DataFile::PFCO, OpenMode::ReadWrite);
    for (const DemoFund& f : kFunds) {
        FundRecord fund = RecordFormat<FundRecord>::Form();
        fund.FundName = f.name;
        fund.GroupPolicyRefCosr = f.cosrPolicy;
        fund.GroupPolicyRefPpp = f.pppPolicy;
        fund.Bytes = BlankRecord(RecordFormat<FundRecord>::kLength);
        WriteRecord(pfco, f.number, fund);
    }
    RandomFile dtab = OpenDataFile(state, drives, DataFile::DTAB, OpenMode::ReadWrite);
    for (int number = 1; number <= static_cast<int>(std::size(kDepartments)); ++number) {
        DepartmentRecord department = NewDepartment(number);
        department.DepartmentName = kDepartments[number - 1];
        WriteDepartment(dtab, number, department);
    }
}

}  // namespace

// Looks for each file of the set on the drive its setting names and stops at the first one found.
// Part of a payroll therefore counts as a payroll and keeps EnterDemo from building over it.
bool HoldsPayroll(const SharedState& state, const DriveMap& drives) {
    for (const DataFileInfo& info : DataFileSet()) {
        const std::string& drive = state.DataDriveSetting(info.driveSetting);
        // A setting that is not a single letter, or a drive that is not ready, is passed over; if
        // that goes for all files the answer is false.
        if (drive.size() != 1 || !drives.DriveReady(drive[0])) continue;
        // Drops the two leading characters, the drive and its colon, because the directory that
        // stands for the drive takes their place.
        const std::string name = DataFileName(state, info.file).substr(2);
        std::error_code error;
        // With the error code argument, a failed check counts as not found instead of throwing.
        if (std::filesystem::exists(ResolveInDirectory(drives.DriveDirectory(drive[0]), name), error))
            return true;
    }
    return false;
}

void BuildDemoPayroll(const SharedState& state, const DriveMap& drives, const Settings& settings) {
    // The directories have to be there before CreatePayroll writes to them. An empty drive setting
    // makes at(0) throw std::out_of_range.
    for (const std::string& drive : state.DataDrive)
        std::filesystem::create_directories(drives.DriveDirectory(drive.at(0)));
    NoProgress quietly;
    CreatePayroll(state, drives,
                  {"Harbour Lane Engineering Ltd", kDemoEmployees, settings.initialPassword, {}}, quietly);
    WriteCompanyFiles(state, drives, settings);

    EmployeeFiles files = OpenEmployeeFiles(state, drives, OpenMode::ReadWrite, {true, true});
    // Record 1 holds the file header, so the number is raised before use and the first employee
    // becomes record 2.
    long number = 1;
    for (std::size_t i = 0; i < std::size(kEmployees); ++i) {
        EmployeeRecordSet set = FreeEmployeeRecordSet();
        set.SspSmp = RecordFormat<SspSmpRecord>::Form();
        set.Pension = RecordFormat<PensionPollTaxRecord>::Form();
        SetSurnameAndDetails(kEmployees[i], set);
        AddExtras(i, set);
        WriteEmployeeRecordSet(files, ++number, set);
        NoteEmployeeCreated(files.Header, number, state.CurrentDate);
    }
    // Written once, after NoteEmployeeCreated has been given the header for all the employees.
    WriteHeader(files.Pmf1, files.Header);
    // The order is taken from PMF1, so the employee records must be in place by now.
    WriteKeyIndex(state, drives, KeyIndexOrder(files.Pmf1));
}

SharedState EnterDemo(const Settings& settings, const std::filesystem::path& home, const std::string& today) {
    std::filesystem::create_directories(home);
    // Comes before EnterSuite, which is given the same directory. A status file already there is
    // kept, whatever its settings.
    if (!ReadStatusFile(home)) WriteStatusFile(home, kDemoFlags);
    SharedState state = EnterSuite(settings, home, today).state;
    const DriveMap drives = MakeDriveMap(settings, home);
    // An existing payroll is left alone, so changes made while exploring it are still there at the
    // next start.
    if (!HoldsPayroll(state, drives)) BuildDemoPayroll(state, drives, settings);
    // Read back from the company file, because BuildDemoPayroll cannot change the const state it
    // is given. With a payroll already present, this is the name stored there.
    state.CompanyName = LoadCompanyDetails(state, drives).DetailsCompanyName;
    return state;
}

}  // namespace wh::create
