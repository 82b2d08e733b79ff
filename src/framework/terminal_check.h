// Whether the terminal named by TERM can carry the screens at all.
#pragma once

#include <stdexcept>

namespace wh {

// A terminal the suite cannot run on; the message says why and what to use instead.
struct TerminalUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws TerminalUnusable when TERM is unset, names a terminal this machine does not know, or names one that
// cannot place the cursor: on such a terminal the screens would stay blank while keys were still taken.
void CheckTerminalCanPlaceCursor(int outputFd);

}  // namespace wh
