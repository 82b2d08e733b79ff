// The values of the employee records against the field rules, and the references they make.
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>

#include "files/employee_files.h"
#include "files/pension_file.h"
#include "files/ssp_smp_file.h"
#include "files/stored_values.h"
#include "framework/values.h"
#include "modules/check/check_parts.h"

namespace wh::check {
namespace {

// Money of the employee screens in pence, and hours in hundredths.
constexpr double kHighestEmployeePence = kHighestEmployeePounds * 100;
// Amounts of a scheme in pence, and percentages times 100.
constexpr double kHighestSchemePence = kHighestSchemePounds * 100;
constexpr double kHighestSchemePercent = kHighestSchemePercentage * 100;
// No rule bounds the totals kept by the payroll run; they are whole pence that a single holds exactly.
constexpr double kHighestWholeSingle = 16777216;

// The number of tasks the employees are shared out among.
constexpr long kEmployeeRuns = 4;
// The longest wait for a run between two calls of the progress function.
constexpr std::chrono::milliseconds kProgressInterval{50};

// Two kinds of finding: a code of the wrong form is a warning, a well-formed number that DTAB does
// not hold is an error. "7 " is department 7, while " 7" is refused for its leading space.
void CheckDepartment(const RecordPlace& place, const std::string& code, const References& references) {
    if (IsBlank(code)) return;
    const std::string digits = TrimRight(code);
    if (code.front() == ' ' || !CheckDigits(digits)) {
        place.Warning("DeptCode", Quoted(code), "a department number, left-justified, or blank");
        return;
    }
    // Only digits get this far; std::stoi would throw on text that does not start with a number.
    const int number = std::stoi(digits);
    if (number == 0 || !references.departmentsKnown) return;  // 0 is no department, as the key index takes it
    if (!references.departments[static_cast<std::size_t>(number)])
        place.Error("DeptCode", Quoted(code), "a department of DTAB (1 to 99, numbered as its record)");
}

// Checks the PMF1 values, some of them against each other. The other checks take this same record
// for the sex, the director flag and the pay frequency, and they use those values even when they
// have been reported here.
void CheckMain(const RecordPlace& place, const EmployeeMainRecord& m, const References& references) {
    if (!IsName(TrimRight(m.Surname)))
        place.Warning("Surname", Quoted(m.Surname), "letters, hyphen, apostrophe, full stop or blank");
    if (!IsBlank(m.Initials) && !IsName(m.Initials))
        place.Warning("Initials", Quoted(m.Initials), "letters, hyphen, apostrophe, full stop or blank");
    place.Letter("Sex", m.Sex, kSexes, false);
    place.Letter("DirectorFlag", m.DirectorFlag, kDirectorFlags, true);
    place.Letter("LeaverStatus", m.LeaverStatus, kLeaverStatuses, true);
    CheckDepartment(place, m.DeptCode, references);
    // The rule must give the code back unchanged, so a code it would return in another form is
    // reported as well.
    const std::string taxCode = TrimRight(m.TaxCode);
    if (!taxCode.empty() && AcceptedTaxCode(taxCode) != taxCode)
        place.Warning("TaxCode", Quoted(m.TaxCode), "a tax code the tax code rule accepts, or blank");
    place.Letter("TaxBasis", m.TaxBasis, kTaxBases, true);
    place.Letter("PayFrequency", m.PayFrequency, kPayFrequencies, false);
    place.Letter("PaymentMethod", m.PaymentMethod, kPaymentMethods, false);
    place.Date("BirthDate", m.BirthDate);
    place.Date("JoinDate", m.JoinDate);
    place.Date("LeaveDate", m.LeaveDate);
    // The field is tested with its padding, unlike the department code, which is trimmed first.
    if (!IsBlank(m.SortCode) && !CheckDigits(m.SortCode))
        place.Warning("SortCode", Quoted(m.SortCode), "6 digits or blank");
    if (!IsBlank(m.BankName) && !IsName(m.BankName))
        place.Warning("BankName", Quoted(m.BankName), "letters, hyphen, apostrophe, full stop or blank");
    place.Letter("RateIndicator", m.RateIndicator, kRateIndicators, false);
    // This rule joins two fields. Each letter may be valid alone and the pair still wrong; the
    // finding is put on the rate indicator.
    if (!AnnualPayAllowed(m.PayFrequency, m.RateIndicator))
        place.Warning("RateIndicator", Quoted(m.RateIndicator), "A (annual pay) only for the monthly paid");
    // Written out rather than passed to Whole, which needs a highest value: the rate has no upper
    // bound here, and 0 is refused.
    if (m.RateOfPay != std::floor(m.RateOfPay) || m.RateOfPay <= 0)
        place.Warning("RateOfPay", Shown(m.RateOfPay), "a whole number of thousandths above 0");
    // Only the hourly paid may have 0 hours; any other indicator needs at least 1, which is a
    // hundredth of an hour.
    place.Whole("HoursWorked", m.HoursWorked, m.RateIndicator == "H" ? 0 : 1, kHighestEmployeePence);
}

// A standard payment with its unit: "H" hours or "P" pay when not 0, blank when 0.
void CheckStandardPay(const RecordPlace& place, std::string_view name, std::string_view unitName,
                      double value, const std::string& unit) {
    // Negative amounts are allowed, down to the same size as positive ones.
    place.Whole(name, value, -kHighestWholeSingle, kHighestWholeSingle);
    // The amount decides what the unit may be: 0 with "H" is reported on the unit, and so is an
    // amount of 1500 with a letter other than those of the standard pay units.
    if (value == 0) {
        if (!IsBlank(unit)) place.Warning(unitName, Quoted(unit), "blank, as the amount is 0");
    } else {
        place.Letter(unitName, unit, kStandardPayUnits, false);
    }
}

// The main record is needed for the sex, which a temporary NI number (TN) ends with.
void CheckRates(const RecordPlace& place, const EmployeeRatesRecord& r, const EmployeeMainRecord& m) {
    if (!IsBlank(r.NiNumber) && !IsNiNumber(TrimRight(r.NiNumber), TrimRight(m.Sex)))
        place.Warning("NiNumber", Quoted(r.NiNumber),
                      "two letters, six digits and a letter, or TN, the birth date or 000000 and the sex");
    place.Whole("PreviousPayCopy", r.PreviousPayCopy, 0, kHighestEmployeePence);
    place.Whole("PreviousPay", r.PreviousPay, 0, kHighestEmployeePence);
    place.Whole("PreviousTax", r.PreviousTax, -kHighestEmployeePence, kHighestEmployeePence);
    place.WholePounds("NiEarnings1a", r.NiEarnings1a, kEarningsPoundsBelow);
    place.WholePounds("NiEarnings1d", r.NiEarnings1d, kEarningsPoundsBelow);
    place.Whole("NiContractedOut1e", r.NiContractedOut1e, -kHighestEmployeePence, kHighestEmployeePence);
    // The table points at the strings of `r`, so it is good only while the record lives.
    const std::pair<const char*, const std::string*> flags[] = {{"OvertimeRate1Std", &r.OvertimeRate1Std},
                                                                {"OvertimeRate2Std", &r.OvertimeRate2Std},
                                                                {"OvertimeRate3Std", &r.OvertimeRate3Std}};
    // Letter takes a set of letters, and the flag is a single character with no terminator after
    // it, so the view is given its length of 1.
    for (const auto& [name, flag] : flags)
        place.Letter(name, *flag, std::string_view(&kStandardRateFlag, 1), true);
    place.Whole("OvertimeRate1", r.OvertimeRate1, 0, kHighestWholeSingle);
    place.Whole("OvertimeRate2", r.OvertimeRate2, 0, kHighestWholeSingle);
    place.Whole("OvertimeRate3", r.OvertimeRate3, 0, kHighestWholeSingle);
    CheckStandardPay(place, "OvertimePay1", "OvertimePay1Unit", r.OvertimePay1, r.OvertimePay1Unit);
    CheckStandardPay(place, "OvertimePay2", "OvertimePay2Unit", r.OvertimePay2, r.OvertimePay2Unit);
    CheckStandardPay(place, "OvertimePay3", "OvertimePay3Unit", r.OvertimePay3, r.OvertimePay3Unit);
    CheckStandardPay(place, "BonusPay", "BonusPayUnit", r.BonusPay, r.BonusPayUnit);
    CheckStandardPay(place, "CommissionPay", "CommissionPayUnit", r.CommissionPay, r.CommissionPayUnit);
}

// The main record tells whether the employee is a director and how many pay periods the year has.
void CheckYearToDate(const RecordPlace& place, const EmployeeYearToDateRecord& y,
                     const EmployeeMainRecord& m) {
    place.Whole("YtdTotalPay", y.YtdTotalPay, 0, kHighestEmployeePence);
    place.Whole("YtdTaxablePay", y.YtdTaxablePay, 0, kHighestEmployeePence);
    place.Whole("YtdTax", y.YtdTax, -kHighestEmployeePence, kHighestEmployeePence);
    place.Letter("NiLetter", y.NiLetter, kNiLetters, true);
    place.Whole("NiEmployeeYtd", y.NiEmployeeYtd, -kHighestEmployeePence, kHighestEmployeePence);
    place.Whole("NiEmployerYtd", y.NiEmployerYtd, -kHighestEmployeePence, kHighestEmployeePence);
    // A director's period runs from 1 to the number of periods in the year, so 0 is reported for a
    // director, and anything but 0 for everyone else.
    if (m.DirectorFlag == "Y") {
        place.Whole("DirectorPeriod", y.DirectorPeriod, 1, PeriodsInYear(m.PayFrequency));
    } else if (y.DirectorPeriod != 0) {
        place.Warning("DirectorPeriod", std::to_string(y.DirectorPeriod),
                      "0, as the employee is no director");
    }
    place.Letter("WithholdPay", y.WithholdPay, kWithholdPayFlags, true);
}

// Goes through the entries once, carrying two facts forward: whether an empty entry has been
// passed, and the last code of two digits. Together they check that the codes ascend and that no
// gap lies between them.
void CheckInclusions(const RecordPlace& place, const StandardInclusionsRecord& p,
                     const References& references) {
    bool emptySeen = false;
    std::string previous;
    for (std::size_t i = 0; i < kInclusionEntries; ++i) {
        const InclusionEntry& entry = p.Entries[i];
        const FieldName field("InclusionCode", i);
        // The amounts are checked before the code is looked at, so those of an empty entry are
        // checked too.
        place.Whole(FieldName("InclusionStandard", i), entry.InclusionStandard, -kHighestWholeSingle,
                    kHighestWholeSingle);
        place.Whole(FieldName("InclusionTemporary", i), entry.InclusionTemporary, -kHighestWholeSingle,
                    kHighestWholeSingle);
        if (IsEmptyCode(entry.InclusionCode)) {
            emptySeen = true;
            continue;
        }
        // A malformed code is left out of the order check: `previous` keeps the last good code,
        // and the next entry is compared with that.
        if (!CheckDigits(entry.InclusionCode)) {
            place.Warning(field, Quoted(entry.InclusionCode), "a code of two digits, or blank");
            continue;
        }
        // Without CODETS there is nothing to look the code up in, so only its form and order are
        // checked.
        if (references.company && !FindCodeDescription(entry.InclusionCode, references.company->PayElements))
            place.Error(field, Quoted(entry.InclusionCode), "01, 02, 06 or a code defined in CODETS");
        // Comparing as text gives number order, as both codes have two digits: "05" comes before
        // "12". The first code passes because `previous` starts empty, and a duplicate is reported
        // because equal counts as out of order.
        if (emptySeen || entry.InclusionCode <= previous)
            place.Warning(field, Quoted(entry.InclusionCode),
                          "codes in ascending order, the empty entries last");
        // Set even when the code was reported, so 01, 07, 03, 05 gives one finding, for 03, and
        // not another for 05.
        previous = entry.InclusionCode;
    }
    // With 01, 05, an empty entry and 07, the count expected is 2; the 07 after the gap has been
    // reported above.
    const int count = CountInclusions(p);
    if (p.InclusionCount != count)
        place.Warning("InclusionCount", Shown(p.InclusionCount),
                      std::to_string(count) + " (the entries up to the first empty code)");
}

// Neither paid-to-date total has to be positive; both are held to the employee limit in either
// direction, while the pay history has only the wider limit of a whole single.
void CheckSspSmp(const RecordPlace& place, const SspSmpRecord& s) {
    for (std::size_t i = 0; i < kGrossPayPeriods; ++i)
        place.Whole(FieldName("GrossPayHistory", i), s.History[i].GrossPayHistory, -kHighestWholeSingle,
                    kHighestWholeSingle);
    place.Whole("SspPaidToDate", s.SspPaidToDate, -kHighestEmployeePence, kHighestEmployeePence);
    place.Whole("SmpPaidToDate", s.SmpPaidToDate, -kHighestEmployeePence, kHighestEmployeePence);
    place.Date("SspExclusionEndDate", s.SspExclusionEndDate);
    place.Letter("LowerRateFlag", s.LowerRateFlag, "YN", false);
}

// Only the rows of previous NI are checked here; the other fields of the record have no value
// check in this function.
void CheckAddress(const RecordPlace& place, const EmployeeAddressRecord& a) {
    for (std::size_t i = 0; i < a.PrevNi.size(); ++i) {
        const PrevNiRow& row = a.PrevNi[i];
        place.Letter(FieldName("PrevNiLetter", i), row.PrevNiLetter, kNiLetters, true);
        place.Whole(FieldName("PrevNiEmployee", i), row.PrevNiEmployee, -kHighestEmployeePence,
                    kHighestEmployeePence);
        place.Whole(FieldName("PrevNiEmployer", i), row.PrevNiEmployer, -kHighestEmployeePence,
                    kHighestEmployeePence);
        place.Whole(FieldName("PrevNi1e", i), row.PrevNi1e, -kHighestEmployeePence, kHighestEmployeePence);
        place.WholePounds(FieldName("PrevNi1a", i), row.PrevNi1a, kEarningsPoundsBelow);
        place.WholePounds(FieldName("PrevNi1d", i), row.PrevNi1d, kEarningsPoundsBelow);
    }
}

// A band limit: no limit (0), the LEL or UEL code, or pence.
void CheckBandLimit(const RecordPlace& place, FieldName field, double value) {
    // The two codes stand for a limit and are not amounts, so they are let through before the
    // range is applied. A 0 needs no case of its own, as it is the lowest value of the range.
    if (value == kLowerEarningsLimitCode || value == kUpperEarningsLimitCode) return;
    place.Whole(field, value, 0, kHighestSchemePence);
}

// The percent sign decides the unit of the amount: 525 with "%" is 5.25 per cent, and without it
// 525 pence. Any other sign is reported, and the amount is then judged as pence.
void CheckSchemeAmount(const RecordPlace& place, FieldName field, double value, const std::string& percent,
                       FieldName percentField) {
    place.Letter(percentField, percent, "%", true);
    place.Whole(field, value, 0, percent == "%" ? kHighestSchemePercent : kHighestSchemePence);
}

// `index` counts from 0, while the findings and LinkedTo count slots from 1. The test for an
// unused slot also looks at the percent signs and this period's amounts, so a slot with only one
// of those left set is still checked.
void CheckSlot(const RecordPlace& place, const PensionPollTaxRecord& record, std::size_t index,
               const References& references) {
    const SchemeSlot& s = record.Slots[index];
    // A slot not in use passes every check below; most are, so they are passed over.
    if (IsEmptySlot(s) && IsBlank(s.EePercent) && IsBlank(s.ErPercent) && s.EeThisPeriod == 0 &&
        s.ErThisPeriod == 0)
        return;
    place.Letter(FieldName("Active", index), s.Active, kSchemeStatuses, true);
    const std::string type = TrimRight(s.TypeCode);
    if (!type.empty() && std::find(kSchemeTypes.begin(), kSchemeTypes.end(), type) == kSchemeTypes.end())
        place.Warning(FieldName("TypeCode", index), Quoted(s.TypeCode),
                      "CISR, COSR, COMP, PPP, AVC, FAVC, PAVC, PT, PTF or blank");
    place.Letter(FieldName("MinimumOnly", index), s.MinimumOnly, "YN", true);
    place.Date(FieldName("SchemeJoinDate", index), s.SchemeJoinDate);
    place.Letter(FieldName("EmployeeContributes", index), s.EmployeeContributes, "YN", true);
    place.Letter(FieldName("LinkedTo", index), s.LinkedTo, kSchemeLinks, true);
    // A digit names the master slot this one follows. Other values are left to the Letter check
    // above.
    const std::string link = TrimRight(s.LinkedTo);
    if (link.size() == 1 && link[0] >= '1' && link[0] <= '6') {
        const auto master = static_cast<std::size_t>(link[0] - '1');
        // The order of the two tests matters: the master's slot is read only once it is known to
        // come before this one, which keeps the index inside the array. In the third slot (index
        // 2), "1" gives master 0, whose own link must be "M"; "3" would be the slot itself and is
        // reported.
        if (master >= index || record.Slots[master].LinkedTo != "M")
            place.Warning(FieldName("LinkedTo", index), Quoted(s.LinkedTo),
                          "the number of an earlier master scheme (M)");
    }
    CheckFund(place, FieldName("FundTableNo", index), s.FundTableNo, references);
    place.Letter(FieldName("PayMethod", index), s.PayMethod, kSchemePayMethods, true);
    CheckSchemeAmount(place, FieldName("EeAmount", index), s.EeAmount, s.EePercent,
                      FieldName("EePercent", index));
    CheckSchemeAmount(place, FieldName("ErAmount", index), s.ErAmount, s.ErPercent,
                      FieldName("ErPercent", index));
    CheckBandLimit(place, FieldName("EePayMin", index), s.EePayMin);
    CheckBandLimit(place, FieldName("EePayMax", index), s.EePayMax);
    CheckBandLimit(place, FieldName("ErPayMin", index), s.ErPayMin);
    CheckBandLimit(place, FieldName("ErPayMax", index), s.ErPayMax);
    // These totals may be negative, and are bounded only by what a single holds exactly.
    const std::pair<const char*, double> totals[] = {
        {"EeYearToDate", s.EeYearToDate},       {"EeRemittanceDue", s.EeRemittanceDue},
        {"EeThisPeriod", s.EeThisPeriod},       {"ErYearToDate", s.ErYearToDate},
        {"ErRemittanceDue", s.ErRemittanceDue}, {"ErThisPeriod", s.ErThisPeriod}};
    for (const auto& [field, value] : totals)
        place.Whole(FieldName(field, index), value, -kHighestWholeSingle, kHighestWholeSingle);
}

// Checks one employee across the files, where the same number picks the record in each. It writes
// only to `findings`, so employees can be checked side by side as long as each task has its own
// vector.
void CheckEmployee(const PayrollFiles& files, long number, const EmployeeMainRecord& main,
                   const References& references, std::vector<CheckFinding>& findings) {
    // The place keeps a reference to the file's name, which `files` owns.
    const auto place = [&](DataFile file) { return RecordPlace(findings, files[file].name, number); };
    // A record the file does not hold is reported once, its values not at all.
    const auto held = [&](DataFile file) {
        const WholeFile& whole = files[file];
        // A file that is missing altogether gives no finding here, or there would be one for every
        // employee.
        if (!whole.bytes) return false;
        // A record cut short by the end of the file is not counted, so it is reported as missing
        // and never decoded.
        if (whole.RecordCount(Info(file).recordLength) >= number) return true;
        // The field name is empty because the finding is about the whole record.
        place(file).Error("", "no record",
                          "the record of employee " + std::to_string(number) + ", who is in use");
        return false;
    };
    // PMF1 needs no such test: the caller has already decoded `main` from it.
    CheckMain(place(DataFile::PMF1), main, references);
    if (held(DataFile::PMF2))
        CheckRates(place(DataFile::PMF2), files[DataFile::PMF2].RecordOf<EmployeeRatesRecord>(number), main);
    if (held(DataFile::PMF3))
        CheckYearToDate(place(DataFile::PMF3),
                        files[DataFile::PMF3].RecordOf<EmployeeYearToDateRecord>(number), main);
    if (held(DataFile::PMF4))
        CheckInclusions(place(DataFile::PMF4),
                        files[DataFile::PMF4].RecordOf<StandardInclusionsRecord>(number), references);
    if (held(DataFile::PMF5))
        CheckSspSmp(place(DataFile::PMF5), files[DataFile::PMF5].RecordOf<SspSmpRecord>(number));
    if (held(DataFile::PMF6))
        CheckAddress(place(DataFile::PMF6), files[DataFile::PMF6].RecordOf<EmployeeAddressRecord>(number));
    if (!held(DataFile::PMF7)) return;
    const PensionPollTaxRecord pension = files[DataFile::PMF7].RecordOf<PensionPollTaxRecord>(number);
    for (std::size_t slot = 0; slot < pension.Slots.size(); ++slot)
        CheckSlot(place(DataFile::PMF7), pension, slot, references);
}

}  // namespace

// Shares the employees out among tasks, gathers their findings in order, and then holds the
// header's highest number in use against the one found.
void CheckEmployees(const PayrollFiles& files, const EmployeeFileHeader& header, const References& references,
                    std::vector<CheckFinding>& findings, const CheckProgress& progress) {
    const WholeFile& pmf1 = files[DataFile::PMF1];
    // Stops at whichever ends first, the header's limit or the whole records in the file, so a
    // limit set too high does not read past the end.
    const long last = std::min<long>(header.MaxEmployees, pmf1.RecordCount(kEmployeeRecordLength));
    // The employees are checked in runs of numbers side by side; their findings follow in number order.
    struct Run {
        // Each run fills its own vector, so the tasks need no lock.
        std::vector<CheckFinding> findings;
        // Record 1 is the header, so 1 means that no employee was found in use.
        long highestInUse = 1;
    };
    // Counted up by all the runs while this thread reads it for the progress, hence atomic. It is
    // declared before `runs`: if a run throws, the futures are destroyed first and wait for their
    // tasks, which still use it.
    std::atomic<long> done = 0;
    const auto check = [&](long from, long to) {
        Run run;
        // Free records count as done too, so that the count can reach the total.
        for (long number = from; number <= to; ++number, ++done) {
            const EmployeeMainRecord main = pmf1.RecordOf<EmployeeMainRecord>(number);
            if (main.Free) continue;
            // The numbers ascend, so the last one set is the highest of the run.
            run.highestInUse = number;
            CheckEmployee(files, number, main, references, run.findings);
        }
        return run;
    };
    // Employees start at record 2. With none, each run goes from 2 to 1 and does nothing.
    const long employees = std::max<long>(last - 1, 0);
    std::vector<std::future<Run>> runs;
    // Multiplying before dividing makes the runs meet without gap or overlap: 10 employees,
    // numbers 2 to 11, are split into 2-3, 4-6, 7-8 and 9-11.
    for (long part = 0; part < kEmployeeRuns; ++part)
        runs.push_back(std::async(std::launch::async, check, 2 + employees * part / kEmployeeRuns,
                                  1 + employees * (part + 1) / kEmployeeRuns));
    long highestInUse = 1;
    // Taking the runs in the order they were started, not as they finish, is what keeps the
    // findings in number order.
    for (std::future<Run>& run : runs) {
        // The progress function is called only from this thread. Without one, the loop is skipped
        // and get() does the waiting.
        while (progress && run.wait_for(kProgressInterval) != std::future_status::ready)
            progress(done, employees);
        // An exception thrown in a run comes out here.
        Run checked = run.get();
        findings.insert(findings.end(), checked.findings.begin(), checked.findings.end());
        highestInUse = std::max(highestInUse, checked.highestInUse);
    }
    // The last call reports the full count, as the runs may finish between two waits.
    if (progress) progress(employees, employees);
    // Only a header that is too low is reported: 40 with employee 42 in use is an error, while 50
    // passes. The finding belongs to record 1, where the header is.
    if (highestInUse > header.HighestInUse)
        RecordPlace(findings, pmf1.name, 1)
            .Error("HighestInUse", std::to_string(header.HighestInUse),
                   "at least " + std::to_string(highestInUse) + " (the highest employee in use)");
}

}  // namespace wh::check
