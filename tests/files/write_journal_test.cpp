/*
 * Exercises changes that span several files and must end up whole after a crash. CommitJournaled
 * stores the steps in a journal in the program directory, carries them out and then drops the
 * journal; RecoverWriteJournal carries out a journal found at a start and returns true when it
 * finished one. ArmJournalFaults sets the point where the next call stops, and a fault that has
 * struck is spent, so the recovery after it runs through. Folders are compared as whole images,
 * which also exposes leftover journals and temporaries.
 */
#include "files/write_journal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "framework/expect_general_error.h"
#include "framework/scratch_directory.h"

namespace wh {
namespace {

using FileImage = std::map<std::string, std::string>;  // file name -> bytes, for every file of a folder

// Every file in `directory` (the program directory with its data files) and its bytes.
FileImage Image(const std::filesystem::path& directory) {
    FileImage image;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        image[entry.path().filename().string()] = FileBytes(entry.path());
    return image;
}

// A program directory holding two data files and a temporary, and a change that rewrites records of
// both files and puts the temporary in place of a third name.
class JournaledChange : public ::testing::Test {
  protected:
    // Tests also call this themselves to reset the folder between rounds, so it must put back each
    // file the change touches, including the temporary that the rename takes away.
    void SetUp() override {
        PutFileBytes(dir / "PMF1.001", std::string(30, 'a'));
        PutFileBytes(dir / "PMF2.001", std::string(20, 'b'));
        PutFileBytes(dir / ".PMFKEY.001.Xy12Ab", " 2 \r\n 3 \r\n");
        PutFileBytes(dir / "PMFKEY.001", " 3 \r\n");
        // Taken with no journal in the folder, so an equal image later also means that none was
        // left behind.
        oldImage = Image(dir.Path());

        steps = {
            JournalWrite{dir / "PMF1.001", 10, "NEWRECORD1", "C:PMF1.001"},
            JournalWrite{dir / "PMF2.001", 0, std::string("\0\1\2\3\4", 5), "C:PMF2.001"},
            JournalWrite{dir / "PMF1.001", 20, "NEWRECORD2", "C:PMF1.001"},
            JournalRename{dir / ".PMFKEY.001.Xy12Ab", dir / "PMFKEY.001", "C:PMFKEY.001"},
        };
        // PMF1.001 stays 30 bytes long: 10 untouched, then the records at 10 and 20. The temporary
        // has no entry because the rename uses it up.
        newImage = {
            {"PMF1.001", std::string(10, 'a') + "NEWRECORD1NEWRECORD2"},
            {"PMF2.001", std::string("\0\1\2\3\4", 5) + std::string(15, 'b')},
            {"PMFKEY.001", " 2 \r\n 3 \r\n"},
        };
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

TEST_F(JournaledChange, CrashBeforeAnyStepIsFinishedAtTheNextStart) {
    // With four steps, cut runs from 0 to 4. The value 4 stops after the last step while the
    // journal is still there, hence the <=.
    for (std::size_t cut = 0; cut <= steps.size(); ++cut) {
        SCOPED_TRACE("crash before step " + std::to_string(cut));
        SetUp();
        ArmJournalFaults({.crashBeforeStep = cut});
        EXPECT_THROW(CommitJournaled(dir.Path(), steps), SimulatedCrash);
        EXPECT_TRUE(std::filesystem::exists(dir / kJournalFileName));
        EXPECT_TRUE(RecoverWriteJournal(dir.Path()));
        EXPECT_EQ(Image(dir.Path()), newImage);
    }
}

TEST_F(JournaledChange, CrashWhileTheJournalIsWrittenLeavesTheOldFiles) {
    const std::size_t journalLength = EncodeJournal(steps).size();
    // Stops one byte short of the full length, so the journal is incomplete in each round.
    for (std::size_t written = 0; written < journalLength; ++written) {
        SCOPED_TRACE("crash after " + std::to_string(written) + " bytes of the journal");
        SetUp();
        ArmJournalFaults({.crashInJournalAfter = written});
        EXPECT_THROW(CommitJournaled(dir.Path(), steps), SimulatedCrash);
        // The partial bytes sit under the temporary name, so they do not pass for a journal.
        // Recovery still clears them away, or the image below would differ.
        EXPECT_EQ(FileBytes(dir / kJournalTemporaryName).size(), written);
        EXPECT_FALSE(RecoverWriteJournal(dir.Path()));
        EXPECT_EQ(Image(dir.Path()), oldImage);
    }
}

TEST_F(JournaledChange, CrashDuringRecoveryIsFinishedByTheStartAfter) {
    for (std::size_t cut = 0; cut <= steps.size(); ++cut) {
        SCOPED_TRACE("recovery stopped before step " + std::to_string(cut));
        SetUp();
        ArmJournalFaults({.crashBeforeStep = 2});
        EXPECT_THROW(CommitJournaled(dir.Path(), steps), SimulatedCrash);
        // The commit got through steps 0 and 1, but recovery starts again from step 0, so cuts of
        // 0 and 1 strike too and finished steps must bear repeating. After a cut of 4 the rename
        // is repeated with its source already gone.
        ArmJournalFaults({.crashBeforeStep = cut});
        EXPECT_THROW(RecoverWriteJournal(dir.Path()), SimulatedCrash);
        EXPECT_TRUE(RecoverWriteJournal(dir.Path()));
        EXPECT_EQ(Image(dir.Path()), newImage);
    }
}

TEST_F(JournaledChange, TornOrDamagedJournalIsDiscardedAndNothingChanges) {
    const std::string journal = EncodeJournal(steps);
    std::vector<std::string> damaged;
    // Cuts at 0, 7, 14 bytes and so on, all short of the full journal; the first is an empty file.
    for (std::size_t length = 0; length < journal.size(); length += 7)
        damaged.push_back(journal.substr(0, length));
    for (std::size_t at = 0; at < journal.size(); at += 5) {
        std::string flipped = journal;
        // XOR with 0x10 turns exactly one bit, so the byte is sure to differ.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        damaged.push_back(flipped);
    }
    damaged.push_back(journal + "x");
    for (const std::string& bytes : damaged) {
        SetUp();
        PutFileBytes(dir / kJournalFileName, bytes);
        EXPECT_FALSE(RecoverWriteJournal(dir.Path()));
        EXPECT_EQ(Image(dir.Path()), oldImage);
    }
}

TEST_F(JournaledChange, FailedStepNamesItsFileAndTheJournalStaysForTheNextStart) {
    for (std::size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE("step " + std::to_string(failing) + " fails");
        SetUp();
        ArmJournalFaults({.failStep = failing, .failError = ENOSPC});
        try {
            CommitJournaled(dir.Path(), steps);
            ADD_FAILURE() << "the change went through";
        } catch (const JournalStepFailed& error) {
            // Steps run in order, so a failure at step 2 means that steps 0 and 1 are done.
            EXPECT_EQ(error.StepsDone(), failing);
            EXPECT_EQ(error.Code(), error_code::kDiskFull);
            EXPECT_EQ(error.File(), std::visit([](const auto& s) { return s.displayName; }, steps[failing]));
        }
        EXPECT_TRUE(RecoverWriteJournal(dir.Path()));
        EXPECT_EQ(Image(dir.Path()), newImage);
    }
}

TEST_F(JournaledChange, WriteToAMissingFileIsTheGeneralErrorNamingIt) {
    // Step 0 succeeds before step 1 finds its file gone. The write must not create the file, and
    // the journal stays because the change is half made.
    std::filesystem::remove(dir / "PMF2.001");
    ExpectGeneralError([&] { CommitJournaled(dir.Path(), steps); }, error_code::kFileNotFound, "C:PMF2.001");
    EXPECT_FALSE(std::filesystem::exists(dir / "PMF2.001"));
    EXPECT_TRUE(std::filesystem::exists(dir / kJournalFileName));
}

TEST(WriteJournal, RenameIntoAFreeNameNeverReplacesAFile) {
    ScratchDirectory dir;
    PutFileBytes(dir / "new", "new");
    PutFileBytes(dir / "taken", "old");
    // The final true demands a free target. The fixture's rename leaves it out and so replaces the
    // existing PMFKEY.001.
    const std::vector<JournalStep> steps = {JournalRename{dir / "new", dir / "taken", "C:TAKEN", true}};
    ExpectGeneralError([&] { CommitJournaled(dir.Path(), steps); }, error_code::kFileAlreadyExists,
                       "C:TAKEN");
    EXPECT_EQ(FileBytes(dir / "taken"), "old");
    // Found again at a start, the taken name means the move was made.
    EXPECT_TRUE(RecoverWriteJournal(dir.Path()));
    EXPECT_EQ(FileBytes(dir / "taken"), "old");
    EXPECT_EQ(FileBytes(dir / "new"), "new");
}

TEST(WriteJournal, ASourceNameGivenToAnotherFileIsNotMovedTwice) {
    // The old file moves aside and a new one takes its name; carrying the journal out again keeps both.
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "aside");
    PutFileBytes(dir / "PMF1.001", "old");
    PutFileBytes(dir / ".PMF1.001.tmp", "new");
    const std::vector<JournalStep> steps = {
        JournalRename{dir / "PMF1.001", dir / "aside" / "PMF1.001", "C:PMF1.001", true},
        JournalRename{dir / ".PMF1.001.tmp", dir / "PMF1.001", "C:PMF1.001", true},
    };
    ArmJournalFaults({.crashBeforeStep = steps.size()});
    EXPECT_THROW(CommitJournaled(dir.Path(), steps), SimulatedCrash);
    // PMF1.001 exists again as a source, now holding the new bytes. The taken name in aside marks
    // the first move as made; moving once more would put "new" over "old".
    EXPECT_TRUE(RecoverWriteJournal(dir.Path()));
    EXPECT_EQ(FileBytes(dir / "PMF1.001"), "new");
    EXPECT_EQ(FileBytes(dir / "aside" / "PMF1.001"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / ".PMF1.001.tmp"));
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

TEST(WriteJournal, FormatKeepsEveryStepAndRefusesWhatIsNotAJournal) {
    // Edge values for the encoding: no steps, an offset that needs 40 bits, data with NUL and 0xFF
    // bytes, empty data, an empty display name and both values of the rename flag.
    const std::vector<std::vector<JournalStep>> changes = {
        {},
        {JournalWrite{"/p/PMF1.001", 0xFFFFFFFFFFull, std::string("\0x\xff", 3), "B:PMF1.001"}},
        {JournalRename{"/p/a", "/p/b", "C:A", false}, JournalRename{"/p/b", "/q/c", "", true},
         JournalWrite{"/p/c", 7, "", "C:C"}},
    };
    for (const auto& change : changes)
        EXPECT_EQ(ParseJournal(EncodeJournal(change)), change);

    // A journal whose checksum holds but whose paths would not name the same files from another place.
    const std::vector<JournalStep> relative = {JournalWrite{"PMF1.001", 0, "x", "C:PMF1.001"}};
    EXPECT_EQ(ParseJournal(EncodeJournal(relative)), std::nullopt);
    // The explicit length 6 keeps the NUL inside the path; a system call would take the path to
    // end at /p/a.
    const std::vector<JournalStep> withNul = {JournalRename{std::string("/p/a\0b", 6), "/p/b", "C:A"}};
    EXPECT_EQ(ParseJournal(EncodeJournal(withNul)), std::nullopt);
    EXPECT_EQ(ParseJournal(""), std::nullopt);
    EXPECT_EQ(ParseJournal("WHJRNL01"), std::nullopt);
}

TEST(WriteJournal, RelativePathsAreKeptAbsolute) {
    ScratchDirectory dir;
    PutFileBytes(dir / "CODETS.001", "old");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    ArmJournalFaults({.crashBeforeStep = 0});
    const std::vector<JournalStep> steps = {JournalWrite{"CODETS.001", 0, "new", "C:CODETS.001"}};
    EXPECT_THROW(CommitJournaled(dir.Path(), steps), SimulatedCrash);
    // The working directory goes back before the recovery, so a relative name kept in the journal
    // would now point into another folder.
    std::filesystem::current_path(before);
    const auto parsed = ParseJournal(FileBytes(dir / kJournalFileName));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::get<JournalWrite>(parsed->at(0)).file, dir / "CODETS.001");
    EXPECT_TRUE(RecoverWriteJournal(dir.Path()));
    EXPECT_EQ(FileBytes(dir / "CODETS.001"), "new");
}

}  // namespace
}  // namespace wh
