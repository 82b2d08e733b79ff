// The texts the employee detail screens show for stored values: rates, money and hours.
#pragma once

#include <cstddef>
#include <string>

namespace wh::employees {

// A rate held in thousandths as 10 characters: the digits with a point before the last three, at least
// one digit before it, a last 0 shown as a blank; "SIZE ERROR" when longer than 10. Whole thousandths are
// written exactly, also for rates of pay beyond the digits of a single.
std::string RateText(double thousandths);
// The rate of pay field: the rightmost 8 characters of the rate text, or all 10 when the first two are
// not blank.
std::string RateOfPayShown(double thousandths);

// Pence as pounds with two decimals, right-justified in `width`, a negative amount with its minus sign
// just before the first digit. An amount longer than `width` is given whole rather than cut.
std::string MoneyShown(double pence, std::size_t width);
// The same, with blanks for 0.00.
std::string MoneyOrBlank(double pence, std::size_t width);

// Hundredths (hours, overtime amounts) with two decimals, right-justified in `width`.
std::string HundredthsShown(double hundredths, std::size_t width);

}  // namespace wh::employees
