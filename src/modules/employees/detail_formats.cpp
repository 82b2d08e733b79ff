/*
 * Turns stored rates, pence and hundredths into the fixed-width texts of the detail screens. Both
 * rate functions rest on RateText and the money and hours functions on MoneyShown, so a change of
 * layout in either reaches its dependants.
 */
#include "modules/employees/detail_formats.h"

#include <cmath>

#include "framework/text_layout.h"
#include "framework/values.h"

namespace wh::employees {

std::string RateText(double thousandths) {
    const double whole = std::fabs(std::nearbyint(thousandths));
    if (!std::isfinite(whole) || whole >= 1e15) return "SIZE ERROR";
    std::string s = std::to_string(static_cast<long long>(whole));
    // Four digits leave one before the point: 5 becomes 0005, then 0.005. A rate of 12500 becomes
    // 12.500 and, its last 0 blanked, "12.50 ".
    if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
    s.insert(s.size() - 3, ".");
    if (s.back() == '0') s.back() = ' ';
    if (s.size() > 10) return "SIZE ERROR";
    return RightJustified(s, 10);
}

std::string RateOfPayShown(double thousandths) {
    const std::string text = RateText(thousandths);
    return text.substr(0, 2) != "  " ? text : text.substr(2);
}

std::string MoneyShown(double pence, std::size_t width) {
    return RightJustified(SignedAmount(pence).text, width);
}

std::string MoneyOrBlank(double pence, std::size_t width) {
    const std::string text = MoneyShown(pence, width);
    return text.find_first_not_of(" -0.") == std::string::npos ? std::string(width, ' ') : text;
}

std::string HundredthsShown(double hundredths, std::size_t width) {
    return MoneyShown(hundredths, width);
}

}  // namespace wh::employees
