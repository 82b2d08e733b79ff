/*
 * Builds a small payroll on disk with known stored bytes, and supplies the keys and comparisons
 * for testing the suite against it. The DetailPayroll constructor sets the pay elements and fills
 * the reserved bytes, after which PutBrown can lay one full employee over a record. A copy from
 * Files taken before a run can go to ExpectOnlyChanged with the records that should differ.
 * RecordLengthOf gives the record positions that the filling, RecordOf and that comparison share,
 * so they must agree on it.
 */
#include "modules/employees/detail_fixture.h"

#include <cmath>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "files/company_files.h"
#include "files/employee_records.h"

namespace wh::test {

namespace {

// The reserved byte ranges (offset, count) of the employee records, kept by every writer.
struct Range {
    // Counted from 0 at the start of a record, not of the file.
    std::size_t offset;
    std::size_t count;
};
// The constructor steps through each file by its RecordLengthOf, so a file whose length is 0 must
// not be added: the position would never advance and the loop would not end.
const std::map<std::string, std::vector<Range>> kReserved{
    {"PMF1", {{0, 4}, {83, 8}, {97, 3}}},
    {"PMF2", {{0, 4}, {13, 5}, {42, 1}, {124, 4}}},
    {"PMF3", {{65, 4}}},
    {"PMF6", {{167, 8}, {215, 41}}},
};

}  // namespace

DetailPayroll::DetailPayroll() : EmployeePayroll(10) {
    const std::filesystem::path codets = DataFile("CODETS");
    CompanyDetails details = ReadCompanyDetails(codets, "C:CODETS.001");
    const std::pair<const char*, const char*> elements[] = {
        {"11", "OVERTIME"}, {"20", "PENSION"}, {"35", "UNION SUBS"}};
    // Takes over the first three slots, whatever they held, and leaves the later ones as read.
    for (std::size_t i = 0; i < std::size(elements); ++i) {
        details.PayElements[i].ElementCode = elements[i].first;
        details.PayElements[i].ElementDescription = elements[i].second;
        details.PayElements[i].ElementAddDeduct = "A";
    }
    WriteCompanyDetails(codets, "C:CODETS.001", details, OpenMode::ReadWrite);
    for (const auto& [file, ranges] : kReserved) {
        std::string bytes = Bytes(file);
        const std::size_t length = RecordLengthOf(file);
        // Begins one record in, so the first record stays as it was. The letter depends on the
        // position in the record, so bytes that slip sideways no longer match: offset 65 in PMF3
        // gives 65 % 26 = 13, and its four bytes read "nopq".
        for (std::size_t record = 1; record * length < bytes.size(); ++record)
            for (const Range& range : ranges)
                for (std::size_t i = 0; i < range.count; ++i)
                    bytes[record * length + range.offset + i] =
                        static_cast<char>('a' + (range.offset + i) % 26);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything reads it again.
        std::ofstream(DataFile(file), std::ios::binary) << bytes;
    }
}

std::map<std::string, std::string> DetailPayroll::Files() const {
    std::map<std::string, std::string> files;
    for (const char* file : kEmployeeFiles)
        files[file] = Bytes(file);
    return files;
}

void DetailPayroll::PutBrown() const {
    EmployeeFiles files = OpenEmployeeFiles(State(), Drives(), OpenMode::ReadWrite);
    // Read first, so that fields not assigned below keep what the record held.
    EmployeeRecordSet set = ReadEmployeeRecordSet(files, kBrown);
    EmployeeMainRecord& m = set.Main;
    m.Surname = "BROWN";
    m.Initials = "AB";
    m.Title = "Mrs";
    m.Sex = "F";
    m.DirectorFlag = "Y";
    m.LeaverStatus = "8";
    m.DeptCode = "7";
    m.TaxCode = "344H";
    m.TaxBasis = "1";
    m.PayFrequency = "M";
    m.PaymentMethod = "B";
    m.BirthDate = "250571";
    m.JoinDate = "010490";
    m.SortCode = "112233";
    m.BankName = "BARCLAYS";
    m.BankBranch = "QUAYSIDE";
    m.LeaveDate = "300991";
    m.RateIndicator = "A";
    // Rates are in thousandths and hours in hundredths: these two show as 15000.00 and 2080.00.
    m.RateOfPay = 15000000;
    m.HoursWorked = 208000;
    m.AccountNo = "99887766";
    EmployeeRatesRecord& r = set.Rates;
    r.NiNumber = "AB123456C";
    // Money is in pence: 100000 shows as 1000.00, and the negative tax below as -25.50.
    r.PreviousPayCopy = 100000;
    r.PreviousPay = 100000;
    r.PreviousTax = -2550;
    r.NiEarnings1a = 500000;
    r.NiContractedOut1e = 1234;
    r.OvertimeRate1 = 1500;
    // With a blank here the screen shows the employee's own rate, 1.50; the second rate is left
    // unset and shows STD.
    r.OvertimeRate1Std = " ";
    r.OvertimeRate3 = 2000;
    r.OvertimeRate3Std = " ";
    r.OvertimePay1 = 1050;
    r.OvertimePay1Unit = "H";
    r.BonusPay = 2500;
    r.BonusPayUnit = "P";
    r.ContractedOutRef = "CO12345";
    EmployeeYearToDateRecord& y = set.YearToDate;
    y.YtdTotalPay = 1234567;
    y.YtdTaxablePay = 1200000;
    y.YtdTax = -1250;
    y.NiLetter = "D";
    y.NiEmployeeYtd = 4567;
    y.NiEmployerYtd = 5678;
    y.DirectorPeriod = 4;
    y.WithholdPay = "H";
    // Code, standard amount, temporary value: the second entry shows 12.34 and 5.00.
    set.Inclusions.Entries[0] = {"01", 125000, 0};
    set.Inclusions.Entries[1] = {"11", 1234, 500};
    set.Inclusions.Entries[2] = {"35", 200, 0};
    EmployeeAddressRecord& a = set.Address;
    a.AddressLines[0].AddressLine = "1 HIGH ST";
    a.AddressLines[1].AddressLine = "PORTHAVEN";
    a.PostCode = "PH1 2AB";
    a.Telephone = "01234 567890";
    a.PrevNi[0] = {"A", 1000, 1100, 0, 50000, 0};
    a.BankRef = "BR123";
    WriteEmployeeRecordSet(files, kBrown, set);
    if (NoteEmployeeCreated(files.Header, kBrown, "01.04.91")) WriteHeader(files.Pmf1, files.Header);
}

// Fixes the date and company name, so the screens do not depend on the day of the run.
SuiteRun DetailPayroll::RunWithColours(const std::string& keys) const {
    return RunSuiteBinary(Home().Path(), keys,
                          {"--set", std::string("suite.current_date=") + kEmployeesDate, "--set",
                           std::string("suite.company_name=") + kEmployeesCompany, "WHEMPL"},
                          true);
}

void ExpectOnlyChanged(const DetailPayroll& payroll, const std::map<std::string, std::string>& before,
                       const std::vector<RecordChange>& changes) {
    for (const char* file : kEmployeeFiles) {
        // Expected bytes start from the old file, so a stray write elsewhere fails as surely as a
        // missing change. `before` must hold every name in kEmployeeFiles, since at() throws
        // otherwise.
        std::string expected = before.at(file);
        for (const RecordChange& change : changes) {
            if (change.file != file) continue;
            const std::size_t length = RecordLengthOf(file);
            // Numbers count from 1, so record 3 starts two lengths in. The new bytes must be
            // exactly one record long, or the rest of the file shifts.
            expected.replace(static_cast<std::size_t>(change.number - 1) * length, length, change.bytes);
        }
        EXPECT_EQ(payroll.Bytes(file), expected) << file;
    }
}

std::vector<RecordChange> ChangesOf(long number, const std::map<std::string, std::string>& records) {
    std::vector<RecordChange> changes;
    for (const auto& [file, bytes] : records)
        changes.push_back({file, number, bytes});
    return changes;
}

// A later text overwrites an earlier one. Texts must end by column 80: five characters at column
// 78 would make the row 82 long.
std::string RowOf(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row(80, ' ');
    for (const auto& [column, text] : texts)
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row;
}

std::size_t RecordLengthOf(const std::string& file) {
    if (file == "PMF6") return kAddressRecordLength;
    // With a length of 0, RecordOf gives an empty string for these two.
    if (file == "PMF5" || file == "PMF7") return 0;
    return kEmployeeRecordLength;
}

std::string RecordOf(const std::string& fileBytes, const std::string& file, long number) {
    const std::size_t length = RecordLengthOf(file);
    return fileBytes.substr(static_cast<std::size_t>(number - 1) * length, length);
}

std::string MessageOf(const Snapshot& screen) {
    const std::string line = screen.Row(25);
    const std::size_t start = line.find_first_not_of(' ');
    // A blank row is answered apart because substr would throw on npos.
    return start == std::string::npos ? "" : line.substr(start, line.find_last_not_of(' ') + 1 - start);
}

std::string ScreenKeys(int screen, const std::map<int, std::string>& typed, bool bank) {
    // An entry in `typed` replaces the default whole, so it must bring as many {Enter}s as its
    // field asks for.
    const auto keys = [&](int field, const std::string& otherwise) {
        const auto it = typed.find(field);
        return it != typed.end() ? it->second : otherwise;
    };
    std::string all;
    // Index 0 is filler, as screens count from 1. Fields 35 to 38 fall between two ranges and get
    // no keys.
    const int first[] = {0, 2, 23, 39, 57};
    const int last[] = {0, 22, 34, 56, 62};
    for (int field = first[screen]; field <= last[screen]; ++field) {
        // Entries in `typed` for these fields are dropped too; a surplus {Enter} would put the
        // later answers in the wrong fields.
        if ((field >= 15 && field <= 18 && !bank) || field == 26 || field == 30 || field == 47) continue;
        // The current NI row of a new employee goes through its five amounts; the account number is
        // followed by the BOBS/Autopay reference.
        const std::string enter = field == 31   ? "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
                                  : field == 18 ? "{Enter}{Enter}"
                                                : "{Enter}";
        all += keys(field, enter);
    }
    return all;
}

// A cash-paid weekly employee with a value in most fields of every screen.
std::map<int, std::string> CashEmployee() {
    // Field 31 carries six {Enter}s: the first leaves the letter as offered, and the bare ones
    // later skip the third and fifth amounts.
    return {
        {2, "SMITH{Enter}"},
        {3, "ja{Enter}"},
        {4, "Mr{Enter}"},
        {5, "AB123456C{Enter}"},
        {7, "1{Enter}"},
        {8, "12{Enter}"},
        {9, "250571{Enter}"},
        {10, "010491{Enter}"},
        {14, "C{Enter}"},
        {19, "W{Enter}"},
        {20, "H{Enter}"},
        {21, "4.125{Enter}"},
        {22, "39.50{Enter}"},
        {23, "1234.56{Enter}"},
        {24, "1200{Enter}"},
        {25, "-12.50{Enter}"},
        {27, "500{Enter}"},
        {28, "50.25{Enter}"},
        {29, "COR123{Enter}"},
        {31, "{Enter}10.00{Enter}11{Enter}{Enter}1000.99{Enter}{Enter}"},
        {32, "d{Enter}1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}"},
        {40, "1.750{Enter}"},
        {42, "10.50h{Enter}"},
        {45, "25{Enter}"},
        {48, "35{Enter}2{Enter}"},
        {49, "11{Enter}12.34{Enter}"},
        {57, "1 HIGH ST{Enter}"},
        {58, "PORTHAVEN{Enter}"},
        {61, "PH1 2AB{Enter}"},
        {62, "01234 567890{Enter}"},
    };
}

// With `typed` empty, screen 4 gives six {Enter}s for fields 57 to 62 and a seventh to confirm.
std::string CreateKeys(const std::map<int, std::string>& typed, bool bank) {
    std::string all = "1{Enter}{Enter}";
    for (int screen = 1; screen <= 4; ++screen)
        all += ScreenKeys(screen, typed, bank) + "{Enter}";
    return all;
}

}  // namespace wh::test
