// `wageharbour import employees`: employees from the CSV that `export employees` writes, new ones and
// changes to those in use, every value through the rules of the employee detail screens. All or
// nothing: one refused value and nothing is written; else every employee in one journaled change.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "files/payroll_commands.h"
#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh::employees {

struct ImportOutcome {
    // One line each: FILE line N, column "Tax Code": 10000L: <the rule's message>.
    std::vector<std::string> errors;
    int created = 0;
    int updated = 0;
    int unchanged = 0;  // employees in use whose records the rows leave as they were
};

// Checks every row of `csv` against the payroll; when none is refused and `write` is set, saves the
// employees created and changed, the header and PMFKEY in one journaled change (nothing when no record
// changes). `fileName` names the file in the errors. The caller holds the session lock.
ImportOutcome ImportEmployees(const SharedState& state, const DriveMap& drives, std::string_view csv,
                              const std::string& fileName, bool write);

// "12 employees created, 3 updated" (and how many were left unchanged, when any).
std::string ImportSummary(const ImportOutcome& outcome);

// The command: FILE ("-" for standard input) imported into the payroll of `command`, under its session
// lock. Exit status 0 when imported (or, with `dryRun`, when it would be), 1 when a row is refused or the
// files fail, 2 when the payroll cannot be used (no payroll, a session holds it, FILE cannot be read).
int ImportCommand(const PayrollCommand& command, const std::string& file, bool dryRun, std::istream& in,
                  std::ostream& out, std::ostream& err);

}  // namespace wh::employees
