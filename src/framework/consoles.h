// The two consoles: the real terminal, and the headless run that takes its keys from a key script and
// writes every screen it waits on to a screens file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/console.h"
#include "framework/cp437.h"

namespace wh {

// A key the system does not know (a character outside the PC character set, an unusual terminal key);
// every field refuses it.
constexpr int kOtherKey = 511;

// Key script: every character stands for itself, line breaks are ignored, "{{" is "{", and braces name the
// keys without a character: {Enter} {Esc} {Bksp} {Tab} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn}
// {Ins} {Del} {F1}..{F12}. Characters beyond ASCII (UTF-8) are those of the PC character set (£).
// Throws std::invalid_argument naming an unknown key name, an unclosed brace or a character the PC set lacks.
std::vector<int> ParseKeyScript(std::string_view text);

// Each ReadKey first appends a snapshot of the screen to `screensFile` (when given), then hands out the
// next key or throws KeysExhausted; Flush appends a snapshot too. Snapshot: the line
// "--- screen N cursor R,C visible|hidden beeps B", 25 lines of 80 characters, and with `withColours`
// 25 lines of 160 hex digits (foreground then background per cell).
std::unique_ptr<Console> MakeHeadlessConsole(std::vector<int> keys,
                                             std::optional<std::filesystem::path> screensFile,
                                             bool withColours);
// One snapshot as the headless console writes it (hex digits in capitals).
std::string FormatSnapshot(const Screen& screen, int number, int beeps, bool withColours);

// The terminal (ncurses); it is restored when the console goes, at exit and on SIGTERM, SIGHUP and SIGINT.
// A terminal that cannot show the screens is refused with TerminalUnusable (terminal_check.h).
std::unique_ptr<Console> MakeTerminalConsole();

}  // namespace wh
