/*
 * Checks reading and writing of fixed-length records by number, counted from 1, and the finding of
 * a data file through a drive map. Apart from the full-disk test, the tests work in scratch
 * directories: bytes get there directly or through Write, and both what Read returns and what lies
 * on disk are compared. Trouble with the file system is expected as a GeneralError with a number
 * and the display name, a wrong call as a standard exception. The last test goes through
 * OpenDataFile, which settles folder, name and record length itself.
 */
#include "framework/random_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/expect_general_error.h"
#include "framework/scratch_directory.h"
#include "support/unprivileged.h"

namespace wh {
namespace {

RecordBytes Filled(std::size_t length, Byte value) {
    return RecordBytes(length, value);
}

TEST(RandomFile, OnlyCreateMakesAMissingFile) {
    struct Case {
        OpenMode mode;
        bool created;
    };
    for (const Case& c :
         {Case{OpenMode::ReadOnly, false}, Case{OpenMode::ReadWrite, false}, Case{OpenMode::Create, true}}) {
        ScratchDirectory dir;
        // Opening sits in a lambda so that the failing modes can run under ExpectGeneralError
        // while the one that succeeds hands back its file.
        const auto open = [&] { return RandomFile(dir / "PMF5.001", 160, "C:PMF5.001", c.mode); };
        if (!c.created) {
            ExpectGeneralError([&] { open(); }, 53, "C:PMF5.001");
            // A failed open must leave nothing behind, or the next one would find an empty file
            // and succeed.
            EXPECT_FALSE(std::filesystem::exists(dir / "PMF5.001")) << static_cast<int>(c.mode);
            continue;
        }
        const RandomFile file = open();
        EXPECT_EQ(std::filesystem::file_size(dir / "PMF5.001"), 0u);
        EXPECT_EQ(FileMode(dir / "PMF5.001"), 0600u);
        EXPECT_EQ(file.RecordCount(), 0);
        // An empty file has no record 1, yet reading it gives 160 zero bytes and no error.
        EXPECT_EQ(file.Read(1), Filled(160, 0));
    }
}

TEST(RandomFile, EveryModeOpensAnExistingFileAsItIs) {
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite, OpenMode::Create}) {
        ScratchDirectory dir;
        PutFileBytes(dir / "DTAB.001", std::string(64, 'a') + std::string(64, 'b'));
        const RandomFile file(dir / "DTAB.001", 64, "C:DTAB.001", mode);
        // 128 bytes in records of 64 make two. Were Create to truncate, the count would be 0.
        EXPECT_EQ(file.RecordCount(), 2);
        EXPECT_EQ(file.Read(2), Filled(64, 'b'));
    }
}

TEST(RandomFile, AFileOpenedReadOnlyIsNeverWritten) {
    ScratchDirectory dir;
    PutFileBytes(dir / "DTAB.001", std::string(64, 'a'));
    RandomFile file(dir / "DTAB.001", 64, "C:DTAB.001", OpenMode::ReadOnly);
    EXPECT_THROW(file.Write(1, Filled(64, 'z')), std::logic_error);
    // Record 2 would lengthen the file, so adding is refused as well as overwriting.
    EXPECT_THROW(file.Write(2, Filled(64, 'z')), std::logic_error);
    EXPECT_EQ(FileBytes(dir / "DTAB.001"), std::string(64, 'a'));
}

TEST(RandomFile, AFileThatMayNotBeWrittenIsReadButNotOpenedForWriting) {
    ScratchDirectory dir;
    PutFileBytes(dir / "EBTAB.001", std::string(256, 'e'));
    test::MakeReadOnlyForAll(dir.Path());
    // The error number met, 0 when none; 1 when the file did not read as it is.
    const auto open = [&](OpenMode mode) {
        // Root passes permission checks, so the attempt has to run without privileges to be
        // refused at all.
        return test::RunUnprivileged([&] {
            try {
                const RandomFile file(dir / "EBTAB.001", 256, "C:EBTAB.001", mode);
                return file.Read(1) == Filled(256, 'e') ? 0 : 1;
            } catch (const GeneralError& error) {
                return error.Code();
            }
        });
    };
    EXPECT_EQ(open(OpenMode::ReadOnly), 0);
    EXPECT_EQ(open(OpenMode::ReadWrite), error_code::kPermissionDenied);
    EXPECT_EQ(FileBytes(dir / "EBTAB.001"), std::string(256, 'e'));
}

TEST(RandomFile, RecordsAreWrittenInPlaceAndPastTheEndReadsZeros) {
    ScratchDirectory dir;
    RandomFile file(dir / "DTAB.001", 64, "C:DTAB.001", OpenMode::Create);
    // Record 3 goes first, into an empty file: it fills bytes 128 to 191, which makes the file 192
    // bytes long. Record 2 is never written and must read as zeros.
    file.Write(3, Filled(64, 0x33));
    file.Write(1, Filled(64, 0x11));
    EXPECT_EQ(file.RecordCount(), 3);
    EXPECT_EQ(std::filesystem::file_size(dir / "DTAB.001"), 3u * 64);
    EXPECT_EQ(file.Read(1), Filled(64, 0x11));
    EXPECT_EQ(file.Read(2), Filled(64, 0));
    EXPECT_EQ(file.Read(3), Filled(64, 0x33));
    EXPECT_EQ(file.Read(4), Filled(64, 0));
    // Rewriting record 1 may change bytes 0 to 63 only, so record 3 is read again afterwards.
    file.Write(1, Filled(64, 0x44));
    EXPECT_EQ(file.Read(1), Filled(64, 0x44));
    EXPECT_EQ(file.Read(3), Filled(64, 0x33));
}

