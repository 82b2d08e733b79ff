// The PC character set (code page 437) and Unicode: screens show it, typed and configured text enter it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

// The character a PC code shows (code 0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t character);
// The UTF-8 text of a PC character (code 0 is a blank).
std::string_view Cp437ToUtf8(std::uint8_t character);
// The PC code of a Unicode character, if the set has it: ASCII as it is, other characters among codes 128
// to 255.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// The character that starts at `position` of a UTF-8 text, moving `position` past it; nothing for a
// malformed sequence, of which one byte is passed.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& position);
// A UTF-8 text (a company name in the settings) in PC bytes; "?" for what the set lacks or is malformed.
std::string Utf8TextToCp437(std::string_view text);
// A UTF-8 text (a value of an imported file) in PC bytes; nothing when a character is not in the set or
// the text is malformed.
std::optional<std::string> Utf8TextToCp437Exactly(std::string_view text);
// A text in PC bytes (from the files) in UTF-8, each byte the character it shows.
std::string Cp437TextToUtf8(std::string_view text);

}  // namespace wh
