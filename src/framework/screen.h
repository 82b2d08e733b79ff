// The 25x80 text screen as data: a PC character code and a colour pair per cell, the cursor, the
// current colours and the beeps. Everything the modules draw goes into it; a console backend shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace wh {

// Characters are bytes of the PC character set (code page 437). The ones the frame uses:
namespace pc {
constexpr char kLowerHalf = '\xDC';  // ▄
constexpr char kUpperHalf = '\xDF';  // ▀
constexpr char kFullBlock = '\xDB';  // █
constexpr char kLeftHalf = '\xDD';   // ▌
constexpr char kPound = '\x9C';      // £
}  // namespace pc

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
  public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;

    // Rows and columns count from 1.
    Cell& At(int row, int column);
    const Cell& At(int row, int column) const;

    // Writes text at the cursor in the current colours; the cursor moves past it. Text that would run
    // past column 80 continues on the next row, as on the PC screen, and stops at the last cell.
    void Print(std::string_view text);
    void Locate(int row, int column);
    void SetColours(int foreground, int background);
    void SetBorder(int border) { border_ = border; }
    void ShowCursor(bool visible) { cursorVisible_ = visible; }
    void Beep() { ++beeps_; }
    // Every cell becomes a blank in the current colours; the cursor goes to 1,1.
    void Clear();

    int CursorRow() const { return cursorRow_; }
    int CursorColumn() const { return cursorColumn_; }
    bool CursorVisible() const { return cursorVisible_; }
    int Foreground() const { return foreground_; }
    int Background() const { return background_; }
    int Border() const { return border_; }
    // Beeps sounded so far; backends take the difference since they last looked.
    int Beeps() const { return beeps_; }

  private:
    std::array<Cell, kRows * kColumns> cells_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    bool cursorVisible_ = true;
    int foreground_ = 7;
    int background_ = 0;
    int border_ = 0;
    int beeps_ = 0;
};

}  // namespace wh
