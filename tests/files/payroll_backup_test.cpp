// `wageharbour backup` and `restore` on the sample payroll: the copies and their sums, a restore that
// gives the bytes back, the backups refused whole, a restore stopped by a crash, and the session lock.
#include "files/payroll_backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include <unistd.h>

#include "files/held_payroll.h"
#include "files/payroll_commands.h"
#include "files/write_journal.h"
#include "framework/scratch_directory.h"
#include "framework/session_lock.h"
#include "support/faulty_file_system.h"
#include "support/suite_run.h"
#include "support/unprivileged.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Every file under a directory (path relative to it -> bytes), the session's lock file left out: what a
// payroll looks like on disk.
using Files = std::map<std::string, std::string>;

Files FilesUnder(const fs::path& directory) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (!entry.is_regular_file() || entry.path().filename() == kLockFileName) continue;
        files[entry.path().lexically_relative(directory).string()] = FileBytes(entry.path());
    }
    return files;
}

// The files of a payroll's data drive C and STATUS.PAY, as the names of a backup give them.
Files PayrollFiles(const fs::path& home) {
    Files files;
    for (const auto& [name, bytes] : FilesUnder(home / "C"))
        if (name.find('/') == std::string::npos) files[name] = bytes;
    files["STATUS.PAY"] = FileBytes(home / "STATUS.PAY");
    return files;
}

using Names = std::vector<std::string>;

void ChangeByte(const fs::path& file, std::size_t offset) {
    std::string bytes = FileBytes(file);
    ASSERT_LT(offset, bytes.size()) << file;
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5A);
    PutFileBytes(file, bytes);
}

// The manifest with every line naming `name` passed through `change` (a line it turns empty goes).
void EditManifest(const fs::path& folder, const std::string& name,
                  const std::function<std::string(std::string)>& change) {
    std::istringstream lines(FileBytes(folder / kManifestName));
    std::string edited;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 66 && line.substr(66) == name) line = change(line);
        if (!line.empty()) edited += line + "\n";
    }
    PutFileBytes(folder / kManifestName, edited);
}

class Backup : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(home_);
        ASSERT_EQ(test::RunBinary({"--demo", home_.string(), "--keys", "-"}), 0);
    }
    void TearDown() override {
        ::unsetenv("WH_TEST_FAULT");
        ReleaseSessionLocks();
    }

    // Runs `backup` (expected to succeed) and returns the folder it made.
    fs::path TakeBackup() {
        std::string errors, output;
        EXPECT_EQ(test::RunBinary({"backup", "--home", home_.string(), dest_.string()}, &errors, &output), 0)
            << errors;
        lastOutput_ = output;
        const std::string marker = " backed up and verified in ";
        const std::size_t at = output.find(marker);
        if (at == std::string::npos) {
            ADD_FAILURE() << output;
            return {};
        }
        const std::size_t end = output.find('\n', at);
        return output.substr(at + marker.size(), end - at - marker.size());
    }
    int Restore(const fs::path& folder, std::string* errors = nullptr, std::string* output = nullptr) {
        return test::RunBinary({"restore", folder.string(), "--home", home_.string()}, errors, output);
    }
    // A start of the suite that ends at once: it finishes what a crash left, as every start does.
    void StartSuite() { ASSERT_EQ(test::RunSuiteBinary(home_, "").exitStatus, 0); }

    ScratchDirectory scratch_{FastScratchBase()};
    fs::path home_ = scratch_ / "home";
    fs::path dest_ = scratch_ / "backups";
    std::string lastOutput_;
};

