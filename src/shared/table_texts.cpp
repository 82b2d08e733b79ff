/*
 * Cuts formatted amounts and rates to the width a column has room for.
 */
#include "shared/table_texts.h"

#include <cmath>

#include "framework/frame.h"
#include "framework/values.h"

namespace wh {

std::string AmountRight(Screen& screen, double value, std::size_t count) {
    const FormattedAmount amount = FormatAmount(value);
    if (amount.beep) screen.Beep();
    // A count of 8 cuts 10 characters from position 2; a count above the length gives the whole
    // text.
    return amount.text.substr(amount.text.size() - std::min(count, amount.text.size()));
}

std::string AmountLeft(Screen& screen, double value, std::size_t count) {
    const FormattedAmount amount = FormatAmount(value);
    if (amount.beep) screen.Beep();
    return amount.text.substr(0, count);
}

std::string RateRight(double multiplier, std::size_t count) {
    // FormatRate takes thousandths: 1.5 goes in as 1500.
    const std::string text = FormatRate(std::round(multiplier * 1000));
    return text.substr(text.size() - std::min(count, text.size()));
}

}  // namespace wh
