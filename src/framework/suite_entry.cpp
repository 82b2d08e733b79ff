/*
 * Fills the shared state from the five STATUS.PAY flags and the settings, and decides whether the
 * installation counts as new. The flags are read first, since the drive letters and the colour
 * scheme are cut from them; the search for the company details comes last, since it is given the
 * filled state and the drive map.
 */
#include "framework/suite_entry.h"

#include <ctime>
#include <stdexcept>

#include "framework/colour_schemes.h"
#include "framework/general_error.h"
#include "framework/status_file.h"

namespace wh {

namespace {

constexpr std::size_t kFirstUseFlag = 4;

bool CompanyDetailsThere(const SharedState& state, const DriveMap& drives) {
    try {
        // Given an error code, exists returns false instead of throwing, so a directory that
        // cannot be looked into counts as having no company details.
        std::error_code error;
        return std::filesystem::exists(ResolveDosName(drives, DataFileName(state, DataFile::CODETS)), error);
    } catch (const GeneralError&) {
        return false;  // the drive is not there, or its letter is not one
    }
}

}  // namespace

SuiteEntry EnterSuite(const Settings& settings, const std::filesystem::path& programDirectory,
                      const std::string& today) {
    SuiteEntry entry;
    std::optional<std::string> flags = ReadStatusFile(programDirectory);
    if (!flags) {
        WriteStatusFile(programDirectory, kNewInstallationFlags);
        flags = kNewInstallationFlags;
        entry.newInstallation = true;
    }

    SharedState& state = entry.state;
    state.NewPageCode = settings.printer.newPage;
    state.PrinterCodeOn = settings.printer.enlargedOn;
    state.PrinterCodeOff = settings.printer.enlargedOff;
    state.BannerText = settings.bannerText;
    state.CompanyName = settings.companyName;
    const std::string date = settings.currentDate.value_or(today);
    const DateCheck check = CheckDottedDate(date);
    if (!check.valid) throw std::invalid_argument("the current date " + date + " is not a date DD.MM.YY");
    state.CurrentDate = check.text;
    state.CurrentDateNumber = static_cast<float>(check.number);
    state.IndexFlag = "N";
    state.StatusText = *flags;
    // All five drives start on the one letter at index 1: the flags " C 1Y" give C.
    for (std::string& drive : state.DataDrive)
        drive = flags->substr(1, 1);
    state.DataExtension = settings.dataExtension;
    state.CapitalTitles = settings.capitalTitles;
    const char scheme = flags->size() > 3 ? (*flags)[3] : ' ';
    // The digit 3 gives scheme 3; a blank, 0 or 9 gives scheme 1.
    ApplyColourScheme(state, scheme >= '1' && scheme <= '5' ? scheme - '0' : 1);
    // Index 4 exists even when the file held a shorter item, because ReadStatusFile pads the flags
    // to five.
    if ((*flags)[kFirstUseFlag] == 'Y' &&
        !CompanyDetailsThere(state, MakeDriveMap(settings, programDirectory)))
        entry.newInstallation = true;
    return entry;
}

std::string TodayDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%y", &local);
    return text;
}

DriveMap MakeDriveMap(const Settings& settings, const std::filesystem::path& programDirectory) {
    DriveMap map{programDirectory, {}};
    // An absolute directory replaces the left side of the slash, so it needs no case of its own.
    for (const auto& [letter, directory] : settings.drives)
        map.drives[letter] = programDirectory / directory;
    return map;
}

}  // namespace wh
