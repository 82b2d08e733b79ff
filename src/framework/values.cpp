#include "framework/values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "framework/text_layout.h"

namespace wh {

namespace {

constexpr std::size_t kDisplayWidth = 10;
constexpr const char* kSizeError = "SIZE ERROR";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Right-justified in `width` characters, cut on the left when longer.
std::string RightJustify(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

// A display text whose digit before the point is missing (.50, -.50) gets a "0" there.
std::string WithZeroBeforePoint(std::string display, std::size_t digitBeforePoint) {
    if (IsDigit(display[digitBeforePoint])) return display;
    display.insert(display.find('.'), "0");
    return RightJustify(display, kDisplayWidth);
}

// The last steps of an amount or rate check, once the sign and the point are taken out of `digits`:
// the value of the typed text and its display text (`wholeSuffix` added when it has no decimals).
ValueCheck CheckedValue(std::string_view typed, std::string_view digits, bool decimals,
                        std::string_view wholeSuffix, std::size_t digitBeforePoint) {
    ValueCheck result;
    if (!CheckDigits(digits)) return result;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), result.value);
    if (error != std::errc() || end != typed.data() + typed.size()) return ValueCheck{};
    result.valid = true;
    std::string display(typed);
    if (!decimals) display += wholeSuffix;
    result.display = WithZeroBeforePoint(RightJustify(display, kDisplayWidth), digitBeforePoint);
    return result;
}

// Takes out the point that stands `fromRight` characters from the right (3 for amounts, 4 for rates);
// true when there was one.
bool TakeOutPoint(std::string& digits, std::size_t fromRight) {
    if (digits.size() < fromRight || digits[digits.size() - fromRight] != '.') return false;
    digits.erase(digits.size() - fromRight, 1);
    return true;
}

}  // namespace

