// The swap at the end of a creation: the old payroll's files move aside into replaced-<date>-<time> and
// the new ones take their names, all or nothing, whatever fails and wherever a crash strikes.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "files/write_journal.h"
#include "framework/expect_general_error.h"
#include "framework/left_temporaries.h"
#include "framework/scratch_directory.h"
#include "modules/create/expected_payroll.h"
#include "modules/create/new_payroll.h"
#include "support/faulty_file_system.h"

namespace wh::test {

using namespace wh::create;
namespace {

using FileTree =
    std::map<std::string, std::string>;  // path under the drive folder -> bytes ("/" for a folder)

FileTree Tree(const std::filesystem::path& folder) {
    FileTree tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        tree[name] = entry.is_directory() ? "/" : FileBytes(entry.path());
    }
    return tree;
}

// The files of a payroll as a tree, under `prefix`.
FileTree PayrollTree(const std::map<std::string, std::string>& payroll, const std::string& prefix = "") {
    FileTree tree;
    for (const auto& [name, bytes] : payroll)
        tree[prefix + name + ".001"] = bytes;
    return tree;
}

// Renames of the swap over a whole old payroll: 18 old files aside (the key index too), 17 new in.
constexpr std::size_t kSwapSteps = 18 + 17;

class PayrollSwap : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(drive);
        state.DataDrive.fill("C");
        state.DataExtension = ".001";
        drives.programDirectory = home.Path();
        oldPayroll = ExpectedPayroll("OLD COMPANY", 3, "");
        oldPayroll["PMFKEY"] = " 2 \r\n 3 \r\n";
        newPayroll = ExpectedPayroll("New Co", 5, "");
        PutOldPayroll();
    }

    void PutOldPayroll() {
        std::filesystem::remove_all(drive);
        std::filesystem::create_directories(drive);
        for (const auto& [name, bytes] : oldPayroll)
            PutFileBytes(drive / (name + ".001"), bytes);
    }

    void Create() {
        NoProgress progress;
        CreatePayroll(state, drives, {"New Co", 5, "", std::nullopt}, progress);
    }

    // What the next start does before any module: the journal, then what is left half written.
    void NextStart() {
        RecoverWriteJournal(home.Path());
        RemoveLeftTemporaries(drives, home.Path() / "PRINT");
    }

    // The tree of a drive holding the new payroll and, in its one replaced folder, the old one.
    FileTree ReplacedTree() const {
        FileTree tree = PayrollTree(newPayroll);
        const std::string folder = ReplacedFolder();
        tree[folder] = "/";
        for (const auto& [name, bytes] : PayrollTree(oldPayroll, folder + "/"))
            tree[name] = bytes;
        return tree;
    }

    std::string ReplacedFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(drive))
            if (entry.path().filename().string().rfind("replaced-", 0) == 0)
                return entry.path().filename().string();
        return "(no replaced folder)";
    }

    ScratchDirectory home{FastScratchBase()};
    std::filesystem::path drive = home / "C";
    SharedState state;
    DriveMap drives;
    std::map<std::string, std::string> oldPayroll;
    std::map<std::string, std::string> newPayroll;
};

TEST_F(PayrollSwap, OldPayrollIsKeptInAReplacedFolderForTheOwnerOnly) {
    Create();
    EXPECT_EQ(Tree(drive), ReplacedTree());
    const std::string folder = ReplacedFolder();
    EXPECT_EQ(FileMode(drive / folder), 0700u);
    // replaced-YYYYMMDD-HHMMSS
    EXPECT_EQ(folder.size(), std::string("replaced-20261220-093158").size()) << folder;
    EXPECT_FALSE(std::filesystem::exists(home / kJournalFileName));

    // A second creation keeps the first payroll replaced apart from the second.
    Create();
    std::size_t folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(drive))
        folders += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(folders, 2u);
}

TEST_F(PayrollSwap, OnAnEmptyDriveNothingIsReplaced) {
    std::filesystem::remove_all(drive);
    std::filesystem::create_directories(drive);
    Create();
    EXPECT_EQ(Tree(drive), PayrollTree(newPayroll));
}

