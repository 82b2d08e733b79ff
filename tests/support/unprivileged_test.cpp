// The unprivileged part of a test reaches a folder that only its owner may enter (a checkout in root's
// 0700 home, a mktemp -d folder, a private TMPDIR), while the permissions of the files in it hold.
#include "support/unprivileged.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/scratch_directory.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

TEST(Unprivileged, ReachesAPrivateFolderYetFilePermissionsHold) {
    ScratchDirectory scratch;
    fs::permissions(scratch.Path(), fs::perms::owner_all);  // as mkdtemp and a 0700 home leave it
    const fs::path open = scratch / "open";
    const fs::path closed = scratch / "closed";
    PutFileBytes(open, "A");
    PutFileBytes(closed, "B");
    fs::permissions(closed, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int result = RunUnprivileged([&] {
        const int readable = ::open(open.c_str(), O_RDONLY);
        if (readable < 0) return 1;  // the private folder was out of reach
        ::close(readable);
        const int writable = ::open(closed.c_str(), O_WRONLY);
        if (writable >= 0) return 2;  // the permissions did not hold
        // Nor can a program it starts pass them.
        return std::system(("echo x >> '" + closed.string() + "' 2>/dev/null").c_str()) == 0 ? 3 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileBytes(closed), "B");
}

}  // namespace
}  // namespace wh::test
