// The number texts and placements that the tables screens and printouts share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/frame.h"
#include "framework/screen.h"
#include "framework/shared_state.h"

namespace wh {

// The rightmost or leftmost `count` characters of the 10-character money text of `value`; a value too
// large for it shows "SIZE ERROR" cut the same way and sounds the operator's beep.
std::string AmountRight(Screen& screen, double value, std::size_t count);
std::string AmountLeft(Screen& screen, double value, std::size_t count);
// The rightmost `count` characters of the three-decimal text of a rate held as a multiplier (1.5 shows as
// 1.50 and a blank).
std::string RateRight(double multiplier, std::size_t count);

// `text` padded with blanks or cut to `width`.
std::string Fitted(std::string_view text, std::size_t width);
// A whole number right-justified in `width` characters.
std::string RightJustified(int number, std::size_t width);

// A blank panel in the value colours, with a shadow when asked: where screens show their values.
void DrawValuePanel(Screen& screen, const SharedState& state, int top, int left, int bottom, int right,
                    bool shadow);

// An 80-column print line built by placing texts at columns (counting from 1).
class PrintLineText {
  public:
    PrintLineText() : text_(80, ' ') {}
    // Texts that run past column 80 are cut there.
    PrintLineText& At(std::size_t column, std::string_view text);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace wh
