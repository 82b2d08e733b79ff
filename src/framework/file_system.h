// The file system as the data layer sees it. Every open, write, flush, rename, unlink and folder flush
// of the payroll's files goes through the one FileSystem in use, so that a test can put a wrapper in its
// place that makes a call fail or stops the program there as a crash would. The product only ever uses
// the operating system's.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace wh {

// Each call is the system call of the same name, with its result: -1 and errno on a failure. EINTR is
// handed on as the system gives it; file_handle.h, through which the program makes these calls, retries.
class FileSystem {
  public:
    FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;
    virtual ~FileSystem() = default;

    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    // mkostemp: `pattern` ends in XXXXXX, which the name made replaces.
    virtual int MakeTemporary(char* pattern, int flags) = 0;
    virtual ssize_t Read(int fd, void* buffer, std::size_t count) = 0;
    virtual ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset) = 0;
    virtual ssize_t Write(int fd, const void* buffer, std::size_t count) = 0;
    virtual ssize_t WriteAt(int fd, const void* buffer, std::size_t count, off_t offset) = 0;
    virtual int Truncate(int fd, off_t length) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    // renameat2 in the working directory; `flags` 0 or RENAME_NOREPLACE.
    virtual int Rename(const char* from, const char* to, unsigned flags) = 0;
    virtual int Unlink(const char* path) = 0;
    virtual int MakeDirectory(const char* path, mode_t mode) = 0;
    virtual int RemoveDirectory(const char* path) = 0;
};

// The file system in use: the operating system's, unless a test has put another in place.
FileSystem& CurrentFileSystem();
// The operating system's own.
FileSystem& SystemFileSystem();
// Puts `fileSystem` in place (nullptr: the operating system's again) and returns the one in place before.
FileSystem* UseFileSystem(FileSystem* fileSystem);

}  // namespace wh
