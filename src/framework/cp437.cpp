/*
 * Converts text between UTF-8 and the PC character set, one character or one string at a time. One
 * table of code points drives both directions: a second table of ready UTF-8 sequences is built
 * from it at compile time for output, while input is decoded to a code point and then searched for
 * in the first table. The two directions are not exact inverses, because codes below 0x80 show as
 * symbols or ASCII on the way out but are taken as plain ASCII on the way in. The tables are
 * constant, so calls share no changing state and may come in any order.
 */
#include "framework/cp437.h"

#include <array>
#include <cstddef>

namespace wh {

namespace {

// What each PC character shows; code 0 shows as a blank, the other control codes as their PC symbols.
constexpr std::array<char32_t, 256> kUnicode{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

struct Utf8Character {
    std::array<char, 4> bytes{};
    std::size_t size = 0;
};

// Handles code points up to 0xFFFF only, in one to three bytes; a table entry beyond that would
// need a four-byte branch here. For example 0xA3 gives 0xC0 | 2 and 0x80 | 0x23, the bytes C2 A3.
constexpr Utf8Character EncodeUtf8(char32_t c) {
    Utf8Character out;
    const auto put = [&out](unsigned value) { out.bytes[out.size++] = static_cast<char>(value); };
    if (c < 0x80) {
        put(static_cast<unsigned>(c));
    } else if (c < 0x800) {
        put(0xC0 | static_cast<unsigned>(c >> 6));
        put(0x80 | static_cast<unsigned>(c & 0x3F));
    } else {
        put(0xE0 | static_cast<unsigned>(c >> 12));
        put(0x80 | static_cast<unsigned>((c >> 6) & 0x3F));
        put(0x80 | static_cast<unsigned>(c & 0x3F));
    }
    return out;
}

constexpr std::array<Utf8Character, 256> kUtf8 = [] {
    std::array<Utf8Character, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = EncodeUtf8(kUnicode[i]);
    return table;
}();

}  // namespace

// `position` must be inside `text` on entry, as the lead byte is read unchecked. On success it
// ends behind the whole character; on failure it has moved past the lead byte only, so a caller's
// loop still advances and the next call looks at the byte that follows.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position++);
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // `position` is already behind the lead byte here, so this keeps the loop below from reading
    // past the end when the text stops in mid-character.
    if (position + extra > text.size()) return std::nullopt;
    for (std::size_t i = 0; i < extra; ++i) {
        if ((byte(position + i) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(position + i) & 0x3F);
    }
    position += extra;
    return value;
}

char32_t Cp437ToUnicode(std::uint8_t character) {
    return kUnicode[character];
}

// The view points into the constant table, so it stays valid for the whole run.
std::string_view Cp437ToUtf8(std::uint8_t character) {
    const Utf8Character& c = kUtf8[character];
    return {c.bytes.data(), c.size};
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t character) {
    // ASCII keeps its codes, control codes included; the symbols the PC shows for control codes are not
    // characters one types (a typed arrow must not become [Esc]).
    if (character < 0x80) return static_cast<std::uint8_t>(character);
    // Starting at 0x80 leaves out the symbols of the lower codes: 0x00A7, which code 0x15 shows,
    // yields nothing, while 0x00A3 is found at 0x9C.
    for (std::size_t i = 0x80; i < kUnicode.size(); ++i)
        if (kUnicode[i] == character) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

namespace {

// The text in PC bytes, `missing` for what the set lacks or is malformed; nothing then when `missing` is
// nothing.
std::optional<std::string> TextToCp437(std::string_view text, std::optional<char> missing) {
    std::string out;
    for (std::size_t position = 0; position < text.size();) {
        const std::optional<char32_t> c = DecodeUtf8(text, position);
        const std::optional<std::uint8_t> code = c ? UnicodeToCp437(*c) : std::nullopt;
        if (!code && !missing) return std::nullopt;
        // `*missing` is reached only when it holds a character, since the line above has returned
        // otherwise.
        out.push_back(code ? static_cast<char>(*code) : *missing);
    }
    return out;
}

}  // namespace

std::string Utf8TextToCp437(std::string_view text) {
    // With a replacement given the result always has a value, so it can be dereferenced unchecked.
    return *TextToCp437(text, '?');
}

std::optional<std::string> Utf8TextToCp437Exactly(std::string_view text) {
    return TextToCp437(text, std::nullopt);
}

// Control codes come out as their symbols, so a line feed (10) becomes 0x25D9 and does not break
// the line.
std::string Cp437TextToUtf8(std::string_view text) {
    std::string out;
    for (const char c : text)
        out += Cp437ToUtf8(static_cast<std::uint8_t>(c));
    return out;
}

}  // namespace wh
