#include "modules/employees/field_values.h"

#include <cmath>

#include "files/stored_values.h"
#include "framework/records.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/employees/detail_fields.h"

namespace wh::employees {
namespace {

RuleResult Accept() {
    return {};
}
RuleResult Refuse() {
    return {RuleVerdict::Refused, {}, false};
}
RuleResult Refuse(std::string message) {
    return {RuleVerdict::Refused, std::move(message), false};
}

void RecomputeBasicPay(const RuleContext& context, EmployeeRecordSet& set) {
    ApplyBasicPayStandard(set.Main, set.Inclusions, context.fieldMode == EmployeeMode::Create);
}

RuleResult Surname(EmployeeRecordSet& set, std::string_view typed) {
    if (!IsName(typed) || IsFreeSurname(typed)) return Refuse();
    set.Main.Surname = Fitted(typed, 15);
    return Accept();
}

RuleResult Initials(EmployeeRecordSet& set, std::string_view typed) {
    if (!IsName(typed)) return Refuse();
    set.Main.Initials = Fitted(UpperCase(typed), 3);
    return Accept();
}

// Field 5: a real NI number (two letters, six digits, a letter) or TN, the birth date or 000000 and the
// sex.
RuleResult NiNumber(EmployeeRecordSet& set, std::string_view typed) {
    const std::string ni = UpperCase(typed);
    if (!IsNiNumber(ni, TrimRight(set.Main.Sex))) return Refuse();
    set.Rates.NiNumber = Fitted(ni, 9);
    return Accept();
}

// Field 6: EMG, BR, NR, NT; a number up to 9999 with a suffix letter (O typed for 0 is mended); D0 to
// D4; F with a number.
RuleResult TaxCode(EmployeeRecordSet& set, std::string_view typed) {
    const std::optional<std::string> code = AcceptedTaxCode(UpperCase(typed));
    if (!code) return Refuse();
    set.Main.TaxCode = Fitted(*code, 6);
    return Accept();
}

RuleResult TaxBasis(EmployeeRecordSet& set, std::string_view typed, bool clear) {
    if (!clear && typed != "1") return Refuse();
    set.Main.TaxBasis = clear ? " " : "1";
    return Accept();
}

RuleResult Department(EmployeeRecordSet& set, std::string_view typed) {
    if (!CheckDigits(typed)) return Refuse();
    set.Main.DeptCode = Fitted(typed, 2);
    return Accept();
}

RuleResult Date(std::string& date, std::string_view typed, bool clear) {
    if (clear) {
        date = std::string(6, ' ');
        return Accept();
    }
    if (!CheckDate(typed).valid) return Refuse();
    date = std::string(typed);
    return Accept();
}

// Field 11: a leave date marks the employee to leave ("9"); one processed as a leaver ("8") keeps his
// date unless -L is typed.
RuleResult LeaveDate(EmployeeRecordSet& set, std::string_view typed, bool clear) {
    const bool forced = typed == "-L" || typed == "-l";
    if (clear || forced) {
        if (clear && set.Main.LeaverStatus == "8")
            return Refuse("Unable to clear leave date as this employee has been processed as a leaver");
        set.Main.LeaveDate = std::string(6, ' ');
        set.Main.LeaverStatus = " ";
        return Accept();
    }
    if (!CheckDate(typed).valid) return Refuse();
    set.Main.LeaveDate = std::string(typed);
    set.Main.LeaverStatus = "9";
    return Accept();
}

// Field 12: N, or Y with the period of appointment (1 when none is given).
RuleResult Director(EmployeeRecordSet& set, std::string_view typed, bool clear) {
    const std::string text = clear ? "N" : UpperCase(typed);
    if (text.empty() || (text[0] != 'Y' && text[0] != 'N')) return Refuse();
    int period = 0;
    if (text == "Y") {
        period = 1;
    } else if (text[0] == 'Y') {
        const std::string number = text.substr(1);
        if (!CheckDigits(number)) return Refuse();
        period = static_cast<int>(LeadingNumber(number));
        if (period < 1 || period > PeriodsInYear(set.Main.PayFrequency)) return Refuse();
    } else if (text != "N") {
        return Refuse();
    }
    set.Main.DirectorFlag = text.substr(0, 1);
    set.YearToDate.DirectorPeriod = period;
    return Accept();
}

// A one-letter field whose clear request stores a blank (when `clearable`).
RuleResult Letter(std::string& value, std::string_view typed, bool clear, bool clearable,
                  std::string_view choices) {
    if (clear && clearable) {
        value = " ";
        return Accept();
    }
    const std::string letter = UpperCase(typed);
    if (!OneOf(letter, choices)) return Refuse();
    value = letter;
    return Accept();
}

RuleResult SortCode(EmployeeRecordSet& set, std::string_view typed, bool clear) {
    if (!clear && (typed.size() != 6 || !CheckDigits(typed))) return Refuse();
    set.Main.SortCode = Fitted(typed, 6);
    return Accept();
}

RuleResult BankName(EmployeeRecordSet& set, std::string_view typed, bool clear) {
    if (!clear && !IsName(typed)) return Refuse();
    set.Main.BankName = Fitted(typed, 10);
    return Accept();
}

constexpr std::string_view kAnnualOnlyMonthly =
    "ANNUAL hours and pay can apply only to MONTHLY paid employees";

// Field 19: a frequency other than monthly is refused while the rate indicator is annual, as field 20
// refuses annual pay for it, so that the basic pay is never an annual rate shared out weekly.
RuleResult PayFrequency(const RuleContext& context, EmployeeRecordSet& set, std::string_view typed) {
    const std::string frequency = UpperCase(typed);
    if (OneOf(frequency, kPayFrequencies) && !AnnualPayAllowed(frequency, set.Main.RateIndicator))
        return Refuse(std::string(kAnnualOnlyMonthly));
    const RuleResult result = Letter(set.Main.PayFrequency, typed, false, false, kPayFrequencies);
    if (result.verdict == RuleVerdict::Accepted && context.fieldMode == EmployeeMode::Amend)
        RecomputeBasicPay(context, set);
    return result;
}

// Field 20: annual pay only for the monthly paid; create mode then goes back to the pay frequency.
RuleResult RateIndicator(const RuleContext& context, EmployeeRecordSet& set, std::string_view typed) {
    const std::string indicator = UpperCase(typed);
    if (!OneOf(indicator, kRateIndicators)) return Refuse();
    if (!AnnualPayAllowed(set.Main.PayFrequency, indicator))
        return {context.fieldMode == EmployeeMode::Create ? RuleVerdict::BackToPayFrequency
                                                          : RuleVerdict::Refused,
                std::string(kAnnualOnlyMonthly), false};
    set.Main.RateIndicator = indicator;
    if (context.fieldMode == EmployeeMode::Amend) RecomputeBasicPay(context, set);
    return Accept();
}

RuleResult RateOfPay(const RuleContext& context, EmployeeRecordSet& set, std::string_view typed) {
    const ValueCheck rate = CheckRate(typed, RateDisplay::Employee);
    if (!rate.valid || rate.value == 0) return Refuse();
    set.Main.RateOfPay = std::floor(rate.value * 1000 + 0.5);
    if (context.fieldMode == EmployeeMode::Amend) RecomputeBasicPay(context, set);
    return Accept();
}

RuleResult HoursWorked(const RuleContext& context, EmployeeRecordSet& set, std::string_view typed) {
    const ValueCheck hours = CheckAmount(typed);
    if (!hours.valid || hours.value > kHighestEmployeePounds || !SingleHolds(Pence(hours.value)))
        return Refuse();
    if (hours.value == 0 && set.Main.RateIndicator != "H") return Refuse();
    set.Main.HoursWorked = Pence(hours.value);
    RecomputeBasicPay(context, set);
    return Accept();
}

// Fields 23 to 28: pounds and pence to the highest employee amount; only the tax fields take a refund
// (minus).
RuleResult Money(const RuleContext& context, EmployeeRecordSet& set, int field, std::string_view typed) {
    const ValueCheck amount = CheckAmount(typed);
    const bool signedField = field == field::Tax || field == field::PreviousTax;
    if (!amount.valid || std::fabs(amount.value) > kHighestEmployeePounds ||
        (amount.value < 0 && !signedField))
        return Refuse();
    const double pence = Pence(amount.value);
    switch (field) {
        case field::TotalPay:
            set.YearToDate.YtdTotalPay = pence;
            if (context.fieldMode == EmployeeMode::Create) set.YearToDate.YtdTaxablePay = pence;
            break;
        case field::TotalTaxablePay:
            set.YearToDate.YtdTaxablePay = pence;
            break;
        case field::Tax:
            set.YearToDate.YtdTax = pence;
            break;
        case field::PreviousPayCopy:
            set.Rates.PreviousPayCopy = pence;
            break;
        case field::PreviousPay:
            set.Rates.PreviousPay = pence;
            set.Rates.PreviousPayCopy = pence;
            break;
        default:
            set.Rates.PreviousTax = pence;
            break;
    }
    return Accept();
}

std::string* OvertimeRateStd(EmployeeRatesRecord& rates, int index) {
    return index == 0   ? &rates.OvertimeRate1Std
           : index == 1 ? &rates.OvertimeRate2Std
                        : &rates.OvertimeRate3Std;
}

double* OvertimeRate(EmployeeRatesRecord& rates, int index) {
    return index == 0 ? &rates.OvertimeRate1 : index == 1 ? &rates.OvertimeRate2 : &rates.OvertimeRate3;
}

RuleResult OvertimeRateEntry(EmployeeRecordSet& set, int field, std::string_view typed) {
    const int index = field - field::OvertimeRate1;
    const std::string text = UpperCase(typed);
    if (text == "S") {
        *OvertimeRateStd(set.Rates, index) = "S";
        return Accept();
    }
    const ValueCheck rate = CheckRate(text, RateDisplay::Employee);
    if (!rate.valid || !SingleHolds(std::round(rate.value * 1000))) return Refuse();
    *OvertimeRateStd(set.Rates, index) = " ";
    *OvertimeRate(set.Rates, index) = std::round(rate.value * 1000);
    return Accept();
}

// Overtime pay 1 to 3, bonus and commission: the amount and its unit.
std::pair<double*, std::string*> StandardPay(EmployeeRatesRecord& rates, int field) {
    switch (field) {
        case field::OvertimePay1:
            return {&rates.OvertimePay1, &rates.OvertimePay1Unit};
        case field::OvertimePay2:
            return {&rates.OvertimePay2, &rates.OvertimePay2Unit};
        case field::OvertimePay3:
            return {&rates.OvertimePay3, &rates.OvertimePay3Unit};
        case field::Bonus:
            return {&rates.BonusPay, &rates.BonusPayUnit};
        default:
            return {&rates.CommissionPay, &rates.CommissionPayUnit};
    }
}

RuleResult StandardPayEntry(EmployeeRecordSet& set, int field, std::string_view typed) {
    std::string text = UpperCase(typed);
    const bool hours = !text.empty() && text.back() == 'H';
    if (hours) text.pop_back();
    const ValueCheck amount = CheckAmount(text);
    if (!amount.valid || !SingleHolds(Pence(amount.value))) return Refuse();
    auto [value, unit] = StandardPay(set.Rates, field);
    *value = Pence(amount.value);
    *unit = *value == 0 ? " " : hours ? "H" : "P";
    return Accept();
}

// Fields 57 to 62: as typed; an empty entry that reaches the rule (create mode) stores blanks.
RuleResult AddressEntry(EmployeeRecordSet& set, int field, std::string_view typed) {
    if (field <= field::AddressLine4) {
        set.Address.AddressLines[static_cast<std::size_t>(field - field::AddressLine1)].AddressLine =
            Fitted(typed, 25);
    } else if (field == field::PostCode) {
        set.Address.PostCode = Fitted(typed, 8);
    } else {
        set.Address.Telephone = Fitted(typed, 15);
    }
    return Accept();
}

}  // namespace

void PutNewEmployeeDefaults(EmployeeRecordSet& set, std::string_view defaultTaxCode) {
    set.Main.DeptCode = "1 ";
    set.Main.TaxCode = std::string(defaultTaxCode);
    set.Rates.NiNumber = "TN000000M";
    set.YearToDate.NiLetter = "A";
}

bool EmptyEntryKeepsValue(EmployeeMode fieldMode, int field) {
    if (fieldMode != EmployeeMode::Create) return true;
    return DetailFieldAt(field).keep && field != field::NiRow1;
}

namespace {

// The rule of a field taken in one entry, in the one form every rule of the table takes.
using ValueRule = RuleResult (*)(const RuleContext& context, EmployeeRecordSet& set, int field,
                                 std::string_view typed, bool clear);

// Fields `first` to `last` and the rule that takes them.
struct ValueRuleRow {
    int first;
    int last;
    ValueRule rule;
};

constexpr ValueRuleRow kValueRules[] = {
    {.first = field::Surname,
     .last = field::Surname,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return Surname(set, typed); }},
    {.first = field::Initials,
     .last = field::Initials,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return Initials(set, typed); }},
    {.first = field::NiNumber,
     .last = field::NiNumber,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return NiNumber(set, typed); }},
    {.first = field::TaxCode,
     .last = field::TaxCode,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return TaxCode(set, typed); }},
    {.first = field::TaxBasis,
     .last = field::TaxBasis,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool clear) { return TaxBasis(set, typed, clear); }},
    {.first = field::Department,
     .last = field::Department,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return Department(set, typed); }},
    {.first = field::BirthDate,
     .last = field::BirthDate,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool clear) { return Date(set.Main.BirthDate, typed, clear); }},
    {.first = field::JoinDate,
     .last = field::JoinDate,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool clear) { return Date(set.Main.JoinDate, typed, clear); }},
    {.first = field::LeaveDate,
     .last = field::LeaveDate,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool clear) { return LeaveDate(set, typed, clear); }},
    {.first = field::Director,
     .last = field::Director,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool clear) { return Director(set, typed, clear); }},
    {.first = field::WithholdPay,
     .last = field::WithholdPay,
     .rule =
         [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed, bool clear) {
             return Letter(set.YearToDate.WithholdPay, typed, clear, true, kWithholdPayFlags);
         }},
    {.first = field::PaymentMethod,
     .last = field::PaymentMethod,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return Letter(set.Main.PaymentMethod, typed, false, false, kPaymentMethods); }},
    {.first = field::SortCode,
     .last = field::SortCode,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool clear) { return SortCode(set, typed, clear); }},
    {.first = field::BankName,
     .last = field::BankName,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed,
                bool clear) { return BankName(set, typed, clear); }},
    {.first = field::BankBranch,
     .last = field::BankBranch,
     .rule =
         [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed, bool) {
             set.Main.BankBranch = Fitted(typed, 15);
             return Accept();
         }},
    {.first = field::PayFrequency,
     .last = field::PayFrequency,
     .rule = [](const RuleContext& context, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return PayFrequency(context, set, typed); }},
    {.first = field::RateIndicator,
     .last = field::RateIndicator,
     .rule = [](const RuleContext& context, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return RateIndicator(context, set, typed); }},
    {.first = field::RateOfPay,
     .last = field::RateOfPay,
     .rule = [](const RuleContext& context, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return RateOfPay(context, set, typed); }},
    {.first = field::HoursWorked,
     .last = field::HoursWorked,
     .rule = [](const RuleContext& context, EmployeeRecordSet& set, int, std::string_view typed,
                bool) { return HoursWorked(context, set, typed); }},
    {.first = field::TotalPay,
     .last = field::PreviousTax,
     .rule = [](const RuleContext& context, EmployeeRecordSet& set, int field, std::string_view typed,
                bool) { return Money(context, set, field, typed); }},
    {.first = field::ContractedOutRef,
     .last = field::ContractedOutRef,
     .rule =
         [](const RuleContext&, EmployeeRecordSet& set, int, std::string_view typed, bool) {
             set.Rates.ContractedOutRef = Fitted(typed, 8);
             return Accept();
         }},
    {.first = field::OvertimeRate1,
     .last = field::OvertimeRate3,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int field, std::string_view typed,
                bool) { return OvertimeRateEntry(set, field, typed); }},
    {.first = field::OvertimePay1,
     .last = field::Commission,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int field, std::string_view typed,
                bool) { return StandardPayEntry(set, field, typed); }},
    {.first = field::AddressLine1,
     .last = field::Telephone,
     .rule = [](const RuleContext&, EmployeeRecordSet& set, int field, std::string_view typed,
                bool) { return AddressEntry(set, field, typed); }},
};

}  // namespace

