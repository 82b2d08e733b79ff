// What a session stopped by a crash or a kill can leave behind: the temporaries of files that were being
// written (".PMF1.001.Ab12Cd" beside the data files, ".20261220-143005-PAYROLL-TABLES.prn.Ab12Cd" in the
// print folder), the folder made for the files of a replaced payroll while it is still empty, and the
// folder of a backup that was never completed (".payroll-Ab12Cd", named in the backup note of the program
// directory). They are removed at the start, after the write journal has been carried out (which may
// still give a temporary its name), while the session lock keeps every other session away. Only names
// the suite itself makes are touched; everything else stays as it is.
#pragma once

#include <filesystem>
#include <string_view>

#include "framework/data_file_set.h"

namespace wh {

// The folder of a drive that keeps the files of a payroll that creation replaced: replaced-<date>-<time>.
constexpr std::string_view kReplacedFolderPrefix = "replaced-";
// A backup is the folder payroll-<date>-<time> of the destination; until it is complete and verified it
// is the hidden folder .payroll-XXXXXX beside it.
constexpr std::string_view kBackupFolderPrefix = "payroll-";
// The backup note in the program directory: the path of the folder of the backup under way, so that the
// next start removes it when the backup was stopped before it was complete.
constexpr const char* kBackupNoteName = "wageharbour.backup";
// The export note in the program directory: the path of the temporary of a file that an export writes where
// the operator chose, so that the next start removes it when the export was stopped before it was in place.
constexpr const char* kExportNoteName = "wageharbour.export";
// The manifest of a backup: one line "<sum>  <file name>" for every file of the backup.
constexpr const char* kManifestName = "SHA256SUMS";

// True for the name of a temporary of a data file, STATUS.PAY, the state handed to an outside module or
// the backup note (also a temporary of such a temporary, as earlier versions left them).
bool IsLeftTemporary(std::string_view fileName);
// True for the name of a temporary of a printout kept in the print folder.
bool IsLeftPrintTemporary(std::string_view fileName);
// True for the name of the folder of a backup under way.
bool IsBackupTemporaryFolder(std::string_view folderName);

// Held while a printout is written into the print folder, which the sessions of other payrolls may share:
// the clean-up of the folder waits for a time when nobody holds it.
class PrintoutBeingWritten {
  public:
    explicit PrintoutBeingWritten(const std::filesystem::path& printFolder);
    PrintoutBeingWritten(const PrintoutBeingWritten&) = delete;
    PrintoutBeingWritten& operator=(const PrintoutBeingWritten&) = delete;
    ~PrintoutBeingWritten();

  private:
    int fd_;
};

// Removes the temporaries in the program directory and in the folders of every drive letter, the empty
// replaced-<date>-<time> folders of the drives, the folder of a backup the backup note names and the note,
// and the temporaries of printouts in `printFolder` when no printout is being written there. What cannot
// be removed stays (the next start tries again); it is never mistaken for a data file.
void RemoveLeftTemporaries(const DriveMap& drives, const std::filesystem::path& printFolder);

// Removes the folders of backups under way in `destination` that no process is writing any more: those a
// backup stopped by a kill left. A folder that holds anything a backup does not write stays.
void RemoveLeftBackupFolders(const std::filesystem::path& destination);

}  // namespace wh
