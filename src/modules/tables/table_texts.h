// The number texts and placements that the tables screens and printouts share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/screen.h"

namespace wh {

// The rightmost or leftmost `count` characters of the 10-character money text of `value`; a value too
// large for it shows "SIZE ERROR" cut the same way and sounds the operator's beep.
std::string AmountRight(Screen& screen, double value, std::size_t count);
std::string AmountLeft(Screen& screen, double value, std::size_t count);
// The rightmost `count` characters of the three-decimal text of a rate held as a multiplier (1.5 shows as
// 1.50 and a blank).
std::string RateRight(double multiplier, std::size_t count);

// Writes `text` at (row, column) in `colours`.
void PutAt(Screen& screen, int row, int column, std::string_view text, ColourPair colours);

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
