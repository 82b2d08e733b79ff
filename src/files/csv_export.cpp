/*
 * Writes payroll data to a stream as UTF-8 CSV, in two forms. The employee export is driven by a
 * list of columns, each a heading paired with a function that turns one employee's record set into
 * text. That single list yields both the heading row and the data rows, so the two cannot fall out
 * of step. The table export loads five rate tables and writes them as long, narrow rows, one value
 * to a row. Both pass through the same row writer, and small helpers turn stored hundredths,
 * two-digit years and PC characters into readable text.
 */
#include "files/csv_export.h"

#include <csv.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "files/csv_reader.h"
#include "files/employee_files.h"
#include "files/rate_tables.h"
#include "files/stored_values.h"
#include "framework/cp437.h"
#include "framework/sequential_file.h"
#include "framework/values.h"

namespace wh {
namespace {

// One CSV record: every field quoted by the library, fields parted by commas, ended by CR LF.
void WriteRow(std::ostream& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The worst case is a field made only of quote marks: each is doubled and two more enclose
        // the field, so 2n + 2 characters are enough for any input. An empty field still gets its
        // two quotes.
        std::string quoted(fields[i].size() * 2 + 2, '\0');
        // csv_write returns the length it produced, and the resize cuts the unused tail of zero
        // characters. For the three characters a"b the buffer holds 8 and the result "a""b" takes
        // 6.
        quoted.resize(csv_write(quoted.data(), quoted.size(), fields[i].data(), fields[i].size()));
        if (i > 0) out << ',';
        out << quoted;
    }
    // The line end is written out in full, so the stream should be in binary mode: on Windows a
    // text-mode stream would turn the LF into CR LF again and give CR CR LF.
    out << "\r\n";
}

// A text of the files (PC characters, padded with blanks) as a person reads it.
std::string Text(std::string_view stored) {
    // Padding is cut while the text is still in PC characters, one byte to a character. The result
    // is UTF-8, where an accented letter or a pound sign takes more than one byte, so its size()
    // is no longer a count of characters.
    return Cp437TextToUtf8(TrimRight(stored));
}

// A whole number of hundredths, thousandths ... as a decimal text: 123456 with 2 decimals is "1234.56".
std::string Decimal(double stored, int decimals) {
    // Rounding to a whole number first removes any binary fraction from the stored double; halves
    // go away from zero. The sign is taken after rounding, so -0.4 becomes 0 and shows without a
    // minus.
    long long units = std::llround(stored);
    const bool negative = units < 0;
    // The sign is put aside because % on a negative number gives a negative remainder, which would
    // place a second minus in the fraction. -5 with 2 decimals becomes units 5, fraction "05",
    // whole part 0, and so "-0.05", where the whole part alone would have lost the sign.
    if (negative) units = -units;
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::string fraction = std::to_string(units % scale);
    // Leading zeros are restored here: 1205 with 2 decimals leaves a remainder of 5, which must
    // read "05" to give "12.05" and not "12.5".
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(units / scale) + (decimals > 0 ? "." + fraction : "");
}

std::string Pounds(double pence) {
    return Decimal(pence, 2);
}

// A band limit: LEL or UEL for the earnings limits of the employee's cycle, else pounds.
std::string BandLimit(double stored) {
    // The two limit codes share the field with real amounts, so they must be tested before the
    // value is treated as pence. The comparison is exact, with no rounding.
    if (stored == kLowerEarningsLimitCode) return "LEL";
    if (stored == kUpperEarningsLimitCode) return "UEL";
    return Pounds(stored);
}

// Compares without trimming, and whatever is not exactly "Y", blank included, counts as "N". The
// column therefore never comes out empty.
std::string YesNo(std::string_view flag) {
    return flag == "Y" ? "Y" : "N";
}

std::string SortCode(std::string_view stored) {
    const std::string code = Text(stored);
    // Dashes are added only to a code of full length. A blank or partly filled one is shown as it
    // is stored, so a blank sort code gives an empty field.
    if (code.size() != 6) return code;
    return SortCodeWithDashes(code);
}

using Employee = ExportedEmployee;
using Column = EmployeeColumn;

// Builds the columns in the order they appear in the output, so moving a block here moves it in
// the CSV. The functions run long after this one has returned, so they capture indexes and member
// pointers by value; capturing a loop variable by reference would leave it dangling. Several of
// them dereference the SspSmp and Pension parts of the record set without a test, so whoever calls
// them must supply a set in which both are loaded.
std::vector<Column> MakeEmployeeColumns() {
    std::vector<Column> columns = {
        {"Employee No", [](const Employee& e) { return std::to_string(e.number); }},
        {"Surname", [](const Employee& e) { return Text(e.set.Main.Surname); }},
        {"Initials", [](const Employee& e) { return Text(e.set.Main.Initials); }},
        {"Title", [](const Employee& e) { return Text(e.set.Main.Title); }},
        {"Sex", [](const Employee& e) { return Text(e.set.Main.Sex); }},
        {"Director", [](const Employee& e) { return YesNo(e.set.Main.DirectorFlag); }},
        {"Director Period",
         [](const Employee& e) { return std::to_string(e.set.YearToDate.DirectorPeriod); }},
        {"Leaver Status", [](const Employee& e) { return Text(e.set.Main.LeaverStatus); }},
        {"Department", [](const Employee& e) { return Text(e.set.Main.DeptCode); }},
        {"Tax Code", [](const Employee& e) { return Text(e.set.Main.TaxCode); }},
        {"Tax Basis",
         [](const Employee& e) { return e.set.Main.TaxBasis == "1" ? "Week 1/Month 1" : "Cumulative"; }},
        {"Pay Frequency", [](const Employee& e) { return Text(e.set.Main.PayFrequency); }},
        {"Payment Method", [](const Employee& e) { return Text(e.set.Main.PaymentMethod); }},
        {"Birth Date", [](const Employee& e) { return IsoDate(e.set.Main.BirthDate, e.currentDateNumber); }},
        {"Join Date", [](const Employee& e) { return IsoDate(e.set.Main.JoinDate, e.currentDateNumber); }},
        {"Leave Date", [](const Employee& e) { return IsoDate(e.set.Main.LeaveDate, e.currentDateNumber); }},
        {"NI Number", [](const Employee& e) { return Text(e.set.Rates.NiNumber); }},
        {"NI Letter", [](const Employee& e) { return Text(e.set.YearToDate.NiLetter); }},
        {"Rate Indicator", [](const Employee& e) { return Text(e.set.Main.RateIndicator); }},
        {"Rate Of Pay", [](const Employee& e) { return Decimal(e.set.Main.RateOfPay, 3); }},
        {"Hours Worked", [](const Employee& e) { return Decimal(e.set.Main.HoursWorked, 2); }},
        {"Sort Code", [](const Employee& e) { return SortCode(e.set.Main.SortCode); }},
        {"Bank Name", [](const Employee& e) { return Text(e.set.Main.BankName); }},
        {"Bank Branch", [](const Employee& e) { return Text(e.set.Main.BankBranch); }},
        {"Account No", [](const Employee& e) { return Text(e.set.Main.AccountNo); }},
        {"Bank Ref", [](const Employee& e) { return Text(e.set.Address.BankRef); }},
    };
    for (std::size_t i = 0; i < 4; ++i)
        columns.push_back({"Address " + std::to_string(i + 1), [i](const Employee& e) {
                               return Text(e.set.Address.AddressLines[i].AddressLine);
                           }});
    // A second list, because the address columns made by the loop above have to stand between
    // "Bank Ref" and "Post Code".
    const std::vector<Column> more = {
        {"Post Code", [](const Employee& e) { return Text(e.set.Address.PostCode); }},
        {"Telephone", [](const Employee& e) { return Text(e.set.Address.Telephone); }},
        {"Previous Pay", [](const Employee& e) { return Pounds(e.set.Rates.PreviousPay); }},
        {"Previous Tax", [](const Employee& e) { return Pounds(e.set.Rates.PreviousTax); }},
        {"Total Pay To Date", [](const Employee& e) { return Pounds(e.set.YearToDate.YtdTotalPay); }},
        {"Taxable Pay To Date", [](const Employee& e) { return Pounds(e.set.YearToDate.YtdTaxablePay); }},
        {"Tax To Date", [](const Employee& e) { return Pounds(e.set.YearToDate.YtdTax); }},
        {"NI Employee To Date", [](const Employee& e) { return Pounds(e.set.YearToDate.NiEmployeeYtd); }},
        {"NI Employer To Date", [](const Employee& e) { return Pounds(e.set.YearToDate.NiEmployerYtd); }},
        {"NI Earnings 1a", [](const Employee& e) { return Pounds(e.set.Rates.NiEarnings1a); }},
        {"NI Earnings 1d", [](const Employee& e) { return Pounds(e.set.Rates.NiEarnings1d); }},
        {"NI Contracted Out 1e", [](const Employee& e) { return Pounds(e.set.Rates.NiContractedOut1e); }},
        {"Contracted Out Ref", [](const Employee& e) { return Text(e.set.Rates.ContractedOutRef); }},
        {"Withhold Pay", [](const Employee& e) { return Text(e.set.YearToDate.WithholdPay); }},
    };
    columns.insert(columns.end(), more.begin(), more.end());

    using RatesField = double EmployeeRatesRecord::*;
    using RatesFlag = std::string EmployeeRatesRecord::*;
    // Each rate is paired with the flag that governs it, as pointers to members. The loop can then
    // make one column from both, and a rate cannot be matched with another rate's flag.
    const std::vector<std::pair<RatesField, RatesFlag>> overtimeRates = {
        {&EmployeeRatesRecord::OvertimeRate1, &EmployeeRatesRecord::OvertimeRate1Std},
        {&EmployeeRatesRecord::OvertimeRate2, &EmployeeRatesRecord::OvertimeRate2Std},
        {&EmployeeRatesRecord::OvertimeRate3, &EmployeeRatesRecord::OvertimeRate3Std}};
    for (std::size_t i = 0; i < overtimeRates.size(); ++i) {
        // Named apart: clang 14, which builds the fuzz targets, cannot capture structured bindings.
        const RatesField rate = overtimeRates[i].first;
        const RatesFlag standard = overtimeRates[i].second;
        // "S" takes the company's standard rate; the employee's own figure is then not used.
        columns.push_back({"Overtime Rate " + std::to_string(i + 1), [rate, standard](const Employee& e) {
                               return e.set.Rates.*standard == "S" ? std::string("Standard")
                                                                   : Decimal(e.set.Rates.*rate, 3);
                           }});
    }
    const std::vector<std::tuple<std::string, RatesField, RatesFlag>> standardPay = {
        {"Overtime 1", &EmployeeRatesRecord::OvertimePay1, &EmployeeRatesRecord::OvertimePay1Unit},
        {"Overtime 2", &EmployeeRatesRecord::OvertimePay2, &EmployeeRatesRecord::OvertimePay2Unit},
        {"Overtime 3", &EmployeeRatesRecord::OvertimePay3, &EmployeeRatesRecord::OvertimePay3Unit},
        {"Bonus", &EmployeeRatesRecord::BonusPay, &EmployeeRatesRecord::BonusPayUnit},
        {"Commission", &EmployeeRatesRecord::CommissionPay, &EmployeeRatesRecord::CommissionPayUnit}};
    for (const auto& pay : standardPay) {
        const std::string& name = std::get<0>(pay);
        const RatesField value = std::get<1>(pay);
        const RatesFlag unit = std::get<2>(pay);
        // Hours and pence are both held in hundredths; the unit says which.
        columns.push_back({name, [value](const Employee& e) { return Decimal(e.set.Rates.*value, 2); }});
        // The unit has a column of its own because the figure alone is ambiguous: 750 shows as
        // "7.50" whether it means hours or pounds.
        columns.push_back({name + " Unit", [unit](const Employee& e) { return Text(e.set.Rates.*unit); }});
    }
    for (std::size_t row = 0; row < 3; ++row) {
        // The heading number is the array index plus 2, so PrevNi[0] is "NI Row 2" and PrevNi[2]
        // is "NI Row 4".
        const std::string prefix = "NI Row " + std::to_string(row + 2) + " ";
        const std::vector<Column> ni = {
            {prefix + "Letter",
             [row](const Employee& e) { return Text(e.set.Address.PrevNi[row].PrevNiLetter); }},
            {prefix + "Employee",
             [row](const Employee& e) { return Pounds(e.set.Address.PrevNi[row].PrevNiEmployee); }},
            {prefix + "Employer",
             [row](const Employee& e) { return Pounds(e.set.Address.PrevNi[row].PrevNiEmployer); }},
            {prefix + "1e", [row](const Employee& e) { return Pounds(e.set.Address.PrevNi[row].PrevNi1e); }},
            {prefix + "1a", [row](const Employee& e) { return Pounds(e.set.Address.PrevNi[row].PrevNi1a); }},
            {prefix + "1d", [row](const Employee& e) { return Pounds(e.set.Address.PrevNi[row].PrevNi1d); }},
        };
        columns.insert(columns.end(), ni.begin(), ni.end());
    }
    // Three columns are made for each entry whether or not it is filled, so the number of columns
    // is the same for all employees.
    for (std::size_t i = 0; i < kInclusionEntries; ++i) {
        const std::string prefix = "Standard " + std::to_string(i + 1) + " ";
        const std::vector<Column> entry = {
            {prefix + "Code",
             [i](const Employee& e) { return Text(e.set.Inclusions.Entries[i].InclusionCode); }},
            {prefix + "Amount",
             [i](const Employee& e) { return Pounds(e.set.Inclusions.Entries[i].InclusionStandard); }},
            {prefix + "This Period",
             [i](const Employee& e) { return Pounds(e.set.Inclusions.Entries[i].InclusionTemporary); }},
        };
        columns.insert(columns.end(), entry.begin(), entry.end());
    }
    const std::vector<Column> ssp = {
        {"Average Pay Guide", [](const Employee& e) { return Pounds(e.set.SspSmp->AveragePayGuide); }},
        {"SSP Paid To Date", [](const Employee& e) { return Pounds(e.set.SspSmp->SspPaidToDate); }},
        {"SMP Paid To Date", [](const Employee& e) { return Pounds(e.set.SspSmp->SmpPaidToDate); }},
        {"SSP Exclusion Code", [](const Employee& e) { return Text(e.set.SspSmp->SspExclusionCode); }},
        {"SSP Exclusion End",
         [](const Employee& e) { return IsoDate(e.set.SspSmp->SspExclusionEndDate, e.currentDateNumber); }},
        {"SMP Lower Rate", [](const Employee& e) { return Text(e.set.SspSmp->LowerRateFlag); }},
    };
    columns.insert(columns.end(), ssp.begin(), ssp.end());
    for (int slot = 1; slot <= kSchemeSlots; ++slot) {
        const std::string prefix = "Scheme " + std::to_string(slot) + " ";
        // The slot is looked up afresh for the employee passed in, and the column functions each
        // hold their own copy of this lambda. The declared return type matters: with a deduced one
        // the lambda would return a copy of the whole slot at each call.
        auto of = [slot](const Employee& e) -> const SchemeSlot& { return Slot(*e.set.Pension, slot); };
        // An amount is pence, or a percentage times 100 when the percent mark is set: both in hundredths.
        const std::vector<Column> scheme = {
            {prefix + "Active", [of](const Employee& e) { return Text(of(e).Active); }},
            {prefix + "Type", [of](const Employee& e) { return Text(of(e).TypeCode); }},
            {prefix + "Join Date",
             [of](const Employee& e) { return IsoDate(of(e).SchemeJoinDate, e.currentDateNumber); }},
            {prefix + "Fund", [of](const Employee& e) { return std::to_string(of(e).FundTableNo); }},
            {prefix + "Policy Ref", [of](const Employee& e) { return Text(of(e).PolicyRef); }},
            {prefix + "Employee Amount", [of](const Employee& e) { return Decimal(of(e).EeAmount, 2); }},
            {prefix + "Employee Percent",
             [of](const Employee& e) { return YesNo(of(e).EePercent == "%" ? "Y" : ""); }},
            {prefix + "Employer Amount", [of](const Employee& e) { return Decimal(of(e).ErAmount, 2); }},
            {prefix + "Employer Percent",
             [of](const Employee& e) { return YesNo(of(e).ErPercent == "%" ? "Y" : ""); }},
            {prefix + "Employee To Date", [of](const Employee& e) { return Pounds(of(e).EeYearToDate); }},
            {prefix + "Employer To Date", [of](const Employee& e) { return Pounds(of(e).ErYearToDate); }},
            {prefix + "Minimum Only", [of](const Employee& e) { return Text(of(e).MinimumOnly); }},
            {prefix + "Employee Contributes",
             [of](const Employee& e) { return Text(of(e).EmployeeContributes); }},
            {prefix + "Link", [of](const Employee& e) { return Text(of(e).LinkedTo); }},
            {prefix + "Pay Method", [of](const Employee& e) { return Text(of(e).PayMethod); }},
            {prefix + "Employee Pay Min", [of](const Employee& e) { return BandLimit(of(e).EePayMin); }},
            {prefix + "Employee Pay Max", [of](const Employee& e) { return BandLimit(of(e).EePayMax); }},
            {prefix + "Employer Pay Min", [of](const Employee& e) { return BandLimit(of(e).ErPayMin); }},
            {prefix + "Employer Pay Max", [of](const Employee& e) { return BandLimit(of(e).ErPayMax); }},
            {prefix + "Employee Due", [of](const Employee& e) { return Pounds(of(e).EeRemittanceDue); }},
            {prefix + "Employer Due", [of](const Employee& e) { return Pounds(of(e).ErRemittanceDue); }},
        };
        columns.insert(columns.end(), scheme.begin(), scheme.end());
    }
    return columns;
}

// The year of a YYMMDD current date, with its century.
int CurrentYear(double currentDateNumber) {
    // Dividing by 10000 drops the month and day, and the cast cuts off what is left: 19970406
    // gives 1997.
    return static_cast<int>(OrderedDate(currentDateNumber) / 10000);
}

// A value of the rate tables, all singles, as the shortest decimal that reads back as the same value.
std::string Number(double value) {
    // A single widened to double shows digits that were never entered: 10.2 becomes 10.1999998....
    // Casting back restores the precision at which the value was stored. Unlike Pounds, nothing is
    // divided here, so table values appear in the units of the table.
    return FormatNumberItem(static_cast<float>(value));
}

// An effective-from date YYMMDD as YYYY-MM-DD; a number that is no date as the tables show it.
std::string EffectiveDate(double yymmdd, double currentDateNumber) {
    const std::string shown = FormatEffectiveDate(yymmdd);  // DD.MM.YY
    // The shape is checked before the fixed positions below are used, so a short text cannot make
    // substr throw.
    if (shown.size() != 8 || shown[2] != '.' || shown[5] != '.') return shown;
    // The points are taken out to give the DDMMYY form that IsoDate expects: "06.04.97" becomes
    // "060497". The century is thus chosen by the same rule as for employee dates.
    return IsoDate(shown.substr(0, 2) + shown.substr(3, 2) + shown.substr(6, 2), currentDateNumber);
}

}  // namespace

