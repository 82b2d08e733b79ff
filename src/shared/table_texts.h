// The number texts that the tables screens and printouts share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/frame.h"
#include "framework/screen.h"
#include "framework/text_layout.h"

namespace wh {

// The rightmost or leftmost `count` characters of the 10-character money text of `value`; a value too
// large for it shows "SIZE ERROR" cut the same way and sounds the operator's beep.
std::string AmountRight(Screen& screen, double value, std::size_t count);
std::string AmountLeft(Screen& screen, double value, std::size_t count);
// The rightmost `count` characters of the three-decimal text of a rate held as a multiplier (1.5 shows as
// 1.50 and a blank).
std::string RateRight(double multiplier, std::size_t count);

}  // namespace wh
