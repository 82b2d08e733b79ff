/*
 * Turns system calls on descriptors and names into calls that either do the whole job or throw. A
 * FileHandle owns one descriptor, with -1 for none, and moving it hands over the duty to close.
 * Reads and writes loop until the system has moved every byte or the file ends. The functions on
 * names stand apart from any open file, and a new or changed name is durable only after
 * SyncDirectory on its folder.
 */
#include "framework/file_handle.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include "framework/file_replace.h"
#include "framework/file_system.h"
#include "framework/general_error.h"

namespace wh {

namespace {

// Makes `call` again while the system says it was interrupted.
template <class Call>
auto Retried(Call call) {
    for (;;) {
        const auto result = call();
        // errno has a meaning only after a negative result, so the sign is tested first. It is
        // left untouched for the caller, which raises the error from it.
        if (result >= 0 || errno != EINTR) return result;
    }
}

}  // namespace

FileHandle::FileHandle(const std::filesystem::path& path, int flags, std::string displayName)
    : path_(path), displayName_(std::move(displayName)) {
    // The owner read/write mode matters only when the flags ask for the file to be created.
    fd_ = Retried(
        [&] { return CurrentFileSystem().Open(path_.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR); });
    if (fd_ < 0) RaiseLastSystemError(displayName_);
}

FileHandle FileHandle::Temporary(const std::filesystem::path& target, std::string displayName) {
    FileHandle file;
    file.displayName_ = std::move(displayName);
    // The call writes the chosen name over the pattern, so this must be a string of its own; it
    // becomes the path below.
    std::string pattern = TemporaryPattern(target);
    // mkostemp creates the temporary with owner read/write only; a retry tries another name.
    file.fd_ = Retried([&] { return CurrentFileSystem().MakeTemporary(pattern.data(), O_CLOEXEC); });
    if (file.fd_ < 0) RaiseLastSystemError(file.displayName_);
    file.path_ = pattern;
    return file;
}

// The source is left with -1, so its destructor closes nothing and the descriptor has a single
// owner.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      displayName_(std::move(other.displayName_)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test a move onto itself would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) CurrentFileSystem().Close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        displayName_ = std::move(other.displayName_);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) CurrentFileSystem().Close(fd_);
}

// A short read is continued where it stopped: of 100 bytes wanted at 200, a first read of 60 is
// followed by one of 40 at 260. The end of the file is no error, so the caller must compare the
// returned count with what it asked for.
std::size_t FileHandle::ReadAt(void* buffer, std::size_t count, off_t offset) const {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = Retried([&] {
            return CurrentFileSystem().ReadAt(fd_, bytes + done, count - done,
                                              offset + static_cast<off_t>(done));
        });
        if (got < 0) RaiseLastSystemError(displayName_);
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// Collects blocks of up to 64 KiB until a read returns 0; at the end of the file the result is
// empty.
std::string FileHandle::ReadRest() const {
    std::string contents;
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t got =
            Retried([&] { return CurrentFileSystem().Read(fd_, buffer.data(), buffer.size()); });
        if (got < 0) RaiseLastSystemError(displayName_);
        if (got == 0) return contents;
        contents.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

void FileHandle::WriteAt(const void* bytes, std::size_t count, off_t offset) {
    const auto* rest = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t put = Retried([&] { return CurrentFileSystem().WriteAt(fd_, rest, count, offset); });
        if (put < 0) RaiseLastSystemError(displayName_);
        // A write that moves nothing is reported as a full disk; otherwise this loop could go on
        // for ever.
        if (put == 0) RaiseSystemError(std::make_error_code(std::errc::no_space_on_device), displayName_);
        // Pointer, count and offset move together, so the next round writes exactly the part still
        // missing.
        rest += put;
        count -= static_cast<std::size_t>(put);
        offset += static_cast<off_t>(put);
    }
}

void FileHandle::Write(std::string_view bytes) {
    WriteAllBytes(fd_, bytes, displayName_);
}

void FileHandle::Truncate(off_t length) {
    if (Retried([&] { return CurrentFileSystem().Truncate(fd_, length); }) != 0)
        RaiseLastSystemError(displayName_);
}

off_t FileHandle::Size() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) RaiseLastSystemError(displayName_);
    return status.st_size;
}