TEST_F(PayrollSwap, FailureAtAnyRenamePutsTheOldPayrollBack) {
    // The renames of the swap are the last ones of a creation.
    std::size_t renames = 0;
    {
        const FaultyFileSystem counting({.only = Call::Rename});
        Create();
        renames = counting.Calls();
    }
    ASSERT_GT(renames, kSwapSteps);
    const std::size_t first = renames - kSwapSteps + 1;
    for (std::size_t failing = 0; failing < kSwapSteps; ++failing) {
        SCOPED_TRACE("rename " + std::to_string(failing) + " fails");
        PutOldPayroll();
        // The renames name the old files in staged order, then the key index, then the new files.
        const std::string file = failing == 17  ? "C:PMFKEY.001"
                                 : failing < 17 ? DataFileName(state, kNewPayrollFiles[failing])
                                                : DataFileName(state, kNewPayrollFiles[failing - 18]);
        const FaultyFileSystem failing_(
            {.kind = Fault::Kind::FailOnce, .at = first + failing, .error = EPERM, .only = Call::Rename});
        ExpectGeneralError([&] { Create(); }, error_code::kPermissionDenied, file);
        EXPECT_EQ(Tree(drive), PayrollTree(oldPayroll)) << "no new file, no temporary, no replaced folder";
        EXPECT_FALSE(std::filesystem::exists(home / kJournalFileName));
    }
}

// Stopped at any call of the creation, the next start finds the old payroll whole, or (once the journal
// is removed) the new one with the old kept aside.
TEST_F(PayrollSwap, CrashAtAnyCallLeavesTheOldPayrollOrTheNewOne) {
    std::size_t calls = 0;
    {
        const FaultyFileSystem counting;
        Create();
        calls = counting.Calls();
    }
    std::size_t created = 0;
    for (std::size_t k = 1; k <= calls; ++k) {
        SCOPED_TRACE("crash at call " + std::to_string(k));
        PutOldPayroll();
        {
            const FaultyFileSystem crashing({.kind = Fault::Kind::Crash, .at = k});
            try {
                Create();
            } catch (const GeneralError&) {
                // the report a stopped program never gives
            }
        }
        NextStart();
        const FileTree after = Tree(drive);
        if (after == PayrollTree(oldPayroll)) continue;
        ++created;
        EXPECT_EQ(after, ReplacedTree());
    }
    EXPECT_GT(created, 0u);
}

// A rename among the old files, the key index, and among the new ones fails, and the putting back is
// stopped at each of its calls: the next start puts the rest back.
TEST_F(PayrollSwap, CrashWhileTheOldPayrollIsPutBackLeavesItToTheNextStart) {
    std::size_t renames = 0;
    {
        const FaultyFileSystem counting({.only = Call::Rename});
        Create();
        renames = counting.Calls();
    }
    const std::size_t first = renames - kSwapSteps + 1;
    for (const std::size_t failing : {std::size_t{3}, std::size_t{17}, std::size_t{25}}) {
        const Fault renameFails{.kind = Fault::Kind::FailOnce, .at = first + failing, .only = Call::Rename};
        std::size_t calls = 0;
        {
            PutOldPayroll();
            const FaultyFileSystem failing_(renameFails);
            const FaultyFileSystem counting;
            EXPECT_THROW(Create(), GeneralError);
            calls = counting.Calls();
        }
        for (std::size_t cut = 1; cut <= calls; ++cut) {
            SCOPED_TRACE("rename " + std::to_string(failing) + " fails, crash at call " + std::to_string(cut));
            PutOldPayroll();
            {
                const FaultyFileSystem failing_(renameFails);
                const FaultyFileSystem crashing({.kind = Fault::Kind::Crash, .at = cut});
                EXPECT_THROW(Create(), GeneralError);
            }
            NextStart();
            EXPECT_EQ(Tree(drive), PayrollTree(oldPayroll));
        }
    }
}

TEST_F(PayrollSwap, CrashBeforeTheJournalIsInPlaceLeavesTheOldPayroll) {
    PutOldPayroll();
    {
        const FaultyFileSystem crashing(
            {.kind = Fault::Kind::Crash, .at = 1, .only = Call::Write, .fileName = kJournalTemporaryName});
        EXPECT_THROW(Create(), GeneralError);
    }
    EXPECT_NE(Tree(drive), PayrollTree(oldPayroll)) << "the temporaries are still there";
    NextStart();
    EXPECT_EQ(Tree(drive), PayrollTree(oldPayroll));
}

TEST_F(PayrollSwap, AnythingButAFileInTheWayFailsBeforeTheFirstRename) {
    std::filesystem::remove(drive / "SMPRATES.001");
    std::filesystem::create_directory(drive / "SMPRATES.001");
    oldPayroll.erase("SMPRATES");
    FileTree before = PayrollTree(oldPayroll);
    before["SMPRATES.001"] = "/";
    const std::string detail =
        ExpectGeneralError([&] { Create(); }, error_code::kPathFileAccessError, "C:SMPRATES.001");
    EXPECT_EQ(detail, "Is a directory");
    EXPECT_EQ(Tree(drive), before);
}

}  // namespace
}  // namespace wh::test
