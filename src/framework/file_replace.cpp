#include "framework/file_replace.h"

#include <fcntl.h>

#include <random>

#include "framework/general_error.h"
#include "framework/termination_deferred.h"

namespace wh {

std::string ReadWholeFile(const std::filesystem::path& path, const std::string& displayName) {
    const FileHandle file(path, O_RDONLY, displayName);
    return file.ReadRest();
}

std::string TemporaryPattern(const std::filesystem::path& target) {
    // A bare file name has an empty parent path, and joining to that would lose the explicit
    // directory, so "." stands in.
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    return (directory / ("." + target.filename().string() + ".XXXXXX")).string();
}

std::string UniqueSuffix() {
    static constexpr std::string_view kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string unique;
    for (int i = 0; i < 6; ++i)
        unique += kCharacters[pick(random)];
    return unique;
}

std::filesystem::path FreeTemporaryPath(const std::filesystem::path& target, const std::string& displayName) {
    std::string temporary = TemporaryPattern(target);
    do {
        temporary.replace(temporary.size() - 6, 6, UniqueSuffix());
    } while (PathExists(temporary, displayName));
    return temporary;
}

void CheckWritable(const std::filesystem::path& path, const std::string& displayName) {
    FileHandle(path, O_WRONLY, displayName).Close();
}

namespace {

// `contents` written to the new file `file`, flushed and closed; on a failure the file is removed again.
FileHandle Written(FileHandle file, std::string_view contents) {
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

// The written temporary takes the name `path`, and the name is made durable where the folder can be flushed.
void PutInPlace(const FileHandle& temporary, const std::filesystem::path& path, const std::string& displayName) {
    try {
        RenameFile(temporary.Path(), path, displayName);
    } catch (...) {
        RemoveFileQuietly(temporary.Path());
        throw;
    }
    // Renamed, the file is replaced: a failure to flush the folder after that is no failure of the
    // replacement (a power cut before the folder reaches the disk could only bring the old file back
    // whole), and reporting it would tell the operator that nothing changed.
    try {
        SyncDirectory(path.has_parent_path() ? path.parent_path() : ".", displayName);
    } catch (const GeneralError&) {
    }
}

}  // namespace

FileHandle WriteTemporaryFor(const std::filesystem::path& path, std::string_view contents,
                             const std::string& displayName) {
    return Written(FileHandle::Temporary(path, displayName), contents);
}

void WriteInPlace(const std::filesystem::path& path, std::string_view contents,
                  const std::string& displayName) {
    FileHandle file(path, O_WRONLY | O_TRUNC | O_NOFOLLOW, displayName);
    file.Write(contents);
    file.Flush();
    file.Close();
}

void ReplaceFileWhole(const std::filesystem::path& path, std::string_view contents,
                      const std::string& displayName) {
    // A request to end the program waits until the file is replaced.
    const TerminationDeferred deferred;
    PutInPlace(WriteTemporaryFor(path, contents, displayName), path, displayName);
}

void ReplaceFileWholeNoted(const std::filesystem::path& path, std::string_view contents,
                           const std::string& displayName, const std::filesystem::path& note) {
    const TerminationDeferred deferred;
    // The name is chosen, and noted, before the file is made.
    const std::filesystem::path temporary = FreeTemporaryPath(path, displayName);
    bool noted = false;
    try {
        ReplaceFileWhole(note, std::filesystem::absolute(temporary).string() + "\n", note.filename().string());
        noted = true;
    } catch (const GeneralError&) {
    }
    const auto forgetNote = [&] {
        // Should the temporary still be there, the note stays for the start to remove it.
        std::error_code error;
        if (noted && std::filesystem::symlink_status(temporary, error).type() == std::filesystem::file_type::not_found)
            RemoveFileQuietly(note);
    };
    try {
        PutInPlace(Written(FileHandle(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, displayName), contents),
                   path, displayName);
    } catch (...) {
        forgetNote();
        throw;
    }
    forgetNote();
}

}  // namespace wh