const std::vector<EmployeeColumn>& EmployeeColumns() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and the list is not rebuilt for each export.
    static const std::vector<EmployeeColumn> columns = MakeEmployeeColumns();
    return columns;
}

int LatestIsoYear(double currentDateNumber) {
    // The last year a two-digit year can stand for. Ten years of allowance let dates somewhat
    // ahead of the current date stay in the future and not fall back a century.
    return CurrentYear(currentDateNumber) + 10;
}

std::string IsoDate(std::string_view ddmmyy, double currentDateNumber) {
    const std::string text = TrimRight(ddmmyy);
    if (text.empty()) return {};
    // Text that is not six digits is passed on readable, so no stored data is lost from the
    // export. The test also guarantees that stoi below receives digits only.
    if (text.size() != 6 || text.find_first_not_of("0123456789") != std::string::npos) return Text(ddmmyy);
    const int yy = std::stoi(text.substr(4, 2));
    const int latest = LatestIsoYear(currentDateNumber);
    // Places the year in the century of the latest year, then moves it back 100 if it lies beyond.
    // With a current year of 1997 the latest is 2007: 06 gives 2006, while 08 gives 2008, which is
    // too late and becomes 1908. The possible years are therefore 1908 to 2007.
    int year = latest - latest % 100 + yy;
    if (year > latest) year -= 100;
    return std::to_string(year) + "-" + text.substr(2, 2) + "-" + text.substr(0, 2);
}

