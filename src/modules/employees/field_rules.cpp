#include "modules/employees/field_rules.h"

#include <cmath>

#include "files/stored_values.h"
#include "framework/frame.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/employees/detail_fields.h"
#include "modules/employees/detail_formats.h"
#include "modules/employees/detail_parts.h"
#include "modules/employees/employee_session.h"

namespace wh {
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
RuleResult Cancel() {
    return {RuleVerdict::Cancelled, {}, false};
}

// One letter of `letters`.
bool OneOf(std::string_view text, std::string_view letters) {
    return text.size() == 1 && letters.find(text.front()) != std::string_view::npos;
}

// Pounds typed with no decimals or exactly two, as whole pence.
double Pence(double pounds) {
    return std::round(pounds * 100);
}

void RecomputeBasicPay(EmployeeSession& session, EmployeeRecordSet& set) {
    ApplyBasicPayStandard(set.Main, set.Inclusions, session.fieldMode == EmployeeMode::Create);
}

// Field 2, 3, 4

RuleResult Surname(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed) {
    if (!IsName(typed) || IsFreeSurname(typed)) return Refuse();
    set.Main.Surname = Fitted(typed, 15);
    session.nameOrDepartmentEntered = true;
    return Accept();
}

RuleResult Initials(EmployeeRecordSet& set, std::string_view typed) {
    if (!IsName(typed)) return Refuse();
    set.Main.Initials = Fitted(UpperCase(typed), 3);
    return Accept();
}

// The sex is asked when the title does not tell it; a temporary NI number of a new employee follows it.
RuleResult TitleAndSex(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed) {
    std::string title(typed);
    if (!title.empty()) title[0] = UpperCase(title.substr(0, 1))[0];
    set.Main.Title = Fitted(title, 4);
    PutValue(session, 9, 23, set.Main.Title);
    if (std::optional<std::string> sex = SexOfTitle(title)) {
        set.Main.Sex = *sex;
    } else {
        for (;;) {
            const TypedEntry entry = EnterAt(session, 9, 31, 1);
            if (entry.cancelled) return Cancel();
            const std::string answer = UpperCase(entry.text);
            if (answer == "M" || answer == "F") {
                set.Main.Sex = answer;
                break;
            }
            Refuse(session, " Enter M if Male or F if Female ");
        }
    }
    std::string& ni = set.Rates.NiNumber;
    if (session.menuMode == EmployeeMode::Create && ni.substr(0, 8) == "TN000000" && ni.size() >= 9 &&
        ni.substr(8, 1) != set.Main.Sex)
        ni = "TN000000" + set.Main.Sex;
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

RuleResult Department(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed) {
    if (!CheckDigits(typed)) return Refuse();
    set.Main.DeptCode = Fitted(typed, 2);
    session.nameOrDepartmentEntered = true;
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
RuleResult LeaveDate(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed, bool clear) {
    const bool forced = typed == "-L" || typed == "-l";
    if (clear || forced) {
        if (clear && set.Main.LeaverStatus == "8") {
            Refuse(session, "Unable to clear leave date as this employee has been processed as a leaver");
            ShowField(session, set, 11);
            return {RuleVerdict::Refused, {}, true};
        }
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
RuleResult Director(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed, bool clear) {
    const std::string text = clear ? "N" : UpperCase(typed);
    PutValue(session, 11, 67, Fitted(text, 3));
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

// Field 18: the account number, then the BOBS or Autopay reference under it.
RuleResult Account(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed, bool clear) {
    if (clear || !typed.empty()) set.Main.AccountNo = Fitted(typed, 15);
    PutValue(session, 21, 23, set.Main.AccountNo);
    for (;;) {
        const TypedEntry entry = EnterAt(session, 22, 23, 5);
        if (entry.cancelled) return Cancel();
        if (entry.text == "?") {
            ShowFieldHelp(session, set, 18, HelpReason::Asked);
            continue;
        }
        if (entry.text.empty() && session.fieldMode == EmployeeMode::Amend) return Accept();
        set.Address.BankRef = Fitted(entry.text == " " ? "" : entry.text, 5);
        return Accept();
    }
}

constexpr std::string_view kAnnualOnlyMonthly = "ANNUAL hours and pay can apply only to MONTHLY paid employees";

// Field 19: a frequency other than monthly is refused while the rate indicator is annual, as field 20
// refuses annual pay for it, so that the basic pay is never an annual rate shared out weekly.
RuleResult PayFrequency(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed) {
    const std::string frequency = UpperCase(typed);
    if (OneOf(frequency, kPayFrequencies) && !AnnualPayAllowed(frequency, set.Main.RateIndicator)) {
        Refuse(session, kAnnualOnlyMonthly);
        ShowField(session, set, 19);
        return {RuleVerdict::Refused, {}, true};
    }
    const RuleResult result = Letter(set.Main.PayFrequency, typed, false, false, kPayFrequencies);
    if (result.verdict == RuleVerdict::Accepted && session.fieldMode == EmployeeMode::Amend)
        RecomputeBasicPay(session, set);
    return result;
}

// Field 20: annual pay only for the monthly paid; create mode then goes back to the pay frequency.
RuleResult RateIndicator(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed) {
    const std::string indicator = UpperCase(typed);
    if (!OneOf(indicator, kRateIndicators)) return Refuse();
    if (!AnnualPayAllowed(set.Main.PayFrequency, indicator)) {
        Refuse(session, kAnnualOnlyMonthly);
        ShowField(session, set, 20);
        if (session.fieldMode == EmployeeMode::Create) return {RuleVerdict::BackToPayFrequency, {}, true};
        return {RuleVerdict::Refused, {}, true};
    }
    set.Main.RateIndicator = indicator;
    if (session.fieldMode == EmployeeMode::Amend) RecomputeBasicPay(session, set);
    return Accept();
}

RuleResult RateOfPay(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed) {
    const ValueCheck rate = CheckRate(typed, RateDisplay::Employee);
    if (!rate.valid || rate.value == 0) return Refuse();
    set.Main.RateOfPay = std::floor(rate.value * 1000 + 0.5);
    if (session.fieldMode == EmployeeMode::Amend) RecomputeBasicPay(session, set);
    return Accept();
}

RuleResult HoursWorked(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed) {
    const ValueCheck hours = CheckAmount(typed);
    if (!hours.valid || hours.value > kHighestEmployeePounds || !FitsSingle(Pence(hours.value))) return Refuse();
    if (hours.value == 0 && set.Main.RateIndicator != "H") return Refuse();
    set.Main.HoursWorked = Pence(hours.value);
    RecomputeBasicPay(session, set);
    return Accept();
}

// Fields 23 to 28: pounds and pence to the highest employee amount; only the tax fields take a refund (minus).
RuleResult Money(EmployeeSession& session, EmployeeRecordSet& set, int field, std::string_view typed) {
    const ValueCheck amount = CheckAmount(typed);
    const bool signedField = field == 25 || field == 28;
    if (!amount.valid || std::fabs(amount.value) > kHighestEmployeePounds || (amount.value < 0 && !signedField))
        return Refuse();
    const double pence = Pence(amount.value);
    switch (field) {
        case 23:
            set.YearToDate.YtdTotalPay = pence;
            if (session.fieldMode == EmployeeMode::Create) set.YearToDate.YtdTaxablePay = pence;
            break;
        case 24:
            set.YearToDate.YtdTaxablePay = pence;
            break;
        case 25:
            set.YearToDate.YtdTax = pence;
            break;
        case 26:
            set.Rates.PreviousPayCopy = pence;
            break;
        case 27:
            set.Rates.PreviousPay = pence;
            set.Rates.PreviousPayCopy = pence;
            break;
        default:
            set.Rates.PreviousTax = pence;
            break;
    }
    return Accept();
}

// Fields 31 to 34: the letter, then the five amounts; the row goes into the record only when all six
// steps are done. 1a and 1d earnings keep whole pounds of five digits at most.
RuleResult NiRowEntry(EmployeeSession& session, EmployeeRecordSet& set, int field, std::string_view typed,
                      bool clear) {
    const int row = field - 30;
    const int screenRow = 17 + row;
    NiRow values = ReadNiRow(set, row);
    if (clear) {
        // The current row always has a letter; an earlier row is emptied.
        if (row == 1) return Refuse();
        WriteNiRow(set, row, NiRow{" ", {0, 0, 0, 0, 0}});
        return Accept();
    }
    const std::string letter = UpperCase(typed);
    if (!letter.empty() || row > 1) {
        if (!OneOf(letter, kNiLetters)) return Refuse();
        values.letter = letter;
    }
    PutValue(session, screenRow, 16, Fitted(values.letter, 1));
    for (std::size_t step = 0; step < kNiAmountColumns.size();) {
        const bool earnings = step >= 3;
        const int column = kNiAmountColumns[step];
        const TypedEntry entry = EnterAt(session, screenRow, column, 8);
        if (entry.cancelled) return Cancel();
        if (!entry.text.empty()) {
            const ValueCheck amount = CheckAmount(entry.text);
            const double pence = earnings ? std::trunc(amount.value) * 100 : Pence(amount.value);
            const bool tooLarge =
                earnings ? std::fabs(amount.value) >= kEarningsPoundsBelow
                         : std::fabs(amount.value) > kHighestEmployeePounds;
            if (!amount.valid || tooLarge || !FitsSingle(pence)) {
                Refuse(session, earnings ? "Must be an amount in pounds - pence are ignored"
                                         : "Must be an amount with 2 decimal places (if any)");
                continue;
            }
            values.amounts[step] = pence;
        }
        PutValue(session, screenRow, column, MoneyShown(values.amounts[step], 8));
        ClearToEndOfRow(session.GetConsole().GetScreen(), session.State(), 25, 1);
        ++step;
    }
    WriteNiRow(set, row, values);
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
    const int index = field - 39;
    const std::string text = UpperCase(typed);
    if (text == "S") {
        *OvertimeRateStd(set.Rates, index) = "S";
        return Accept();
    }
    const ValueCheck rate = CheckRate(text, RateDisplay::Employee);
    if (!rate.valid || !FitsSingle(std::round(rate.value * 1000))) return Refuse();
    *OvertimeRateStd(set.Rates, index) = " ";
    *OvertimeRate(set.Rates, index) = std::round(rate.value * 1000);
    return Accept();
}

// Overtime pay 1 to 3, bonus and commission: the amount and its unit.
std::pair<double*, std::string*> StandardPay(EmployeeRatesRecord& rates, int field) {
    switch (field) {
        case 42:
            return {&rates.OvertimePay1, &rates.OvertimePay1Unit};
        case 43:
            return {&rates.OvertimePay2, &rates.OvertimePay2Unit};
        case 44:
            return {&rates.OvertimePay3, &rates.OvertimePay3Unit};
        case 45:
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
    if (!amount.valid || !FitsSingle(Pence(amount.value))) return Refuse();
    auto [value, unit] = StandardPay(set.Rates, field);
    *value = Pence(amount.value);
    *unit = *value == 0 ? " " : hours ? "H" : "P";
    return Accept();
}

// Fields 48 to 56: the code with its four checks and its description, then the standard amount.
RuleResult InclusionEntryRule(EmployeeSession& session, EmployeeRecordSet& set, int field,
                              std::string_view typed, bool clear) {
    const std::size_t index = static_cast<std::size_t>(field - 47);
    InclusionEntry& entry = set.Inclusions.Entries[index];
    if (clear) {
        entry.InclusionCode = "  ";
        entry.InclusionStandard = 0;
        return Accept();
    }
    if (typed.empty()) return Accept();
    const std::string code = LookupCode(typed);
    bool inUse = false;
    for (std::size_t other = 0; other < kInclusionEntries; ++other)
        if (other != index && set.Inclusions.Entries[other].InclusionCode == code) inUse = true;
    const long number = LeadingNumber(code);
    if ((number < 10 && number != 6) || (number == 6 && set.Main.Sex == "M"))
        return Refuse(std::string(HelpText(33)));
    if (inUse) return Refuse(std::string(HelpText(35)));
    if (!CheckDigits(code)) return Refuse();
    const std::optional<std::string> description = FindCodeDescription(code, session.payElements);
    if (!description) return Refuse(std::string(HelpText(38)));

    const DetailField& place = DetailFieldAt(field);
    PutValue(session, place.row, place.column, code);
    PutValue(session, place.row, place.column + 4, Fitted(*description, 9));
    for (;;) {
        const TypedEntry amountEntry = EnterAt(session, place.row, place.column + 16, 8);
        if (amountEntry.cancelled) return Cancel();
        if (amountEntry.text == "?") {
            ShowFieldHelp(session, set, field, HelpReason::Asked);
            continue;
        }
        const ValueCheck amount = CheckAmount(amountEntry.text);
        if (!amount.valid || !FitsSingle(Pence(amount.value))) {
            ShowFieldHelp(session, set, field, HelpReason::Refused);
            continue;
        }
        entry.InclusionCode = code;
        entry.InclusionStandard = Pence(amount.value);
        return Accept();
    }
}

// Fields 57 to 62: as typed; an empty entry that reaches the rule (create mode) stores blanks.
RuleResult AddressEntry(EmployeeRecordSet& set, int field, std::string_view typed) {
    if (field <= 60) {
        set.Address.AddressLines[static_cast<std::size_t>(field - 57)].AddressLine = Fitted(typed, 25);
    } else if (field == 61) {
        set.Address.PostCode = Fitted(typed, 8);
    } else {
        set.Address.Telephone = Fitted(typed, 15);
    }
    return Accept();
}

}  // namespace

RuleResult ApplyFieldRule(EmployeeSession& session, EmployeeRecordSet& set, int field, std::string_view typed,
                          bool clear) {
    EmployeeMainRecord& main = set.Main;
    switch (field) {
        case 2:
            return Surname(session, set, typed);
        case 3:
            return Initials(set, typed);
        case 4:
            return TitleAndSex(session, set, typed);
        case 5:
            return NiNumber(set, typed);
        case 6:
            return TaxCode(set, typed);
        case 7:
            return TaxBasis(set, typed, clear);
        case 8:
            return Department(session, set, typed);
        case 9:
            return Date(main.BirthDate, typed, clear);
        case 10:
            return Date(main.JoinDate, typed, clear);
        case 11:
            return LeaveDate(session, set, typed, clear);
        case 12:
            return Director(session, set, typed, clear);
        case 13:
            return Letter(set.YearToDate.WithholdPay, typed, clear, true, kWithholdPayFlags);
        case 14:
            return Letter(main.PaymentMethod, typed, false, false, kPaymentMethods);
        case 15:
            return SortCode(set, typed, clear);
        case 16:
            return BankName(set, typed, clear);
        case 17:
            main.BankBranch = Fitted(typed, 15);
            return Accept();
        case 18:
            return Account(session, set, typed, clear);
        case 19:
            return PayFrequency(session, set, typed);
        case 20:
            return RateIndicator(session, set, typed);
        case 21:
            return RateOfPay(session, set, typed);
        case 22:
            return HoursWorked(session, set, typed);
        case 29:
            set.Rates.ContractedOutRef = Fitted(typed, 8);
            return Accept();
        default:
            break;
    }
    if (field >= 23 && field <= 28) return Money(session, set, field, typed);
    if (field >= 31 && field <= 34) return NiRowEntry(session, set, field, typed, clear);
    if (field >= 39 && field <= 41) return OvertimeRateEntry(set, field, typed);
    if (field >= 42 && field <= 46) return StandardPayEntry(set, field, typed);
    if (field >= 48 && field <= 56) return InclusionEntryRule(session, set, field, typed, clear);
    if (field >= 57) return AddressEntry(set, field, typed);
    return Accept();  // the unused fields hold nothing
}

}  // namespace wh
