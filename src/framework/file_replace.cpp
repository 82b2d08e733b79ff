#include "framework/file_replace.h"

#include <fcntl.h>

#include "framework/termination_deferred.h"

namespace wh {

std::string ReadWholeFile(const std::filesystem::path& path, const std::string& displayName) {
    const FileHandle file(path, O_RDONLY, displayName);
    return file.ReadRest();
}

std::string TemporaryPattern(const std::filesystem::path& target) {
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    return (directory / ("." + target.filename().string() + ".XXXXXX")).string();
}

void CheckWritable(const std::filesystem::path& path, const std::string& displayName) {
    FileHandle(path, O_WRONLY, displayName).Close();
}

FileHandle WriteTemporaryFor(const std::filesystem::path& path, std::string_view contents,
                             const std::string& displayName) {
    FileHandle file = FileHandle::Temporary(path, displayName);
    try {
        file.Write(contents);
        file.Flush();
        file.Close();
    } catch (...) {
        const std::filesystem::path temporary = file.Path();
        file = FileHandle();
        RemoveFileQuietly(temporary);
        throw;
    }
    return file;
}

void WriteInPlace(const std::filesystem::path& path, std::string_view contents, const std::string& displayName) {
    FileHandle file(path, O_WRONLY | O_TRUNC | O_NOFOLLOW, displayName);
    file.Write(contents);
    file.Flush();
    file.Close();
}

void ReplaceFileWhole(const std::filesystem::path& path, std::string_view contents,
                      const std::string& displayName) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    // A request to end the program waits until the file is replaced.
    const TerminationDeferred deferred;
    const FileHandle temporary = WriteTemporaryFor(path, contents, displayName);
    try {
        RenameFile(temporary.Path(), path, displayName);
    } catch (...) {
        RemoveFileQuietly(temporary.Path());
        throw;
    }
    SyncDirectory(directory, displayName);
}

}  // namespace wh