// A block read in one go holds what record-by-record reads give, a short last record and the records
// past the end zero-filled.
TEST(RandomFile, ABlockOfRecordsReadsAsEachRecordAlone) {
    ScratchDirectory dir;
    // Ten bytes in records of 4: "aaaa", "bbbb", then "cc" as a short record 3. Records 4 and 5 of
    // the block lie wholly past the end.
    PutFileBytes(dir / "PMF2.001", std::string(4, 'a') + std::string(4, 'b') + "cc");
    const RandomFile file(dir / "PMF2.001", 4, "C:PMF2.001", OpenMode::ReadOnly);
    const RecordBlock block(file, 2, 5);
    EXPECT_EQ(block.First(), 2);
    EXPECT_EQ(block.Last(), 5);
    const auto bytes = [](std::string_view text) { return RecordBytes(text.begin(), text.end()); };
    // The length 4 is spelled out because a string_view made from the literal alone would stop at
    // the first zero byte.
    const RecordBytes expected[] = {bytes("bbbb"), bytes({"cc\0\0", 4}), bytes({"\0\0\0\0", 4}),
                                    bytes({"\0\0\0\0", 4})};
    for (long number = 2; number <= 5; ++number) {
        const ConstByteSpan record = block.Record(number);
        EXPECT_EQ(RecordBytes(record.begin(), record.end()), expected[number - 2]) << number;
        EXPECT_EQ(file.Read(number), expected[number - 2]) << number;
    }
    EXPECT_THROW((void)block.Record(1), std::out_of_range);
    EXPECT_THROW((void)block.Record(6), std::out_of_range);
    // A last record before the first gives an empty block: making it is allowed, but even record
    // 2, its first, is out of range.
    const RecordBlock none(file, 2, 1);
    EXPECT_THROW((void)none.Record(2), std::out_of_range);
}

TEST(RandomFile, ShortLastRecordReadsWithZerosForTheMissingPart) {
    ScratchDirectory dir;
    PutFileBytes(dir / "PAYE.001", std::string(64, 'a') + "bcd");
    const RandomFile file(dir / "PAYE.001", 64, "C:PAYE.001", OpenMode::ReadOnly);
    // 67 bytes hold one whole record of 64; the three left over are not counted but can still be
    // read as record 2.
    EXPECT_EQ(file.RecordCount(), 1);
    RecordBytes expected(64, 0);
    expected[0] = 'b';
    expected[1] = 'c';
    expected[2] = 'd';
    EXPECT_EQ(file.Read(2), expected);
}

TEST(RandomFile, RecordNumbersBelowOneAndWrongLengthsAreProgrammingErrors) {
    ScratchDirectory dir;
    RandomFile file(dir / "PAYE.001", 64, "C:PAYE.001", OpenMode::Create);
    EXPECT_THROW(file.Read(0), std::out_of_range);
    EXPECT_THROW(file.Write(-1, Filled(64, 1)), std::out_of_range);
    EXPECT_THROW(file.Write(1, Filled(63, 1)), std::invalid_argument);
    // The length is still 0, so the refused writes were stopped before they touched the file.
    EXPECT_EQ(std::filesystem::file_size(dir / "PAYE.001"), 0u);
}

TEST(RandomFile, FullDiskIsDiskFull) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // This device can be opened but answers every write with "no space left", so the error comes
    // from Write and not from the constructor.
    RandomFile file("/dev/full", 4, "C:PIWSEG.001", OpenMode::ReadWrite);
    ExpectGeneralError([&] { file.Write(1, Filled(4, 1)); }, 61, "C:PIWSEG.001");
}

TEST(OpenDataFile, OpensTheFileOfItsDriveInAnyLetterCase) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "B");
    PutFileBytes(dir / "B" / "pmf1.001", std::string(128, 'x'));
    SharedState state;
    state.DataDrive = {"A", "B", "C", "D", "E"};
    state.DataExtension = ".001";
    // With just the root given, drive B is the folder B beneath it.
    const DriveMap drives{dir.Path(), {}};

    const RandomFile pmf1 = OpenDataFile(state, drives, DataFile::PMF1, OpenMode::ReadOnly);
    EXPECT_EQ(pmf1.DisplayName(), "B:PMF1.001");
    EXPECT_EQ(pmf1.RecordLength(), 128u);
    EXPECT_EQ(pmf1.Read(1), Filled(128, 'x'));
    // The lower-case file is used as it stands, neither renamed nor joined by one in capitals.
    EXPECT_FALSE(std::filesystem::exists(dir / "B" / "PMF1.001"));

    // A new file gets the capitals name.
    const RandomFile pmf7 = OpenDataFile(state, drives, DataFile::PMF7, OpenMode::Create);
    EXPECT_TRUE(std::filesystem::exists(dir / "B" / "PMF7.001"));
    EXPECT_EQ(pmf7.RecordLength(), 640u);

    // CODETS holds lines of text, not numbered records, so asking for it here is a wrong call and
    // no file error.
    EXPECT_THROW(OpenDataFile(state, drives, DataFile::CODETS, OpenMode::ReadOnly), std::invalid_argument);
    // Drive C has no directory.
    ExpectGeneralError([&] { OpenDataFile(state, drives, DataFile::PMF2, OpenMode::ReadOnly); }, 71,
                       "C:PMF2.001");
}

}  // namespace
}  // namespace wh
