// A payroll held for a command that works on its files without the screens (export, dump, backup): the
// session lock is taken, so that no session changes the files meanwhile, and the payroll is brought to
// rest as every start of the suite brings it: a change that a crash interrupted is undone and what it
// left behind is removed.
#pragma once

#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "framework/payroll_location.h"

namespace wh {

// Throws NoPayroll, SessionInUse when a session holds the program directory or a data drive folder,
// JournalDamaged for a journal that cannot be read, and GeneralError for a failure of the operating
// system. The locks are held until the process ends (or ReleaseSessionLocks).
PayrollLocation HoldPayroll(const std::filesystem::path& programDirectory,
                            std::span<const std::string> assignments);

// The drive letters of the data files of a payroll.
std::set<char> DriveLetters(const SharedState& state);

// Locks the folders of the data drives of `payroll` that are there.
void LockDrives(const PayrollLocation& payroll);

}  // namespace wh
