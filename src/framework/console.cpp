#include "framework/console.h"

namespace wh {

int Console::ReadKey() {
    if (!notice_ || screen_.CursorRow() == Screen::kRows) return ReadNextKey();
    std::array<Cell, Screen::kColumns> messageLine;
    for (int column = 1; column <= Screen::kColumns; ++column) {
        Cell& cell = screen_.At(Screen::kRows, column);
        messageLine[static_cast<std::size_t>(column - 1)] = cell;
        cell = (*notice_)[static_cast<std::size_t>(column - 1)];
    }
    notice_.reset();
    // The message line comes back also when no key comes (the key script ran out).
    struct PutBack {
        Screen& screen;
        const std::array<Cell, Screen::kColumns>& cells;
        ~PutBack() {
            for (int column = 1; column <= Screen::kColumns; ++column)
                screen.At(Screen::kRows, column) = cells[static_cast<std::size_t>(column - 1)];
        }
    } putBack{screen_, messageLine};
    return ReadNextKey();
}

}  // namespace wh
