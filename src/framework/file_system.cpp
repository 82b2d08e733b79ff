/*
 * Forwards file calls straight to the operating system and keeps one process-wide pointer that
 * decides which FileSystem is in use. While that pointer is null, CurrentFileSystem falls back to
 * the system's own object; UseFileSystem swaps it.
 */
#include "framework/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace wh {

namespace {

class OperatingSystem final : public FileSystem {
  public:
    int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    int MakeTemporary(char* pattern, int flags) override { return ::mkostemp(pattern, flags); }
    ssize_t Read(int fd, void* buffer, std::size_t count) override { return ::read(fd, buffer, count); }
    ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset) override {
        return ::pread(fd, buffer, count, offset);
    }
    ssize_t Write(int fd, const void* buffer, std::size_t count) override {
        return ::write(fd, buffer, count);
    }
    ssize_t WriteAt(int fd, const void* buffer, std::size_t count, off_t offset) override {
        return ::pwrite(fd, buffer, count, offset);
    }
    int Truncate(int fd, off_t length) override { return ::ftruncate(fd, length); }
    int Sync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Rename(const char* from, const char* to, unsigned flags) override {
        // AT_FDCWD on both sides resolves relative paths from the working directory. With
        // RENAME_NOREPLACE an existing target makes the call fail with EEXIST instead of being
        // replaced.
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
    }
    int Unlink(const char* path) override { return ::unlink(path); }
    int MakeDirectory(const char* path, mode_t mode) override { return ::mkdir(path, mode); }
    int RemoveDirectory(const char* path) override { return ::rmdir(path); }
};

// Not owned: nothing here deletes it, so an object put in place must live until it is swapped out.
FileSystem* inUse = nullptr;

}  // namespace

FileSystem& SystemFileSystem() {
    static OperatingSystem system;
    return system;
}

FileSystem& CurrentFileSystem() {
    return inUse != nullptr ? *inUse : SystemFileSystem();
}

// Passing the returned pointer back restores the earlier state, null included, so nested swaps
// must be undone in reverse order.
FileSystem* UseFileSystem(FileSystem* fileSystem) {
    FileSystem* previous = inUse;
    inUse = fileSystem;
    return previous;
}

}  // namespace wh
