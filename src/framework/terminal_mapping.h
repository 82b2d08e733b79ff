// How the terminal console translates between the PC screen and keyboard and a curses terminal.
#pragma once

#include <cstdint>

namespace wh {

// A PC colour pair on a terminal with `colourCount` colours: curses colour numbers, and bold for the bright
// foregrounds that a terminal of 8 colours can only approximate (bright backgrounds take the base colour).
struct TerminalColours {
    short foreground;
    short background;
    bool bold;
    friend bool operator==(const TerminalColours&, const TerminalColours&) = default;
};
TerminalColours MapColours(int foreground, int background, int colourCount);

constexpr int kTerminalResized = -1;

// The key code (as console.h numbers them) of what curses' get_wch delivered: a function key code when
// `functionKey`, otherwise a character; kTerminalResized when the terminal changed its size.
int MapTerminalKey(bool functionKey, std::uint32_t code);

}  // namespace wh
