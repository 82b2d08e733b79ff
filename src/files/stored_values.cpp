/*
 * Tests and converts typed or stored field values without keeping any state, so calls can come in
 * any order. Letters and digits are compared by plain character ranges, not by locale. A refused
 * value comes back as false or nullopt, and the caller decides what follows.
 */
#include "files/stored_values.h"

#include <cmath>

#include "framework/values.h"

namespace wh {
namespace {

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

double Pence(double pounds) {
    // Rounding matters because pounds are binary fractions: 1.15 * 100 gives 114.99999999999999,
    // which truncation would turn into 114.
    return std::round(pounds * 100);
}

long LeadingNumber(std::string_view text) {
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsName(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && c != '-' && c != '\'' && c != '.' && c != ' ') return false;
    }
    return true;
}

std::optional<std::string> AcceptedTaxCode(std::string_view typed) {
    std::string code(typed);
    // Tested before the suffixes, since NT ends in T and would be taken for a number with a
    // suffix.
    if (code == "EMG" || code == "BR" || code == "NR" || code == "NT") return code;
    if (code.empty()) return std::nullopt;
    if (std::string_view("HLPTV").find(code.back()) != std::string_view::npos) {
        // Changes the code itself, so 1O5L is returned as 105L.
        for (char& c : code)
            if (c == 'O') c = '0';
        const std::string number = code.substr(0, code.size() - 1);
        if (!CheckDigits(number) || LeadingNumber(number) > 9999) return std::nullopt;
        return code;
    }
    const std::string number = code.substr(1);
    if (!CheckDigits(number)) return std::nullopt;
    if (code[0] == 'D') return LeadingNumber(number) > 4 ? std::nullopt : std::optional(code);
    if (code[0] == 'F') return code;
    return std::nullopt;
}

bool IsNiNumber(std::string_view ni, std::string_view sex) {
    if (ni.size() < 3) return false;
    const std::string_view prefix = ni.substr(0, 2);
    // The size test above keeps this subtraction from wrapping; a short number yields fewer than
    // six digits here.
    const std::string_view digits = ni.substr(2, std::min<std::size_t>(6, ni.size() - 2));
    const char last = ni.back();
    if (prefix == "TN") return (digits == "000000" || CheckDate(digits).valid) && std::string_view(&last, 1) == sex;
    return CheckDigits(digits) && digits.size() == 6 && IsCapital(prefix[0]) && IsCapital(prefix[1]) &&
           IsCapital(last);
}

bool AnnualPayAllowed(std::string_view payFrequency, std::string_view rateIndicator) {
    // Trimmed so that blank padding does not alter the answer.
    return TrimRight(rateIndicator) != "A" || TrimRight(payFrequency) == "M";
}

int PeriodsInYear(std::string_view payFrequency) {
    if (payFrequency == "W") return 52;
    if (payFrequency == "2") return 26;
    if (payFrequency == "4") return 13;
    return 12;
}

}  // namespace wh
