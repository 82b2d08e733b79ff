#include "files/write_journal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "framework/expect_general_error.h"
#include "framework/scratch_directory.h"
#include "support/faulty_file_system.h"

namespace wh {
namespace {

using test::Fault;
using test::FaultyFileSystem;

using FileImage = std::map<std::string, std::string>;  // file name -> bytes, for every file of a folder

// Every file in `directory` (the program directory with its data files) and its bytes.
FileImage Image(const std::filesystem::path& directory) {
    FileImage image;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        image[entry.path().filename().string()] = FileBytes(entry.path());
    return image;
}

// A program directory holding two data files, a key index and the new one in a temporary, and a change
// that rewrites records of both files (one past the end of PMF2, which grows), moves the old key index
// aside and puts the temporary in its place.
class JournaledChange : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            std::filesystem::remove_all(entry.path());
        PutFileBytes(dir / "PMF1.001", std::string(30, 'a'));
        PutFileBytes(dir / "PMF2.001", std::string(20, 'b'));
        PutFileBytes(dir / ".PMFKEY.001.Xy12Ab", " 2 \r\n 3 \r\n");
        PutFileBytes(dir / "PMFKEY.001", " 3 \r\n");
        oldImage = Image(dir.Path());

        steps = {
            JournalWrite{dir / "PMF1.001", 10, "NEWRECORD1", "C:PMF1.001"},
            JournalWrite{dir / "PMF2.001", 15, std::string("\0\1\2\3\4\5\6\7", 8), "C:PMF2.001"},
            JournalWrite{dir / "PMF1.001", 20, "NEWRECORD2", "C:PMF1.001"},
            JournalRename{dir / "PMFKEY.001", dir / ".PMFKEY.001.Old123", "C:PMFKEY.001"},
            JournalRename{dir / ".PMFKEY.001.Xy12Ab", dir / "PMFKEY.001", "C:PMFKEY.001"},
        };
        newImage = {
            {"PMF1.001", std::string(10, 'a') + "NEWRECORD1NEWRECORD2"},
            {"PMF2.001", std::string(15, 'b') + std::string("\0\1\2\3\4\5\6\7", 8)},
            {"PMFKEY.001", " 2 \r\n 3 \r\n"},
            {".PMFKEY.001.Old123", " 3 \r\n"},
        };
    }

    // The change stopped at call k as a crash would stop it.
    void CrashAt(std::size_t k) {
        SetUp();
        const FaultyFileSystem crashing({.kind = Fault::Kind::Crash, .at = k});
        try {
            CommitJournaled(dir.Path(), steps);
        } catch (const GeneralError&) {
            // what the program would have reported, had it not stopped
        }
    }

    // The calls of the whole change.
    std::size_t Calls() {
        const FaultyFileSystem counting;
        CommitJournaled(dir.Path(), steps);
        const std::size_t calls = counting.Calls();
        SetUp();
        return calls;
    }

    ScratchDirectory dir{FastScratchBase()};
    std::vector<JournalStep> steps;
    FileImage oldImage;
    FileImage newImage;
};

TEST_F(JournaledChange, CommitCarriesOutEveryStepAndLeavesNoJournal) {
    CommitJournaled(dir.Path(), steps);
    EXPECT_EQ(Image(dir.Path()), newImage);
    EXPECT_FALSE(RecoverWriteJournal(dir.Path()));
}

// Stopped at any call, the next start finds the journal (and puts the old files back) or none (the
// change was never begun, or is made): the old files whole or the new ones whole.
TEST_F(JournaledChange, ACrashAtAnyCallLeavesTheOldFilesOrTheNewOnes) {
    const std::size_t calls = Calls();
    for (std::size_t k = 1; k <= calls; ++k) {
        SCOPED_TRACE("crash at call " + std::to_string(k));
        CrashAt(k);
        const bool journal = std::filesystem::exists(dir / kJournalFileName);
        EXPECT_EQ(RecoverWriteJournal(dir.Path()), journal);
        const FileImage after = Image(dir.Path());
        if (journal) {
            EXPECT_EQ(after, oldImage);
        } else {
            // The journal temporary, when one was being written, goes with the recovery.
            EXPECT_TRUE(after == oldImage || after == newImage);
        }
        EXPECT_FALSE(std::filesystem::exists(dir / kJournalFileName));
        EXPECT_FALSE(std::filesystem::exists(dir / kJournalTemporaryName));
    }
}

// A start that is itself stopped while it puts the old files back leaves that to the start after it.
TEST_F(JournaledChange, ACrashDuringRecoveryIsFinishedByTheStartAfter) {
    const std::size_t calls = Calls();
    for (std::size_t k = 1; k <= calls; ++k) {
        CrashAt(k);
        if (!std::filesystem::exists(dir / kJournalFileName)) continue;
        std::size_t recoveryCalls = 0;
        {
            const FaultyFileSystem counting;
            RecoverWriteJournal(dir.Path());
            recoveryCalls = counting.Calls();
        }
        for (std::size_t j = 1; j <= recoveryCalls; ++j) {
            SCOPED_TRACE("crash at call " + std::to_string(k) + ", recovery stopped at " + std::to_string(j));
            CrashAt(k);
            {
                const FaultyFileSystem crashing({.kind = Fault::Kind::Crash, .at = j});
                try {
                    RecoverWriteJournal(dir.Path());
                } catch (const GeneralError&) {
                    // the report a stopped program never gives
                }
            }
            RecoverWriteJournal(dir.Path());
            EXPECT_EQ(Image(dir.Path()), oldImage);
        }
    }
}