RuleResult ApplyValueRule(const RuleContext& context, EmployeeRecordSet& set, int field,
                          std::string_view typed, bool clear) {
    for (const ValueRuleRow& row : kValueRules)
        if (field >= row.first && field <= row.last) return row.rule(context, set, field, typed, clear);
    return Accept();  // the unused fields hold nothing
}

void ApplyTitle(EmployeeRecordSet& set, std::string_view typed) {
    std::string title(typed);
    if (!title.empty()) title[0] = UpperCase(title.substr(0, 1))[0];
    set.Main.Title = Fitted(title, 4);
    if (std::optional<std::string> sex = SexOfTitle(title)) set.Main.Sex = *sex;
}

bool TitleTellsSex(std::string_view title) {
    return SexOfTitle(title).has_value();
}

RuleResult ApplySex(EmployeeRecordSet& set, std::string_view answer) {
    const std::string sex = UpperCase(answer);
    if (sex != "M" && sex != "F") return Refuse(" Enter M if Male or F if Female ");
    set.Main.Sex = sex;
    return Accept();
}

void TemporaryNiFollowsSex(const RuleContext& context, EmployeeRecordSet& set) {
    std::string& ni = set.Rates.NiNumber;
    if (context.menuMode == EmployeeMode::Create && ni.substr(0, 8) == "TN000000" && ni.size() >= 9 &&
        ni.substr(8, 1) != set.Main.Sex)
        ni = "TN000000" + set.Main.Sex;
}