TEST_F(Backup, CopiesEveryFileWithSumsThatSha256sumAccepts) {
    const Files original = PayrollFiles(home_);
    ASSERT_EQ(original.size(), 19u);  // the 18 data files and STATUS.PAY
    const fs::path folder = TakeBackup();
    EXPECT_EQ(lastOutput_.substr(0, lastOutput_.find(" in ")), "18 files backed up and verified");
    EXPECT_EQ(folder.parent_path(), dest_);
    EXPECT_EQ(folder.filename().string().rfind("payroll-", 0), 0u) << folder;

    Files copies = FilesUnder(folder);
    ASSERT_TRUE(copies.contains(kManifestName));
    copies.erase(kManifestName);
    EXPECT_EQ(Differences(copies, original), Names{});
    // The manifest is one that the system's own tool checks.
    EXPECT_EQ(std::system(
                  ("cd '" + folder.string() + "' && sha256sum --check --strict --quiet SHA256SUMS").c_str()),
              0);
    EXPECT_EQ(FileMode(dest_), 0700u);
    EXPECT_EQ(FileMode(folder), 0700u);
    for (const auto& [name, bytes] : FilesUnder(folder))
        EXPECT_EQ(FileMode(folder / name), 0600u) << name;

    // A second backup never goes over the first.
    const fs::path second = TakeBackup();
    EXPECT_NE(second, folder);
    EXPECT_EQ(Differences(FilesUnder(second), FilesUnder(folder)), Names{});
    // The folder of the backups is not one of them; the message names the latest.
    std::string errors;
    EXPECT_EQ(Restore(dest_, &errors), 1);
    EXPECT_NE(errors.find("it has no SHA256SUMS"), std::string::npos) << errors;
    EXPECT_NE(errors.find(std::max(folder, second).string()), std::string::npos) << errors;
}

// What a destination holds: its entries, by name.
Names Entries(const fs::path& directory) {
    Names names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Backup, AFolderNamedAsABackupAppearsOnlyWhenTheBackupIsVerified) {
    const fs::path folder = TakeBackup();
    // Nothing of the backup under way is left: no hidden folder beside it, no note in the payroll.
    EXPECT_EQ(Entries(dest_), Names{folder.filename().string()});
    EXPECT_FALSE(fs::exists(home_ / kBackupNoteName));

    // A file that cannot be read (after six copies are made) fails the backup: nothing is left that
    // could be taken for one, and the destination is as it was.
    const fs::path failing = scratch_ / "failing";
    fs::permissions(home_ / "C" / "PMF7.001", fs::perms::none);
    const int status = test::RunUnprivileged([&] {
        std::ostringstream out, err;
        const int result = BackupCommand({home_, {}}, failing, false, out, err);
        const bool reported = err.str().find("C:PMF7.001") != std::string::npos &&
                              err.str().find("no backup was made") != std::string::npos && out.str().empty();
        return result == 1 && reported ? 1 : 0;
    });
    fs::permissions(home_ / "C" / "PMF7.001", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Entries(failing), Names{});
    EXPECT_FALSE(fs::exists(home_ / kBackupNoteName));
}

TEST_F(Backup, WhatAKilledBackupLeftIsRemovedByTheNextStartOrBackup) {
    const Files payroll = PayrollFiles(home_);
    fs::create_directories(dest_);
    // A backup killed after nine copies: its hidden folder, and the note that names it.
    const auto leftOver = [&](const std::string& name) {
        const fs::path folder = dest_ / name;
        fs::create_directory(folder);
        int copies = 0;
        for (const auto& [file, bytes] : payroll)
            if (copies++ < 9) PutFileBytes(folder / file, bytes);
        return folder;
    };
    const fs::path noted = leftOver(".payroll-Ab12Cd");
    PutFileBytes(home_ / kBackupNoteName, noted.string() + "\n");
    StartSuite();
    EXPECT_FALSE(fs::exists(noted));
    EXPECT_FALSE(fs::exists(home_ / kBackupNoteName));
    EXPECT_EQ(PayrollFiles(home_), payroll);

    // One that no note names (the payroll may not be written): the next backup into the folder removes it.
    leftOver(".payroll-Cd34Ef");
    const fs::path folder = TakeBackup();
    EXPECT_EQ(Entries(dest_), Names{folder.filename().string()});
}

