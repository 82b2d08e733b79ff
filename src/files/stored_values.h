// The values that the field rules let into the records: one home for every range and set of letters that
// a rule takes, so that the rules of the screens and the payroll check of the stored values agree.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

// Employee fields

// Money of the employee screens (pay, tax and NI to date) and hours worked: at most 999999 pounds.
constexpr double kHighestEmployeePounds = 999999;
// NI earnings (1a and 1d) keep whole pounds of at most five digits: below 100000 pounds.
constexpr double kEarningsPoundsBelow = 100000;

constexpr std::string_view kSexes = "MF";
constexpr std::string_view kDirectorFlags = "YN";
constexpr std::string_view kLeaverStatuses = "98";  // a leave date entered; processed as a leaver
constexpr std::string_view kTaxBases = "1";         // week 1 / month 1 (blank: cumulative)
constexpr std::string_view kPayFrequencies = "W24M";
constexpr std::string_view kPaymentMethods = "CQTAB";
constexpr std::string_view kRateIndicators = "HWA";
constexpr std::string_view kNiLetters = "ABCDEX";
constexpr std::string_view kWithholdPayFlags = "YH";
constexpr std::string_view kStandardPayUnits = "HP";  // hours, pay (blank when the value is 0)
constexpr char kStandardRateFlag = 'S';               // the company's standard overtime rate

// A text of one letter, one of `letters`: the test of a field whose value is one of a set of letters.
constexpr bool OneOf(std::string_view text, std::string_view letters) {
    return text.size() == 1 && letters.find(text.front()) != std::string_view::npos;
}

// Pounds typed with no decimals or exactly two, as the whole pence the records hold.
double Pence(double pounds);

// The value of the leading digits of a text (0 when there are none), as the rules read a number typed.
long LeadingNumber(std::string_view text);

// A name of a person or a bank: A to Z, a to z, hyphen, apostrophe, full stop and blank, not empty.
bool IsName(std::string_view text);

// The tax code as stored when `code` (in capitals) is accepted: EMG, BR, NR, NT; digits of at most 9999
// with a suffix H, L, P, T or V (a letter O among them read as the digit 0); D0 to D4; F with digits.
std::optional<std::string> AcceptedTaxCode(std::string_view code);

// An NI number (in capitals): two letters, six digits and a letter; or TN, the birth date DDMMYY (or
// 000000) and the employee's sex letter.
bool IsNiNumber(std::string_view ni, std::string_view sex);

// Annual hours and pay (rate indicator A) apply only to a monthly pay frequency.
bool AnnualPayAllowed(std::string_view payFrequency, std::string_view rateIndicator);

// Tax periods in a year by PayFrequency: 52 weekly, 26 fortnightly, 13 four-weekly, 12 otherwise.
int PeriodsInYear(std::string_view payFrequency);

// Pension and poll tax fields

// Amounts of a scheme: not negative, at most 99999.99 pounds, or a percentage of at most 100.
constexpr double kHighestSchemePounds = 99999.99;
constexpr double kHighestSchemePercentage = 100;
constexpr std::array<std::string_view, 9> kSchemeTypes{"CISR", "COSR", "COMP", "PPP", "AVC",
                                                       "FAVC", "PAVC", "PT",   "PTF"};
constexpr std::string_view kSchemeStatuses = "YNHD";  // Z is a command, never stored
constexpr std::string_view kSchemePayMethods = "QTBO";
constexpr std::string_view kSchemeLinks = "M123456";
// Band limit codes: the lower and the upper earnings limit of the pay cycle.
constexpr double kLowerEarningsLimitCode = -1;
constexpr double kUpperEarningsLimitCode = -2;

}  // namespace wh
