#include "support/faulty_file_system.h"

#include <utility>

namespace wh::test {

FaultyFileSystem::FaultyFileSystem(Fault fault, std::function<void()> atCrash)
    : fault_(fault), atCrash_(std::move(atCrash)), inner_(&CurrentFileSystem()) {
    UseFileSystem(this);
}

FaultyFileSystem::~FaultyFileSystem() {
    UseFileSystem(inner_ == &SystemFileSystem() ? nullptr : inner_);
}

bool FaultyFileSystem::Fails() {
    if (Stopped()) {
        errno = EIO;
        return true;
    }
    ++calls_;
    bool fails = false;
    switch (fault_.kind) {
        case Fault::Kind::None:
            break;
        case Fault::Kind::FailOnce:
            fails = calls_ == fault_.at;
            break;
        case Fault::Kind::FailFromOn:
        case Fault::Kind::Crash:
            fails = calls_ >= fault_.at;
            break;
    }
    if (!fails) return false;
    const bool first = !struck_;
    struck_ = true;
    if (first && fault_.kind == Fault::Kind::Crash && atCrash_) atCrash_();
    errno = fault_.kind == Fault::Kind::Crash ? EIO : fault_.error;
    return true;
}

int FaultyFileSystem::Open(const char* path, int flags, mode_t mode) {
    return Fails() ? -1 : inner_->Open(path, flags, mode);
}

int FaultyFileSystem::MakeTemporary(char* pattern, int flags) {
    return Fails() ? -1 : inner_->MakeTemporary(pattern, flags);
}

ssize_t FaultyFileSystem::Read(int fd, void* buffer, std::size_t count) {
    if (Stopped()) {
        errno = EIO;
        return -1;
    }
    return inner_->Read(fd, buffer, count);
}

ssize_t FaultyFileSystem::ReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
    if (Stopped()) {
        errno = EIO;
        return -1;
    }
    return inner_->ReadAt(fd, buffer, count, offset);
}

ssize_t FaultyFileSystem::Write(int fd, const void* buffer, std::size_t count) {
    return Fails() ? -1 : inner_->Write(fd, buffer, count);
}

ssize_t FaultyFileSystem::WriteAt(int fd, const void* buffer, std::size_t count, off_t offset) {
    return Fails() ? -1 : inner_->WriteAt(fd, buffer, count, offset);
}

int FaultyFileSystem::Truncate(int fd, off_t length) {
    return Fails() ? -1 : inner_->Truncate(fd, length);
}

int FaultyFileSystem::Sync(int fd) {
    return Fails() ? -1 : inner_->Sync(fd);
}

// A descriptor is released whatever the outcome, as the system's close releases it.
int FaultyFileSystem::Close(int fd) {
    if (Stopped()) return inner_->Close(fd);
    const bool fails = Fails();
    const int error = errno;
    const int result = inner_->Close(fd);
    if (!fails) return result;
    errno = Stopped() ? 0 : error;
    return Stopped() ? 0 : -1;
}

int FaultyFileSystem::Rename(const char* from, const char* to, unsigned flags) {
    return Fails() ? -1 : inner_->Rename(from, to, flags);
}

int FaultyFileSystem::Unlink(const char* path) {
    return Fails() ? -1 : inner_->Unlink(path);
}

int FaultyFileSystem::MakeDirectory(const char* path, mode_t mode) {
    return Fails() ? -1 : inner_->MakeDirectory(path, mode);
}

int FaultyFileSystem::RemoveDirectory(const char* path) {
    return Fails() ? -1 : inner_->RemoveDirectory(path);
}

}  // namespace wh::test
