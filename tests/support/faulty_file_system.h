// A file system for tests that wraps the one in use: it counts the calls that reach the disk, and makes
// a chosen one fail with an errno value, or every one from it on, or stops the program there as a crash
// would. Put in place while it lives.
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>

#include "framework/file_system.h"

namespace wh::test {

struct Fault {
    enum class Kind {
        None,       // counts only
        FailOnce,   // call `at` fails with `error`; the calls after it are made
        FailFromOn, // call `at` and every call after it fail with `error` (a disk that refuses all)
        Crash,      // the program stops before call `at`: neither it nor any call after it is made
    };
    Kind kind = Kind::None;
    std::size_t at = 0;  // the counted call, from 1
    int error = EIO;
};

class FaultyFileSystem final : public FileSystem {
  public:
    // `atCrash` is run when the crash comes (the test binary ends the process there); without one the
    // calls after it fail with EIO and leave the disk as it was, as if the program had stopped.
    explicit FaultyFileSystem(Fault fault = {}, std::function<void()> atCrash = {});
    ~FaultyFileSystem() override;

    // The calls counted so far: every call but reads (a read changes nothing on the disk).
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
    // Counts a call; true when it is to fail (errno is set then).
    bool Fails();
    bool Stopped() const { return struck_ && fault_.kind == Fault::Kind::Crash; }

    Fault fault_;
    std::function<void()> atCrash_;
    FileSystem* inner_;
    std::size_t calls_ = 0;
    bool struck_ = false;
};

}  // namespace wh::test
