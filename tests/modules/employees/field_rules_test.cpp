// The field rules of the employee detail screens, one field entered in-process with typed keys: what
// each rule refuses, with its message (or help line) and the bell, and what it stores, in its unit.
#include "modules/employees/field_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modules/employees/field_run.h"

namespace wh::test {

using namespace wh::employees;
namespace {

// Prints a stored amount as a whole number of its unit, so expected values can be plain text:
// 162.94 held in pence gives "16294". The cast drops a fraction instead of rounding it, so a value
// stored with a stray fraction would not show here.
std::string Number(double value) {
    return std::to_string(static_cast<long long>(value));
}

// One row of the table: the keys typed into one field, and the message, bell and stored value they
// must lead to. The last two members have defaults, so a row that needs neither a special starting
// record nor amend mode stops after the expected value.
struct RuleCase {
    const char* name;
    int field;
    std::string typed;    // keys of the entry, [Enter] included
    std::string message;  // empty: accepted without a message
    Stored stored;
    std::string expected;  // the stored value after the entry (unchanged when refused)
    // Applied to the new employee before the entry; left empty, the defaults of a new employee
    // stand.
    Setup setup = {};
    EmployeeMode mode = EmployeeMode::Create;
};

// These readers turn the part of the record a field may change into text. Where an entry touches
// several members, they are joined with "/" so that one comparison also catches a side effect that
// is missing or unwanted. Text is compared with its padding: a surname fills 15 characters.
const Stored kSurname = [](const EmployeeRecordSet& s) { return s.Main.Surname; };
const Stored kInitials = [](const EmployeeRecordSet& s) { return s.Main.Initials; };
// The title can settle the sex, and in create mode the temporary NI number follows it: "mrs."
// gives "Mrs./F/TN000000F". In amend mode the NI number stays, so "Miss" leaves TN000000M.
const Stored kTitleSex = [](const EmployeeRecordSet& s) {
    return s.Main.Title + "/" + s.Main.Sex + "/" + s.Rates.NiNumber;
};
const Stored kNi = [](const EmployeeRecordSet& s) { return s.Rates.NiNumber; };
const Stored kTaxCode = [](const EmployeeRecordSet& s) { return s.Main.TaxCode; };
const Stored kTaxBasis = [](const EmployeeRecordSet& s) { return s.Main.TaxBasis; };
const Stored kDept = [](const EmployeeRecordSet& s) { return s.Main.DeptCode; };
const Stored kBirth = [](const EmployeeRecordSet& s) { return s.Main.BirthDate; };
// A leave date sets the status as well: 311291 gives "311291/9", and clearing the date must blank
// both.
const Stored kLeave = [](const EmployeeRecordSet& s) { return s.Main.LeaveDate + "/" + s.Main.LeaverStatus; };
// A plain "y" stores period 1, so it reads "Y/1"; N goes with period 0.
const Stored kDirector = [](const EmployeeRecordSet& s) {
    return s.Main.DirectorFlag + "/" + std::to_string(s.YearToDate.DirectorPeriod);
};
const Stored kWithhold = [](const EmployeeRecordSet& s) { return s.YearToDate.WithholdPay; };
const Stored kMethod = [](const EmployeeRecordSet& s) { return s.Main.PaymentMethod; };
const Stored kSortCode = [](const EmployeeRecordSet& s) { return s.Main.SortCode; };
const Stored kBankName = [](const EmployeeRecordSet& s) { return s.Main.BankName; };
// The field asks for two things in turn, the account number and then the reference, which live in
// different records of the set.
const Stored kAccount = [](const EmployeeRecordSet& s) { return s.Main.AccountNo + "/" + s.Address.BankRef; };
const Stored kFrequency = [](const EmployeeRecordSet& s) { return s.Main.PayFrequency; };
const Stored kIndicator = [](const EmployeeRecordSet& s) { return s.Main.RateIndicator; };
// The rate is held in thousandths: 4.125 is 4125 and a plain 4 is 4000.
const Stored kRate = [](const EmployeeRecordSet& s) { return Number(s.Main.RateOfPay); };
// Hours are held in hundredths, and entering them also works out the basic pay in the first
// inclusion. With a rate of 4125, typing 39.50 gives 3950 and 39.5 * 4.125 = 162.9375, rounded to
// 16294 pence.
const Stored kHours = [](const EmployeeRecordSet& s) {
    return Number(s.Main.HoursWorked) + "/" + Number(s.Inclusions.Entries[0].InclusionStandard);
};
// In create mode the total is copied to the taxable pay, so 1234.56 reads "123456/123456"; in
// amend mode the taxable pay stays at 0.
const Stored kTotalPay = [](const EmployeeRecordSet& s) {
    return Number(s.YearToDate.YtdTotalPay) + "/" + Number(s.YearToDate.YtdTaxablePay);
};
// Pence, with a refund below zero: -12.50 is -1250.
const Stored kTax = [](const EmployeeRecordSet& s) { return Number(s.YearToDate.YtdTax); };
// Entering the pay overwrites the copy too; the case starts the copy at 777 to show that it is
// replaced by 50000.
const Stored kPreviousPay = [](const EmployeeRecordSet& s) {
    return Number(s.Rates.PreviousPay) + "/" + Number(s.Rates.PreviousPayCopy);
};
const Stored kPreviousTax = [](const EmployeeRecordSet& s) { return Number(s.Rates.PreviousTax); };
// The current NI row in the order it is typed: letter, employee, employer, 1e, 1a, 1d. The first
// three come from the year-to-date record and the rest from the rates record. Contributions keep
// their pence, while the last two drop them: 5.99 typed for 1d is stored as 500.
const Stored kNiRow1 = [](const EmployeeRecordSet& s) {
    return s.YearToDate.NiLetter + "/" + Number(s.YearToDate.NiEmployeeYtd) + "/" +
           Number(s.YearToDate.NiEmployerYtd) + "/" + Number(s.Rates.NiContractedOut1e) + "/" +
           Number(s.Rates.NiEarnings1a) + "/" + Number(s.Rates.NiEarnings1d);
};
// The first earlier NI row, in the same order as the current one but held in the address record.
// Unlike the current row it may be cleared: a blank letter empties the letter and sets the five
// amounts to 0.
const Stored kNiRow2 = [](const EmployeeRecordSet& s) {
    const PrevNiRow& r = s.Address.PrevNi[0];
    return r.PrevNiLetter + "/" + Number(r.PrevNiEmployee) + "/" + Number(r.PrevNiEmployer) + "/" +
           Number(r.PrevNi1e) + "/" + Number(r.PrevNi1a) + "/" + Number(r.PrevNi1d);
};
// S marks the standard rate and leaves the number beside it alone, hence "S/1500" from a record
// holding 1500. A rate of his own blanks the mark and is stored in thousandths, so 1.750 reads "
// /1750".
const Stored kOvertimeRate1 = [](const EmployeeRecordSet& s) {
    return s.Rates.OvertimeRate1Std + "/" + Number(s.Rates.OvertimeRate1);
};
// The unit goes with the amount: "10.50h" gives "1050/H", a plain 25 gives "2500/P", and zero
// blanks the unit even when H was typed.
const Stored kOvertimePay1 = [](const EmployeeRecordSet& s) {
    return Number(s.Rates.OvertimePay1) + "/" + s.Rates.OvertimePay1Unit;
};
// The second entry, because the first is where the basic pay is kept. A code typed with one digit
// is stored with two, so 6 becomes "06".
const Stored kInclusion2 = [](const EmployeeRecordSet& s) {
    return s.Inclusions.Entries[1].InclusionCode + "/" + Number(s.Inclusions.Entries[1].InclusionStandard);
};
const Stored kAddress1 = [](const EmployeeRecordSet& s) { return s.Address.AddressLines[0].AddressLine; };

// Changes the sex alone. The NI number of the new employee still ends in M, which the NI cases
// below depend on.
const Setup kFemale = [](EmployeeRecordSet& s) { s.Main.Sex = "F"; };
const Setup kMonthly = [](EmployeeRecordSet& s) { s.Main.PayFrequency = "M"; };
const Setup kWeeklyRate = [](EmployeeRecordSet& s) { s.Main.RateIndicator = "W"; };
const Setup kAnnualRate = [](EmployeeRecordSet& s) { s.Main.RateIndicator = "A"; };
// The one pairing in which annual pay is allowed, used to show that the frequency cannot then be
// changed to weekly, in either mode, while typing M again is accepted.
const Setup kMonthlyAnnual = [](EmployeeRecordSet& s) {
    s.Main.PayFrequency = "M";
    s.Main.RateIndicator = "A";
};
// Status 8 is a leaver already processed, against the 9 that entering a leave date sets. A blank
// cannot clear this date, but "-L" can, in either case of the letter.
const Setup kProcessedLeaver = [](EmployeeRecordSet& s) {
    s.Main.LeaveDate = "150991";
    s.Main.LeaverStatus = "8";
};

// The value the employee had before the entry.
const std::string kUnchanged = "(unchanged)";
// Shared by surname, initials and bank name. The surname also gives it for an empty entry in
// create mode, for a blank and for "NOT USED", although those characters are all in its list.
const std::string kNameHelp = "A to Z, hyphen, apostrophe, full stop or blank";
const std::string kTaxHelp = "Enter the tax code and suffix  e.g. 358L";
// The highest period depends on the pay frequency: 52 is taken for weekly, 13 for four weekly and
// 12 for monthly, and one more is refused for weekly and monthly. With no frequency set, 13 is
// refused too.
const std::string kDirectorHelp =
    "If a director, Y followed by period appointed (eg Y2), otherwise blank or N";
const std::string kMoneyHelp = "Enter an amount with 2 decimal places (if any)";
// On the current NI row a blank letter is refused with this line; on an earlier row a blank is
// accepted and clears the row.
const std::string kNiLetterHelp = "Enter a valid NI letter:  A,B,C,D,E or X";
// Given for codes that may not be entered here at all: 01, 03, letters, and 06 for a man. A code
// that is merely undefined, such as 12, or already used by another entry has a message of its own.
const std::string kCodeTable = "Enter a code previously defined in the user-defined code table";
// Pence are ignored once the amount is well formed: 99999.99 is stored as 9999900. The form is
// still checked, so 12.3 is refused, and so is 100000.
const std::string kPounds = "Must be an amount in pounds - pence are ignored";
// The NI contributions give this instead of the general money help line, also for amounts too
// large: 700000 is taken, but 999999 and 1000000 are refused.
const std::string kTwoDecimals = "Must be an amount with 2 decimal places (if any)";

// The table is built at the first call and shared afterwards. A row gives the test name, the field
// number, the keys, the message, the reader and the expected value. When keys go on after a
// refusal, they are the second attempt within the same field: in InclusionAmountRequired an empty
// amount for code 35 is refused, then 2.50 is typed, so the message appears and "35/250" is
// stored. Keep to one refusal a row, for the test expects a single beep.
const std::vector<RuleCase>& Cases() {
    static const std::vector<RuleCase> cases{
        {"SurnameAsTyped", 2, "O'Brien-Smith.{Enter}", "", kSurname, "O'Brien-Smith. "},
        {"SurnameEmptyInCreate", 2, "{Enter}", kNameHelp, kSurname, "SMITH          "},
        {"SurnameSpace", 2, " {Enter}", kNameHelp, kSurname, "SMITH          "},
        {"SurnameNotUsed", 2, "NOT USED{Enter}", kNameHelp, kSurname, "SMITH          "},
        {"SurnameDigit", 2, "Smith2{Enter}", kNameHelp, kSurname, "SMITH          "},
        {"SurnameOneLetterInCapitals", 2, "n{Enter}", "", kSurname, "N              "},
        {"SurnameKeptInAmend", 2, "{Enter}", "", kSurname, "SMITH          ", {}, EmployeeMode::Amend},
        {"InitialsInCapitals", 3, "ja{Enter}", "", kInitials, "JA "},
        {"InitialsRefused", 3, "J1{Enter}", kNameHelp, kInitials, kUnchanged},
        {"TitleMrsDot", 4, "mrs.{Enter}", "", kTitleSex, "Mrs./F/TN000000F"},
        {"TitleLord", 4, "lord{Enter}", "", kTitleSex, "Lord/M/TN000000M"},
        {"TitleDrAsksSex", 4, "Dr{Enter}x{Enter}f{Enter}", " Enter M if Male or F if Female ", kTitleSex,
         "Dr  /F/TN000000F"},
        {"TitleEmptyAsksSex", 4, "{Enter}m{Enter}", "", kTitleSex, "    /M/TN000000M"},
        {"TitleClearedAsksSex", 4, " {Enter}F{Enter}", "", kTitleSex, "    /F/TN000000F"},
        {"TitleAmendLeavesNi", 4, "Miss{Enter}", "", kTitleSex, "Miss/F/TN000000M", {}, EmployeeMode::Amend},
        {"NiKeptInCreate", 5, "{Enter}", "", kNi, "TN000000M"},
        {"NiTemporaryMale", 5, "TN250571M{Enter}", "", kNi, "TN250571M"},
        {"NiTemporaryUnknownBirth", 5, "TN000000F{Enter}", "", kNi, "TN000000F", kFemale},
        {"NiReal", 5, "ab123456c{Enter}", "", kNi, "AB123456C"},
        {"TaxCodeSuffixInCapitals", 6, "358l{Enter}", "", kTaxCode, "358L  "},
        {"TaxCodeLetterO", 6, "35OL{Enter}", "", kTaxCode, "350L  "},
        {"TaxCodeLowerO", 6, "3o5h{Enter}", "", kTaxCode, "305H  "},
        {"TaxCodeTooLarge", 6, "10000L{Enter}", kTaxHelp, kTaxCode, kUnchanged},
        {"TaxCodeD4", 6, "D4{Enter}", "", kTaxCode, "D4    "},
        {"TaxCodeD5", 6, "D5{Enter}", kTaxHelp, kTaxCode, kUnchanged},
        {"TaxCodeF", 6, "F123{Enter}", "", kTaxCode, "F123  "},
        {"TaxCodeK", 6, "K123{Enter}", kTaxHelp, kTaxCode, kUnchanged},
        {"TaxCodeSuffixAlone", 6, "L{Enter}", kTaxHelp, kTaxCode, kUnchanged},
        {"TaxCodeEmergency", 6, "emg{Enter}", "", kTaxCode, "EMG   "},
        {"TaxCodeNoTax", 6, "NT{Enter}", "", kTaxCode, "NT    "},
        {"TaxBasisCleared", 7, " {Enter}", "", kTaxBasis, " ",
         [](EmployeeRecordSet& s) { s.Main.TaxBasis = "1"; }},
        {"TaxBasisWeekOne", 7, "1{Enter}", "", kTaxBasis, "1"},
        {"TaxBasisRefused", 7, "2{Enter}",
         "Leave blank if normal cumulative rules apply.  Enter 1 if week/month 1 basis", kTaxBasis,
         kUnchanged},
        {"Department", 8, "12{Enter}", "", kDept, "12"},
        {"DepartmentNotDigits", 8, "A{Enter}", "Must be a number from 1 to 99", kDept, "1 "},
        {"BirthDateLeapYear", 9, "290292{Enter}", "", kBirth, "290292"},
        {"BirthDateNotLeap", 9, "290291{Enter}", "Date in DDMMYY format or blank", kBirth, kUnchanged},
        {"BirthDateCleared", 9, " {Enter}", "", kBirth, "      ",
         [](EmployeeRecordSet& s) { s.Main.BirthDate = "010160"; }},
        {"LeaveDateMarksLeaver", 11, "311291{Enter}", "", kLeave, "311291/9"},
        {"LeaveDateClearedForLeaverToBe", 11, " {Enter}", "", kLeave, "      / ",
         [](EmployeeRecordSet& s) {
             // A leaver still to be processed: with status 9 the blank clears both the date and
             // the status, where status 8 would refuse it.
             s.Main.LeaveDate = "311291";
             s.Main.LeaverStatus = "9";
         }},
        {"LeaveDateOfProcessedLeaverKept", 11, " {Enter}",
         "Unable to clear leave date as this employee has been processed as a leaver", kLeave, "150991/8",
         kProcessedLeaver},
        {"LeaveDateMinusLClears", 11, "-L{Enter}", "", kLeave, "      / ", kProcessedLeaver},
        {"LeaveDateMinusLowerLClears", 11, "-l{Enter}", "", kLeave, "      / ", kProcessedLeaver},
        {"LeaveDateBad", 11, "320191{Enter}",
         "Leave date prevents pay advice production AFTER completing the current period", kLeave, kUnchanged},
        {"DirectorY", 12, "y{Enter}", "", kDirector, "Y/1"},
        {"DirectorWeekly52", 12, "Y52{Enter}", "", kDirector, "Y/52"},
        {"DirectorWeekly53", 12, "Y53{Enter}", kDirectorHelp, kDirector, kUnchanged},
        {"DirectorMonthly12", 12, "Y12{Enter}", "", kDirector, "Y/12", kMonthly},
        {"DirectorMonthly13", 12, "Y13{Enter}", kDirectorHelp, kDirector, kUnchanged, kMonthly},
        {"DirectorFourWeekly13", 12, "Y13{Enter}", "", kDirector, "Y/13",
         [](EmployeeRecordSet& s) { s.Main.PayFrequency = "4"; }},
        {"DirectorFortnightly27", 12, "Y27{Enter}", kDirectorHelp, kDirector, kUnchanged,
         [](EmployeeRecordSet& s) { s.Main.PayFrequency = "2"; }},
        {"DirectorNoFrequency13", 12, "Y13{Enter}", kDirectorHelp, kDirector, kUnchanged,
         [](EmployeeRecordSet& s) { s.Main.PayFrequency = " "; }},
        {"DirectorY0", 12, "Y0{Enter}", kDirectorHelp, kDirector, kUnchanged},
        {"DirectorN2", 12, "N2{Enter}", kDirectorHelp, kDirector, kUnchanged},
        {"DirectorSpaceIsN", 12, " {Enter}", "", kDirector, "N/0",
         [](EmployeeRecordSet& s) {
             // Starting from Y and period 4 proves that a blank both turns the flag to N and
             // resets the period to 0; from a new employee the reset would not show.
             s.Main.DirectorFlag = "Y";
             s.YearToDate.DirectorPeriod = 4;
         }},
        {"WithholdIndefinitely", 13, "h{Enter}", "", kWithhold, "H"},
        {"WithholdRefused", 13, "X{Enter}", "Y: Withhold this period, H: hold indefinitely, otherwise blank",
         kWithhold, kUnchanged},
        {"PaymentCash", 14, "c{Enter}", "", kMethod, "C"},
        {"PaymentEmpty", 14, "{Enter}", "C: Cash, Q: Cheque, T: Credit Transfer, B: BOBS, A: Autopay",
         kMethod, kUnchanged},
        {"SortCode", 15, "123456{Enter}", "", kSortCode, "123456"},
        {"SortCodeShort", 15, "12345{Enter}", "Must be a 6 digit numeric sort code", kSortCode, kUnchanged},
        {"SortCodeCleared", 15, " {Enter}", "", kSortCode, "      ",
         [](EmployeeRecordSet& s) { s.Main.SortCode = "654321"; }},
        {"BankName", 16, "Lloyds{Enter}", "", kBankName, "Lloyds    "},
        {"BankNameDigit", 16, "B4NK{Enter}", kNameHelp, kBankName, kUnchanged},
        {"AccountAndReference", 18, "12345678{Enter}REF12{Enter}", "", kAccount, "12345678       /REF12"},
        {"AccountKeptInCreate", 18, "{Enter}{Enter}", "", kAccount, "87654321       /     ",
         [](EmployeeRecordSet& s) { s.Main.AccountNo = "87654321       "; }},
        {"AccountReferenceCleared", 18, "1{Enter} {Enter}", "", kAccount, "1              /     ",
         [](EmployeeRecordSet& s) { s.Address.BankRef = "AB123"; }},
        {"PayFrequencyMonthly", 19, "m{Enter}", "", kFrequency, "M"},
        {"PayFrequencyRefused", 19, "X{Enter}", "W: Weekly, 2: Fortnightly, 4: Four weekly, M: Monthly",
         kFrequency, "W"},
        {"PayFrequencyWeeklyWhileAnnual", 19, "w{Enter}",
         "ANNUAL hours and pay can apply only to MONTHLY paid employees", kFrequency, "M", kMonthlyAnnual},
        {"PayFrequencyWeeklyWhileAnnualInAmend", 19, "w{Enter}",
         "ANNUAL hours and pay can apply only to MONTHLY paid employees", kFrequency, "M", kMonthlyAnnual,
         EmployeeMode::Amend},
        {"PayFrequencyMonthlyWhileAnnual", 19, "m{Enter}", "", kFrequency, "M", kMonthlyAnnual},
        {"RateIndicatorAnnualMonthly", 20, "a{Enter}", "", kIndicator, "A", kMonthly},
        {"RateIndicatorRefused", 20, "X{Enter}", "H: Hourly, W: Weekly, A: Annually", kIndicator, "H"},
        {"RateIndicatorAnnualWeeklyInAmend",
         20,
         "A{Enter}",
         "ANNUAL hours and pay can apply only to MONTHLY paid employees",
         kIndicator,
         "H",
         {},
         EmployeeMode::Amend},
        {"RateThreeDecimals", 21, "4.125{Enter}", "", kRate, "4125"},
        {"RateWhole", 21, "4{Enter}", "", kRate, "4000"},
        {"RateTwoDecimals", 21, "4.12{Enter}", "Enter the HOURLY rate of pay with 3 decimal places (if any)",
         kRate, "0"},
        {"RateFourDecimals", 21, "4.1255{Enter}",
         "Enter the HOURLY rate of pay with 3 decimal places (if any)", kRate, "0"},
        {"RateZero", 21, "0{Enter}", "Enter the WEEKLY rate of pay with 3 decimal places (if any)", kRate,
         "0", kWeeklyRate},
        {"RateAnnualHelp", 21, "x{Enter}", "Enter the ANNUAL pay with 3 decimal places (if any)", kRate, "0",
         kAnnualRate},
        {"RateAnnualPay", 21, "25000.125{Enter}", "", kRate, "25000125", kAnnualRate},
        {"HoursZeroHourly", 22, "0{Enter}", "", kHours, "0/0"},
        {"HoursZeroWeekly", 22, "0{Enter}",
         "Enter the number of basic rate hours normally worked in the pay period", kHours, "0/0",
         kWeeklyRate},
        {"HoursZeroAnnual", 22, "0{Enter}",
         "Enter the annual total of hours  [e.g. 52 weeks x 40 = 2080 hours per annum]", kHours, "0/0",
         kAnnualRate},
        {"HoursRecomputeBasicPay", 22, "39.50{Enter}", "", kHours, "3950/16294",
         [](EmployeeRecordSet& s) { s.Main.RateOfPay = 4125; }},
        {"HoursTooMany", 22, "1000000{Enter}",
         "Enter the number of basic rate hours normally worked in the pay period", kHours, "0/0"},
        {"TotalPaySetsTaxableInCreate", 23, "1234.56{Enter}", "", kTotalPay, "123456/123456"},
        {"TotalPayAloneInAmend", 23, "1234.56{Enter}", "", kTotalPay, "123456/0", {}, EmployeeMode::Amend},
        {"TotalPayLargest", 23, "999999{Enter}", "", kTotalPay, "99999900/99999900"},
        {"TotalPayTooLarge", 23, "999999.99{Enter}",
         "Enter TOTAL PAY to date INCLUDING Non-Taxable Additions", kTotalPay, "0/0"},
        {"TotalPayCleared", 23, " {Enter}", "Enter TOTAL PAY to date INCLUDING Non-Taxable Additions",
         kTotalPay, "0/0"},
        {"TotalPayNegative", 23, "-12.50{Enter}", "Enter TOTAL PAY to date INCLUDING Non-Taxable Additions",
         kTotalPay, "0/0"},
        {"TaxRefund", 25, "-12.50{Enter}", "", kTax, "-1250"},
        {"TaxOneDecimal", 25, "12.5{Enter}", kMoneyHelp, kTax, "0"},
        {"PreviousPaySetsCopy", 27, "500{Enter}", "", kPreviousPay, "50000/50000",
         [](EmployeeRecordSet& s) { s.Rates.PreviousPayCopy = 777; }},
        {"PreviousTaxRefund", 28, "-.50{Enter}", "", kPreviousTax, "-50"},
        {"NiCurrentRowTakesLetterAndAmounts", 31, "{Enter}12.34{Enter}{Enter}{Enter}123.45{Enter}{Enter}", "",
         kNiRow1, "A/1234/0/0/12300/0"},
        {"NiCurrentRowCleared", 31, " {Enter}", kNiLetterHelp, kNiRow1, "A/0/0/0/0/0"},
        {"NiCurrentRowLetter", 31, "x{Enter}1{Enter}2{Enter}3{Enter}4{Enter}5.99{Enter}", "", kNiRow1,
         "X/100/200/300/400/500"},
        {"NiEarningsOf100000Refused", 31, "{Enter}{Enter}{Enter}{Enter}100000{Enter}99999.99{Enter}{Enter}",
         kPounds, kNiRow1, "A/0/0/0/9999900/0"},
        {"NiEarnings1dRefused", 31, "{Enter}{Enter}{Enter}{Enter}{Enter}12.3{Enter}7{Enter}", kPounds,
         kNiRow1, "A/0/0/0/0/700"},
        {"NiContributionOneDecimal", 31, "{Enter}12.5{Enter}12.50{Enter}{Enter}{Enter}{Enter}{Enter}",
         kTwoDecimals, kNiRow1, "A/1250/0/0/0/0"},
        {"NiContributionNotHeldExactly", 31, "{Enter}999999{Enter}700000{Enter}{Enter}{Enter}{Enter}{Enter}",
         kTwoDecimals, kNiRow1, "A/70000000/0/0/0/0"},
        {"NiContributionTooLarge", 31, "{Enter}1000000{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}",
         kTwoDecimals, kNiRow1, "A/100/0/0/0/0"},
        {"NiEarlierRow", 32, "b{Enter}1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}", "", kNiRow2,
         "B/100/200/300/400/500"},
        {"NiEarlierRowBadLetter", 32, "F{Enter}", kNiLetterHelp, kNiRow2, kUnchanged},
        {"NiEarlierRowCleared", 32, " {Enter}", "", kNiRow2, " /0/0/0/0/0",
         [](EmployeeRecordSet& s) { s.Address.PrevNi[0] = {"D", 1, 2, 3, 400, 500}; }},
        {"NiEarlierRowKept", 32, "{Enter}", "", kNiRow2, "D/1/2/3/400/500",
         [](EmployeeRecordSet& s) { s.Address.PrevNi[0] = {"D", 1, 2, 3, 400, 500}; }},
        {"OvertimeRateStandard", 39, "s{Enter}", "", kOvertimeRate1, "S/1500",
         [](EmployeeRecordSet& s) { s.Rates.OvertimeRate1 = 1500; }},
        {"OvertimeRateOwn", 39, "1.750{Enter}", "", kOvertimeRate1, " /1750"},
        {"OvertimeRateTwoDecimals", 39, "1.75{Enter}",
         "S for standard rate, or rate with 3 decimal places (if any)", kOvertimeRate1, "S/0"},
        {"OvertimeRateCleared", 39, " {Enter}", "S for standard rate, or rate with 3 decimal places (if any)",
         kOvertimeRate1, "S/0"},
        {"OvertimeHours", 42, "10.50h{Enter}", "", kOvertimePay1, "1050/H"},
        {"OvertimePay", 42, "25{Enter}", "", kOvertimePay1, "2500/P"},
        {"OvertimeZero", 42, "0H{Enter}", "", kOvertimePay1, "0/ "},
        {"OvertimeCleared", 42, " {Enter}", "Pay or Hours to 2 decimal places (if any), eg 10.50 or 10.50H",
         kOvertimePay1, kUnchanged},
        {"OvertimeNotHeldExactly", 42, "9999999{Enter}",
         "Pay or Hours to 2 decimal places (if any), eg 10.50 or 10.50H", kOvertimePay1, kUnchanged},
        {"InclusionSmpForMan", 48, "6{Enter}", kCodeTable, kInclusion2, kUnchanged},
        {"InclusionSmpForWoman", 48, "6{Enter}12.34{Enter}", "", kInclusion2, "06/1234", kFemale},
        {"InclusionBelowTen", 48, "03{Enter}", kCodeTable, kInclusion2, kUnchanged, kFemale},
        {"InclusionBasicPay", 48, "01{Enter}", kCodeTable, kInclusion2, kUnchanged},
        {"InclusionNotDigits", 48, "a1{Enter}", kCodeTable, kInclusion2, kUnchanged},
        {"InclusionDefined", 48, "11{Enter}25{Enter}", "", kInclusion2, "11/2500"},
        {"InclusionAlreadyUsed", 48, "20{Enter}", "Payment/deduction code already in use", kInclusion2,
         kUnchanged,
         [](EmployeeRecordSet& s) {
             // The code stands in the sixth entry while the second is being typed, so the check
             // for a code in use has to look beyond its own entry.
             s.Inclusions.Entries[5] = {"20", 100, 0};
         }},
        {"InclusionUndefined", 48, "12{Enter}", "This code is not present in the user-defined code table",
         kInclusion2, kUnchanged},
        {"InclusionAmountRequired", 48, "35{Enter}{Enter}2.50{Enter}", kMoneyHelp, kInclusion2, "35/250"},
        {"InclusionEmptyLeavesEntry", 48, "{Enter}", "", kInclusion2, "11/900",
         [](EmployeeRecordSet& s) {
             // An empty entry must leave both the code and its 900 pence; the next case starts
             // from the same values and clears them with a blank.
             s.Inclusions.Entries[1] = {"11", 900, 0};
         }},
        {"InclusionCleared", 48, " {Enter}", "", kInclusion2, "  /0",
         [](EmployeeRecordSet& s) {
             // Clearing gives a code of two blanks and an amount of 0, so no amount is left
             // without its code.
             s.Inclusions.Entries[1] = {"11", 900, 0};
         }},
        {"AddressEmptyInCreate", 57, "{Enter}", "", kAddress1, std::string(25, ' '),
         [](EmployeeRecordSet& s) { s.Address.AddressLines[0].AddressLine = "OLD ROAD"; }},
        {"AddressKeptInAmend", 57, "{Enter}", "", kAddress1, "OLD ROAD",
         [](EmployeeRecordSet& s) { s.Address.AddressLines[0].AddressLine = "OLD ROAD"; },
         EmployeeMode::Amend},
        {"AddressAsTyped", 57, "1 High St.{Enter}", "", kAddress1, "1 High St." + std::string(15, ' ')},
    };
    return cases;
}

// gtest finds this through the namespace of RuleCase, so the two must stay together. With it a
// failure names the case instead of dumping the bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

// One payroll is made for a whole suite instead of for each test. The tests therefore share it and
// must not depend on changes made to it; what differs between cases goes into the employee record
// through the setup.
class FieldRule : public ::testing::TestWithParam<RuleCase> {
  protected:
    static void SetUpTestSuite() { payroll = new EmployeePayroll(5); }
    static void TearDownTestSuite() {
        delete payroll;
        // Cleared because FieldEntry uses the same pointer: each suite makes its own payroll at
        // the start and deletes it at the end.
        payroll = nullptr;
    }
    static EmployeePayroll* payroll;
};
EmployeePayroll* FieldRule::payroll = nullptr;

// A refused entry is followed by [Esc]: the field then ends with its value as it was.
TEST_P(FieldRule, RefusesWithItsMessageOrStoresInItsUnit) {
    const RuleCase& c = GetParam();
    // Built with the same setup that is handed to Enter below, to know what the field held before
    // the keys were typed.
    EmployeeRecordSet before = NewEmployee();
    if (c.setup) c.setup(before);
    // The marker is replaced by the starting value, so a refused case need not spell out a
    // default: "J1" for the initials must leave whatever the new employee had.
    const std::string expected = c.expected == kUnchanged ? c.stored(before) : c.expected;
    // A message alone does not mean that the entry failed, as the keys may go on to a second
    // attempt that succeeds. The field counts as still refusing when the stored value is also the
    // starting one: "D5" needs [Esc] to end, while "35", an empty amount and 2.50 end by
    // themselves. A new case that recovers from a refusal must therefore store something different
    // from the start, or it gets an [Esc] it does not need and is expected to end as Cancelled.
    const bool refusedAtTheEnd = !c.message.empty() && c.stored(before) == expected;
    const FieldRun run =
        Enter(*payroll, c.field, c.mode, c.typed + (refusedAtTheEnd ? "{Esc}" : ""), c.setup);
    // The question for the sex stands in the table with a blank at each end, so the expected text
    // is trimmed before it is compared.
    EXPECT_EQ(run.message, Trimmed(c.message));
    // Exactly one bell goes with a message, whether or not a later attempt is accepted.
    EXPECT_EQ(run.beeps, c.message.empty() ? 0 : 1);
    EXPECT_EQ(run.end, refusedAtTheEnd ? FieldEnd::Cancelled : FieldEnd::Accepted);
    EXPECT_EQ(c.stored(run.set), expected);
}

// The last argument makes the case name part of the test name. gtest wants these names unique and
// made of letters and digits, so a new row must not repeat a name or put spaces in it.
INSTANTIATE_TEST_SUITE_P(Cases, FieldRule, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RuleCase>& param) { return param.param.name; });

// The first screen that shows `text` on `row`, or nullptr.
const Snapshot* Showing(const FieldRun& run, int row, const std::string& text) {
    // The pointer leads into run.screens, so the FieldRun must outlive it; the tests keep the run
    // in a local variable for that reason.
    for (const Snapshot& screen : run.screens)
        if (screen.Row(row).find(text) != std::string::npos) return &screen;
    return nullptr;
}

// Inherits the shared payroll and its set-up, but its tests are plain TEST_F ones without a
// parameter, so GetParam must not be called in them. They cover what the table cannot express:
// screens, cursor positions, help boxes and the other ways a field can end.
class FieldEntry : public FieldRule {};

TEST_F(FieldEntry, QuestionMarkShowsTheHelpLineAndAsksAgain) {
    const FieldRun run = Enter(*payroll, 6, EmployeeMode::Create, "?{Enter}358l{Enter}");
    const Snapshot* help = Showing(run, 25, kTaxHelp);
    // Stops here when no screen matched, as the lines below dereference the pointer.
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Text(11, 23, 1), " ");  // the "?" is taken away
    EXPECT_EQ(help->cursorRow, 11);
    EXPECT_EQ(help->cursorColumn, 23);
    EXPECT_EQ(run.beeps, 0);  // asked for, not an error
    EXPECT_EQ(run.end, FieldEnd::Accepted);
    EXPECT_EQ(run.set.Main.TaxCode, "358L  ");
}