void ApplyAccount(EmployeeRecordSet& set, std::string_view typed, bool clear) {
    if (clear || !typed.empty()) set.Main.AccountNo = Fitted(typed, 15);
}

void ApplyBankRef(const RuleContext& context, EmployeeRecordSet& set, std::string_view typed) {
    if (typed.empty() && context.fieldMode == EmployeeMode::Amend) return;
    set.Address.BankRef = Fitted(typed == " " ? "" : typed, 5);
}

NiRow ReadNiRow(const EmployeeRecordSet& set, int row) {
    if (row == 1)
        return {set.YearToDate.NiLetter,
                {set.YearToDate.NiEmployeeYtd, set.YearToDate.NiEmployerYtd, set.Rates.NiContractedOut1e,
                 set.Rates.NiEarnings1a, set.Rates.NiEarnings1d}};
    const PrevNiRow& prev = set.Address.PrevNi[static_cast<std::size_t>(row - 2)];
    return {prev.PrevNiLetter,
            {prev.PrevNiEmployee, prev.PrevNiEmployer, prev.PrevNi1e, prev.PrevNi1a, prev.PrevNi1d}};
}

void WriteNiRow(EmployeeRecordSet& set, int row, const NiRow& values) {
    if (row == 1) {
        set.YearToDate.NiLetter = values.letter;
        set.YearToDate.NiEmployeeYtd = values.amounts[0];
        set.YearToDate.NiEmployerYtd = values.amounts[1];
        set.Rates.NiContractedOut1e = values.amounts[2];
        set.Rates.NiEarnings1a = values.amounts[3];
        set.Rates.NiEarnings1d = values.amounts[4];
        return;
    }
    PrevNiRow& prev = set.Address.PrevNi[static_cast<std::size_t>(row - 2)];
    prev.PrevNiLetter = values.letter;
    prev.PrevNiEmployee = values.amounts[0];
    prev.PrevNiEmployer = values.amounts[1];
    prev.PrevNi1e = values.amounts[2];
    prev.PrevNi1a = values.amounts[3];
    prev.PrevNi1d = values.amounts[4];
}