// Every call that a backup makes through the file system, failed in turn (once, or from there on as a
// disk that refuses everything) or stopped there as a crash would: a folder named as a backup is there only
// when the backup said it was made, and it is then complete; the payroll is untouched; and once the next
// start has cleaned up (and the next backup, for a folder that no note named), nothing else is left.
struct FaultCase {
    const char* name;
    test::Fault::Kind kind;
    int error;
};

class BackupFaults : public Backup, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BackupFaults, EveryCallInTurnLeavesABackupOnlyWhenOneWasReported) {
    const Files payroll = PayrollFiles(home_);
    const auto backUp = [&](const fs::path& destination, test::Fault fault, std::string& errors) {
        std::ostringstream out, err;
        int status = 0;
        std::size_t calls = 0;
        {
            test::FaultyFileSystem faulty(fault);
            status = BackupCommand({home_, {}}, destination, false, out, err);
            calls = faulty.Calls();
        }
        ReleaseSessionLocks();
        errors = err.str();
        EXPECT_EQ(out.str().empty(), status != 0) << out.str();
        return std::pair{status, calls};
    };
    std::string errors;
    const auto [fine, calls] = backUp(scratch_ / "counted", {}, errors);
    ASSERT_EQ(fine, 0) << errors;
    ASSERT_GT(calls, 19u * 4);  // at least an open, a write, a flush and a close for each copy

    const FaultCase& fault = GetParam();
    {
        for (std::size_t k = 1; k <= calls; ++k) {
            SCOPED_TRACE("call " + std::to_string(k));
            const fs::path destination = scratch_ / ("dest-" + std::to_string(k));
            const auto [status, made] = backUp(destination, {fault.kind, k, fault.error}, errors);
            // An interrupted call is made again.
            if (fault.error == EINTR) {
                EXPECT_EQ(status, 0) << errors;
            }
            std::vector<fs::path> named;
            if (fs::exists(destination))
                for (const auto& entry : fs::directory_iterator(destination))
                    if (entry.path().filename().string().starts_with(kBackupFolderPrefix))
                        named.push_back(entry.path());
            const bool standing = errors.find("is complete and verified") != std::string::npos;
            if (status == 0 || standing) {
                ASSERT_EQ(named.size(), 1u) << errors;
                Files copies = FilesUnder(named[0]);
                EXPECT_TRUE(copies.contains(kManifestName));
                copies.erase(kManifestName);
                EXPECT_EQ(Differences(copies, payroll), Names{});
            } else {
                EXPECT_EQ(named, std::vector<fs::path>{}) << errors;
                EXPECT_NE(errors.find("no backup was made"), std::string::npos) << errors;
            }
            EXPECT_EQ(Differences(PayrollFiles(home_), payroll), Names{});

            // The next start, then the next backup into the destination, as far as its clean-up.
            HoldPayroll(home_, {});
            ReleaseSessionLocks();
            if (fs::exists(destination)) RemoveLeftBackupFolders(destination);
            Names left;
            for (const fs::path& directory : {home_, home_ / "C", destination})
                if (fs::exists(directory))
                    for (const auto& entry : fs::directory_iterator(directory))
                        if (entry.path().filename().string().front() == '.' ||
                            entry.path().filename() == kBackupNoteName)
                            left.push_back(entry.path().string());
            EXPECT_EQ(left, Names{});
            fs::remove_all(destination);
        }
    }
}

