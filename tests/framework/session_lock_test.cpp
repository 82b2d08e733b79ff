// One session per payroll, shown with the real binary: a session is stood in for by a child process that
// holds the lock and waits until it is killed.
#include "framework/session_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/write_journal.h"
#include "framework/general_error.h"
#include "framework/scratch_directory.h"
#include "framework/status_file.h"
#include "support/stopped_change.h"
#include "support/suite_run.h"
#include "support/unprivileged.h"

namespace wh {
namespace {

using test::RunBinary;
using test::RunSuiteBinary;

// A process that takes locks with `lock` and holds them until it is killed.
class HoldingSession {
  public:
    // Forks a child that runs `lock`, then waits on a pipe. The child sends one byte once it holds
    // its locks. If `lock` throws, the child exits, the pipe closes and the read returns 0, so
    // Locked() is false. Either way the outcome is settled when the constructor returns, and no
    // test needs to sleep.
    explicit HoldingSession(const std::function<void()>& lock) {
        int ready[2];
        if (::pipe(ready) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            // No exception may leave the child, or it would go on running the tests as a second
            // copy of the test program. For the same reason it ends with _exit, which skips the
            // exit handlers it inherited.
            try {
                // The locks of the test process are its own: this process takes locks of its own.
                ReleaseSessionLocks();
                lock();
            } catch (...) {
                ::_exit(1);
            }
            if (::write(ready[1], "x", 1) != 1) ::_exit(1);
            // pause returns after a handled signal, hence the loop.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // The parent has closed its own write end by now; otherwise the read would wait for ever
        // on a child that died without sending.
        char byte = 0;
        locked_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~HoldingSession() { Kill(); }

    bool Locked() const { return locked_; }
    pid_t Pid() const { return pid_; }
    // As kill -9 would end a session.
    void Kill() {
        // Covers a second call and a failed fork. kill with 0 or -1 would reach the whole process
        // group or every process it may signal. For a real child, the wait below means that it has
        // ended, and its locks with it, before Kill returns.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

// A home with STATUS.PAY naming drive C and its folder.
void PrepareHome(const ScratchDirectory& home) {
    std::filesystem::create_directories(home / "C");
    WriteStatusFile(home.Path(), " C12 ");
}

std::vector<std::string> Files(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SessionLock, SecondSessionOnAProgramDirectoryIsRefusedUntilTheFirstEnds) {
    ScratchDirectory home;
    PrepareHome(home);
    HoldingSession first([&] { LockProgramDirectory(home.Path()); });
    ASSERT_TRUE(first.Locked());
    // The lock file holds the number of the process that has the lock, the same number as in the
    // refusal checked below.
    EXPECT_EQ(FileBytes(home / kLockFileName), std::to_string(first.Pid()) + "\n");
    // A journal waiting there shows that nothing of the payroll is touched by the refused start.
    PutFileBytes(home / "C/CODETS.001", "old");
    // One journalled change, which puts "new" over "old" at offset 0. The call after it leaves the
    // file changed and the journal still in place, as if the session had died just before removing
    // it.
    const std::vector<JournalStep> steps = {JournalWrite{home / "C/CODETS.001", 0, "new", "C:CODETS.001"}};
    test::CommitStoppedBeforeRemoval(home.Path(), steps);

    const test::SuiteRun refused = RunSuiteBinary(home.Path(), "{Esc}");
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.errors, "wageharbour: the program directory " + home.Path().string() +
                                  " is in use by another session (process " + std::to_string(first.Pid()) +
                                  ")\n");
    EXPECT_TRUE(refused.screens.empty()) << "no screen drawn";
    EXPECT_EQ(FileBytes(home / "C/CODETS.001"), "new") << "left as the stopped change left it";
    EXPECT_TRUE(std::filesystem::exists(home / kJournalFileName));

    // The first session has to be gone before the next start, which is then free to take the lock
    // and deal with the journal.
    first.Kill();
    const test::SuiteRun next = RunSuiteBinary(home.Path(), "{Esc}");
    EXPECT_EQ(next.exitStatus, 0) << next.errors;
    EXPECT_FALSE(next.screens.empty());
    EXPECT_EQ(FileBytes(home / "C/CODETS.001"), "old") << "the next session puts the old file back";
}

TEST(SessionLock, AnotherProgramDirectoryReachingTheSameDriveFolderIsRefused) {
    ScratchDirectory shared;
    ScratchDirectory home;
    ScratchDirectory other;
    PrepareHome(home);
    PrepareHome(other);
    // Points drive C of the second home at the shared folder in place of its own folder C.
    const std::vector<std::string> onShared = {"--set", "drives.C=" + shared.Path().string()};
    HoldingSession first([&] {
        // Held on a different home from the one started below, so the clash can only come from the
        // drive folder.
        LockProgramDirectory(home.Path());
        LockDriveFolder(shared.Path(), "C:");
    });
    ASSERT_TRUE(first.Locked());

    const test::SuiteRun refused = RunSuiteBinary(other.Path(), "{Esc}", onShared);
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.errors, "wageharbour: the data drive folder " + shared.Path().string() +
                                  " is in use by another session (process " + std::to_string(first.Pid()) +
                                  ")\n");
    // The folder is still empty: neither the lock held on it nor the refused start put a file
    // there.
    EXPECT_EQ(Files(shared.Path()), std::vector<std::string>{}) << "nothing new among the data files";

    // Two payrolls in two directories run side by side.
    const test::SuiteRun beside = RunSuiteBinary(other.Path(), "{Esc}");
    // The first session still holds its locks. Without the setting, drive C is the home's own
    // folder, so nothing is shared.
    EXPECT_EQ(beside.exitStatus, 0) << beside.errors;
}

TEST(SessionLock, AnOutsideModuleKeepsTheLocksAndTheSuiteItStartsAgainTakesThemOver) {
    ScratchDirectory home;
    PrepareHome(home);
    // Stands for routine payroll processing: a second session started meanwhile is refused, then the
    // module hands back with the state file.
    PutFileBytes(home / "WHPROC.EXE",
                 "#!/bin/sh\n"
                 "\"$WAGEHARBOUR\" --home \"$WAGEHARBOUR_HOME\" --keys /dev/null 2> second.errors\n"
                 "echo $? > second.status\n"
                 "printf '{Esc}' > back.keys\n"
                 "exec \"$WAGEHARBOUR\" --keys back.keys \"$@\"\n");
    // The suite starts this script as a program, so it must be executable. Its last line uses
    // exec, which turns the script's own process into the suite again instead of starting another
    // beside it.
    std::filesystem::permissions(home / "WHPROC.EXE", std::filesystem::perms::owner_all);
    const test::SuiteRun run = RunSuiteBinary(home.Path(), "3{Enter}");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // The second session ended with status 2, as a refused start does; its error text is shown if
    // it did not.
    EXPECT_EQ(FileBytes(home / "second.status"), "2\n") << FileBytes(home / "second.errors");
    EXPECT_NE(FileBytes(home / "second.errors").find("is in use by another session"), std::string::npos);
}

TEST(SessionLock, CreationLocksTheDriveFolderItCreatesOnBeforeWritingThere) {
    ScratchDirectory home;
    PrepareHome(home);
    std::filesystem::create_directories(home / "D");
    // Locks the drive folder alone and leaves the home free, so the creation gets as far as drive
    // D before it is stopped.
    HoldingSession elsewhere([&] { LockDriveFolder(home / "D", "D:"); });
    ASSERT_TRUE(elsewhere.Locked());
    // The keys answer the questions of the creation; the second answer, "d", names the drive whose
    // folder is held.
    const test::SuiteRun run =
        RunSuiteBinary(home.Path(), "New Co{Enter}d{Enter}5{Enter}y{Enter}", {"WHCREATE"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, "wageharbour: the data drive folder " + (home / "D").string() +
                              " is in use by another session (process " + std::to_string(elsewhere.Pid()) +
                              ")\n");
    // An empty folder shows that the lock is asked for before the first file is made there.
    EXPECT_EQ(Files(home / "D"), std::vector<std::string>{});
}

// A file of a payroll that a session holds may be half changed: its dump is refused. A copy of it kept
// elsewhere belongs to no payroll and is dumped all the same.
TEST(SessionLock, TheDumpOfAFileOfAHeldPayrollIsRefused) {
    ScratchDirectory home;
    PrepareHome(home);
    PutFileBytes(home / "C/DTAB.001", std::string(64, ' '));
    // This folder lies below the held home but is not one of its drive folders, so being near the
    // payroll is not enough for a refusal.
    std::filesystem::create_directory(home / "kept");
    PutFileBytes(home / "kept/DTAB.001", std::string(64, ' '));
    HoldingSession first([&] { LockProgramDirectory(home.Path()); });
    ASSERT_TRUE(first.Locked());
    std::string output, errors;
    EXPECT_EQ(RunBinary({"dump", (home / "C/DTAB.001").string()}, &errors, &output), 2);
    // The refusal comes before any of the file is printed.
    EXPECT_EQ(output, "");
    EXPECT_EQ(errors, "wageharbour: the program directory " + home.Path().string() +
                          " is in use by another session (process " + std::to_string(first.Pid()) +
                          "); nothing was dumped\n");
    // The first session still holds the home here, so the copy is dumped in spite of the lock.
    EXPECT_EQ(RunBinary({"dump", (home / "kept/DTAB.001").string()}, &errors, &output), 0) << errors;
    EXPECT_FALSE(output.empty());
}

TEST(SessionLock, LocksOfThisProcessAreTakenOnceAndGivenUp) {
    ScratchDirectory home;
    LockProgramDirectory(home.Path());
    // Asking again for a lock this process already has must succeed, not be taken for another
    // session. The same directory serves as a drive folder below, so both kinds of lock can rest
    // on one directory.
    LockProgramDirectory(home.Path());
    LockDriveFolder(home.Path(), "C:");
    LockDriveFolder(home.Path(), "C:");
    EXPECT_EQ(FileBytes(home / kLockFileName), std::to_string(::getpid()) + "\n");
    // The child begins by releasing the locks it inherited through fork. That must not free those
    // of this process, and the refusal shows that it does not.
    HoldingSession other([&] { LockProgramDirectory(home.Path()); });
    EXPECT_FALSE(other.Locked()) << "held by this process";
    // One call gives up the locks taken above, after which another process can lock the folder.
    ReleaseSessionLocks();
    HoldingSession after([&] { LockDriveFolder(home.Path(), "C:"); });
    EXPECT_TRUE(after.Locked());
}

TEST(SessionLock, AProgramDirectoryThatMayNotBeWrittenIsLockedItself) {
    ScratchDirectory scratch;
    // mkdtemp makes the directory for its owner alone; opened up, it lets the unprivileged process
    // reach the home inside.
    std::filesystem::permissions(scratch.Path(), std::filesystem::perms::all);
    const std::filesystem::path home = scratch / "archive";
    std::filesystem::create_directories(home / "C");
    test::MakeReadOnlyForAll(home);
    // 0 when all went well, 1 when a journal was reported where there is none, 2 when a second
    // session got the lock too.
    const int result = test::RunUnprivileged([&] {
        LockProgramDirectory(home);
        if (RecoverWriteJournal(home)) return 1;
        HoldingSession second([&] { LockProgramDirectory(home); });
        return second.Locked() ? 2 : 0;
    });
    EXPECT_EQ(result, 0);
    // No lock file could be made here, yet the second session was refused, so the lock cannot
    // depend on that file.
    EXPECT_FALSE(std::filesystem::exists(home / kLockFileName));
}

TEST(SessionLock, AMissingFolderIsTheGeneralErrorNamingTheDrive) {
    ScratchDirectory home;
    try {
        LockDriveFolder(home / "Q", "Q:");
        // Without this the test would pass when nothing is thrown at all.
        ADD_FAILURE() << "locked a missing folder";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.Code(), error_code::kFileNotFound);
        // The error carries the drive name given by the caller and not the path of the folder.
        EXPECT_EQ(error.File(), "Q:");
    }
}

}  // namespace
}  // namespace wh
