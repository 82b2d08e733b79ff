/*
 * Sweeps the program directory and the folders of the ready drives for leftovers of interrupted
 * work. RemoveLeftTemporaries collects the directories, CleanDirectory goes through each, and
 * IsLeftTemporary decides from the name alone. That test must stay in step with the pattern
 * TemporaryPattern builds, or leftovers would no longer be recognised.
 */
#include "framework/left_temporaries.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "framework/status_file.h"
#include "framework/values.h"

namespace wh {

namespace {

// The characters mkstemp puts in place of XXXXXX.
constexpr std::size_t kUniqueLength = 6;

bool SameName(std::string_view a, std::string_view b) {
    return UpperCase(a) == UpperCase(b);
}

bool IsUnique(std::string_view text) {
    if (text.size() != kUniqueLength) return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void CleanDirectory(const std::filesystem::path& directory) {
    // With an error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        // The name alone is not enough: a folder or a device with such a name stays. A failed type
        // query counts as no match.
        if (IsLeftTemporary(name) && entry.is_regular_file(ignored)) {
            ::unlink(entry.path().c_str());
        } else if (name.rfind(kReplacedFolderPrefix, 0) == 0 && entry.is_directory(ignored)) {
            ::rmdir(entry.path().c_str());  // only when empty
        }
    }
}

}  // namespace

bool IsLeftTemporary(std::string_view fileName) {
    // "." <name> "." <extension> "." <unique>, the name being that of a data file or STATUS.PAY.
    if (fileName.size() < 2 + kUniqueLength || fileName.front() != '.') return false;
    // In ".PMF1.001.Ab12Cd" the last dot is at 9, so the unique part is "Ab12Cd", the target
    // "PMF1.001" and the stem "PMF1".
    const std::size_t unique = fileName.rfind('.');
    if (unique == 0 || !IsUnique(fileName.substr(unique + 1))) return false;
    const std::string_view target = fileName.substr(1, unique - 1);
    if (SameName(target, kStatusFileName)) return true;
    // Only the part before the first dot is compared, so any extension matches; a target without a
    // dot is compared whole.
    const std::string_view stem = target.substr(0, target.find('.'));
    for (const DataFileInfo& info : DataFileSet())
        if (SameName(stem, info.name)) return true;
    return false;
}

void RemoveLeftTemporaries(const DriveMap& drives) {
    // A set, so a folder that several letters share under the same path is swept once.
    std::set<std::filesystem::path> directories{drives.programDirectory};
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (drives.DriveReady(letter)) directories.insert(drives.DriveDirectory(letter));
    for (const std::filesystem::path& directory : directories)
        CleanDirectory(directory);
}

}  // namespace wh
