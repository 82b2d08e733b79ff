#include "files/payroll_backup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "files/held_payroll.h"
#include "files/staged_payroll.h"
#include "files/write_journal.h"
#include "framework/data_file_set.h"
#include "framework/dated_folder.h"
#include "framework/file_handle.h"
#include "framework/file_replace.h"
#include "framework/general_error.h"
#include "framework/left_temporaries.h"
#include "framework/payroll_location.h"
#include "framework/print_run.h"
#include "framework/session_lock.h"
#include "framework/sha256.h"
#include "framework/status_file.h"

namespace wh {

namespace {

// Files are read and written in pieces of this size.
constexpr std::size_t kPieceSize = 1 << 20;
constexpr std::size_t kSumLength = 64;

struct ManifestEntry {
    std::string name;
    std::string sum;

    bool operator==(const ManifestEntry&) const = default;
};
using Manifest = std::vector<ManifestEntry>;

// The bytes done of one phase of a copy, reported as they grow.
class Tracker {
  public:
    Tracker(const CopyProgress& report, std::string_view phase, std::uint64_t total)
        : report_(report), phase_(phase), total_(total) {}
    void Advance(const std::string& file, std::uint64_t bytes) {
        done_ += bytes;
        if (report_) report_(phase_, file, done_, total_);
    }

  private:
    const CopyProgress& report_;
    std::string_view phase_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
};

// Reads the whole of `file`, giving each piece to `take`, and returns the SHA-256 sum of what was read.
template <class Take>
std::string ReadPieces(const FileHandle& file, Tracker& tracker, Take take) {
    Sha256 sum;
    std::string piece(kPieceSize, '\0');
    for (off_t offset = 0;;) {
        const std::size_t got = file.ReadAt(piece.data(), piece.size(), offset);
        if (got == 0) break;
        offset += static_cast<off_t>(got);
        const std::string_view bytes(piece.data(), got);
        sum.Update(bytes);
        take(bytes);
        tracker.Advance(file.DisplayName(), bytes.size());
    }
    return sum.HexDigest();
}

// Copies the file `from` into the open file `to`, flushed to disk and closed; returns the sum of the
// bytes copied.
std::string CopyInto(const std::filesystem::path& from, const std::string& fromName, FileHandle& to,
                     Tracker& tracker) {
    const FileHandle source(from, O_RDONLY, fromName);
    const std::string sum = ReadPieces(source, tracker, [&](std::string_view bytes) { to.Write(bytes); });
    to.Flush();
    to.Close();
    return sum;
}

// The sum of a file as the disk gives it back: what the cache holds of it is dropped first where the
// system allows, so that a copy is read from where it was written.
std::string SumReadBack(const std::filesystem::path& path, const std::string& displayName, Tracker& tracker) {
    const FileHandle file(path, O_RDONLY, displayName);
    file.DropCache();
    return ReadPieces(file, tracker, [](std::string_view) {});
}

std::optional<struct stat> StatusOf(const std::filesystem::path& path, const std::string& displayName) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) return status;
    if (errno == ENOENT) return std::nullopt;
    RaiseLastSystemError(displayName);
}

std::string ManifestText(const Manifest& manifest) {
    std::string text;
    for (const ManifestEntry& entry : manifest)
        text += entry.sum + "  " + entry.name + "\n";
    return text;
}

// A name that stays inside the backup folder.
bool PlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

bool HexSum(std::string_view sum) {
    return sum.size() == kSumLength && sum.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The lines "<sum>  <name>" (or "<sum> *<name>", as sha256sum writes for binary files) of a manifest.
Manifest ParseManifest(const std::string& text, const std::filesystem::path& manifestPath) {
    Manifest manifest;
    std::set<std::string> names;
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            throw DamagedBackup(manifestPath.string() + " line " + std::to_string(line) + " does not end");
        const std::string_view entry(text.data() + start, end - start);
        start = end + 1;
        const bool spaced = entry.size() > kSumLength + 2 && entry[kSumLength] == ' ' &&
                            (entry[kSumLength + 1] == ' ' || entry[kSumLength + 1] == '*');
        const std::string sum(entry.substr(0, kSumLength));
        const std::string name(spaced ? entry.substr(kSumLength + 2) : std::string_view());
        if (!spaced || !HexSum(sum) || !PlainName(name) || name == kManifestName)
            throw DamagedBackup(manifestPath.string() + " line " + std::to_string(line) +
                                " is not a SHA-256 sum and a file name");
        if (!names.insert(name).second)
            throw DamagedBackup(manifestPath.string() + " names " + name + " twice");
        manifest.push_back({name, sum});
    }
    return manifest;
}