// Each call failed in turn: the change is reported failed and nothing changed, or it was made; an
// interrupted call is made again.
TEST_F(JournaledChange, AFailedCallChangesNothingOrTheChangeIsMade) {
    const std::size_t calls = Calls();
    for (const int error : {EIO, ENOSPC, EINTR}) {
        for (std::size_t k = 1; k <= calls; ++k) {
            SCOPED_TRACE("errno " + std::to_string(error) + " at call " + std::to_string(k));
            SetUp();
            bool failed = false;
            {
                const FaultyFileSystem failing({.kind = Fault::Kind::FailOnce, .at = k, .error = error});
                try {
                    CommitJournaled(dir.Path(), steps);
                } catch (const ChangeIncomplete&) {
                    ADD_FAILURE() << "one failure could be put back";
                } catch (const GeneralError&) {
                    failed = true;
                }
            }
            // The last three calls flush the folder once the journal is removed: the change is made then.
            EXPECT_EQ(failed, error != EINTR && k + 3 <= calls);
            EXPECT_EQ(Image(dir.Path()), failed ? oldImage : newImage);
        }
    }
}

// A disk that refuses every call from some point on: what cannot be put back is said to be incomplete,
// and the next start (the disk well again) puts it back.
TEST_F(JournaledChange, WhatCannotBePutBackIsReportedIncompleteAndUndoneAtTheNextStart) {
    const std::size_t calls = Calls();
    std::size_t incomplete = 0;
    for (std::size_t k = 1; k + 3 <= calls; ++k) {
        SCOPED_TRACE("every call from " + std::to_string(k) + " fails");
        SetUp();
        {
            const FaultyFileSystem failing({.kind = Fault::Kind::FailFromOn, .at = k});
            try {
                CommitJournaled(dir.Path(), steps);
                ADD_FAILURE() << "made without its calls";
            } catch (const ChangeIncomplete& error) {
                ++incomplete;
                EXPECT_NE(std::string(error.what()).find("incomplete"), std::string::npos);
                EXPECT_TRUE(std::filesystem::exists(dir / kJournalFileName));
            } catch (const GeneralError&) {
                EXPECT_FALSE(std::filesystem::exists(dir / kJournalFileName));
            }
        }
        RecoverWriteJournal(dir.Path());
        EXPECT_EQ(Image(dir.Path()), oldImage);
    }
    EXPECT_GT(incomplete, 0u);
}

TEST_F(JournaledChange, ADamagedJournalIsRefusedAndKept) {
    // A journal as the change writes it (stopped before its first write), then damaged.
    {
        const FaultyFileSystem crashing(
            {.kind = Fault::Kind::Crash, .at = 1, .only = test::Call::Write, .fileName = "PMF1.001"});
        EXPECT_THROW(CommitJournaled(dir.Path(), steps), GeneralError);
    }
    const std::string journal = FileBytes(dir / kJournalFileName);
    ASSERT_FALSE(journal.empty());
    std::vector<std::string> damaged;
    for (std::size_t length = 0; length < journal.size(); length += 7)
        damaged.push_back(journal.substr(0, length));
    for (std::size_t at = 0; at < journal.size(); at += 5) {
        std::string flipped = journal;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        damaged.push_back(flipped);
    }
    damaged.push_back(journal + "x");
    for (const std::string& bytes : damaged) {
        PutFileBytes(dir / kJournalFileName, bytes);
        const FileImage before = Image(dir.Path());
        try {
            RecoverWriteJournal(dir.Path());
            ADD_FAILURE() << "a damaged journal was taken";
        } catch (const JournalDamaged& error) {
            EXPECT_NE(std::string(error.what()).find((dir / kJournalFileName).string()), std::string::npos);
            EXPECT_NE(std::string(error.what()).find("restore"), std::string::npos);
        }
        EXPECT_EQ(FileBytes(dir / kJournalFileName), bytes);
        EXPECT_EQ(Image(dir.Path()), before);
    }
}

TEST_F(JournaledChange, AJournalTemporaryNeverInPlaceIsDiscarded) {
    PutFileBytes(dir / kJournalTemporaryName, "WHJRNL02 half written");
    EXPECT_FALSE(RecoverWriteJournal(dir.Path()));
    EXPECT_EQ(Image(dir.Path()), oldImage);
}

