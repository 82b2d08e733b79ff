/*
 * Puts the screen into one known condition, whatever the module before left, and derives print
 * width and title style from the shared state without changing it.
 */
#include "framework/module_start.h"

namespace wh {

int ModuleStart(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    screen.SetColours(7, 0);
    screen.SetBorder(0);
    screen.Clear();
    screen.ShowCursor(true);
    return state.PrinterCodeOn.empty() ? 1 : 2;
}

std::string_view ScreenTitle(const SharedState& state, std::string_view capitals,
                             std::string_view mixedCase) {
    // Any value other than kTrue gives mixed case.
    return state.CapitalTitles == kTrue ? capitals : mixedCase;
}

}  // namespace wh
