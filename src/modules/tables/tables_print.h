// The two printouts of the tables module, and what they share: the confirmation, the wait screen and the
// page set-up of a run.
#pragma once

#include <string_view>

#include "framework/module.h"
#include "framework/print_job.h"

namespace wh {

// "Are you sure ?"; true when the operator answers Y (or Enter).
bool ConfirmPrintout(Console& console, const SharedState& state);
// The printout's title bar and the "Please Wait" panel.
void ShowPrintWait(Screen& screen, const SharedState& state, std::string_view title);
// A run's page logic: page length 62, a fresh page and page count, the standard headings of `title` and
// a line of 80 "-" under them.
PrintJob TablesPrintJob(const SharedState& state, std::string_view title, bool pageNumbers);

// Menu choice 10: the earnings brackets, SSP, SMP, NI and tax tables. False when the operator declined.
bool PrintAllTables(ModuleContext& context);

}  // namespace wh