RuleResult ApplyNiLetter(EmployeeRecordSet& set, int row, std::string_view typed, bool clear, NiRow& values,
                         bool& rowDone) {
    values = ReadNiRow(set, row);
    rowDone = false;
    if (clear) {
        // The current row always has a letter; an earlier row is emptied.
        if (row == 1) return Refuse();
        WriteNiRow(set, row, NiRow{" ", {0, 0, 0, 0, 0}});
        rowDone = true;
        return Accept();
    }
    const std::string letter = UpperCase(typed);
    if (!letter.empty() || row > 1) {
        if (!OneOf(letter, kNiLetters)) return Refuse();
        values.letter = letter;
    }
    return Accept();
}

RuleResult ApplyNiAmount(std::size_t step, std::string_view typed, double& pence) {
    // 1a and 1d earnings keep whole pounds of five digits at most.
    const bool earnings = step >= 3;
    const ValueCheck amount = CheckAmount(typed);
    const double value = earnings ? std::trunc(amount.value) * 100 : Pence(amount.value);
    const bool tooLarge = earnings ? std::fabs(amount.value) >= kEarningsPoundsBelow
                                   : std::fabs(amount.value) > kHighestEmployeePounds;
    if (!amount.valid || tooLarge || !SingleHolds(value))
        return Refuse(earnings ? "Must be an amount in pounds - pence are ignored"
                               : "Must be an amount with 2 decimal places (if any)");
    pence = value;
    return Accept();
}

