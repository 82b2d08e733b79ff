// The company files and the rate tables: the text files read by their item lists, the tables' values in
// their units, and what CODETS, PFCO and DTAB define for the employee records.
#include <set>

#include "files/rate_tables.h"
#include "files/stored_values.h"
#include "framework/general_error.h"
#include "framework/sequential_file.h"
#include "framework/settings.h"
#include "framework/values.h"
#include "modules/check/check_parts.h"
#include "modules/check/field_scan.h"

namespace wh::check {
namespace {

// CODETS lines: pay element k on line 6 + k, the default group schemes on 41, SerStatus on 42.
constexpr long kFirstElementLine = 7;
// These numbers only place findings. Reading follows the lists of CompanyDetailsLines, so a change
// to the order of lines there has to be made here too.
constexpr long kPasswordLine = 40;
constexpr long kGroupSchemeLine = 41;
constexpr long kSerStatusLine = 42;

// Reads a text file by its item lists; a file that does not hold them is one finding.
bool ReadItemLines(const WholeFile& file, const std::vector<ItemLine>& lines, const std::string& expected,
                   std::vector<CheckFinding>& findings) {
    // No finding here, as the presence check reports a missing file. Callers must stop on false,
    // because their values were then not read, or only in part.
    if (!file.bytes) return false;
    try {
        SequentialReader reader = SequentialReader::OverContents(*file.bytes, file.name);
        ReadLines(reader, file.name, lines);
        return true;
    } catch (const GeneralError& error) {
        // The finding carries the line at which reading failed; lines after it are not judged.
        const long line = LineOf(error);
        findings.push_back({file.name, line, true, "", GeneralErrorReport(error), expected, Severity::Error});
        return false;
    }
}

// Every text item without control bytes, every line of the list numbered from 1.
void ScanTextItems(const std::string& file, const std::vector<ItemLine>& lines,
                   std::vector<CheckFinding>& findings) {
    // Needs the lists after a successful read, since each text item points at the string that the
    // read filled.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const LineItem& item : lines[i]) {
            if (item.type != ItemType::Text) continue;
            if (auto problem = ControlByteIn(*std::get<std::string*>(item.value)))
                RecordPlace(findings, file, static_cast<long>(i + 1), true)
                    .Error(item.name, *problem, "characters of the PC character set");
        }
    }
}

// Goes through the pay elements in file order, remembering the codes met, the last code and
// whether an unused element has come. For codes 11, 13, 12, blank, 14 it warns on 12, which is
// below 13, and on 14, which follows an unused element. A second 11 would be an error instead.
void CheckElements(const std::string& file, const CompanyDetails& details,
                   std::vector<CheckFinding>& findings) {
    std::set<std::string> codes;
    bool unusedSeen = false;
    std::string previous;
    for (std::size_t k = 0; k < kPayElementCount; ++k) {
        const PayElement& e = details.PayElements[k];
        const RecordPlace place(findings, file, kFirstElementLine + static_cast<long>(k), true);
        // An unused element skips the letter checks and leaves previous alone, so the next code is
        // still compared with the last real one.
        if (e.ElementCode == kUnusedElementCode) {
            unusedSeen = true;
            continue;
        }
        const bool digits = e.ElementCode.size() == 2 && CheckDigits(e.ElementCode);
        // Two-digit texts sort as their numbers do, so comparing strings is enough; 05 and 10 fall
        // below 11. The branches are exclusive, giving at most one finding per code here, and a
        // malformed code is not kept for the duplicate test.
        if (!digits || e.ElementCode < "11") {
            place.Warning("ElementCode", Quoted(e.ElementCode), "a code from 11 to 99, or two blanks");
        } else if (!codes.insert(e.ElementCode).second) {
            place.Error("ElementCode", Quoted(e.ElementCode), "a code no other pay element has");
        } else if (unusedSeen || e.ElementCode < previous) {
            place.Warning("ElementCode", Quoted(e.ElementCode),
                          "codes in ascending order, the unused ones last");
        }
        // Set even after a warning, so one code out of place is reported once: in 11, 30, 12, 13
        // only 12 is warned about, as 13 is compared with 12.
        previous = e.ElementCode;
        place.Letter("ElementAddDeduct", e.ElementAddDeduct, "AD", false);
        place.Letter("ElementTaxFlag", e.ElementTaxFlag, "YN", false);
        place.Letter("ElementNiFlag", e.ElementNiFlag, "YN", false);
    }
}