// The code and its amount are two questions within one field. A "?" at the second asks the amount
// again and must not lose the code 35 already taken.
TEST_F(FieldEntry, QuestionMarkAtTheAmountOfAnInclusionShowsItsHelpLine) {
    const FieldRun run = Enter(*payroll, 48, EmployeeMode::Create, "35{Enter}?{Enter}7{Enter}");
    const Snapshot* help = Showing(run, 25, kMoneyHelp);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->cursorRow, 18);  // the amount asked again
    EXPECT_EQ(help->cursorColumn, 21);
    EXPECT_EQ(run.beeps, 0);
    EXPECT_EQ(run.set.Inclusions.Entries[1].InclusionCode, "35");
    // 7 typed without decimals is 7.00, held as 700 pence.
    EXPECT_EQ(run.set.Inclusions.Entries[1].InclusionStandard, 700);
}

TEST_F(FieldEntry, NiHelpIsABoxOverTheScreenUntilAKey) {
    // The setup makes the employee a woman, so the box must word its examples for her, with F at
    // the end. The x only dismisses the box; the [Enter] after it answers the field.
    const FieldRun run = Enter(*payroll, 5, EmployeeMode::Create, "?{Enter}x{Enter}", kFemale);
    const Snapshot* box = Showing(run, 14, "[TN] followed by [birthdate] followed by [F]");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->Row(13).find("Enter the N.I.Number.  If it isn't yet known, then enter :-"),
              std::string::npos);
    EXPECT_NE(box->Row(15).find("e.g. if this employee born on 25th May 1971, enter TN250571F"),
              std::string::npos);
    EXPECT_NE(box->Row(17).find("If the date of birth isn't known, enter zeros instead i.e.  TN000000F"),
              std::string::npos);
    EXPECT_NE(box->Row(19).find("Press any key to continue"), std::string::npos);
    // The box rings the bell even when it was asked for, unlike the help line.
    EXPECT_EQ(box->beeps, 1);
    // After the key the screen under the box is back and the field keeps its value.
    EXPECT_EQ(run.screens.back().Row(14).find("[TN]"), std::string::npos);
    // Still ends in M although she is a woman: the setup changed the sex alone, and a bare [Enter]
    // keeps the number held.
    EXPECT_EQ(run.set.Rates.NiNumber, "TN000000M");
}

