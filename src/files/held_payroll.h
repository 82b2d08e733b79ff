// A payroll held for a command that works on its files without the screens: the session lock of its
// program directory and data drives taken, and a change that a crash interrupted finished first, as every
// start of the suite does.
#pragma once

#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "framework/payroll_location.h"
#include "framework/shared_state.h"

namespace wh {

// The drive letters of the data files of a payroll.
std::set<char> DriveLetters(const SharedState& state);

// Locks the data drive folders of the payroll that are there. Throws SessionInUse.
void LockDrives(const PayrollLocation& payroll);

// Takes the session lock of the payroll and finishes a pending journal; the payroll is located again
// after that, as the change may have replaced STATUS.PAY. Throws NoPayroll, SessionInUse, GeneralError.
PayrollLocation HoldPayroll(const std::filesystem::path& programDirectory, std::span<const std::string> assignments);

}  // namespace wh
