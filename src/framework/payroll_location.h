// Where the payroll of a program directory lies, for the commands that work on its files without the
// screens (export, backup, restore): the shared state as the suite would be entered, without writing
// anything.
#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "framework/data_file_set.h"
#include "framework/settings.h"
#include "framework/shared_state.h"

namespace wh {

// The program directory holds no payroll, or its settings cannot be used; the message says which.
struct NoPayroll : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PayrollLocation {
    std::filesystem::path programDirectory;  // absolute
    Settings settings;
    SharedState state;
    DriveMap drives;
};

// The payroll of `programDirectory` as STATUS.PAY and the settings (with `assignments` over them) name it.
// STATUS.PAY is read from `statusDirectory` when one is given (the copy in a backup, for the payroll a
// restore makes), else from the program directory. Throws NoPayroll when a directory or STATUS.PAY is
// missing or a setting is wrong.
PayrollLocation LocatePayroll(const std::filesystem::path& programDirectory,
                              std::span<const std::string> assignments = {},
                              const std::filesystem::path& statusDirectory = {});

}  // namespace wh
