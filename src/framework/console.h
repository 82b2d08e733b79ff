// A console is the screen plus the keyboard: the real terminal or a headless run fed from a key script.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/screen.h"
#include "framework/shared_state.h"

namespace wh {

// Key codes: the PC character codes 0..255 for keys that have a character ([Enter] 13, [Esc] 27,
// [Backspace] 8, [Tab] 9), and codes from 256 up for keys without one; the field editor refuses those.
namespace key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kUp = 256;
constexpr int kDown = 257;
constexpr int kLeft = 258;
constexpr int kRight = 259;
constexpr int kHome = 260;
constexpr int kEnd = 261;
constexpr int kPageUp = 262;
constexpr int kPageDown = 263;
constexpr int kInsert = 264;
constexpr int kDelete = 265;
constexpr int kF1 = 270;  // kF1 + n - 1 for F1..F12
}  // namespace key

// Thrown by a headless console when its key script is used up while the program waits for a key:
// the run ends there as if the system were ended, with nothing unconfirmed written.
struct KeysExhausted : std::exception {
    const char* what() const noexcept override { return "the key script has run out"; }
};

class Console {
  public:
    virtual ~Console() = default;
    Screen& GetScreen() { return screen_; }
    // Shows the screen as it stands and waits for one key. A notice given is shown on the message line
    // the first time a key is waited for away from that line (a question there is never covered), until
    // the key comes; the message line is then as the screen had it.
    int ReadKey();
    // The 80 cells of row 25 that the next wait for a key shows in place of the message line.
    void NoticeUntilNextKey(const std::array<Cell, Screen::kColumns>& messageLine) { notice_ = messageLine; }
    // Shows the screen as it stands (before the system ends, or before another program takes over).
    virtual void Flush() = 0;
    // The colour scheme in use, read afresh at every showing: a terminal without colours shows the cells in
    // its entry colours and title bar colours in reverse video, and every other cell plain.
    virtual void FollowColourScheme(const ColourScheme& /*colours*/) {}

  protected:
    // Shows the screen as it stands and waits for one key.
    virtual int ReadNextKey() = 0;

  private:
    Screen screen_;
    std::optional<std::array<Cell, Screen::kColumns>> notice_;
};

}  // namespace wh
