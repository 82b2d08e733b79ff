/*
 * Pads, cuts and places text by character count for screens and print lines. Fitted and
 * OverwriteAt cut what is too long, while RightJustified lets it exceed the width.
 */
#include "framework/text_layout.h"

#include <algorithm>

#include "framework/frame.h"

namespace wh {

std::string Blanks(std::size_t count, char c) {
    return std::string(count, c);
}

std::string Fitted(std::string_view text, std::size_t width) {
    std::string fitted(text.substr(0, std::min(text.size(), width)));
    fitted.resize(width, ' ');
    return fitted;
}

std::string RightJustified(std::string_view text, std::size_t width) {
    return text.size() >= width ? std::string(text)
                                : std::string(width - text.size(), ' ') + std::string(text);
}

std::string RightJustified(long number, std::size_t width) {
    return RightJustified(std::to_string(number), width);
}

void DrawValuePanel(Screen& screen, const SharedState& state, int top, int left, int bottom, int right,
                    bool shadow) {
    SetColours(screen, Colours(state, ColourRole::ValueText, ColourRole::ValueBack));
    DrawBox(screen, state, Box{top, left, bottom, right, true, shadow, false});
}

void OverwriteAt(std::string& line, std::size_t column, std::string_view text) {
    // A column of 0 or past the end leaves the line unchanged.
    if (column < 1 || column > line.size()) return;
    const std::size_t at = column - 1;
    // The line never grows: in 80 characters, "12345" at column 78 starts at index 77, where 3
    // places remain, so "123" is written.
    std::copy_n(text.begin(), std::min(text.size(), line.size() - at), line.begin() + static_cast<std::ptrdiff_t>(at));
}

PrintLineText& PrintLineText::At(std::size_t column, std::string_view text) {
    OverwriteAt(text_, column, text);
    return *this;
}

}  // namespace wh
