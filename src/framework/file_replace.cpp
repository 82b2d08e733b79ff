#include "framework/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include "framework/general_error.h"
#include "framework/termination_deferred.h"

namespace wh {

// File systems that cannot flush a directory say EINVAL; that is no failure.
void SyncDirectory(const std::filesystem::path& directory, const std::string& displayName) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) RaiseLastSystemError(displayName);
    const bool failed = ::fsync(fd) != 0 && errno != EINVAL;
    const int error = errno;
    ::close(fd);
    if (failed) RaiseSystemError({error, std::generic_category()}, displayName);
}

std::string ReadWholeFile(const std::filesystem::path& path, const std::string& displayName) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseLastSystemError(displayName);
    std::string contents;
    std::array<char, 8192> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            RaiseSystemError({error, std::generic_category()}, displayName);
        }
        if (got == 0) break;
        contents.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

void WriteAllBytes(int fd, std::string_view bytes, const std::string& displayName) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) RaiseLastSystemError(displayName);
        if (put == 0) RaiseSystemError(std::make_error_code(std::errc::no_space_on_device), displayName);
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

std::string TemporaryPattern(const std::filesystem::path& target) {
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    return (directory / ("." + target.filename().string() + ".XXXXXX")).string();
}

void CheckWritable(const std::filesystem::path& path, const std::string& displayName) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseLastSystemError(displayName);
    ::close(fd);
}

std::filesystem::path WriteTemporaryBeside(const std::filesystem::path& target, std::string_view contents,
                                           const std::string& displayName) {
    std::string temporary = TemporaryPattern(target);
    // mkostemp creates the temporary with owner read/write only.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) RaiseLastSystemError(displayName);
    try {
        WriteAllBytes(fd, contents, displayName);
        if (::fsync(fd) != 0) RaiseLastSystemError(displayName);
        if (::close(std::exchange(fd, -1)) != 0) RaiseLastSystemError(displayName);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    return temporary;
}

void ReplaceFileWhole(const std::filesystem::path& path, std::string_view contents,
                      const std::string& displayName) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    // A request to end the program waits until the file is replaced.
    const TerminationDeferred deferred;
    const std::filesystem::path temporary = WriteTemporaryBeside(path, contents, displayName);
    try {
        if (::rename(temporary.c_str(), path.c_str()) != 0) RaiseLastSystemError(displayName);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(directory, displayName);
}

}  // namespace wh