// The manifest of the backup in `folder`, once every file it lists is there, a plain file with the sum it
// gives, and the folder holds nothing else.
Manifest CheckBackup(const std::filesystem::path& folder, const CopyProgress& progress) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw DamagedBackup("the backup " + folder.string() + " is not a folder");
    const std::filesystem::path manifestPath = folder / kManifestName;
    if (!StatusOf(manifestPath, manifestPath.string())) {
        // The folder that keeps the backups, given in place of one of them.
        std::set<std::string> backups;
        for (const auto& found : std::filesystem::directory_iterator(folder))
            if (found.path().filename().string().starts_with(kBackupFolderPrefix))
                backups.insert(found.path().string());
        throw DamagedBackup(folder.string() + " is not a backup of a payroll: it has no " + kManifestName +
                            (backups.empty() ? ""
                                             : " (name one of the backups in it, such as the latest, " +
                                                   *backups.rbegin() + ")"));
    }
    const Manifest manifest = ParseManifest(ReadWholeFile(manifestPath, manifestPath.string()), manifestPath);

    std::set<std::string> listed{kManifestName};
    for (const ManifestEntry& entry : manifest)
        listed.insert(entry.name);
    for (const auto& found : std::filesystem::directory_iterator(folder)) {
        const std::string name = found.path().filename().string();
        if (!listed.contains(name))
            throw DamagedBackup(found.path().string() + " is in the backup but not in its " + kManifestName);
    }
    std::uint64_t total = 0;
    for (const ManifestEntry& entry : manifest) {
        const std::filesystem::path path = folder / entry.name;
        const std::optional<struct stat> status = StatusOf(path, path.string());
        if (!status) throw DamagedBackup(path.string() + " is missing from the backup");
        if (!S_ISREG(status->st_mode))
            throw DamagedBackup(path.string() + " in the backup is not a plain file");
        total += static_cast<std::uint64_t>(status->st_size);
    }
    Tracker tracker(progress, "Checking", total);
    for (const ManifestEntry& entry : manifest) {
        const std::filesystem::path path = folder / entry.name;
        if (SumReadBack(path, path.string(), tracker) != entry.sum)
            throw DamagedBackup(path.string() + " is damaged: its SHA-256 sum is not the one " +
                                kManifestName + " gives");
    }
    return manifest;
}

struct Original {
    std::string displayName;  // C:PMF1.001, or STATUS.PAY
    std::filesystem::path path;
    std::string copyName;  // its name in the backup
    std::uint64_t size = 0;
};

// The files to back up that are there: the data files, then STATUS.PAY. The others are `missing`.
std::vector<Original> Originals(const PayrollLocation& payroll, std::vector<std::string>& missing) {
    std::vector<Original> originals;
    const auto add = [&](std::string displayName, std::filesystem::path path, std::string copyName) {
        const std::optional<struct stat> status = StatusOf(path, displayName);
        if (!status) {
            missing.push_back(displayName);
            return;
        }
        if (!S_ISREG(status->st_mode))
            throw GeneralError(error_code::kPathFileAccessError, displayName, "not a file");
        originals.push_back({std::move(displayName), std::move(path), std::move(copyName),
                             static_cast<std::uint64_t>(status->st_size)});
    };
    for (const DataFileInfo& info : DataFileSet()) {
        const std::string displayName = DataFileName(payroll.state, info.file);
        add(displayName, ResolveDosName(payroll.drives, displayName), displayName.substr(2));
    }
    add(kStatusFileName, ResolveInDirectory(payroll.programDirectory, kStatusFileName), kStatusFileName);
    return originals;
}

// The destination folder, made (owner only) when it is not there yet.
void MakeDestination(const std::filesystem::path& destination) {
    MakeDirectory(destination, destination.string());
    std::error_code error;
    if (!std::filesystem::is_directory(destination, error))
        RaiseSystemError(std::make_error_code(std::errc::not_a_directory), destination.string());
}

