// Tests of files that may not be written: root passes every permission by its capabilities, so such a test
// runs its part in a child process that has given up the capabilities that pass file permissions. It stays
// root otherwise, so that it still reaches the checkout, the binary and the scratch folders wherever they
// lie (a clone in root's own 0700 home, a `mktemp -d` folder, a private TMPDIR).
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>

namespace wh::test {

// The capabilities by which root reads, writes and lists whatever the permissions say.
constexpr int kPermissionBypasses[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Gives up the capabilities that pass file permissions, for this process and whatever it starts (nothing to
// do for any other user than root); false when that fails.
inline bool DropRootPrivileges() {
    if (::geteuid() != 0) return true;
    // Out of the bounding set first, so that a program started later cannot have them back.
    for (const int capability : kPermissionBypasses)
        if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, sets) != 0) return false;
    for (const int capability : kPermissionBypasses) {
        __user_cap_data_struct& set = sets[capability / 32];
        const __u32 bit = 1u << (capability % 32);
        set.effective &= ~bit;
        set.permitted &= ~bit;
        set.inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, sets) == 0;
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
