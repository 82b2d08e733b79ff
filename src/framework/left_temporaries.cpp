#include "framework/left_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "framework/file_handle.h"
#include "framework/file_replace.h"
#include "framework/general_error.h"
#include "framework/outside_program.h"
#include "framework/status_file.h"
#include "framework/values.h"

namespace wh {

namespace {

// The characters mkstemp puts in place of XXXXXX.
constexpr std::size_t kUniqueLength = 6;
// The date and time at the head of a printout's name: 20261220-143005-.
constexpr std::size_t kStampLength = 16;

bool SameName(std::string_view a, std::string_view b) {
    return UpperCase(a) == UpperCase(b);
}

bool IsUnique(std::string_view text) {
    if (text.size() != kUniqueLength) return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// The name a temporary "." <name> "." <unique> stands in for, or nothing when it is no such temporary.
std::optional<std::string_view> TemporaryTarget(std::string_view fileName) {
    if (fileName.size() < 2 + kUniqueLength || fileName.front() != '.') return std::nullopt;
    const std::size_t unique = fileName.rfind('.');
    if (unique == 0 || !IsUnique(fileName.substr(unique + 1))) return std::nullopt;
    return fileName.substr(1, unique - 1);
}

bool IsDataFileName(std::string_view name) {
    const std::string_view stem = name.substr(0, name.find('.'));
    for (const DataFileInfo& info : DataFileSet())
        if (SameName(stem, info.name)) return true;
    return false;
}

// The name of a kept printout: 20261220-143005-<title of letters, digits and dashes>.prn (or .pdf).
bool IsPrintoutName(std::string_view name) {
    if (name.size() < kStampLength + 4 || !CheckDigits(name.substr(0, 8)) || name[8] != '-' ||
        !CheckDigits(name.substr(9, 6)) || name[15] != '-')
        return false;
    const std::string_view extension = name.substr(name.size() - 4);
    if (extension != ".prn" && extension != ".pdf") return false;
    for (const char c : name.substr(kStampLength, name.size() - kStampLength - 4))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// Opens `path` (not following a link) when no other process holds its lock, and holds it: -1 when it is
// in use or gone. A backup holds the lock of its folder until the folder has its name.
int OpenIfAbandoned(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The names a backup writes into its folder: the data files, STATUS.PAY and the manifest.
bool IsBackupFileName(std::string_view name) {
    return IsDataFileName(name) || SameName(name, kStatusFileName) || name == kManifestName;
}

// Removes the folder of a backup under way that nobody works on any more, when it holds nothing but
// plain files a backup writes.
void RemoveAbandonedBackupFolder(const std::filesystem::path& folder) {
    if (!IsBackupTemporaryFolder(folder.filename().string())) return;
    const int fd = OpenIfAbandoned(folder, O_DIRECTORY);
    if (fd < 0) return;
    std::vector<std::filesystem::path> files;
    bool onlyBackupFiles = true;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored) ||
            !IsBackupFileName(entry.path().filename().string()))
            onlyBackupFiles = false;
        files.push_back(entry.path());
    }
    if (!error && onlyBackupFiles) {
        for (const std::filesystem::path& file : files)
            RemoveFileQuietly(file);
        RemoveEmptyDirectory(folder);
    }
    ::close(fd);
}

// The path that the note `noteName` of the program directory names, and the note removed; nothing when there
// is no note, or it does not name a full path to its end (a note cut short).
std::optional<std::filesystem::path> TakeNotedPath(const std::filesystem::path& programDirectory,
                                                   const char* noteName) {
    const std::filesystem::path note = programDirectory / noteName;
    std::string text;
    try {
        text = ReadWholeFile(note, noteName);
    } catch (const GeneralError&) {
        return std::nullopt;  // nothing was under way (or the note cannot be read: it stays for the next start)
    }
    RemoveFileQuietly(note);
    if (text.empty() || text.back() != '\n') return std::nullopt;
    text.pop_back();
    const std::filesystem::path path(text);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// The folder the backup note names, removed when it is left over.
void RemoveNotedBackupFolder(const std::filesystem::path& programDirectory) {
    if (const std::optional<std::filesystem::path> folder = TakeNotedPath(programDirectory, kBackupNoteName))
        RemoveAbandonedBackupFolder(*folder);
}

// The temporary the export note names, when it is still there: a plain file of a temporary's name.
void RemoveNotedExportTemporary(const std::filesystem::path& programDirectory) {
    const std::optional<std::filesystem::path> temporary = TakeNotedPath(programDirectory, kExportNoteName);
    if (!temporary || !TemporaryTarget(temporary->filename().string())) return;
    std::error_code error;
    if (std::filesystem::symlink_status(*temporary, error).type() == std::filesystem::file_type::regular)
        RemoveFileQuietly(*temporary);
}

void CleanDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (IsLeftTemporary(name) && entry.is_regular_file(ignored)) {
            RemoveFileQuietly(entry.path());
        } else if (name.rfind(kReplacedFolderPrefix, 0) == 0 && entry.is_directory(ignored)) {
            RemoveEmptyDirectory(entry.path());  // only when empty
        }
    }
}

void CleanPrintFolder(const std::filesystem::path& folder) {
    const int fd = OpenIfAbandoned(folder, O_DIRECTORY);
    if (fd < 0) return;  // a printout is being written there (or there is no print folder)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (IsLeftPrintTemporary(entry.path().filename().string()) && entry.is_regular_file(ignored) &&
            !entry.is_symlink(ignored))
            RemoveFileQuietly(entry.path());
    }
    ::close(fd);
}

}  // namespace