// Copies the originals into `folder` with the manifest, and returns the manifest.
Manifest WriteBackup(const std::vector<Original>& originals, const std::filesystem::path& folder,
                     const CopyProgress& progress) {
    std::uint64_t total = 0;
    for (const Original& original : originals)
        total += original.size;
    Tracker tracker(progress, "Copying", total);
    Manifest manifest;
    const int createFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    for (const Original& original : originals) {
        const std::filesystem::path copy = folder / original.copyName;
        FileHandle to(copy, createFlags, copy.string());
        manifest.push_back({original.copyName, CopyInto(original.path, original.displayName, to, tracker)});
    }
    const std::filesystem::path manifestPath = folder / kManifestName;
    FileHandle file(manifestPath, createFlags, manifestPath.string());
    file.Write(ManifestText(manifest));
    file.Flush();
    file.Close();
    SyncDirectory(folder, folder.string());
    return manifest;
}

// Removes the folder `folder` of a backup and what it holds (a backup writes no folders into it); what
// cannot be removed stays for the clean-up of the next backup or start.
void RemoveBackupFolder(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        RemoveFileQuietly(entry.path());
    RemoveEmptyDirectory(folder);
}

// The folder of a backup under way: the hidden .payroll-XXXXXX of the destination, locked while it is
// written and named in the backup note of the program directory, so that the next backup (or the next
// start) removes it when this one is stopped before it is complete. It takes the name of a backup only
// when it is complete and verified; a folder that never gets it is removed.
class BackupUnderWay {
  public:
    BackupUnderWay(const std::filesystem::path& destination, const std::filesystem::path& programDirectory)
        : destination_(destination), note_(programDirectory / kBackupNoteName) {
        // The note names the folder before it is made, so that a kill at any moment leaves nothing that the
        // next start cannot find, and by a path that holds wherever that start runs from.
        for (;;) {
            folder_ = destination / ("." + std::string(kBackupFolderPrefix) + UniqueSuffix());
            Note(std::filesystem::absolute(folder_));
            try {
                if (MakeDirectory(folder_, destination.string())) break;
            } catch (const GeneralError&) {
                if (noted_) RemoveFileQuietly(note_);
                throw;
            }
        }
        // Only the clean-up of another backup into the same destination looks at this lock.
        lock_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    }
    BackupUnderWay(const BackupUnderWay&) = delete;
    BackupUnderWay& operator=(const BackupUnderWay&) = delete;
    ~BackupUnderWay() {
        if (!named_) RemoveBackupFolder(folder_);
        if (noted_) RemoveFileQuietly(note_);
        if (lock_ >= 0) ::close(lock_);
    }

    const std::filesystem::path& Folder() const { return folder_; }

    // Gives the verified backup its name payroll-<stamp> and makes the name durable.
    std::filesystem::path Name(const std::string& stamp) {
        const std::string displayName = destination_.string();
        const std::filesystem::path named =
            GiveDatedName(folder_, destination_, kBackupFolderPrefix, stamp, displayName);
        try {
            SyncDirectory(destination_, displayName);
        } catch (const GeneralError& error) {
            // A name that may not last is no backup's name: the folder goes back to be removed.
            try {
                RenameIntoFreeName(named, folder_, displayName);
            } catch (const GeneralError&) {
                throw BackupNotDurable(error, named);
            }
            throw;
        }
        named_ = true;
        return named;
    }

  private:
    void Note(const std::filesystem::path& folder) {
        try {
            ReplaceFileWhole(note_, folder.string() + "\n", kBackupNoteName);
            noted_ = true;
        } catch (const GeneralError&) {
            // A payroll that may not be written (an archive) is backed up all the same; only the next
            // backup into this destination then removes what a kill would leave.
        }
    }

    std::filesystem::path destination_;
    std::filesystem::path note_;
    std::filesystem::path folder_;
    int lock_ = -1;
    bool noted_ = false;
    bool named_ = false;
};

}  // namespace