// The item lists point into details, so reading the file fills it, and it must outlive them. When
// the file is missing or unreadable, references.company is left untouched.
void CheckCompanyDetails(const WholeFile& file, References& references, std::vector<CheckFinding>& findings) {
    CompanyDetails details;
    const std::vector<ItemLine> lines = CompanyDetailsLines(details);
    if (!ReadItemLines(file, lines, "the 42 lines of company details and pay elements", findings)) return;
    ScanTextItems(file.name, lines, findings);
    CheckElements(file.name, details, findings);
    const RecordPlace schemes(findings, file.name, kGroupSchemeLine, true);
    CheckFund(schemes, "GroupFundCosr", details.GroupFundCosr, references);
    CheckFund(schemes, "GroupFundComp", details.GroupFundComp, references);
    CheckFund(schemes, "GroupFundCisr", details.GroupFundCisr, references);
    CheckFund(schemes, "GroupFundPpp", details.GroupFundPpp, references);
    if (!DecodePassword(details.PasswordCode))
        RecordPlace(findings, file.name, kPasswordLine, true)
            .Warning("PasswordCode", Quoted(details.PasswordCode),
                     "three digits for each character of the password");
    RecordPlace(findings, file.name, kSerStatusLine, true)
        .Letter("SerStatus", details.SerStatus, "YN", false);
    // Moved last, because the checks above and the pointers in lines still use details until here.
    references.company = std::move(details);
}

// Marks which funds are in use, indexed by fund number from 1, without adding findings. A missing
// file leaves fundsKnown unset, so that an unread PFCO can be told from one whose funds are all
// unused.
void CheckFunds(const WholeFile& file, References& references) {
    if (!file.bytes) return;
    // The cap keeps the index within the fund numbers when the file has extra records. In a short
    // file the funds past its end are simply not marked.
    const long count = std::min<long>(kFundCount, file.RecordCount(RecordFormat<FundRecord>::kLength));
    for (long n = 1; n <= count; ++n)
        references.funds[static_cast<std::size_t>(n)] = !IsUnusedFund(file.RecordOf<FundRecord>(n));
    references.fundsKnown = true;
}

// A department counts as defined only when its record holds its own number. If record 5 holds 7,
// the error is placed at record 5 and neither 5 nor 7 is marked by it.
void CheckDepartments(const WholeFile& file, References& references, std::vector<CheckFinding>& findings) {
    if (!file.bytes) return;
    constexpr std::size_t length = RecordFormat<DepartmentRecord>::kLength;
    const long count = std::min<long>(kDepartmentCount, file.RecordCount(length));
    for (long n = 1; n <= count; ++n) {
        const DepartmentRecord department = file.RecordOf<DepartmentRecord>(n);
        if (department.DepartmentNumber == n) {
            references.departments[static_cast<std::size_t>(n)] = true;
        } else {
            RecordPlace(findings, file.name, n)
                .Error("DepartmentNumber", std::to_string(department.DepartmentNumber),
                       std::to_string(n) + " (the record number)");
        }
    }
    // Set once the file has been read, even if some records were wrong; the unmarked departments
    // then count as not defined.
    references.departmentsKnown = true;
}

// An effective-from date: the number YYMMDD of a real date.
void CheckEffectiveDate(const RecordPlace& place, FieldName field, double yymmdd) {
    // The number is first turned into dotted text, so that the date rule for typed dates judges it
    // too.
    if (!CheckDottedDate(FormatEffectiveDate(yymmdd)).valid)
        place.Warning(field, Shown(yymmdd), "a date as the number YYMMDD");
}

// Both ends are allowed: 0 and 100 pass, while 100.5 or a negative rate is a warning.
void CheckPercent(const RecordPlace& place, FieldName field, double value) {
    if (value < 0 || value > 100) place.Warning(field, Shown(value), "a percentage from 0 to 100");
}

// Zero passes, and there is no upper limit.
void CheckPounds(const RecordPlace& place, FieldName field, double value) {
    if (value < 0) place.Warning(field, Shown(value), "an amount in pounds of 0 or more");
}

