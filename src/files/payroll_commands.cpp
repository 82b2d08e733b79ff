#include "files/payroll_commands.h"

#include <sstream>
#include <vector>

#include "files/csv_export.h"
#include "files/dump.h"
#include "files/held_payroll.h"
#include "files/payroll_backup.h"
#include "files/progress_line.h"
#include "files/write_journal.h"
#include "framework/file_replace.h"
#include "framework/left_temporaries.h"
#include "framework/general_error.h"
#include "framework/payroll_location.h"
#include "framework/session_lock.h"
#include "framework/status_file.h"
#include "framework/values.h"

namespace wh {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;       // an OS failure, or a backup that is not good
constexpr int kCannotStart = 2;  // no payroll, wrong settings, or a session holds the payroll

// Runs `read` on a payroll held for it and gives the exit status: what cannot be read because the payroll
// is not there or a session holds it is said on `err`, with `notDone`.
template <class Read>
int HeldRead(std::ostream& err, const char* notDone, Read read) {
    try {
        return read();
    } catch (const NoPayroll& error) {
        err << "wageharbour: " << error.what() << "\n";
        return kCannotStart;
    } catch (const SessionInUse& inUse) {
        err << "wageharbour: " << inUse.what() << "; " << notDone << "\n";
        return kCannotStart;
    } catch (const JournalDamaged& damaged) {
        err << "wageharbour: " << damaged.what() << "\n";
        return kCannotStart;
    } catch (const GeneralError& error) {
        err << GeneralErrorReport(error) << "\n";
        return kFailed;
    }
}

// The file a path names, a link read through to the file it leads to.
std::filesystem::path RealPath(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    return error ? std::filesystem::absolute(file, error) : real;
}

// True when `folder` is the program directory of `payroll` or the folder of one of its drives.
bool IsFolderOf(const PayrollLocation& payroll, const std::filesystem::path& folder) {
    const auto same = [&](const std::filesystem::path& directory) {
        std::error_code ignored;
        return std::filesystem::equivalent(folder, directory, ignored);
    };
    if (same(payroll.programDirectory)) return true;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (payroll.drives.DriveReady(letter) && same(payroll.drives.DriveDirectory(letter))) return true;
    return false;
}

// The program directory whose payroll `file` belongs to: it lies in the program directory or in the folder
// of one of its drives (a link, where it leads). Looked for in the program directory given, or else in the
// folder that holds the file's folder (DIR/C/PMF1.001), the file's folder and the current directory.
// Nothing for a file of no payroll (a copy kept elsewhere).
std::optional<std::filesystem::path> PayrollOfFile(const PayrollCommand& command, bool homeGiven,
                                                   const std::filesystem::path& file) {
    const std::filesystem::path folder = RealPath(file).parent_path();
    std::vector<std::filesystem::path> candidates{command.home};
    if (!homeGiven) candidates = {folder.parent_path(), folder, command.home};
    for (const std::filesystem::path& candidate : candidates) {
        PayrollLocation payroll;
        try {
            payroll = LocatePayroll(candidate, command.assignments);
        } catch (const NoPayroll&) {
            if (homeGiven) throw;
            continue;
        }
        if (IsFolderOf(payroll, folder)) return payroll.programDirectory;
    }
    return std::nullopt;
}

// True when `file` is one of the payroll's own files, which an export must never write over: a data file
// (by its name, whatever the extension), STATUS.PAY or a file of the suite (wageharbour.*) in the program
// directory or a drive folder.
bool IsFileOfThePayroll(const PayrollLocation& payroll, const std::filesystem::path& file) {
    const std::filesystem::path real = RealPath(file);
    const std::string name = real.filename().string();
    const bool suiteName = DataFileOfName(name) || UpperCase(name) == kStatusFileName ||
                           UpperCase(name).starts_with("WAGEHARBOUR.");
    return suiteName && IsFolderOf(payroll, real.parent_path());
}

}  // namespace

int ExportCommand(const PayrollCommand& command, const std::string& what,
                  const std::optional<std::filesystem::path>& file, std::ostream& out, std::ostream& err) {
    return HeldRead(err, "nothing was exported", [&] {
        const PayrollLocation payroll = HoldPayroll(command.home, command.assignments);
        std::ostringstream csv;
        if (what == "employees") {
            ExportEmployees(payroll.state, payroll.drives, csv);
        } else {
            ExportTables(payroll.state, payroll.drives, csv);
        }
        if (file && IsFileOfThePayroll(payroll, *file)) {
            err << "wageharbour: " << file->string() << " is a file of the payroll; nothing was exported\n";
            return kCannotStart;
        }
        if (file) {
            ReplaceFileWholeNoted(*file, csv.str(), file->string(), payroll.programDirectory / kExportNoteName);
        } else {
            out << csv.str() << std::flush;
        }
        return kDone;
    });
}