BackupResult BackupPayroll(const std::filesystem::path& programDirectory,
                           std::span<const std::string> assignments, const std::filesystem::path& destination,
                           const CopyProgress& progress) {
    const PayrollLocation payroll = HoldPayroll(programDirectory, assignments);
    const std::string stamp = DateTimeStamp();
    BackupResult result;
    const std::vector<Original> originals = Originals(payroll, result.missing);
    MakeDestination(destination);
    RemoveLeftBackupFolders(destination);
    BackupUnderWay backup(destination, payroll.programDirectory);
    const Manifest written = WriteBackup(originals, backup.Folder(), progress);
    // Every copy read back from the disk must give the sum of the payroll's file.
    if (CheckBackup(backup.Folder(), progress) != written)
        throw DamagedBackup((backup.Folder() / kManifestName).string() + " reads back differently");
    result.folder = backup.Name(stamp);
    for (const Original& original : originals)
        if (original.displayName != kStatusFileName) result.copied.push_back(original.displayName);
    return result;
}

RestoreResult RestorePayroll(const std::filesystem::path& programDirectory,
                             std::span<const std::string> assignments, const std::filesystem::path& source,
                             const CopyProgress& progress) {
    const Manifest manifest = CheckBackup(source, progress);
    const auto isStatus = [](const ManifestEntry& entry) { return entry.name == kStatusFileName; };
    if (std::find_if(manifest.begin(), manifest.end(), isStatus) == manifest.end())
        throw DamagedBackup((source / kStatusFileName).string() + " is missing from the backup");

    // The payroll replaced is held as well as the one restored, which may lie on another drive.
    const PayrollLocation target = LocatePayroll(programDirectory, assignments, source);
    LockProgramDirectory(target.programDirectory);
    const auto holdCurrent = [&] {
        if (ReadStatusFile(target.programDirectory)) LockDrives(LocatePayroll(programDirectory, assignments));
        LockDrives(target);
    };
    holdCurrent();
    if (RecoverWriteJournal(target.programDirectory)) holdCurrent();
    RemoveLeftTemporaries(target.drives, PrintFolder(target.settings, target.drives));

    std::map<std::string, DataFile> dataFiles;
    for (const DataFileInfo& info : DataFileSet())
        dataFiles.emplace(DataFileName(target.state, info.file).substr(2), info.file);
    for (const ManifestEntry& entry : manifest)
        if (!isStatus(entry) && !dataFiles.contains(entry.name))
            throw DamagedBackup((source / entry.name).string() +
                                " is not a data file of this payroll (extension " +
                                target.state.DataExtension + ")");

    // A drive without a folder of its own in the settings gets one in the program directory, as at creation.
    for (const char letter : DriveLetters(target.state))
        if (!target.drives.DriveReady(letter) && !target.settings.drives.contains(letter)) {
            const std::filesystem::path folder = target.drives.DriveDirectory(letter);
            MakeDirectory(folder, std::string(1, letter) + ":");
            SyncDirectory(target.programDirectory, std::string(1, letter) + ":");
            LockDriveFolder(folder, std::string(1, letter) + ":");
        }

    std::uint64_t total = 0;
    for (const ManifestEntry& entry : manifest)
        total += 2 * static_cast<std::uint64_t>(std::filesystem::file_size(source / entry.name));
    Tracker tracker(progress, "Restoring", total);
    StagedPayroll staged(target.state, target.drives);
    RestoreResult result;
    std::set<DataFile> restored;
    for (const ManifestEntry& entry : manifest) {
        StagedFile file;
        if (isStatus(entry)) {
            file = staged.StageFile(ResolveInDirectory(target.programDirectory, kStatusFileName),
                                    kStatusFileName);
        } else {
            const DataFile dataFile = dataFiles.at(entry.name);
            file = staged.Stage(dataFile);
            restored.insert(dataFile);
            result.restored.push_back(file.displayName);
        }
        const std::filesystem::path from = source / entry.name;
        FileHandle to(file.temporary, O_WRONLY | O_TRUNC, file.displayName);
        CopyInto(from, from.string(), to, tracker);
        if (SumReadBack(file.temporary, file.displayName, tracker) != entry.sum)
            throw DamagedBackup(from.string() + " changed while it was restored; nothing was replaced");
    }
    for (const DataFileInfo& info : DataFileSet())
        if (!restored.contains(info.file)) staged.Retire(info.file);
    result.keptFolders = staged.Commit();
    return result;
}

}  // namespace wh