// The letter follows from the position counted from 0: entry 0 must be A, entry 2 must be C. The
// whole text is compared, so a blank or a small letter is a warning too.
void CheckLetter(const RecordPlace& place, FieldName field, const std::string& letter, std::size_t i) {
    const std::string expected(1, static_cast<char>('A' + i));
    if (letter != expected) place.Warning(field, Quoted(letter), Quoted(expected));
}

// Record 1 of a rate table, when the file holds it.
template <class Table>
std::optional<Table> TableRecord(const WholeFile& file) {
    // Without a first record the callers return with no finding of their own, leaving presence and
    // shape to the checks made for them.
    if (file.RecordCount(RecordFormat<Table>::kLength) < 1) return std::nullopt;
    return file.RecordOf<Table>(1);
}

// Every finding is placed at record 1, so the entry number given to FieldName is what tells one
// bracket's fields from another's.
void CheckNiRates(const WholeFile& file, std::vector<CheckFinding>& findings) {
    const std::optional<NiRateTable> read = TableRecord<NiRateTable>(file);
    if (!read) return;
    const NiRateTable& table = *read;
    const RecordPlace place(findings, file.name, 1);
    for (std::size_t i = 0; i < kBracketCount; ++i) {
        const NiBracket& b = table.Brackets[i];
        CheckLetter(place, FieldName("NcBracketLetter", i), b.NcBracketLetter, i);
        CheckLetter(place, FieldName("CoBracketLetter", i), b.CoBracketLetter, i);
        // Pairs each rate with its field name so that one loop applies the percentage rule. A rate
        // added to the bracket is checked only if it is listed here.
        const std::pair<const char*, double> rates[] = {{"NcRateA", b.NcRateA},
                                                        {"NcRateB", b.NcRateB},
                                                        {"NcRateC", b.NcRateC},
                                                        {"NcEmployerRate", b.NcEmployerRate},
                                                        {"CoRateD1", b.CoRateD1},
                                                        {"CoRateD2", b.CoRateD2},
                                                        {"CoRateE1", b.CoRateE1},
                                                        {"CoRateE2", b.CoRateE2},
                                                        {"CoEmployerRateToLL", b.CoEmployerRateToLL},
                                                        {"CoEmployerRateLLtoUL", b.CoEmployerRateLLtoUL}};
        for (const auto& [name, rate] : rates)
            CheckPercent(place, FieldName(name, i), rate);
    }
    // This rate and the date belong to the table as a whole, so they carry no entry number.
    CheckPercent(place, "NcRateAFirstBand", table.NcRateAFirstBand);
    CheckEffectiveDate(place, "NiEffectiveFrom", table.NiEffectiveFrom);
}

// Judges each bracket by itself: its letter, lower limits of 0 or more, and upper limits not below
// the lower ones.
void CheckEarningsBrackets(const WholeFile& file, std::vector<CheckFinding>& findings) {
    const std::optional<EarningsBracketTable> read = TableRecord<EarningsBracketTable>(file);
    if (!read) return;
    const EarningsBracketTable& table = *read;
    const RecordPlace place(findings, file.name, 1);
    for (std::size_t i = 0; i < kBracketCount; ++i) {
        const EarningsBracket& b = table.Brackets[i];
        CheckLetter(place, FieldName("BracketLetter", i), b.BracketLetter, i);
        CheckPounds(place, FieldName("WeeklyLowerLimit", i), b.WeeklyLowerLimit);
        CheckPounds(place, FieldName("MonthlyLowerLimit", i), b.MonthlyLowerLimit);
        // Equal limits pass: with a lower limit of 50, an upper one of 50 is accepted and 49 is a
        // warning. This also catches a negative upper limit whenever the lower one is valid.
        if (b.WeeklyUpperLimit < b.WeeklyLowerLimit)
            place.Warning(FieldName("WeeklyUpperLimit", i), Shown(b.WeeklyUpperLimit),
                          "at least the lower limit " + Shown(b.WeeklyLowerLimit));
        if (b.MonthlyUpperLimit < b.MonthlyLowerLimit)
            place.Warning(FieldName("MonthlyUpperLimit", i), Shown(b.MonthlyUpperLimit),
                          "at least the lower limit " + Shown(b.MonthlyLowerLimit));
    }
    CheckEffectiveDate(place, "EbEffectiveFrom", table.EbEffectiveFrom);
}

