// The shared checks of typed values (dates, amounts, rates) and the fixed-width texts of money and rates
// on screens and reports. None of them fails: a text that is not acceptable gives valid = false and the
// caller shows its own message.
#pragma once

#include <string>
#include <string_view>

namespace wh {

// Not empty and only the digits 0 to 9.
bool CheckDigits(std::string_view text);

// Nothing but blanks (an empty text included): a field of the files with no value in it.
bool IsBlank(std::string_view text);

// A date typed as DDMMYY; 29 February only in a year divisible by 4 (00 included).
struct DateCheck {
    bool valid = false;
    std::string text;  // DD.MM.YY
    long number = 0;   // YYMMDD
};
DateCheck CheckDate(std::string_view typed);

// The suite keeps two-digit years; read with their century they are 19YY from 50 up and 20YY below.
int FullYear(int twoDigitYear);
// A YYMMDD date number as YYYYMMDD by that window: the numbers order the dates on both sides of 2000.
long OrderedDate(double yymmdd);

// An amount in pounds (digits, no point or exactly two decimals, optional leading "-") or a rate
// (digits, no point or exactly three decimals); display is right-justified in 10 characters.
struct ValueCheck {
    bool valid = false;
    double value = 0;
    std::string display;
};
ValueCheck CheckAmount(std::string_view typed);

// Employee screens show a whole rate as 4.00 followed by a blank and blank a last "0"; the pension and
// tables screens show every rate with three decimals.
enum class RateDisplay { Employee, ThreeDecimals };
ValueCheck CheckRate(std::string_view typed, RateDisplay style);

// Money in pounds as 10 characters with two decimals and no sign, or "SIZE ERROR" (and a beep for the
// operator) from a hundred million pounds on.
struct FormattedAmount {
    std::string text;
    bool beep = false;
};
FormattedAmount FormatAmount(double pounds);
// Pence as pounds with two decimals without padding, a minus sign before the first digit when negative;
// "SIZE ERROR" (and the beep) as FormatAmount gives it.
FormattedAmount SignedAmount(double pence);
// A right-justified money text of `pence` with a minus sign in the blank before its first digit when the
// amount is below zero and does not show as 0.00; SIZE ERROR, or no blank before the first digit, leaves
// the text as it is. Negative amounts on the screens and in the printouts alike.
std::string WithMinusSign(std::string text, double pence);
// A sort code of six characters as it is shown and printed: "12-34-56".
std::string SortCodeWithDashes(std::string_view code);

// A rate held in thousandths (a single) as 10 characters with three decimals, a last "0" blanked,
// or "SIZE ERROR".
std::string FormatRate(double thousandths);

// A stored DDMMYY date as screens show it, DD.MM.YY; 8 blanks when there is none.
std::string ShownDate(std::string_view ddmmyy);

std::string UpperCase(std::string_view text);
std::string TrimRight(std::string_view text);
// Title, initials and surname without their trailing blanks, one blank between each.
std::string JoinName(std::string_view title, std::string_view initials, std::string_view surname);

// The value of a text as the suite reads a number from text: blanks ignored, an optional sign, digits,
// an optional point and digits; whatever else follows ends the number, and a text without one is 0
// ("5 " and " 5" are 5, "AB" is 0).
double NumericValue(std::string_view text);

// The numeric print form of the suite: a leading blank when not negative, "-" when negative, whole
// numbers without a point, no trailing zeros, no "0" before the point of a fraction (" .5"). A single
// shows at most 7 significant digits, a double at most 16.
enum class Precision { Single, Double };
std::string NumberText(double value, Precision precision = Precision::Double);

}  // namespace wh