void ExportEmployees(const SharedState& state, const DriveMap& drives, std::ostream& out) {
    // The SspSmp and Pension files are asked for because the columns read both parts. Opening
    // comes before any output, so if it throws, nothing has been written to the stream.
    const EmployeeFiles files =
        OpenEmployeeFiles(state, drives, OpenMode::ReadOnly, {.SspSmp = true, .Pension = true});
    const std::vector<Column>& columns = EmployeeColumns();
    // The mark has to be the first thing in the output, before the headings, for a spreadsheet to
    // recognise the text as UTF-8.
    out << kByteOrderMark;
    std::vector<std::string> row;
    for (const Column& column : columns)
        row.push_back(column.name);
    WriteRow(out, row);
    // Takes the smaller of the header's figure and the number of records really in PMF1, so a
    // header that claims more than the file holds does not lead to reads past its end.
    const long last = std::min<long>(files.Header.HighestInUse, files.Pmf1.RecordCount());
    const EmployeeFileBlocks blocks(files, kFirstEmployee, last);
    for (long number = kFirstEmployee; number <= last; ++number) {
        // The free test needs only the name fields in the PMF1 bytes, so an unused record is
        // passed over before its full set is put together. Employee numbers in the output can
        // therefore have gaps.
        if (NameFieldsOf(blocks.Bytes(DataFile::PMF1, number)).Free()) continue;
        const EmployeeRecordSet set = blocks.RecordSet(number);
        const Employee employee{number, set, state.CurrentDateNumber};
        row.clear();
        for (const Column& column : columns)
            row.push_back(column.value(employee));
        WriteRow(out, row);
    }
}

