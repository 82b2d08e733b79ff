/*
 * Names folders after a time stamp, either by making a new one or by renaming one that exists.
 * Both routines try the names from Numbered() in rising order until one is free. MakeDatedFolder
 * flushes the parent directory itself, while GiveDatedName leaves that to its caller.
 */
#include "framework/dated_folder.h"

#include <ctime>

#include "framework/file_handle.h"
#include "framework/general_error.h"

namespace wh {

namespace {

// <prefix><stamp> for the first, then -2, -3, ...
std::filesystem::path Numbered(const std::filesystem::path& directory, std::string_view prefix,
                               const std::string& stamp, int number) {
    const std::string base = std::string(prefix) + stamp;
    return directory / (number == 1 ? base : base + "-" + std::to_string(number));
}

}  // namespace

std::string DateTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and the closing zero, so 32 bytes leave room.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::filesystem::path MakeDatedFolder(const std::filesystem::path& directory, std::string_view prefix,
                                      const std::string& displayName) {
    // Taken once, so that the candidates differ only in their number even if the second changes
    // meanwhile.
    const std::string stamp = DateTimeStamp();
    for (int number = 1;; ++number) {
        const std::filesystem::path folder = Numbered(directory, prefix, stamp, number);
        // Making the folder is itself the test for a free name: false means the name is taken and
        // the next number is tried, any other failure throws and ends the loop.
        if (MakeDirectory(folder, displayName)) {
            try {
                SyncDirectory(directory, displayName);
            } catch (const GeneralError&) {
                RemoveEmptyDirectory(folder);
                throw;
            }
            return folder;
        }
    }
}

std::filesystem::path GiveDatedName(const std::filesystem::path& folder, const std::filesystem::path& directory,
                                    std::string_view prefix, const std::string& stamp,
                                    const std::string& displayName) {
    for (int number = 1;; ++number) {
        const std::filesystem::path named = Numbered(directory, prefix, stamp, number);
        if (PathExists(named, displayName)) continue;
        // Never over anything: a name taken meanwhile fails the rename (error 58).
        RenameIntoFreeName(folder, named, displayName);
        return named;
    }
}

}  // namespace wh
