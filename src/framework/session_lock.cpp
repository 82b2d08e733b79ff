#include "framework/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/file_replace.h"
#include "framework/general_error.h"

namespace wh {

namespace {

struct HeldLock {
    int fd;
    dev_t device;
    ino_t inode;
};

// The locks of this process; they live as long as it does unless released.
std::vector<HeldLock>& HeldLocks() {
    static std::vector<HeldLock> locks;
    return locks;
}

const HeldLock* Held(const struct stat& status) {
    for (const HeldLock& lock : HeldLocks())
        if (lock.device == status.st_dev && lock.inode == status.st_ino) return &lock;
    return nullptr;
}

// The process that holds a flock on the file or directory, as the kernel lists it in /proc/locks
// ("1: FLOCK  ADVISORY  WRITE 1234 fe:00:10953518 0 EOF").
std::optional<long> LockHolder(const struct stat& status) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, pid, file;
        fields >> number >> kind >> advisory >> mode >> pid >> file;
        if (kind != "FLOCK") continue;
        unsigned deviceMajor = 0, deviceMinor = 0;
        unsigned long inode = 0;
        if (std::sscanf(file.c_str(), "%x:%x:%lu", &deviceMajor, &deviceMinor, &inode) != 3) continue;
        if (deviceMajor == major(status.st_dev) && deviceMinor == minor(status.st_dev) &&
            inode == status.st_ino)
            return std::strtol(pid.c_str(), nullptr, 10);
    }
    return std::nullopt;
}

// The process id a lock file records.
std::optional<long> RecordedHolder(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return std::nullopt;
    long pid = 0;
    const auto [end, error] = std::from_chars(text, text + got, pid);
    if (error != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

[[noreturn]] void RaiseInUse(const std::string& what, const std::filesystem::path& directory,
                             std::optional<long> holder) {
    std::filesystem::path shown = directory.lexically_normal();
    if (shown.filename().empty() && shown.has_parent_path()) shown = shown.parent_path();
    std::string message = what + " " + shown.string() + " is in use by another session";
    message += holder ? " (process " + std::to_string(*holder) + ")" : " (process unknown)";
    throw SessionInUse(message);
}

// Takes the lock of the open `fd`, or closes it and says who has it; returns the descriptor that holds the
// lock (an earlier one of this process when it has the lock already).
int Lock(int fd, const std::string& what, const std::filesystem::path& directory,
         const std::string& displayName, bool recordsHolder) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        RaiseSystemError({error, std::generic_category()}, displayName);
    }
    if (const HeldLock* held = Held(status)) {
        ::close(fd);
        return held->fd;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        std::optional<long> holder = recordsHolder ? RecordedHolder(fd) : std::nullopt;
        if (!holder) holder = LockHolder(status);
        ::close(fd);
        if (error == EWOULDBLOCK) RaiseInUse(what, directory, holder);
        RaiseSystemError({error, std::generic_category()}, displayName);
    }
    HeldLocks().push_back({fd, status.st_dev, status.st_ino});
    return fd;
}

void RecordHolder(int fd) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) RaiseLastSystemError(kLockFileName);
    WriteAllBytes(fd, std::to_string(::getpid()) + "\n", kLockFileName);
}

}  // namespace

void LockProgramDirectory(const std::filesystem::path& programDirectory) {
    const std::filesystem::path path = programDirectory / kLockFileName;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        RecordHolder(Lock(fd, "the program directory", programDirectory, kLockFileName, true));
        return;
    }
    if (errno != EACCES && errno != EROFS) RaiseLastSystemError(kLockFileName);
    // A program directory that may not be written (an archive, a read-only mount) is locked itself, and
    // its process id is found from the operating system's list of locks.
    do {
        fd = ::open(programDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseLastSystemError(kLockFileName);
    Lock(fd, "the program directory", programDirectory, kLockFileName, false);
}

void LockDriveFolder(const std::filesystem::path& folder, const std::string& displayName) {
    int fd = -1;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseLastSystemError(displayName);
    Lock(fd, "the data drive folder", folder, displayName, false);
}

void TakeOverInheritedLocks() {
    const char* names = std::getenv(kInheritedLocksVariable);
    if (names == nullptr) return;
    std::istringstream list(names);
    for (std::string item; std::getline(list, item, ',');) {
        int fd = -1;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), fd);
        if (error != std::errc() || end != item.data() + item.size() || fd < 0) continue;
        struct stat status {};
        if (::fstat(fd, &status) != 0 || Held(status) != nullptr) continue;
        if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) continue;
        // Only a descriptor that holds its lock already takes it again without waiting.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        HeldLocks().push_back({fd, status.st_dev, status.st_ino});
    }
    ::unsetenv(kInheritedLocksVariable);
}

void PassLocksToOutsideProgram() {
    std::string names;
    for (const HeldLock& lock : HeldLocks()) {
        ::fcntl(lock.fd, F_SETFD, 0);
        names += (names.empty() ? "" : ",") + std::to_string(lock.fd);
    }
    ::setenv(kInheritedLocksVariable, names.c_str(), 1);
}

void ReleaseSessionLocks() {
    for (const HeldLock& lock : HeldLocks())
        ::close(lock.fd);
    HeldLocks().clear();
}

}  // namespace wh
