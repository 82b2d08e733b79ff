// The entry step: when the suite is started from the operating system, the shared state is filled
// from the settings and STATUS.PAY before the first module runs.
#pragma once

#include <filesystem>
#include <string>

#include "framework/data_file_set.h"
#include "framework/settings.h"
#include "framework/shared_state.h"

namespace wh {

// STATUS.PAY of a new installation: data on drive C, colour scheme 1, first-use state.
constexpr const char* kNewInstallationFlags = " C 1Y";

struct SuiteEntry {
    SharedState state;
    // The program directory had no STATUS.PAY (it has now), or STATUS.PAY is still in the first-use state
    // and the payroll's CODETS is not on its drive (an installation abandoned or failed before the data
    // files were made): the installation is new and data file creation starts.
    bool newInstallation = false;
};

// Reads STATUS.PAY of the program directory (writing the flags of a new installation when it is missing)
// and fills the shared state: the five drive settings from position 2, the colour scheme numbered in
// position 4 (scheme 1 when that is not 1 to 5), the rest from the settings. `today` (DD.MM.YY) is the
// current date unless the settings give one. OS failures throw GeneralError.
SuiteEntry EnterSuite(const Settings& settings, const std::filesystem::path& programDirectory,
                      const std::string& today);

// Today's date from the clock, DD.MM.YY.
std::string TodayDate();

// Where the drive letters lie: the directories of the settings (a relative one from the program
// directory), the others under the program directory.
DriveMap MakeDriveMap(const Settings& settings, const std::filesystem::path& programDirectory);

}  // namespace wh