// A backup into a destination named relative to the working directory, stopped by a crash at each call in
// turn: the next start alone (no backup into the destination follows) leaves no hidden folder there and no
// note. The folder is named in the note before it is made, by a path that holds wherever the next start
// runs from.
TEST_F(Backup, TheNextStartAloneRemovesWhatACrashedBackupLeftWhereverItRan) {
    const fs::path working = fs::current_path();
    fs::current_path(scratch_.Path());
    const auto crashAt = [&](const fs::path& destination, std::size_t k) {
        std::ostringstream out, err;
        test::FaultyFileSystem faulty({test::Fault::Kind::Crash, k, 0});
        const int status = BackupCommand({home_, {}}, destination, false, out, err);
        ReleaseSessionLocks();
        return std::pair{status, faulty.Struck()};
    };
    for (std::size_t k = 1;; ++k) {
        SCOPED_TRACE("crash at call " + std::to_string(k));
        const fs::path destination = "dest-" + std::to_string(k);
        const auto [status, struck] = crashAt(destination, k);
        if (!struck) {
            EXPECT_EQ(status, 0);
            EXPECT_GT(k, 19u * 4);
            break;
        }
        // The next start runs from elsewhere.
        fs::current_path(working);
        HoldPayroll(home_, {});
        ReleaseSessionLocks();
        fs::current_path(scratch_.Path());
        Names left;
        if (fs::exists(destination))
            for (const auto& entry : fs::directory_iterator(destination))
                if (entry.path().filename().string().front() == '.') left.push_back(entry.path().string());
        EXPECT_EQ(left, Names{});
        EXPECT_FALSE(fs::exists(home_ / kBackupNoteName));
        fs::remove_all(destination);
    }
    fs::current_path(working);
}

using Kind = test::Fault::Kind;
INSTANTIATE_TEST_SUITE_P(Faults, BackupFaults,
                         ::testing::Values(FaultCase{"EioOnce", Kind::FailOnce, EIO},
                                           FaultCase{"EnospcOnce", Kind::FailOnce, ENOSPC},
                                           FaultCase{"EintrOnce", Kind::FailOnce, EINTR},
                                           FaultCase{"EioFromThereOn", Kind::FailFromOn, EIO},
                                           FaultCase{"Crash", Kind::Crash, 0}),
                         [](const ::testing::TestParamInfo<FaultCase>& param) { return param.param.name; });

TEST_F(Backup, RestoreGivesTheBytesOfTheBackupBack) {
    const Files original = PayrollFiles(home_);
    const fs::path folder = TakeBackup();
    // An employee changed, another file lost, a different colour scheme.
    ChangeByte(home_ / "C" / "PMF1.001", 2 * 128 + 10);
    const std::string changedPmf1 = FileBytes(home_ / "C" / "PMF1.001");
    fs::remove(home_ / "C" / "PMF3.001");
    PutFileBytes(home_ / "STATUS.PAY", "\" C 3N\"\r\n");

    std::string errors, output;
    ASSERT_EQ(Restore(folder, &errors, &output), 0) << errors;
    EXPECT_NE(output.find("18 files and STATUS.PAY restored from"), std::string::npos) << output;
    EXPECT_EQ(Differences(PayrollFiles(home_), original), Names{});
    for (const auto& [name, bytes] : original)
        EXPECT_EQ(FileMode((name == "STATUS.PAY" ? home_ : home_ / "C") / name), 0600u) << name;

    // The files replaced are kept, as creation keeps them.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(home_ / "C"))
        if (entry.is_directory()) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("replaced-", 0), 0u);
    EXPECT_EQ(FileBytes(kept[0] / "PMF1.001"), changedPmf1);
    EXPECT_FALSE(fs::exists(kept[0] / "PMF3.001"));
    EXPECT_NE(output.find(kept[0].string()), std::string::npos) << output;

    // The suite starts on the payroll restored.
    EXPECT_EQ(test::RunSuiteBinary(home_, "").exitStatus, 0);
}