// Band widths are amounts with no upper limit, while the rates beside them must lie from 0 to 100.
void CheckTaxRates(const WholeFile& file, std::vector<CheckFinding>& findings) {
    const std::optional<TaxRateTable> read = TableRecord<TaxRateTable>(file);
    if (!read) return;
    const TaxRateTable& table = *read;
    const RecordPlace place(findings, file.name, 1);
    for (std::size_t k = 0; k < kTaxBandCount; ++k) {
        CheckPounds(place, FieldName("BandWidth", k), table.Bands[k].BandWidth);
        CheckPercent(place, FieldName("BandRate", k), table.Bands[k].BandRate);
    }
    for (std::size_t k = 0; k < kPrefixDCount; ++k)
        CheckPercent(place, FieldName("PrefixDRate", k), table.PrefixD[k].PrefixDRate);
    // Trailing blanks are dropped so that padding does not count. The code must then come back
    // from the tax code rule exactly as it went in; any other result is a warning, which quotes
    // the stored text with its blanks.
    const std::string code = TrimRight(table.EmergencyCode);
    if (AcceptedTaxCode(code) != code)
        place.Warning("EmergencyCode", Quoted(table.EmergencyCode), "a tax code the tax code rule accepts");
    CheckPercent(place, "BasicRate", table.BasicRate);
    CheckEffectiveDate(place, "TaxEffectiveFrom", table.TaxEffectiveFrom);
}

void CheckSspRates(const WholeFile& file, std::vector<CheckFinding>& findings) {
    SspRateTable table;
    // The lists made here point into table, so a successful read fills the values judged below.
    if (!ReadItemLines(file, SspRateLines(table), "the 5 lines of SSP rates", findings)) return;
    for (std::size_t i = 0; i < table.Bands.size(); ++i) {
        const RecordPlace place(findings, file.name, static_cast<long>(i + 1), true);
        CheckPounds(place, "SspEarningsThreshold", table.Bands[i].SspEarningsThreshold);
        CheckPounds(place, "SspWeeklyRate", table.Bands[i].SspWeeklyRate);
    }
    CheckPercent(RecordPlace(findings, file.name, 4, true), "SspRecoveryRate", table.SspRecoveryRate);
    CheckEffectiveDate(RecordPlace(findings, file.name, 5, true), "SspEffectiveFrom", table.SspEffectiveFrom);
}

// Each line holds one value, so the line number alone places a finding. The lower rate is an
// amount in pounds and has only a floor of 0; the other two rates are percentages.
void CheckSmpRates(const WholeFile& file, std::vector<CheckFinding>& findings) {
    SmpRateTable table;
    if (!ReadItemLines(file, SmpRateLines(table), "the 4 lines of SMP rates", findings)) return;
    CheckPercent(RecordPlace(findings, file.name, 1, true), "SmpHigherRatePercent",
                 table.SmpHigherRatePercent);
    CheckPounds(RecordPlace(findings, file.name, 2, true), "SmpLowerRate", table.SmpLowerRate);
    CheckPercent(RecordPlace(findings, file.name, 3, true), "SmpCompensationRate", table.SmpCompensationRate);
    CheckEffectiveDate(RecordPlace(findings, file.name, 4, true), "SmpEffectiveFrom", table.SmpEffectiveFrom);
}

}  // namespace

// CODETS comes last because its group schemes are looked up among the funds that PFCO defines. The
// result also serves the employee checks, so it is returned even when some of the files could not
// be read.
References CheckCompanyFiles(const PayrollFiles& files, std::vector<CheckFinding>& findings) {
    References references;
    CheckFunds(files[DataFile::PFCO], references);
    CheckDepartments(files[DataFile::DTAB], references, findings);
    CheckCompanyDetails(files[DataFile::CODETS], references, findings);
    return references;
}

// The tables do not depend on each other, so this order decides only the order of the findings.
void CheckRateTables(const PayrollFiles& files, std::vector<CheckFinding>& findings) {
    CheckNiRates(files[DataFile::NIRATES], findings);
    CheckEarningsBrackets(files[DataFile::EBTAB], findings);
    CheckTaxRates(files[DataFile::TAXRATES], findings);
    CheckSspRates(files[DataFile::SSPRATES], findings);
    CheckSmpRates(files[DataFile::SMPRATES], findings);
}

}  // namespace wh::check
