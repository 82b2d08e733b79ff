/*
 * Turns numbers and texts into fixed-width pieces for screens and print lines. The amount
 * functions cut a formatted text from one end, so callers choose a width that holds their largest
 * value. Fitted and RightJustified pad instead, and PrintLineText places the results by column.
 */
#include "modules/tables/table_texts.h"

#include <cmath>

#include "framework/frame.h"
#include "framework/values.h"

namespace wh {

std::string AmountRight(Screen& screen, double value, std::size_t count) {
    const FormattedAmount amount = FormatAmount(value);
    if (amount.beep) screen.Beep();
    // Limiting the count to the text's length keeps the unsigned subtraction from wrapping.
    return amount.text.substr(amount.text.size() - std::min(count, amount.text.size()));
}

std::string AmountLeft(Screen& screen, double value, std::size_t count) {
    const FormattedAmount amount = FormatAmount(value);
    if (amount.beep) screen.Beep();
    return amount.text.substr(0, count);
}

std::string RateRight(double multiplier, std::size_t count) {
    // Rounding removes the tiny binary error of the multiplication, so that 1.5 gives exactly 1500
    // thousandths.
    const std::string text = FormatRate(std::round(multiplier * 1000));
    return text.substr(text.size() - std::min(count, text.size()));
}

std::string Fitted(std::string_view text, std::size_t width) {
    std::string fitted(text.substr(0, std::min(text.size(), width)));
    fitted.resize(width, ' ');
    return fitted;
}

std::string RightJustified(int number, std::size_t width) {
    const std::string text = std::to_string(number);
    // A number wider than the field is returned whole, not cut, and so pushes along what follows.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void DrawValuePanel(Screen& screen, const SharedState& state, int top, int left, int bottom, int right,
                    bool shadow) {
    SetColours(screen, Colours(state, ColourRole::ValueText, ColourRole::ValueBack));
    DrawBox(screen, state, Box{top, left, bottom, right, true, shadow, false});
}

PrintLineText& PrintLineText::At(std::size_t column, std::string_view text) {
    // Later texts overwrite earlier ones where they overlap.
    for (std::size_t i = 0; i < text.size() && column - 1 + i < text_.size(); ++i)
        text_[column - 1 + i] = text[i];
    return *this;
}

}  // namespace wh
