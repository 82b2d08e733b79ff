// A file system for tests that wraps the one in use: it counts the calls that reach the disk, and makes
// a chosen one fail with an errno value, or every one from it on, or stops the program there as a crash
// would. Put in place while it lives.
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/file_system.h"

namespace wh::test {

// The calls counted: every call but reads (a read changes nothing on the disk).
enum class Call {
    Open,
    MakeTemporary,
    Write,
    Truncate,
    Sync,
    Close,
    Rename,
    Unlink,
    MakeDirectory,
    RemoveDirectory
};

struct Fault {
    enum class Kind {
        None,        // counts only
        FailOnce,    // call `at` fails with `error`; the calls after it are made
        FailFromOn,  // call `at` and every call after it fail with `error` (a disk that refuses all)
        Crash,       // the program stops before call `at`: neither it nor any call after it is made
        Hook,        // `hook` runs before call `at`, which is then made (a signal that comes there)
    };
    Kind kind = Kind::None;
    std::size_t at = 0;  // the counted call, from 1
    int error = EIO;
    // Only these calls are counted: of this kind, and on a file of this name (for a descriptor, the
    // name it was opened by).
    std::optional<Call> only = std::nullopt;
    std::string fileName = {};
};

class FaultyFileSystem final : public FileSystem {
  public:
    // `hook` runs as a Crash or Hook fault comes (the test binary ends the process there for a crash);
    // after a crash without one, every call fails with EIO and leaves the disk as it was, as if the
    // program had stopped.
    explicit FaultyFileSystem(Fault fault = {}, std::function<void()> hook = {});
    ~FaultyFileSystem() override;

    std::size_t Calls() const { return calls_; }
    // True once the fault has come.
    bool Struck() const { return struck_; }

    int Open(const char* path, int flags, mode_t mode) override;
    int MakeTemporary(char* pattern, int flags) override;
    ssize_t Read(int fd, void* buffer, std::size_t count) override;
    ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset) override;
    ssize_t Write(int fd, const void* buffer, std::size_t count) override;
    ssize_t WriteAt(int fd, const void* buffer, std::size_t count, off_t offset) override;
    int Truncate(int fd, off_t length) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const char* from, const char* to, unsigned flags) override;
    int Unlink(const char* path) override;
    int MakeDirectory(const char* path, mode_t mode) override;
    int RemoveDirectory(const char* path) override;

  private:
    // Counts a call when it is one counted; true when it is to fail (errno is set then).
    bool Fails(Call call, const std::string& path);
    bool FailsOn(Call call, int fd);
    bool Stopped() const { return struck_ && fault_.kind == Fault::Kind::Crash; }
    int Opened(int fd, const std::string& path);

    Fault fault_;
    std::function<void()> hook_;
    FileSystem* inner_;
    std::map<int, std::string> paths_;  // of the descriptors open
    std::size_t calls_ = 0;
    bool struck_ = false;
};

}  // namespace wh::test