TEST_F(JournaledChange, WriteToAMissingFileIsTheGeneralErrorNamingItAndChangesNothing) {
    std::filesystem::remove(dir / "PMF2.001");
    oldImage.erase("PMF2.001");
    ExpectGeneralError([&] { CommitJournaled(dir.Path(), steps); }, error_code::kFileNotFound, "C:PMF2.001");
    EXPECT_EQ(Image(dir.Path()), oldImage);
}

TEST(WriteJournal, ARenameOntoAFileThereFailsAndChangesNothing) {
    ScratchDirectory dir;
    PutFileBytes(dir / "PMF1.001", "12345");
    PutFileBytes(dir / "new", "new");
    PutFileBytes(dir / "taken", "old");
    const std::vector<JournalStep> steps = {
        JournalWrite{dir / "PMF1.001", 3, "XYZ", "C:PMF1.001"},
        JournalRename{dir / "new", dir / "taken", "C:TAKEN"},
    };
    ExpectGeneralError([&] { CommitJournaled(dir.Path(), steps); }, error_code::kFileAlreadyExists,
                       "C:TAKEN");
    EXPECT_EQ(FileBytes(dir / "PMF1.001"), "12345") << "the write before it is put back";
    EXPECT_EQ(FileBytes(dir / "taken"), "old");
    EXPECT_EQ(FileBytes(dir / "new"), "new");
    EXPECT_FALSE(RecoverWriteJournal(dir.Path()));
}

TEST(WriteJournal, RecordWriteIsTheRecordAtItsPlace) {
    ScratchDirectory dir;
    RandomFile file(dir / "DTAB.001", 4, "C:DTAB.001", OpenMode::Create);
    const std::vector<Byte> record = {'D', 'E', 'P', '3'};
    // Record numbers start at 1: record 3 of length 4 begins at (3 - 1) x 4 = 8.
    const JournalWrite write = RecordWrite(file, 3, record);
    EXPECT_EQ(write, (JournalWrite{dir / "DTAB.001", 8, "DEP3", "C:DTAB.001"}));
    EXPECT_THROW(RecordWrite(file, 0, record), std::out_of_range);
    EXPECT_THROW(RecordWrite(file, 1, std::vector<Byte>(5, 0)), std::invalid_argument);
    const std::vector<JournalStep> steps = {write};
    CommitJournaled(dir.Path(), steps);
    // The file was empty before, so bytes 0 to 7 in front of the record read as NUL.
    EXPECT_EQ(FileBytes(dir / "DTAB.001"), std::string(8, '\0') + "DEP3");
}

TEST(WriteJournal, FormatKeepsEveryEntryAndRefusesWhatIsNotAJournal) {
    const std::vector<std::vector<JournalEntry>> journals = {
        {},
        {JournalImage{"/p/PMF1.001", 0xFFFFFFFFFFFull, 0xFFFFFFFFFFull, std::string("\0x\xff", 3),
                      "B:PMF1.001"}},
        {JournalRename{"/p/a", "/p/b", "C:A"}, JournalRename{"/p/b", "/q/c", ""},
         JournalImage{"/p/c", 0, 7, "", "C:C"}},
    };
    for (const auto& journal : journals)
        EXPECT_EQ(ParseJournal(EncodeJournal(journal)), journal);

    // A journal whose checksum holds but whose paths would not name the same files from another place.
    const std::vector<JournalEntry> relative = {JournalImage{"PMF1.001", 1, 0, "x", "C:PMF1.001"}};
    EXPECT_EQ(ParseJournal(EncodeJournal(relative)), std::nullopt);
    const std::vector<JournalEntry> withNul = {JournalRename{std::string("/p/a\0b", 6), "/p/b", "C:A"}};
    EXPECT_EQ(ParseJournal(EncodeJournal(withNul)), std::nullopt);
    EXPECT_EQ(ParseJournal(""), std::nullopt);
    EXPECT_EQ(ParseJournal("WHJRNL02"), std::nullopt);
}

// The journal holds the old bytes of the place written and the file's old length, by absolute path.
TEST(WriteJournal, RelativePathsAreKeptAbsoluteWithTheOldBytes) {
    ScratchDirectory dir;
    PutFileBytes(dir / "CODETS.001", "old");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::vector<JournalStep> steps = {JournalWrite{"CODETS.001", 1, "newer", "C:CODETS.001"}};
    {
        // Stopped once the journal is in place, at the write.
        const FaultyFileSystem crashing(
            {.kind = Fault::Kind::Crash, .at = 1, .only = test::Call::Write, .fileName = "CODETS.001"});
        EXPECT_THROW(CommitJournaled(dir.Path(), steps), GeneralError);
    }
    std::filesystem::current_path(before);
    const auto parsed = ParseJournal(FileBytes(dir / kJournalFileName));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ(parsed->at(0), (JournalEntry{JournalImage{dir / "CODETS.001", 3, 1, "ld", "C:CODETS.001"}}));
    EXPECT_TRUE(RecoverWriteJournal(dir.Path()));
    EXPECT_EQ(FileBytes(dir / "CODETS.001"), "old");
}

}  // namespace
}  // namespace wh