TEST_F(FieldEntry, DirectorAndTaxablePayBoxesStandWhileTheFieldIsEntered) {
    // Each entry gives the field, the screen row to look at and a line of the box expected there.
    const struct {
        int field;
        int row;
        std::string line;
    } boxes[] = {{12, 14, "Directors  are subject to special rules affecting"},
                 {24, 12, "TOTAL TAXABLE PAY"}};
    for (const auto& box : boxes) {
        // A refusal first: the box stays for the second attempt.
        const FieldRun run = Enter(*payroll, box.field, EmployeeMode::Create, "X{Enter}{Enter}");
        // There must be at least one screen with the box and a last one without it, otherwise the
        // loop below would have nothing to check.
        ASSERT_GE(run.screens.size(), 2u) << box.field;
        // Every screen but the last must show the box. Written as i + 1 < size because size() - 1
        // would wrap round on an empty list.
        for (std::size_t i = 0; i + 1 < run.screens.size(); ++i)
            EXPECT_NE(run.screens[i].Row(box.row).find(box.line), std::string::npos) << box.field << " " << i;
        EXPECT_EQ(run.screens.back().Row(box.row).find(box.line), std::string::npos) << box.field;
    }
}

TEST_F(FieldEntry, EscapeInAmendModeStartsAgainAfterTypingAndLeavesTheFieldAsTheFirstKey) {
    // Once something is typed, [Esc] in amend mode drops the typing and asks the field again, so
    // the [Enter] after it keeps the old surname.
    const FieldRun again = Enter(*payroll, 2, EmployeeMode::Amend, "JO{Esc}{Enter}");
    EXPECT_EQ(again.end, FieldEnd::Accepted);
    EXPECT_EQ(again.set.Main.Surname, "SMITH          ");
    // The name is back on the screen too, over the "JO" that was typed.
    EXPECT_EQ(again.screens.back().Text(7, 23, 15), "SMITH          ");
    // With nothing typed yet, the same key leaves the field.
    const FieldRun left = Enter(*payroll, 2, EmployeeMode::Amend, "{Esc}");
    EXPECT_EQ(left.end, FieldEnd::Cancelled);
    // Create mode has no second chance: [Esc] ends the field even after typing, and the surname is
    // still untouched.
    const FieldRun created = Enter(*payroll, 2, EmployeeMode::Create, "JO{Esc}");
    EXPECT_EQ(created.end, FieldEnd::Cancelled);
    EXPECT_EQ(created.set.Main.Surname, "SMITH          ");
}

