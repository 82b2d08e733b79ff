// The start of a module that runs as its own program (routine payroll processing and the like): the
// shared state goes with it in a state file, and it hands back by starting this program again with
// that file (its format is in the README).
#pragma once

#include <filesystem>

#include "framework/shared_state.h"

namespace wh {

// The state file lies in the program directory; each hand-over replaces it.
constexpr const char* kStateFileName = "wageharbour.state";

// Writes the state file, makes the program directory the current directory and replaces this process
// by `program` with the arguments "--state <state file>". The environment names this program
// (WAGEHARBOUR) and the program directory (WAGEHARBOUR_HOME) for the hand-back; the session's locks stay
// open for the program (WAGEHARBOUR_LOCKS). Returns only by throwing GeneralError. The terminal must be
// restored before this is called.
[[noreturn]] void StartOutsideProgram(const std::filesystem::path& program, const SharedState& state,
                                      const std::filesystem::path& programDirectory);

}  // namespace wh