double NumericValue(std::string_view code) {
    std::string text;
    for (char c : code)
        if (c != ' ') text.push_back(c);
    std::size_t i = 0;
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
    double value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    return sign * value;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

bool CheckDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

DateCheck CheckDate(std::string_view typed) {
    DateCheck result;
    if (typed.size() != 6 || !CheckDigits(typed)) return result;
    const std::string dd(typed.substr(0, 2));
    const std::string mm(typed.substr(2, 2));
    const std::string yy(typed.substr(4, 2));
    if (mm < "01" || mm > "12") return result;
    // Month lengths as two-digit texts, compared as texts with the day; February set for this year.
    const bool leapYear = std::stoi(yy) % 4 == 0;
    const std::array<std::string_view, 12> monthLength{
        "31", leapYear ? "29" : "28", "31", "30", "31", "30", "31", "31", "30", "31", "30", "31"};
    if (dd < "01" || dd > monthLength[static_cast<std::size_t>(std::stoi(mm) - 1)]) return result;
    result.valid = true;
    result.text = dd + "." + mm + "." + yy;
    result.number = std::stol(yy + mm + dd);
    return result;
}

int FullYear(int twoDigitYear) {
    return twoDigitYear >= 50 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

long OrderedDate(double yymmdd) {
    const long number = std::lround(yymmdd);
    return FullYear(static_cast<int>(number / 10000 % 100)) * 10000L + number % 10000;
}

ValueCheck CheckAmount(std::string_view typed) {
    std::string digits(typed);
    if (!digits.empty() && digits.front() == '-') {
        if (digits.size() < 2) return {};
        digits.erase(0, 1);
    }
    const bool decimals = TakeOutPoint(digits, 3);
    // Amounts have the point at the 8th of the 10 display characters.
    return CheckedValue(typed, digits, decimals, ".00", 6);
}

ValueCheck CheckRate(std::string_view typed, RateDisplay style) {
    std::string digits(typed);
    const bool decimals = TakeOutPoint(digits, 4);
    // Rates have the point at the 7th of the 10 display characters.
    ValueCheck result =
        CheckedValue(typed, digits, decimals, style == RateDisplay::Employee ? ".00 " : ".000", 5);
    if (result.valid && style == RateDisplay::Employee && result.display.back() == '0')
        result.display.back() = ' ';
    return result;
}

FormattedAmount FormatAmount(double pounds) {
    double a = std::fabs(pounds);
    if (!(a < 100000000.0)) return {kSizeError, true};
    // The small addition keeps an amount such as 0.29, held as 0.28999..., from being cut to 0.28.
    a += 0.004;
    if (a < 0.009) return {RightJustify("0.00", kDisplayWidth), false};
    std::string s = NumberText(a, a <= 100 ? Precision::Single : Precision::Double).substr(1);
    std::size_t point = s.find('.');
    if (point == std::string::npos) {
        s += ".00";
    } else {
        if (point == 0) {
            s.insert(0, "0");
            point = 1;
        }
        // Two decimals: further digits are cut off, not rounded; missing ones become "0".
        s.resize(point + 3, '0');
    }
    // From ten million pounds on the text has 11 characters; it is given whole, one character wider
    // than the field, rather than losing a digit of the amount.
    if (s.size() > kDisplayWidth) return {s, false};
    return {RightJustify(s, kDisplayWidth), false};
}

FormattedAmount SignedAmount(double pence) {
    FormattedAmount amount = FormatAmount(pence / 100);
    // A blank in front, so that the sign has room before the widest amount too.
    amount.text = TrimRight(WithMinusSign(" " + amount.text, pence));
    amount.text.erase(0, amount.text.find_first_not_of(' '));
    return amount;
}

std::string WithMinusSign(std::string text, double pence) {
    const std::size_t first = text.find_first_not_of(' ');
    if (!(pence < 0) || first == std::string::npos || first == 0) return text;
    const char lead = text[first];
    const bool digit = (lead >= '0' && lead <= '9') || lead == '.';
    if (!digit || TrimRight(std::string_view(text).substr(first)) == "0.00") return text;
    text[first - 1] = '-';
    return text;
}

std::string SortCodeWithDashes(std::string_view code) {
    const std::string six = Fitted(code, 6);
    return six.substr(0, 2) + "-" + six.substr(2, 2) + "-" + six.substr(4, 2);
}

std::string FormatRate(double thousandths) {
    const double r = std::nearbyint(thousandths);
    if (!std::isfinite(r)) return kSizeError;
    std::string s = NumberText(r, Precision::Single).substr(1);
    if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
    s.insert(s.size() - 3, ".");
    if (s.back() == '0') s.back() = ' ';
    if (s.size() > kDisplayWidth) return kSizeError;
    return RightJustify(s, kDisplayWidth);
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string TrimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string ShownDate(std::string_view ddmmyy) {
    std::string date(ddmmyy.substr(0, 6));
    date.resize(6, ' ');
    if (TrimRight(date).empty()) return std::string(8, ' ');
    return date.substr(0, 2) + "." + date.substr(2, 2) + "." + date.substr(4, 2);
}

std::string JoinName(std::string_view title, std::string_view initials, std::string_view surname) {
    return TrimRight(title) + " " + TrimRight(initials) + " " + TrimRight(surname);
}

std::string NumberText(double value, Precision precision) {
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    if (!std::isfinite(value)) return sign + (std::isnan(value) ? "NaN" : "Inf");
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return " 0";
    // A whole number of up to 7 digits is exact in either precision: its digits as they stand.
    if (magnitude < 1e7 && magnitude == std::floor(magnitude))
        return sign + std::to_string(static_cast<long>(magnitude));
    // Rounded to the significant digits of the precision: d.ddddde+XX.
    const int significant = precision == Precision::Single ? 7 : 16;
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, significant - 1);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e = scientific.find('e');
    std::string digits = std::string(scientific.substr(0, 1)) + std::string(scientific.substr(2, e - 2));
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::stoi(std::string(scientific.substr(e + 1)));
    // Plain decimal notation: `before` digits stand before the point.
    const long before = exponent + 1L;
    std::string plain;
    if (before <= 0) {
        plain = "." + std::string(static_cast<std::size_t>(-before), '0') + digits;
    } else if (static_cast<std::size_t>(before) >= digits.size()) {
        plain = digits + std::string(static_cast<std::size_t>(before) - digits.size(), '0');
    } else {
        plain = digits.substr(0, static_cast<std::size_t>(before)) + "." +
                digits.substr(static_cast<std::size_t>(before));
    }
    return sign + plain;
}

}  // namespace wh
