// The backup of a payroll: its data files and STATUS.PAY copied into a folder of their own, with a
// manifest of their SHA-256 sums that `sha256sum --check` also reads, every copy read back and checked;
// and the restore of one, which checks the whole backup before it replaces anything and replaces the
// payroll in one journaled change, keeping the files it replaced. Both hold the session lock of the
// payroll, so that no session changes it meanwhile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/general_error.h"
#include "framework/left_temporaries.h"

namespace wh {

// A backup that cannot be used: a file missing, damaged or not listed, a manifest that is not one; what()
// says which file.
struct DamagedBackup : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A backup that is complete and verified but whose folder's name could not be made durable, nor taken
// back: it stays, and the report says so beside the failure (the general error report of `Error()`).
class BackupNotDurable : public std::runtime_error {
  public:
    BackupNotDurable(const GeneralError& error, const std::filesystem::path& folder)
        : std::runtime_error("the backup in " + folder.string() +
                             " is complete and verified, but its name may not last a power cut"),
          error_(error) {}
    const GeneralError& Error() const { return error_; }

  private:
    GeneralError error_;
};

// How far a copy has gone, for a progress line: `phase` ("Copying", "Checking"), the file being read, and
// the bytes done of all the files of that phase.
using CopyProgress = std::function<void(std::string_view phase, const std::string& file, std::uint64_t done,
                                        std::uint64_t total)>;

struct BackupResult {
    std::filesystem::path folder;
    std::vector<std::string> copied;   // the data files backed up (C:PMF1.001), STATUS.PAY apart
    std::vector<std::string> missing;  // the data files of the payroll that are not there
};

// Backs up the payroll of `programDirectory` into a new folder under `destination` (made, owner only, when
// it does not exist). Throws NoPayroll, SessionInUse, GeneralError for OS failures (a backup that could not
// be completed is removed), and DamagedBackup when a copy read back differs from the payroll's file.
BackupResult BackupPayroll(const std::filesystem::path& programDirectory,
                           std::span<const std::string> assignments, const std::filesystem::path& destination,
                           const CopyProgress& progress);

struct RestoreResult {
    std::vector<std::string> restored;               // the data files put back (C:PMF1.001), STATUS.PAY apart
    std::vector<std::filesystem::path> keptFolders;  // where the files replaced are kept
};

// Replaces the payroll of `programDirectory` by the backup in `source`: the data files the backup holds
// and its STATUS.PAY, at the places that STATUS.PAY and the settings give; a data file that the backup does
// not hold is moved aside with the files replaced. The backup is checked whole first; a damaged one throws
// DamagedBackup and nothing changes. Throws NoPayroll, SessionInUse and GeneralError as the backup does.
RestoreResult RestorePayroll(const std::filesystem::path& programDirectory,
                             std::span<const std::string> assignments, const std::filesystem::path& source,
                             const CopyProgress& progress);

}  // namespace wh