void ExportTables(const SharedState& state, const DriveMap& drives, std::ostream& out) {
    // All five tables are loaded before the first byte is written, so a load that throws does not
    // leave half an export behind.
    const NiRateTable ni = LoadNiRates(state, drives);
    const EarningsBracketTable brackets = LoadEarningsBrackets(state, drives);
    const TaxRateTable tax = LoadTaxRates(state, drives);
    const SspRateTable ssp = LoadSspRates(state, drives);
    const SmpRateTable smp = LoadSmpRates(state, drives);
    out << kByteOrderMark;
    WriteRow(out, {"Table", "Effective From", "Row", "Item", "Value"});
    // Supplies the parts common to all value rows and converts the date, which is repeated on each
    // row so that a row can be read, sorted or filtered by itself. An empty row name marks a value
    // that belongs to the whole table.
    auto write = [&](const std::string& table, double from, const std::string& rowName,
                     const std::string& item, const std::string& value) {
        WriteRow(out, {table, EffectiveDate(from, state.CurrentDateNumber), rowName, item, value});
    };
    for (const NiBracket& b : ni.Brackets) {
        const std::string nc = "NI rates not contracted out", co = "NI rates contracted out";
        const std::string letter = Text(b.NcBracketLetter);
        write(nc, ni.NiEffectiveFrom, letter, "Employee rate A %", Number(b.NcRateA));
        write(nc, ni.NiEffectiveFrom, letter, "Employee rate B %", Number(b.NcRateB));
        write(nc, ni.NiEffectiveFrom, letter, "Employee rate C %", Number(b.NcRateC));
        write(nc, ni.NiEffectiveFrom, letter, "Employer rate %", Number(b.NcEmployerRate));
        // The contracted-out half of a bracket carries its own letter, so its rows must not be
        // labelled with the letter read above.
        const std::string coLetter = Text(b.CoBracketLetter);
        write(co, ni.NiEffectiveFrom, coLetter, "Employee rate D to lower limit %", Number(b.CoRateD1));
        write(co, ni.NiEffectiveFrom, coLetter, "Employee rate D above lower limit %", Number(b.CoRateD2));
        write(co, ni.NiEffectiveFrom, coLetter, "Employee rate E to lower limit %", Number(b.CoRateE1));
        write(co, ni.NiEffectiveFrom, coLetter, "Employee rate E above lower limit %", Number(b.CoRateE2));
        write(co, ni.NiEffectiveFrom, coLetter, "Employer rate to lower limit %",
              Number(b.CoEmployerRateToLL));
        write(co, ni.NiEffectiveFrom, coLetter, "Employer rate lower to upper limit %",
              Number(b.CoEmployerRateLLtoUL));
    }
    // The table name must match the one used inside the loop, or this rate would appear to belong
    // to a separate table.
    write("NI rates not contracted out", ni.NiEffectiveFrom, "", "Table A rate on the first band %",
          Number(ni.NcRateAFirstBand));
    for (const EarningsBracket& b : brackets.Brackets) {
        const std::string letter = Text(b.BracketLetter);
        write("Earnings brackets", brackets.EbEffectiveFrom, letter, "Weekly lower limit",
              Number(b.WeeklyLowerLimit));
        write("Earnings brackets", brackets.EbEffectiveFrom, letter, "Weekly upper limit",
              Number(b.WeeklyUpperLimit));
        write("Earnings brackets", brackets.EbEffectiveFrom, letter, "Monthly lower limit",
              Number(b.MonthlyLowerLimit));
        write("Earnings brackets", brackets.EbEffectiveFrom, letter, "Monthly upper limit",
              Number(b.MonthlyUpperLimit));
    }
    for (std::size_t i = 0; i < tax.Bands.size(); ++i) {
        // Skipped bands do not renumber the others: if the second had no width, the rows would run
        // from "Band 1" to "Band 3".
        if (tax.Bands[i].BandWidth == 0) continue;  // a band not in use
        const std::string band = "Band " + std::to_string(i + 1);
        write("Tax rates", tax.TaxEffectiveFrom, band, "Bandwidth", Number(tax.Bands[i].BandWidth));
        write("Tax rates", tax.TaxEffectiveFrom, band, "Rate %", Number(tax.Bands[i].BandRate));
    }
    // These names count from 0, unlike the bands: PrefixD[0] is "D0".
    for (std::size_t i = 0; i < tax.PrefixD.size(); ++i)
        write("Tax rates", tax.TaxEffectiveFrom, "D" + std::to_string(i), "Rate %",
              Number(tax.PrefixD[i].PrefixDRate));
    write("Tax rates", tax.TaxEffectiveFrom, "", "Emergency code", Text(tax.EmergencyCode));
    write("Tax rates", tax.TaxEffectiveFrom, "", "Basic rate %", Number(tax.BasicRate));
    for (std::size_t i = 0; i < ssp.Bands.size(); ++i) {
        const std::string band = "Band " + std::to_string(i + 1);
        write("SSP rates", ssp.SspEffectiveFrom, band, "Earnings threshold",
              Number(ssp.Bands[i].SspEarningsThreshold));
        write("SSP rates", ssp.SspEffectiveFrom, band, "Weekly rate", Number(ssp.Bands[i].SspWeeklyRate));
    }
    write("SSP rates", ssp.SspEffectiveFrom, "", "Recovery rate %", Number(ssp.SspRecoveryRate));
    write("SMP rates", smp.SmpEffectiveFrom, "", "Higher rate %", Number(smp.SmpHigherRatePercent));
    write("SMP rates", smp.SmpEffectiveFrom, "", "Lower rate", Number(smp.SmpLowerRate));
    write("SMP rates", smp.SmpEffectiveFrom, "", "Compensation rate %", Number(smp.SmpCompensationRate));
}

}  // namespace wh
