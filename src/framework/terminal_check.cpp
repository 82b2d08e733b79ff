// Kept apart from the terminal console: term.h defines macros (lines, columns, ...) that clash with
// ordinary names.
#include "framework/terminal_check.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <string>

namespace wh {

void CheckTerminalCanPlaceCursor(int outputFd) {
    constexpr const char* kExample = " (for example TERM=xterm)";
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0')
        throw TerminalUnusable(
            std::string("TERM is not set: the suite needs a terminal that can place the cursor") + kExample);
    const std::string terminal = std::string("the terminal TERM=") + name;
    int error = 0;
    // Given a place for the error, setupterm returns ERR for an unknown terminal; with a null
    // pointer it would print a message and end the program.
    if (setupterm(nullptr, outputFd, &error) != OK)
        throw TerminalUnusable(terminal + " is not known on this machine" + kExample);
    char* const placement = tigetstr("cup");
    // tigetstr gives null when the terminal lacks the capability, and -1 as a pointer when the
    // name is not that of a string capability.
    const bool placesCursor = placement != nullptr && placement != reinterpret_cast<char*>(-1);
    // The test above comes first because placement may point into the data freed here.
    del_curterm(cur_term);
    if (!placesCursor)
        throw TerminalUnusable(terminal + " cannot place the cursor, so no screen could be shown" + kExample);
}

}  // namespace wh
