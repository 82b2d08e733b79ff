/*
 * Translates in both directions without keeping state: PC colours go out as curses numbers plus a
 * bold flag, and curses input comes back as key codes. The terminal's colour count decides how
 * brightness is carried. Input that has no counterpart ends as kOtherKey rather than as an error.
 */
#include "framework/terminal_mapping.h"

#include <curses.h>

#include <array>

#include "framework/consoles.h"

namespace wh {

namespace {

// PC colours 0..7 (black, blue, green, cyan, red, magenta, brown, white) in curses' numbering, where red
// and blue, cyan and yellow change places; brown is curses' dark yellow.
constexpr std::array<short, 8> kCursesColour{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short Colour(int pc, int colourCount) {
    // The low three bits pick the hue and bit 3 is brightness: 12 becomes COLOR_RED + 8 with 16
    // colours, but plain COLOR_RED with 8.
    const short base = kCursesColour[static_cast<std::size_t>(pc & 7)];
    return static_cast<short>(colourCount >= 16 && (pc & 8) != 0 ? base + 8 : base);
}

}  // namespace

TerminalColours MapColours(int foreground, int background, int colourCount) {
    return {Colour(foreground, colourCount), Colour(background, colourCount),
            colourCount < 16 && (foreground & 8) != 0};
}

int MapTerminalKey(bool functionKey, std::uint32_t code) {
    // The flag has to be tested before the code, as the two ranges overlap: in ncurses KEY_DOWN
    // has the same number as the character U+0102.
    if (!functionKey) {
        if (code == '\n' || code == '\r') return key::kEnter;
        if (code == 127 || code == key::kBackspace) return key::kBackspace;
        const std::optional<std::uint8_t> pc = UnicodeToCp437(static_cast<char32_t>(code));
        return pc ? *pc : kOtherKey;
    }
    switch (code) {
        case KEY_RESIZE:
            return kTerminalResized;
        case KEY_ENTER:
            return key::kEnter;
        case KEY_BACKSPACE:
            return key::kBackspace;
        case KEY_UP:
            return key::kUp;
        case KEY_DOWN:
            return key::kDown;
        case KEY_LEFT:
            return key::kLeft;
        case KEY_RIGHT:
            return key::kRight;
        case KEY_HOME:
            return key::kHome;
        case KEY_END:
            return key::kEnd;
        case KEY_PPAGE:
            return key::kPageUp;
        case KEY_NPAGE:
            return key::kPageDown;
        case KEY_IC:
            return key::kInsert;
        case KEY_DC:
            return key::kDelete;
        default:
            break;
    }
    // The KEY_F codes are consecutive, so F3 gives kF1 + 2; F13 and above end as kOtherKey.
    if (code >= static_cast<std::uint32_t>(KEY_F(1)) && code <= static_cast<std::uint32_t>(KEY_F(12)))
        return key::kF1 + static_cast<int>(code - static_cast<std::uint32_t>(KEY_F(1)));
    return kOtherKey;
}

}  // namespace wh
