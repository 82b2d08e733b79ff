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
    for (std::size_t failing = 0; failing < kSwapSteps; ++failing) {
        SCOPED_TRACE("rename " + std::to_string(failing) + " fails");
        PutOldPayroll();
        ArmJournalFaults({.failStep = failing, .failError = EPERM});
        // The renames name the old files in staged order, then the key index, then the new files.
        const std::string file = failing == 17  ? "C:PMFKEY.001"
                                 : failing < 17 ? DataFileName(state, kNewPayrollFiles[failing])
                                                : DataFileName(state, kNewPayrollFiles[failing - 18]);
        ExpectGeneralError([&] { Create(); }, error_code::kPermissionDenied, file);
        EXPECT_EQ(Tree(drive), PayrollTree(oldPayroll)) << "no new file, no temporary, no replaced folder";
        EXPECT_FALSE(std::filesystem::exists(home / kJournalFileName));
    }
}

TEST_F(PayrollSwap, CrashAtAnyRenameIsFinishedAtTheNextStart) {
    for (std::size_t cut = 0; cut <= kSwapSteps; ++cut) {
        SCOPED_TRACE("crash before rename " + std::to_string(cut));
        PutOldPayroll();
        ArmJournalFaults({.crashBeforeStep = cut});
        EXPECT_THROW(Create(), SimulatedCrash);
        NextStart();
        EXPECT_EQ(Tree(drive), ReplacedTree());
    }
}

TEST_F(PayrollSwap, CrashWhileTheOldPayrollIsPutBackIsFinishedAtTheNextStart) {
    // A rename among the old files, the key index, and among the new ones fails; the putting back is cut
    // short before each of its renames.
    for (const std::size_t failing : {std::size_t{3}, std::size_t{17}, std::size_t{25}}) {
        for (std::size_t cut = 0; cut <= failing; ++cut) {
            SCOPED_TRACE("rename " + std::to_string(failing) + " fails, crash before putting back " +
                         std::to_string(cut));
            PutOldPayroll();
            ArmJournalFaults({{.failStep = failing, .failError = EIO}, {.crashBeforeStep = cut}});
            EXPECT_THROW(Create(), SimulatedCrash);
            NextStart();
            EXPECT_EQ(Tree(drive), PayrollTree(oldPayroll));
        }
    }
}

TEST_F(PayrollSwap, CrashBeforeTheJournalIsInPlaceLeavesTheOldPayroll) {
    for (const std::size_t written : {std::size_t{0}, std::size_t{100}, std::size_t{2000}}) {
        SCOPED_TRACE(std::to_string(written) + " bytes of the journal written");
        PutOldPayroll();
        ArmJournalFaults({.crashInJournalAfter = written});
        EXPECT_THROW(Create(), SimulatedCrash);
        EXPECT_NE(Tree(drive), PayrollTree(oldPayroll)) << "the temporaries are still there";
        NextStart();
        EXPECT_EQ(Tree(drive), PayrollTree(oldPayroll));
    }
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
