// The two printouts of the tables module, and what they share: the confirmation, the wait screen and the
// page set-up of a run.
#pragma once

#include <string_view>

#include "framework/module.h"
#include "framework/print_job.h"
#include "framework/printer_output.h"

namespace wh::tables {

// "Are you sure ?"; true when the operator answers Y (or Enter).
bool ConfirmPrintout(Console& console, const SharedState& state);
// The printout's title bar and the "Please Wait" panel.
void ShowPrintWait(Screen& screen, const SharedState& state, std::string_view title);
// A run's page logic: page length 62, a fresh page and page count, the standard headings of `title` and
// a line of 80 "-" under them.
PrintJob TablesPrintJob(const SharedState& state, std::string_view title, bool pageNumbers);

// One run of a printout: its page logic, its document and the operator's screen (for the beep of a
// number too large for its column).
struct TablesReport {
    PrintJob job;
    PrintDocument document;
    const SharedState& state;
    Screen& screen;

    void Line(std::string_view line) { PrintLine(job, document, state, line); }
    // `count` lines of 80 blanks, which print empty.
    void Blank(int count = 1);
    // A line holding `text` from `column`.
    void At(std::size_t column, std::string_view text);
    // A line sent straight to the printer, which the page logic does not count.
    void Direct(std::string_view line) { document.SendLine(line); }
    // The rightmost `count` characters of the money text of `value`.
    std::string Right(double value, std::size_t count);
};

// Menu choice 10: the earnings brackets, SSP, SMP, NI and tax tables. False when the operator declined.
bool PrintAllTables(ModuleContext& context);

}  // namespace wh::tables
