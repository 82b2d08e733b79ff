// A file system for tests that passes every call on to the one in use, put in place while it lives; a
// test overrides the calls it looks at.
#pragma once

#include "framework/file_system.h"

namespace wh::test {

// Instances can be nested: each passes its calls to the one in use when it was built, so a call
// runs from the newest down to the oldest. They must be destroyed in the reverse order of their
// making.
class PassingFileSystem : public FileSystem {
  public:
    // The file system in use is fetched before this object takes its place; the other way round
    // inner_ would point at the object itself and a call would recurse without end.
    PassingFileSystem() : inner_(&CurrentFileSystem()) { UseFileSystem(this); }
    // Puts back what was in use at construction, with nullptr standing for the system's own file
    // system.
    ~PassingFileSystem() override { UseFileSystem(inner_ == &SystemFileSystem() ? nullptr : inner_); }

    int Open(const char* path, int flags, mode_t mode) override { return inner_->Open(path, flags, mode); }
    int MakeTemporary(char* pattern, int flags) override { return inner_->MakeTemporary(pattern, flags); }
    ssize_t Read(int fd, void* buffer, std::size_t count) override { return inner_->Read(fd, buffer, count); }
    ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset) override {
        return inner_->ReadAt(fd, buffer, count, offset);
    }
    ssize_t Write(int fd, const void* buffer, std::size_t count) override {
        return inner_->Write(fd, buffer, count);
    }
    ssize_t WriteAt(int fd, const void* buffer, std::size_t count, off_t offset) override {
        return inner_->WriteAt(fd, buffer, count, offset);
    }
    int Truncate(int fd, off_t length) override { return inner_->Truncate(fd, length); }
    int Sync(int fd) override { return inner_->Sync(fd); }
    int Close(int fd) override { return inner_->Close(fd); }
    int Rename(const char* from, const char* to, unsigned flags) override {
        return inner_->Rename(from, to, flags);
    }
    int Unlink(const char* path) override { return inner_->Unlink(path); }
    int MakeDirectory(const char* path, mode_t mode) override { return inner_->MakeDirectory(path, mode); }
    int RemoveDirectory(const char* path) override { return inner_->RemoveDirectory(path); }

  private:
    // Borrowed, not owned: it must outlive this object, whose destructor hands it back.
    FileSystem* inner_;
};

}  // namespace wh::test