void FileHandle::Flush() {
    if (Retried([&] { return CurrentFileSystem().Sync(fd_); }) != 0) RaiseLastSystemError(displayName_);
}

// Offset 0 and length 0 mean the whole file. This is only advice, so its result is ignored; pages
// not yet written to disk are not dropped, so Flush() has to come first.
void FileHandle::DropCache() const {
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_DONTNEED);
}

// The member is emptied before the result is known, so the destructor does not close again even
// when this throws. By then the system may have given the same number to another file.
void FileHandle::Close() {
    // The descriptor is gone even when close fails, and an interrupted close has closed it: never again.
    const int result = CurrentFileSystem().Close(std::exchange(fd_, -1));
    if (result != 0 && errno != EINTR) RaiseLastSystemError(displayName_);
}

// A pipe or file may take only part of the bytes; the view shrinks by what was taken until it is
// empty. An empty text makes no call.
void WriteAllBytes(int fd, std::string_view bytes, const std::string& displayName) {
    while (!bytes.empty()) {
        const ssize_t put =
            Retried([&] { return CurrentFileSystem().Write(fd, bytes.data(), bytes.size()); });
        if (put < 0) RaiseLastSystemError(displayName);
        if (put == 0) RaiseSystemError(std::make_error_code(std::errc::no_space_on_device), displayName);
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                const std::string& displayName) {
    if (Retried([&] { return CurrentFileSystem().Rename(from.c_str(), to.c_str(), 0); }) != 0)
        RaiseLastSystemError(displayName);
}

// File systems without the kernel's no-replace rename say EINVAL: they get a look first, and the session
// lock keeps anyone else from making the name meanwhile.
void RenameIntoFreeName(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::string& displayName) {
    if (Retried([&] { return CurrentFileSystem().Rename(from.c_str(), to.c_str(), RENAME_NOREPLACE); }) == 0)
        return;
    // A name already taken fails with EEXIST and is raised here; only EINVAL goes on to the look
    // and the plain rename.
    if (errno != EINVAL) RaiseLastSystemError(displayName);
    if (PathExists(to, displayName))
        RaiseSystemError(std::make_error_code(std::errc::file_exists), displayName);
    RenameFile(from, to, displayName);
}

bool RemoveFile(const std::filesystem::path& path, const std::string& displayName) {
    if (Retried([&] { return CurrentFileSystem().Unlink(path.c_str()); }) == 0) return true;
    // A missing file is an answer, not a failure, so removing the same name twice does no harm.
    if (errno != ENOENT) RaiseLastSystemError(displayName);
    return false;
}

// The call may change errno, so an error still to be reported must be raised or saved before it.
void RemoveFileQuietly(const std::filesystem::path& path) noexcept {
    Retried([&] { return CurrentFileSystem().Unlink(path.c_str()); });
}

bool MakeDirectory(const std::filesystem::path& path, const std::string& displayName) {
    if (Retried([&] { return CurrentFileSystem().MakeDirectory(path.c_str(), S_IRWXU); }) == 0) return true;
    // EEXIST also comes when a file or a link has the name, so false does not prove that a folder
    // is there.
    if (errno != EEXIST) RaiseLastSystemError(displayName);
    return false;
}

// Reports every failure as false instead of throwing, so it can be used while another error is
// being handled.
bool RemoveEmptyDirectory(const std::filesystem::path& path) {
    return Retried([&] { return CurrentFileSystem().RemoveDirectory(path.c_str()); }) == 0;
}

void SyncDirectory(const std::filesystem::path& directory, const std::string& displayName) {
    FileHandle folder(directory, O_RDONLY | O_DIRECTORY, displayName);
    // Flush() would raise EINVAL too, so the descriptor is flushed directly here. If this throws,
    // the handle's destructor closes the folder.
    if (Retried([&] { return CurrentFileSystem().Sync(folder.fd_); }) != 0 && errno != EINVAL)
        RaiseLastSystemError(displayName);
    folder.Close();
}

bool PathExists(const std::filesystem::path& path, const std::string& displayName) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) return true;
    // Only ENOENT counts as absent; a failed look, such as a refused permission, throws rather
    // than passing for a free name.
    if (errno != ENOENT) RaiseLastSystemError(displayName);
    return false;
}

}  // namespace wh