bool IsLeftTemporary(std::string_view fileName) {
    // "." <name> "." <unique>, the name being that of a data file (with its extension), STATUS.PAY, the
    // state file, the backup or export note, or one of these temporaries itself.
    const std::optional<std::string_view> target = TemporaryTarget(fileName);
    if (!target) return false;
    return SameName(*target, kStatusFileName) || *target == kStateFileName || *target == kBackupNoteName ||
           *target == kExportNoteName ||
           IsDataFileName(*target) || IsLeftTemporary(*target);
}

bool IsLeftPrintTemporary(std::string_view fileName) {
    const std::optional<std::string_view> target = TemporaryTarget(fileName);
    return target && IsPrintoutName(*target);
}

bool IsBackupTemporaryFolder(std::string_view folderName) {
    const std::string_view prefix = kBackupFolderPrefix;
    return folderName.size() == 1 + prefix.size() + kUniqueLength && folderName.front() == '.' &&
           folderName.substr(1, prefix.size()) == prefix && IsUnique(folderName.substr(1 + prefix.size()));
}

PrintoutBeingWritten::PrintoutBeingWritten(const std::filesystem::path& printFolder)
    : fd_(::open(printFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // A folder that cannot be opened cannot be written either: writing the printout reports it.
    if (fd_ >= 0) ::flock(fd_, LOCK_SH);
}

PrintoutBeingWritten::~PrintoutBeingWritten() {
    if (fd_ >= 0) ::close(fd_);
}

void RemoveLeftTemporaries(const DriveMap& drives, const std::filesystem::path& printFolder) {
    std::set<std::filesystem::path> directories{drives.programDirectory};
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (drives.DriveReady(letter)) directories.insert(drives.DriveDirectory(letter));
    for (const std::filesystem::path& directory : directories)
        CleanDirectory(directory);
    RemoveNotedBackupFolder(drives.programDirectory);
    RemoveNotedExportTemporary(drives.programDirectory);
    CleanPrintFolder(printFolder);
}

void RemoveLeftBackupFolders(const std::filesystem::path& destination) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(destination, error))
        RemoveAbandonedBackupFolder(entry.path());
}

}  // namespace wh