TEST_F(FieldEntry, AnnualPayForAWeeklyEmployeeSendsCreateModeBackToThePayFrequency) {
    // A new employee is paid weekly, so annual pay does not fit. Create mode ends the field with a
    // result of its own, where amend mode refuses and asks again; the table expects Accepted or
    // Cancelled, so this case stands apart from it.
    const FieldRun run = Enter(*payroll, 20, EmployeeMode::Create, "A{Enter}");
    EXPECT_EQ(run.end, FieldEnd::BackToPayFrequency);
    EXPECT_EQ(run.message, "ANNUAL hours and pay can apply only to MONTHLY paid employees");
    EXPECT_EQ(run.beeps, 1);
    // The A must be gone from both the record and the screen, or the employee would be left weekly
    // with annual pay.
    EXPECT_EQ(run.set.Main.RateIndicator, "H");
    EXPECT_EQ(run.screens.back().Text(18, 67, 1), "H");
}

TEST_F(FieldEntry, SurnameAndDepartmentMarkTheKeyIndexOutOfDate) {
    // Entering is what counts, not changing: department 1 is what the employee already has and
    // still marks the index. The last surname is typed with a zero, is refused and left with
    // [Esc], and so marks nothing.
    const struct {
        int field;
        std::string typed;
        bool marked;
    } cases[] = {{2, "JONES{Enter}", true},
                 {8, "1{Enter}", true},
                 {5, "AB123456C{Enter}", false},
                 {2, "J0NES{Enter}{Esc}", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Enter(*payroll, c.field, EmployeeMode::Amend, c.typed).nameOrDepartment, c.marked)
            << c.typed;
}

TEST_F(FieldEntry, AStandardPaymentShowsHoursRightAfterEntryAndItsUnitOnTheScreen) {
    // The eight columns are seven for the amount, set to the right, and one for the unit: H for
    // hours, blank for an amount of money or zero.
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {{"25{Enter}", "  25.00 "}, {"10.50h{Enter}", "  10.50H"}, {"0{Enter}", "   0.00 "}};
    for (const auto& c : cases)
        EXPECT_EQ(Enter(*payroll, 45, EmployeeMode::Create, c.typed).Row(14, 17, 8), c.shown) << c.typed;
}

TEST_F(FieldEntry, TotalPayOfANewEmployeeShowsAsTheTaxablePayToo) {
    // The taxable pay is not typed, yet row 10 must show it at once, in step with the value copied
    // in the record.
    const FieldRun run = Enter(*payroll, 23, EmployeeMode::Create, "1234.56{Enter}");
    EXPECT_EQ(run.Row(9, 25, 9), "  1234.56");
    EXPECT_EQ(run.Row(10, 25, 9), "  1234.56");
}

TEST_F(FieldEntry, AnNiNumberRefusedShowsTheNiHelpBox) {
    // In order: M for a woman, F for a man, 31 April as birth date, five digits instead of six, a
    // digit as second letter, and no letter at the end.
    const struct {
        std::string typed;
        // Qualified because gtest's Test class has a private member called Setup, which the bare
        // name would find inside a test body.
        test::Setup setup;
    } cases[] = {{"TN250571M", kFemale}, {"TN000000F", {}}, {"TN310491M", {}},
                 {"AB12345C", {}},       {"A1123456C", {}}, {"AB1234567", {}}};
    for (const auto& c : cases) {
        // [Enter] brings up the box, x dismisses it, and [Esc] then leaves the field with nothing
        // typed since.
        const FieldRun run = Enter(*payroll, 5, EmployeeMode::Create, c.typed + "{Enter}x{Esc}", c.setup);
        EXPECT_NE(Showing(run, 19, "Press any key to continue"), nullptr) << c.typed;
        EXPECT_EQ(run.beeps, 1) << c.typed;
        EXPECT_EQ(run.end, FieldEnd::Cancelled) << c.typed;
        EXPECT_EQ(run.set.Rates.NiNumber, "TN000000M") << c.typed;
    }
}

TEST_F(FieldEntry, EarningsShowTheirWholePounds) {
    const FieldRun run =
        Enter(*payroll, 32, EmployeeMode::Create, "A{Enter}{Enter}{Enter}{Enter}123.45{Enter}{Enter}");
    // An earlier row shows its zero amounts as blanks.
    EXPECT_EQ(run.Row(19, 16, 57), "A" + std::string(37, ' ') + "  123.00" + std::string(11, ' '));
    // 123.45 loses its pence before it is stored, so the record agrees with the 123.00 on the
    // screen.
    EXPECT_EQ(run.set.Address.PrevNi[0].PrevNi1a, 12300);
}

}  // namespace
}  // namespace wh::test
