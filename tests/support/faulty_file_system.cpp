/*
 * Passes file calls on to the file system that was in use before, unless the chosen fault makes
 * them fail. The changing calls go through Fails, which filters, counts and decides, and sets
 * errno when it returns true. Calls on a descriptor are matched by the name recorded when it was
 * opened. After a crash fault the object stays stopped, and reads fail as well.
 */
#include "support/faulty_file_system.h"

#include <filesystem>
#include <utility>

namespace wh::test {

// The file system in use must be remembered before this one takes its place, or it would wrap
// itself and call itself without end.
FaultyFileSystem::FaultyFileSystem(Fault fault, std::function<void()> hook)
    : fault_(std::move(fault)), hook_(std::move(hook)), inner_(&CurrentFileSystem()) {
    UseFileSystem(this);
}

// Puts back what the constructor found, so nested instances must end in the reverse order of their
// making.
FaultyFileSystem::~FaultyFileSystem() {
    UseFileSystem(inner_ == &SystemFileSystem() ? nullptr : inner_);
}

bool FaultyFileSystem::Fails(Call call, const std::string& path) {
    if (Stopped()) {
        errno = EIO;
        return true;
    }
    // Calls that do not match are let through before the count. With only set to Write and a file
    // name given, at = 2 therefore means the second write to that file, whatever came between.
    if (fault_.only && *fault_.only != call) return false;
    if (!fault_.fileName.empty() && std::filesystem::path(path).filename() != fault_.fileName) return false;
    ++calls_;
    bool strikes = false;
    switch (fault_.kind) {
        case Fault::Kind::None:
            break;
        case Fault::Kind::FailOnce:
        case Fault::Kind::Hook:
            strikes = calls_ == fault_.at;
            break;
        case Fault::Kind::FailFromOn:
        case Fault::Kind::Crash:
            strikes = calls_ >= fault_.at;
            break;
    }
    if (!strikes) return false;
    const bool first = !struck_;
    // Set before the hook runs: file calls made inside a crash hook already find the program
    // stopped and do not strike again.
    struck_ = true;
    if (first && hook_ && (fault_.kind == Fault::Kind::Crash || fault_.kind == Fault::Kind::Hook)) hook_();
    if (fault_.kind == Fault::Kind::Hook) return false;
    // Set after the hook, whose own calls could have changed errno.
    errno = fault_.kind == Fault::Kind::Crash ? EIO : fault_.error;
    return true;
}

bool FaultyFileSystem::FailsOn(Call call, int fd) {
    const auto found = paths_.find(fd);
    // An unrecorded descriptor has an empty name, so it fails to match any fault that gives a file
    // name.
    return Fails(call, found == paths_.end() ? std::string() : found->second);
}

int FaultyFileSystem::Opened(int fd, const std::string& path) {
    if (fd >= 0) paths_[fd] = path;
    return fd;
}

int FaultyFileSystem::Open(const char* path, int flags, mode_t mode) {
    return Fails(Call::Open, path) ? -1 : Opened(inner_->Open(path, flags, mode), path);
}

int FaultyFileSystem::MakeTemporary(char* pattern, int flags) {
    if (Fails(Call::MakeTemporary, pattern)) return -1;
    const int fd = inner_->MakeTemporary(pattern, flags);
    // The name is recorded after the call, from the buffer as the call left it, while the fault
    // was matched against the pattern as passed in.
    return Opened(fd, pattern);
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
    return FailsOn(Call::Write, fd) ? -1 : inner_->Write(fd, buffer, count);
}

ssize_t FaultyFileSystem::WriteAt(int fd, const void* buffer, std::size_t count, off_t offset) {
    return FailsOn(Call::Write, fd) ? -1 : inner_->WriteAt(fd, buffer, count, offset);
}

int FaultyFileSystem::Truncate(int fd, off_t length) {
    return FailsOn(Call::Truncate, fd) ? -1 : inner_->Truncate(fd, length);
}

int FaultyFileSystem::Sync(int fd) {
    return FailsOn(Call::Sync, fd) ? -1 : inner_->Sync(fd);
}

// A descriptor is released whatever the outcome, as the system's close releases it.
int FaultyFileSystem::Close(int fd) {
    // If the crash came earlier, or comes with this very close, the inner result is returned.
    // Other faults give -1 after the real close, with the errno saved beforehand because that
    // close may overwrite it.
    const bool wasStopped = Stopped();
    const bool fails = !wasStopped && FailsOn(Call::Close, fd);
    const int error = errno;
    // Forgotten before the real close, since the system may give the same number to the next file
    // opened.
    paths_.erase(fd);
    const int result = inner_->Close(fd);
    if (!fails || Stopped()) return result;
    errno = error;
    return -1;
}

int FaultyFileSystem::Rename(const char* from, const char* to, unsigned flags) {
    // Named by either name.
    const char* named = std::filesystem::path(from).filename() == fault_.fileName ? from : to;
    // The recorded names are not changed, so a descriptor open across the rename is still matched
    // by its old name.
    return Fails(Call::Rename, named) ? -1 : inner_->Rename(from, to, flags);
}

int FaultyFileSystem::Unlink(const char* path) {
    return Fails(Call::Unlink, path) ? -1 : inner_->Unlink(path);
}

int FaultyFileSystem::MakeDirectory(const char* path, mode_t mode) {
    return Fails(Call::MakeDirectory, path) ? -1 : inner_->MakeDirectory(path, mode);
}

int FaultyFileSystem::RemoveDirectory(const char* path) {
    return Fails(Call::RemoveDirectory, path) ? -1 : inner_->RemoveDirectory(path);
}

}  // namespace wh::test
