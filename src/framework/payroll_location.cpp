/*
 * Assembles a PayrollLocation in steps that build on each other: the absolute program directory,
 * the check for STATUS.PAY, the settings, then the state and the drive map made from them. Missing
 * directories and unusable settings both surface as NoPayroll.
 */
#include "framework/payroll_location.h"

#include "framework/status_file.h"
#include "framework/suite_entry.h"

namespace wh {

PayrollLocation LocatePayroll(const std::filesystem::path& programDirectory,
                              std::span<const std::string> assignments,
                              const std::filesystem::path& statusDirectory) {
    PayrollLocation payroll;
    std::error_code error;
    payroll.programDirectory = std::filesystem::absolute(programDirectory, error);
    if (error || !std::filesystem::is_directory(payroll.programDirectory, error))
        throw NoPayroll("the program directory " + programDirectory.string() + " does not exist");
    // `error` is clear at this point, so the test below sees only a failure to resolve
    // `statusDirectory`.
    const std::filesystem::path statusFrom = statusDirectory.empty()
                                                 ? payroll.programDirectory
                                                 : std::filesystem::absolute(statusDirectory, error);
    // The entry step would take a missing STATUS.PAY for a new installation and write one.
    if (error || !ReadStatusFile(statusFrom))
        throw NoPayroll("no payroll in " + statusFrom.string() + ": it has no " + kStatusFileName);
    try {
        payroll.settings = LoadSettings(payroll.programDirectory, assignments);
    } catch (const SettingsError& settingsError) {
        // Translated so that callers have one exception type for a payroll that cannot be used.
        throw NoPayroll(settingsError.what());
    }
    payroll.state = EnterSuite(payroll.settings, statusFrom, TodayDate()).state;
    // The drives follow the program directory even when the state came from another status
    // directory.
    payroll.drives = MakeDriveMap(payroll.settings, payroll.programDirectory);
    return payroll;
}

}  // namespace wh
