// The PC character set (code page 437) and Unicode: screens show it, typed and configured text enter it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

// The character a PC code shows (code 0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t character);
// The UTF-8 text of a PC character (code 0 is a blank).
std::string_view Cp437ToUtf8(std::uint8_t character);
// The PC code of a Unicode character, if the set has it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// Whole texts: PC bytes to UTF-8, and UTF-8 to PC bytes with "?" for a character the set lacks or a
// malformed byte.
std::string Cp437TextToUtf8(std::string_view text);
std::string Utf8TextToCp437(std::string_view text);

}  // namespace wh
