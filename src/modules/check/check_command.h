// `wageharbour check [--repair] [--json]`: the check of the payroll of a program directory, under its
// session lock, reported one problem a line; with --repair the key index rebuilt when it is missing or
// stale, as the reindex rebuilds it.
#pragma once

#include <ostream>
#include <string>

#include "files/payroll_commands.h"
#include "files/payroll_shape.h"

namespace wh::check {

struct CheckOptions {
    bool repair = false;
    bool json = false;      // JSON Lines instead of text lines
    bool progress = false;  // a progress line on `err` (for a terminal) while many employees are checked
};

// Exit status 0 when the payroll is sound (after any repair), 1 when problems were found, 2 when the
// check could not run (no payroll, settings that cannot be used, a session holding the payroll, a file
// that could not be read).
int CheckCommand(const PayrollCommand& command, const CheckOptions& options, std::ostream& out,
                 std::ostream& err);

// One finding as the text line or the JSON line the command writes (without the line end).
std::string FindingLine(const CheckFinding& finding);
std::string FindingJsonLine(const CheckFinding& finding);

}  // namespace wh::check
