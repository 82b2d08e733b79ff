/*
 * Exercises the file layer on real files in scratch directories: replacing a file whole, closing a
 * handle, reading at an offset, and renaming or removing by name. Failures are injected by a
 * FaultyFileSystem object that acts while it is in scope, so each test prepares its files before
 * building one and checks the result after it is gone. The folder is then compared as a map from
 * file name to bytes, which shows a leftover file as well as wrong contents.
 */
#include "framework/file_handle.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <map>
#include <string>

#include "framework/file_replace.h"
#include "framework/general_error.h"
#include "framework/scratch_directory.h"
#include "support/faulty_file_system.h"

namespace wh {
namespace {

using test::Fault;
using test::FaultyFileSystem;

std::map<std::string, std::string> Folder(const std::filesystem::path& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files[entry.path().filename().string()] = FileBytes(entry.path());
    return files;
}

// Replacing a file whole, with each of its calls failed in turn: reported failed, the old file stays as it
// was and no temporary is left; else it is replaced (an interrupted call is made again).
TEST(ReplaceFileWhole, EveryCallFailedInTurnLeavesTheOldFileOrTheNewOne) {
    // A run without any fault counts the calls first, so that the loops below can fail each of
    // them by its number, counted from 1.
    std::size_t calls = 0;
    {
        ScratchDirectory dir;
        PutFileBytes(dir / "CODETS.001", "old");
        const FaultyFileSystem counting;
        ReplaceFileWhole(dir / "CODETS.001", "new contents", "C:CODETS.001");
        calls = counting.Calls();
    }
    // open, write, flush, close, rename, and the folder's open, flush, close
    ASSERT_EQ(calls, 8u);
    for (const int error : {EIO, ENOSPC, EINTR}) {
        for (std::size_t k = 1; k <= calls; ++k) {
            SCOPED_TRACE("errno " + std::to_string(error) + " at call " + std::to_string(k));
            ScratchDirectory dir;
            PutFileBytes(dir / "CODETS.001", "old");
            bool failed = false;
            {
                const FaultyFileSystem faulty({Fault::Kind::FailOnce, k, error});
                try {
                    ReplaceFileWhole(dir / "CODETS.001", "new contents", "C:CODETS.001");
                } catch (const GeneralError& report) {
                    failed = true;
                    EXPECT_EQ(report.File(), "C:CODETS.001");
                }
            }
            // Taken once the faulty file system is out of scope, so that reading the folder back
            // cannot meet the injected failure.
            const std::map<std::string, std::string> after = Folder(dir.Path());
            // Replaced once renamed (call 5): the folder's flush after that fails nothing.
            EXPECT_EQ(failed, error != EINTR && k <= 5);
            EXPECT_EQ(after,
                      (std::map<std::string, std::string>{{"CODETS.001", failed ? "old" : "new contents"}}));
        }
    }
}

TEST(FileHandle, ReportsAFailedCloseAndReleasesTheDescriptorOnce) {
    ScratchDirectory dir;
    FileHandle file(dir / "PMF1.001", O_WRONLY | O_CREAT, "C:PMF1.001");
    file.Write("abc");
    {
        // Set up after the write, so that call 1 is the close itself.
        const FaultyFileSystem faulty({Fault::Kind::FailOnce, 1, EIO});
        EXPECT_THROW(file.Close(), GeneralError);
    }
    // A failed close still leaves the handle closed: a second close could hit a descriptor number
    // that has been given to another file.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FileBytes(dir / "PMF1.001"), "abc");
}

TEST(FileHandle, ReadsShortOnlyAtTheEnd) {
    ScratchDirectory dir;
    PutFileBytes(dir / "PMF1.001", "0123456789");
    const FileHandle file(dir / "PMF1.001", O_RDONLY, "C:PMF1.001");
    char buffer[8] = {};
    // Ten bytes read from offset 4 leave 10 - 4 = 6, fewer than the 8 asked for.
    EXPECT_EQ(file.ReadAt(buffer, 8, 4), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(file.Size(), 10);
}

TEST(RenameIntoFreeName, NeverReplacesAFile) {
    ScratchDirectory dir;
    PutFileBytes(dir / "a", "a");
    PutFileBytes(dir / "b", "b");
    try {
        RenameIntoFreeName(dir / "a", dir / "b", "C:B");
        ADD_FAILURE() << "renamed over a file";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.Code(), error_code::kFileAlreadyExists);
    }
    EXPECT_EQ(FileBytes(dir / "b"), "b");
    // The refused rename left its source in place, so the first removal finds a file; the second
    // finds none and answers false instead of throwing.
    EXPECT_TRUE(RemoveFile(dir / "a", "C:A"));
    EXPECT_FALSE(RemoveFile(dir / "a", "C:A"));
}

}  // namespace
}  // namespace wh
