/*
 * Turns a written key script into the list of key codes it stands for. ParseKeyScript walks the
 * text once, and each branch must move position past what it used or the loop would not end. Names
 * in braces are looked up by NamedKey, ASCII characters stand for themselves, and other characters
 * are decoded from UTF-8 and mapped to code page 437. Input that fits none of these throws
 * std::invalid_argument, so no partial list is returned.
 */
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/consoles.h"

namespace wh {

namespace {

// The size must match the number of entries: a spare slot would hold an empty name, and "{}" would
// then match it and give code 0.
constexpr std::array<std::pair<std::string_view, int>, 14> kNamedKeys{{
    {"Enter", key::kEnter},
    {"Esc", key::kEsc},
    {"Bksp", key::kBackspace},
    {"Tab", key::kTab},
    {"Up", key::kUp},
    {"Down", key::kDown},
    {"Left", key::kLeft},
    {"Right", key::kRight},
    {"Home", key::kHome},
    {"End", key::kEnd},
    {"PgUp", key::kPageUp},
    {"PgDn", key::kPageDown},
    {"Ins", key::kInsert},
    {"Del", key::kDelete},
}};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int NamedKey(std::string_view name) {
    for (const auto& [keyName, code] : kNamedKeys)
        if (SameName(name, keyName)) return code;
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        const std::string digits(name.substr(1));
        // stoi alone would accept "1x" as 1, so every character must be a digit. At most two
        // digits also keep the number in range.
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
            const int number = std::stoi(digits);
            // Relies on consecutive codes for the function keys: "F12" gives kF1 + 11. "F0" and
            // "F13" fall through to the exception.
            if (number >= 1 && number <= 12) return key::kF1 + number - 1;
        }
    }
    throw std::invalid_argument("unknown key name {" + std::string(name) + "}");
}

}  // namespace

std::vector<int> ParseKeyScript(std::string_view text) {
    std::vector<int> keys;
    for (std::size_t position = 0; position < text.size();) {
        const char c = text[position];
        // Line breaks only lay out the script; the key itself is written {Enter}.
        if (c == '\n' || c == '\r') {
            ++position;
        } else if (c == '{') {
            // Tested before the search for "}", which would otherwise take the second brace as
            // part of a name.
            if (text.substr(position, 2) == "{{") {
                keys.push_back('{');
                position += 2;
                continue;
            }
            const std::size_t close = text.find('}', position);
            if (close == std::string_view::npos)
                throw std::invalid_argument("\"{\" without \"}\" (write \"{{\" for the character {)");
            // For "{Up}" at position 0, close is 3, the name is the 2 characters from 1, and
            // reading goes on at 4.
            keys.push_back(NamedKey(text.substr(position + 1, close - position - 1)));
            position = close + 1;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            keys.push_back(static_cast<unsigned char>(c));
            ++position;
        } else {
            // DecodeUtf8 advances position, so the start is kept to quote the character in the
            // message.
            const std::size_t start = position;
            const std::optional<char32_t> character = DecodeUtf8(text, position);
            const std::optional<std::uint8_t> code = character ? UnicodeToCp437(*character) : std::nullopt;
            if (!code)
                throw std::invalid_argument("\"" + std::string(text.substr(start, position - start)) +
                                            "\" is not a character of the PC character set");
            keys.push_back(*code);
        }
    }
    return keys;
}

}  // namespace wh