RuleResult ApplyInclusionCode(const RuleContext& context, EmployeeRecordSet& set, int field,
                              std::string_view typed, bool clear, std::string& code, bool& entryDone) {
    const std::size_t index = static_cast<std::size_t>(field - field::Inclusion1);
    InclusionEntry& entry = set.Inclusions.Entries[index];
    entryDone = clear || typed.empty();
    if (clear) {
        entry.InclusionCode = "  ";
        entry.InclusionStandard = 0;
        return Accept();
    }
    if (typed.empty()) return Accept();
    code = LookupCode(typed);
    bool inUse = false;
    for (std::size_t other = 0; other < kInclusionEntries; ++other)
        if (other != index && set.Inclusions.Entries[other].InclusionCode == code) inUse = true;
    const long number = LeadingNumber(code);
    if ((number < 10 && number != 6) || (number == 6 && set.Main.Sex == "M"))
        return Refuse(std::string(HelpText(33)));
    if (inUse) return Refuse(std::string(HelpText(35)));
    if (!CheckDigits(code)) return Refuse();
    if (!FindCodeDescription(code, context.payElements)) return Refuse(std::string(HelpText(38)));
    return Accept();
}

RuleResult ApplyInclusionAmount(EmployeeRecordSet& set, int field, const std::string& code,
                                std::string_view typed) {
    const ValueCheck amount = CheckAmount(typed);
    if (!amount.valid || !SingleHolds(Pence(amount.value))) return Refuse();
    InclusionEntry& entry = set.Inclusions.Entries[static_cast<std::size_t>(field - field::Inclusion1)];
    entry.InclusionCode = code;
    entry.InclusionStandard = Pence(amount.value);
    return Accept();
}

