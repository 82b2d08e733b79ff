// The commands that work on the files of a payroll without the screens: `wageharbour export` and `dump`,
// and the backup and restore of a payroll. Each returns the exit status and says what went wrong on `err`.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace wh {

struct PayrollCommand {
    std::filesystem::path home = ".";          // the program directory
    std::span<const std::string> assignments;  // --set KEY=VALUE over the settings
};

// `export employees|tables [FILE]`: the CSV to FILE (replaced whole, owner read/write only), or to `out`.
// The payroll is held meanwhile (its session lock taken, an interrupted change finished first), so that
// no record is read half changed; a session that holds it refuses the export with exit status 2.
int ExportCommand(const PayrollCommand& command, const std::string& what,
                  const std::optional<std::filesystem::path>& file, std::ostream& out, std::ostream& err);

// `dump FILE`: every record of the data file FILE as JSON Lines on `out`. When FILE is a file of a payroll
// (of the program directory given, or else found from where FILE lies), that payroll is held and brought
// to rest first, as for export.
int DumpCommand(const PayrollCommand& command, bool homeGiven, const std::filesystem::path& file,
                std::ostream& out, std::ostream& err);

// `backup DEST`: the payroll's files copied into a new folder under DEST and verified. With `progress` a
// progress line is kept on `err` while the files are copied and read back (for a terminal).
int BackupCommand(const PayrollCommand& command, const std::filesystem::path& destination, bool progress,
                  std::ostream& out, std::ostream& err);

// `restore SRC`: the payroll replaced by the backup in the folder SRC, once the backup is checked whole.
int RestoreCommand(const PayrollCommand& command, const std::filesystem::path& source, bool progress,
                   std::ostream& out, std::ostream& err);

}  // namespace wh
