// Texts the modules keep in scrambled form (the banner, the names in the latest-version notice), so that
// they do not stand readable in the program.
#pragma once

#include <string>
#include <string_view>

namespace wh {

// From position 1 on, a blank stays a blank and every other character becomes the character whose code is
// its own plus its position (codes wrap past 255).
std::string Unscramble(std::string_view stored);

}  // namespace wh