int DumpCommand(const PayrollCommand& command, bool homeGiven, const std::filesystem::path& file,
                std::ostream& out, std::ostream& err) {
    return HeldRead(err, "nothing was dumped", [&] {
        if (const std::optional<std::filesystem::path> home = PayrollOfFile(command, homeGiven, file))
            HoldPayroll(*home, command.assignments);
        return DumpDataFile(file, out, err);
    });
}

namespace {

// "18 files", "1 file".
std::string Files(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// How a backup or a restore words what it did not do.
struct Refusals {
    const char* notDone;        // after a failure or a session in the way
    const char* damagedBefore;  // around the fault of a backup that is not good
    const char* damagedAfter;
};

// Runs `work` with the progress line (when shown) and gives the exit status, reporting what stopped it.
template <class Work>
int Reported(bool progress, std::ostream& err, const Refusals& refusals, Work work) {
    try {
        {
            ProgressLine line(progress, err);
            work(line.Report());
        }
        return kDone;
    } catch (const NoPayroll& error) {
        err << "wageharbour: " << error.what() << "\n";
        return kCannotStart;
    } catch (const SessionInUse& inUse) {
        err << "wageharbour: " << inUse.what() << "; " << refusals.notDone << "\n";
        return kCannotStart;
    } catch (const JournalDamaged& damaged) {
        err << "wageharbour: " << damaged.what() << "\n";
        return kCannotStart;
    } catch (const BackupNotDurable& standing) {
        err << GeneralErrorReport(standing.Error()) << "\nwageharbour: " << standing.what() << "\n";
        return kFailed;
    } catch (const DamagedBackup& damaged) {
        err << "wageharbour: " << refusals.damagedBefore << damaged.what() << refusals.damagedAfter << "\n";
        return kFailed;
    } catch (const ChangeIncomplete& incomplete) {
        // Not "nothing changed": the report says what the next start does.
        err << GeneralErrorReport(incomplete) << "\n";
        return kFailed;
    } catch (const GeneralError& error) {
        err << GeneralErrorReport(error) << "\nwageharbour: " << refusals.notDone << "\n";
        return kFailed;
    } catch (const std::filesystem::filesystem_error& error) {
        // A folder that may not be listed (a backup readable by its owner only).
        err << "wageharbour: " << error.what() << "; " << refusals.notDone << "\n";
        return kFailed;
    }
}

}  // namespace

int BackupCommand(const PayrollCommand& command, const std::filesystem::path& destination, bool progress,
                  std::ostream& out, std::ostream& err) {
    BackupResult result;
    const int status =
        Reported(progress, err, {"no backup was made", "the backup is not good and was removed: ", ""},
                 [&](const CopyProgress& report) {
                     result = BackupPayroll(command.home, command.assignments, destination, report);
                 });
    if (status != kDone) return status;
    out << Files(result.copied.size()) << " backed up and verified in " << result.folder.string() << "\n";
    // Missing data files do not fail the backup: they are listed and the status stays 0.
    if (!result.missing.empty()) out << "not found in the payroll: " << Joined(result.missing) << "\n";
    return kDone;
}

int RestoreCommand(const PayrollCommand& command, const std::filesystem::path& source, bool progress,
                   std::ostream& out, std::ostream& err) {
    RestoreResult result;
    const int status =
        Reported(progress, err, {"nothing was restored", "the backup is refused: ", "; nothing was changed"},
                 [&](const CopyProgress& report) {
                     result = RestorePayroll(command.home, command.assignments, source, report);
                 });
    if (status != kDone) return status;
    // `restored` leaves the status file out, so it is named beside the count.
    out << Files(result.restored.size()) << " and " << kStatusFileName << " restored from " << source.string()
        << "\n";
    std::vector<std::string> kept;
    for (const std::filesystem::path& folder : result.keptFolders)
        kept.push_back(folder.string());
    if (!kept.empty()) out << "the files replaced are kept in " << Joined(kept) << "\n";
    return kDone;
}

}  // namespace wh