TEST_F(Backup, FilesThePayrollLacksAreNamedAndLeaveWithTheReplacedOnRestore) {
    fs::remove(home_ / "C" / "PMFKEY.001");
    fs::remove(home_ / "C" / "PIWSEG.001");
    const Files original = PayrollFiles(home_);
    const fs::path folder = TakeBackup();
    EXPECT_NE(lastOutput_.find("16 files backed up and verified"), std::string::npos) << lastOutput_;
    EXPECT_NE(lastOutput_.find("C:PMFKEY.001"), std::string::npos) << lastOutput_;
    EXPECT_NE(lastOutput_.find("C:PIWSEG.001"), std::string::npos) << lastOutput_;
    EXPECT_FALSE(fs::exists(folder / "PMFKEY.001"));

    // A key index written since belongs to the payroll replaced.
    PutFileBytes(home_ / "C" / "PMFKEY.001", "\"ADAMS\",2\r\n");
    std::string errors, output;
    ASSERT_EQ(Restore(folder, &errors, &output), 0) << errors;
    EXPECT_NE(output.find("16 files and STATUS.PAY restored"), std::string::npos) << output;
    EXPECT_EQ(Differences(PayrollFiles(home_), original), Names{});
}

TEST_F(Backup, RestoreIntoAnEmptyProgramDirectoryMakesThePayroll) {
    const Files original = PayrollFiles(home_);
    const fs::path folder = TakeBackup();
    fs::remove_all(home_);
    fs::create_directory(home_);
    std::string errors;
    ASSERT_EQ(Restore(folder, &errors), 0) << errors;
    EXPECT_EQ(Differences(PayrollFiles(home_), original), Names{});
    EXPECT_EQ(FileMode(home_ / "C"), 0700u);
}

