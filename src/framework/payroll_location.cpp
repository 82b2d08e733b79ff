#include "framework/payroll_location.h"

#include "framework/status_file.h"
#include "framework/suite_entry.h"

namespace wh {

PayrollLocation LocatePayroll(const std::filesystem::path& programDirectory,
                              std::span<const std::string> assignments) {
    PayrollLocation payroll;
    std::error_code error;
    payroll.programDirectory = std::filesystem::absolute(programDirectory, error);
    if (error || !std::filesystem::is_directory(payroll.programDirectory, error))
        throw NoPayroll("the program directory " + programDirectory.string() + " does not exist");
    // The entry step would take a missing STATUS.PAY for a new installation and write one.
    if (!ReadStatusFile(payroll.programDirectory))
        throw NoPayroll("no payroll in " + payroll.programDirectory.string() + ": it has no " +
                        kStatusFileName);
    try {
        payroll.settings = LoadSettings(payroll.programDirectory, assignments);
    } catch (const SettingsError& settingsError) {
        throw NoPayroll(settingsError.what());
    }
    payroll.state = EnterSuite(payroll.settings, payroll.programDirectory, TodayDate()).state;
    payroll.drives = MakeDriveMap(payroll.settings, payroll.programDirectory);
    return payroll;
}

}  // namespace wh