std::array<std::string, 7> NiHelpLines(const std::string& sex) {
    return {"Enter the N.I.Number.  If it isn't yet known, then enter :-          ",
            "[TN] followed by [birthdate] followed by [" + sex + "]",
            "e.g. if this employee born on 25th May 1971, enter TN250571" + sex + std::string(9, ' '),
            " ",
            "If the date of birth isn't known, enter zeros instead i.e.  TN000000" + sex,
            " ",
            "Press any key to continue"};
}

std::string RefusalText(int field, const EmployeeRecordSet& set) {
    const std::string_view help = HelpText(DetailFieldAt(field).helpLine);
    const std::string& indicator = set.Main.RateIndicator;
    if (help == "SPECIAL:NI") {
        // The box as one line, without its closing prompt.
        std::string text;
        const std::array<std::string, 7> lines = NiHelpLines(Fitted(set.Main.Sex, 1));
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::string line = TrimRight(lines[i]);
            if (!line.empty()) text += (text.empty() ? "" : " ") + line;
        }
        return text;
    }
    if (help == "SPECIAL:RATE") {
        const std::string what = indicator == "H"   ? "HOURLY rate of pay"
                                 : indicator == "W" ? "WEEKLY rate of pay"
                                                    : "ANNUAL pay";
        return "Enter the " + what + " with 3 decimal places (if any)";
    }
    if (help == "SPECIAL:HOURS")
        return indicator == "A"
                   ? "Enter the annual total of hours  [e.g. 52 weeks x 40 = 2080 hours per annum]"
                   : "Enter the number of basic rate hours normally worked in the pay period";
    return std::string(help);
}

}  // namespace wh::employees
