/*
 * Keeps the screen as one array of cells, row after row. At and Locate throw for positions outside
 * the screen, so the cursor that Print writes through stays valid. Print and Clear put the current
 * colours into the cells they write, so SetColours affects later output only.
 */
#include "framework/screen.h"

#include <stdexcept>

namespace wh {

Cell& Screen::At(int row, int column) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) throw std::out_of_range("screen cell");
    // Row 2, column 1 is index 80.
    return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

const Cell& Screen::At(int row, int column) const {
    return const_cast<Screen*>(this)->At(row, column);
}

void Screen::Print(std::string_view text) {
    for (char c : text) {
        Cell& cell = At(cursorRow_, cursorColumn_);
        cell = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(foreground_),
                    static_cast<std::uint8_t>(background_)};
        if (cursorColumn_ < kColumns) {
            ++cursorColumn_;
        } else if (cursorRow_ < kRows) {
            cursorColumn_ = 1;
            ++cursorRow_;
        } else {
            // The last cell has been written and the cursor stays on it; the remaining text is
            // dropped without scrolling.
            return;
        }
    }
}

void Screen::Locate(int row, int column) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) throw std::out_of_range("cursor position");
    cursorRow_ = row;
    cursorColumn_ = column;
}

void Screen::SetColours(int foreground, int background) {
    // Only the low four bits count, so 23 becomes 7.
    foreground_ = foreground & 15;
    background_ = background & 15;
}

void Screen::Clear() {
    for (Cell& cell : cells_)
        cell = Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

}  // namespace wh
