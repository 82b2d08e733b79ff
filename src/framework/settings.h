// The installation's settings: wageharbour.toml in the program directory, each key optional, and
// --set KEY=VALUE on the command line over it. They fill the shared state when the suite is entered
// and give the modules what the shared state does not carry (printer output, drive directories, ...).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/shared_state.h"
#include "framework/values.h"

namespace wh {

constexpr const char* kSettingsFileName = "wageharbour.toml";

// A setting that cannot be used: names the file and line (or the --set option) and what is wrong.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PrinterSettings {
    std::string newPage = "\f";  // sent before the headings of each page
    std::string enlargedOn;      // switches enlarged print on; empty when the printer has none
    std::string enlargedOff;
    std::string output;   // folder the printouts are kept in
    std::string command;  // program each printout is piped to
    bool pdf = false;     // printer.format "pdf": each printout a PDF document instead of printer bytes
};

// The most employees a payroll holds: employee numbers run from 2 to this number + 1.
constexpr int kMostEmployees = 999;

struct Settings {
    std::string companyName;
    std::string bannerText;
    std::optional<std::string> currentDate;  // DD.MM.YY; none: today's date
    std::string dataExtension = ".001";
    int capitalTitles = kTrue;
    // The two texts of the latest-version notice; none: the ones the suite keeps.
    std::optional<std::string> versionName;
    std::optional<std::string> versionContact;
    PrinterSettings printer;
    std::map<char, std::filesystem::path> drives;  // drive letter -> directory
    std::string initialPassword;
    int maxEmployees = 100;  // the most employees a new payroll may be made for, up to kMostEmployees
};

// A date written DD.MM.YY, checked as the suite checks a typed DDMMYY.
DateCheck CheckDottedDate(std::string_view text);

// Reads the settings of `fileName` from `text`. Throws SettingsError.
Settings ParseSettings(std::string_view text, const std::string& fileName);
// Sets one setting from "KEY=VALUE" as given to --set: the value is read as the key's type (a text as it
// stands, or a TOML string when it begins with a double quote; a whole number). Throws SettingsError.
void ApplySetting(Settings& settings, std::string_view assignment);
// wageharbour.toml of the program directory (defaults when it is missing), then the assignments in order.
Settings LoadSettings(const std::filesystem::path& programDirectory,
                      std::span<const std::string> assignments);

}  // namespace wh