TEST_F(Backup, ADamagedOrIncompleteBackupIsRefusedNamingTheFileAndNothingChanges) {
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> damage;
        std::string named;  // what the message must name
    };
    const std::vector<Case> cases = {
        {"one byte changed", [](const fs::path& f) { ChangeByte(f / "PMF2.001", 700); }, "PMF2.001"},
        {"a file removed", [](const fs::path& f) { fs::remove(f / "PMF4.001"); }, "PMF4.001"},
        {"a file the manifest does not list", [](const fs::path& f) { PutFileBytes(f / "NOTES.TXT", "x"); },
         "NOTES.TXT"},
        {"a sum of the manifest changed",
         [](const fs::path& f) {
             EditManifest(f, "DTAB.001", [](std::string line) {
                 line[0] = line[0] == '0' ? '1' : '0';
                 return line;
             });
         },
         "DTAB.001"},
        {"a name that is no data file of the payroll",
         [](const fs::path& f) {
             fs::rename(f / "PMF6.001", f / "PMF6.002");
             EditManifest(f, "PMF6.001", [](std::string line) { return line.substr(0, 66) + "PMF6.002"; });
         },
         "PMF6.002"},
        {"a line of the manifest that is not a sum",
         [](const fs::path& f) {
             EditManifest(f, "PMF5.001", [](std::string) { return std::string("PMF5.001 ok"); });
         },
         "SHA256SUMS line"},
        {"no manifest", [](const fs::path& f) { fs::remove(f / kManifestName); }, "SHA256SUMS"},
        {"no STATUS.PAY",
         [](const fs::path& f) {
             fs::remove(f / "STATUS.PAY");
             EditManifest(f, "STATUS.PAY", [](std::string) { return std::string(); });
         },
         "STATUS.PAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = TakeBackup();
        ChangeByte(home_ / "C" / "PMF1.001", 3 * 128 + 5);  // a payroll that a restore would change
        c.damage(folder);
        const Files before = FilesUnder(home_);
        std::string errors;
        EXPECT_EQ(Restore(folder, &errors), 1);
        EXPECT_NE(errors.find("refused"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
        EXPECT_EQ(Differences(FilesUnder(home_), before), Names{});
    }
}

// The test binary stops the restore as a crash would, at a rename of its change (the journal's own is
// the first; then 18 files move aside and 19 take their names) or at the removal of its journal. The
// change is not made until that removal: the next start puts the old payroll back whole.
TEST_F(Backup, ARestoreStoppedByACrashLeavesTheOldPayrollWhole) {
    const fs::path folder = TakeBackup();
    ChangeByte(home_ / "C" / "PMF1.001", 2 * 128 + 10);
    fs::remove(home_ / "C" / "PMFKEY.001");
    StartSuite();  // its key script and screens are there from now on
    for (const char* fault : {"crash rename 1", "crash rename 2", "crash rename 3", "crash rename 19",
                              "crash rename 20", "crash rename 38", "crash unlink 1 wageharbour.journal"}) {
        SCOPED_TRACE(fault);
        ChangeByte(home_ / "C" / "PMF2.001", 5);
        const Files before = FilesUnder(home_);
        EXPECT_EQ(test::WithTestFault(fault, [&] { return Restore(folder); }), 86);
        StartSuite();
        EXPECT_EQ(Differences(FilesUnder(home_), before), Names{});
    }
}

TEST_F(Backup, ARestoreThatFailsBeforeTheSwapLeavesTheOldPayroll) {
    const fs::path folder = TakeBackup();
    ChangeByte(home_ / "C" / "PMF1.001", 2 * 128 + 10);
    // A folder where a data file should be cannot be moved aside: found before the first rename.
    fs::remove(home_ / "C" / "PMF5.001");
    fs::create_directory(home_ / "C" / "PMF5.001");
    const Files before = FilesUnder(home_);
    std::string errors;
    EXPECT_EQ(Restore(folder, &errors), 1);
    EXPECT_NE(errors.find("C:PMF5.001"), std::string::npos) << errors;
    EXPECT_NE(errors.find("nothing was restored"), std::string::npos) << errors;
    // Nothing renamed, no temporary and no empty folder left behind.
    EXPECT_EQ(Differences(FilesUnder(home_), before), Names{});
    for (const fs::path& directory : {home_, home_ / "C"})
        for (const auto& entry : fs::directory_iterator(directory))
            EXPECT_EQ(entry.path().filename().string().rfind("replaced-", 0), std::string::npos)
                << entry.path();
}

TEST_F(Backup, ABackupFolderThatMayNotBeListedIsAFailureReported) {
    const fs::path folder = TakeBackup();
    // Open down to the manifest, but the folder may not be listed.
    for (const fs::path& directory : {scratch_.Path(), dest_})
        fs::permissions(directory, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder / kManifestName,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    EXPECT_EQ(test::RunUnprivileged([&] {
                  std::ostringstream out, err;
                  const int status = RestoreCommand({home_, {}}, folder, false, out, err);
                  return status == 1 && err.str().find("nothing was restored") != std::string::npos ? 1 : 0;
              }),
              1);
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(Backup, NeitherRunsWhileASessionHoldsThePayroll) {
    const fs::path folder = TakeBackup();
    ChangeByte(home_ / "C" / "PMF1.001", 2 * 128 + 10);
    const Files before = FilesUnder(home_);
    const std::vector<std::pair<std::string, std::function<void()>>> holders = {
        {"the program directory", [&] { LockProgramDirectory(home_); }},
        {"the data drive folder", [&] { LockDriveFolder(home_ / "C", "C:"); }},
    };
    for (const auto& [held, hold] : holders) {
        SCOPED_TRACE(held);
        hold();
        std::string errors;
        EXPECT_EQ(
            test::RunBinary({"backup", "--home", home_.string(), (scratch_ / "other").string()}, &errors), 2);
        EXPECT_NE(errors.find(held + " "), std::string::npos) << errors;
        EXPECT_NE(errors.find("in use by another session"), std::string::npos) << errors;
        EXPECT_NE(errors.find("no backup was made"), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(scratch_ / "other"));

        EXPECT_EQ(Restore(folder, &errors), 2);
        EXPECT_NE(errors.find("in use by another session"), std::string::npos) << errors;
        EXPECT_NE(errors.find("nothing was restored"), std::string::npos) << errors;
        EXPECT_EQ(Differences(FilesUnder(home_), before), Names{});
        ReleaseSessionLocks();
    }
}

}  // namespace
}  // namespace wh
