// Tests of files that may not be written: root passes every permission, so such a test runs its part
// in a child process that is the user "nobody" when the tests run as root.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>

namespace wh::test {

constexpr uid_t kNobody = 65534;

// Leaves root for the user nobody (nothing to do for any other user); false when that fails.
inline bool DropRootPrivileges() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Runs `check` in a child process without root's privileges and returns its result; -1 when the child
// could not leave root, threw or did not end normally.
inline int RunUnprivileged(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        int result = -1;
        try {
            if (DropRootPrivileges()) result = check();
        } catch (...) {
            result = -1;
        }
        ::_exit(result < 0 ? 255 : result);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// Makes a directory and everything in it read-only for everyone (files r--r--r--, folders r-xr-xr-x),
// so that an unprivileged run can read the files but neither write them nor make new ones.
inline void MakeReadOnlyForAll(const std::filesystem::path& directory) {
    namespace fs = std::filesystem;
    constexpr fs::perms kRead = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms kEnter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory))
        fs::permissions(entry.path(), entry.is_directory() ? kRead | kEnter : kRead);
    fs::permissions(directory, kRead | kEnter);
}

}  // namespace wh::test
