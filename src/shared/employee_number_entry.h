// The employee number prompt that the SSP/SMP details, the pension and poll tax details and the employee
// printouts share, and the walk to the next employee in use that Enter starts.
#pragma once

#include <optional>

#include "framework/console.h"
#include "framework/random_file.h"
#include "framework/shared_state.h"

namespace wh {

struct EmployeeNumberPrompt {
    // Where "Employee No : " stands; row 0 puts it at the default place, row 19, column 32.
    int row = 0;
    int column = 0;
    // On: Enter walks to the next employee in use after the current one. Off: Enter abandons.
    bool nextOnEnter = false;
};

// Asks for an employee number until one is accepted: a number from 2 to HighestInUse of the PMF1 header
// (free records included: what a free record means is the caller's business). `current` is the current
// record number, kept by the caller from one call to the next; it becomes the number accepted. Nothing
// when the operator abandons (E, C, [Esc], or Enter with nextOnEnter off).
std::optional<long> EmployeeNumberEntry(Console& console, const SharedState& state, const RandomFile& pmf1,
                                        const EmployeeNumberPrompt& prompt, long& current);

// From record `from` (2 when lower) up to MaxEmployees of the PMF1 header, the first record in use that
// is not a leaver of status "8". The number checked runs at row 25, column 54. A record found becomes
// `current` and its number is shown at (entryRow, entryColumn); when none is found the operator is told
// and presses a key. Past MaxEmployees `current` goes back before the first employee, so that the next
// walk starts at record 2.
std::optional<long> FindNextInUse(Console& console, const SharedState& state, const RandomFile& pmf1,
                                  long from, long& current, int entryRow, int entryColumn);

}  // namespace wh
