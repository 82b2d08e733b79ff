/*
 * Checks the writing and reading of text files made of comma-separated items, down to the exact
 * bytes. A SequentialWriter takes lines and puts them in the target at Commit; without that call
 * the target stays as it was. A SequentialReader then takes the items in order as text or number,
 * and its line count goes into the detail of an error. The later tests cover the open modes and
 * what is left in the directory when a commit is refused or fails.
 */
#include "framework/sequential_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "framework/expect_general_error.h"
#include "framework/scratch_directory.h"
#include "support/unprivileged.h"

namespace wh {
namespace {

// Passed as the display name even where the path names another file, so a matching error shows
// that the name given is reported, not the path.
const char* const kName = "C:CODETS.001";

std::string FailureDetail(const std::function<void()>& action, int code) {
    return ExpectGeneralError(action, code, kName);
}

// Sorted, because a directory is listed in no fixed order. Names that begin with a dot are
// included, so a temporary left behind would show.
std::vector<std::string> Entries(const ScratchDirectory& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SequentialFile, WrittenItemsHaveTheirExactBytesAndReadBack) {
    ScratchDirectory dir;
    SequentialWriter writer(dir / "CODETS.001", kName, OpenMode::Create);
    // SingleItem marks a single-precision value, written with the digits a single needs: 1.333f
    // comes out as 1.333, where its exact value as a double would give a longer tail.
    writer.WriteLine({std::string("SMITH, J & SONS"), -12.75, 52.5, SingleItem{1.333f}, 910406.0, 0.0});
    // Negative zero is written as a plain 0, and blanks at either end of a text survive because
    // the text is quoted.
    writer.WriteLine({std::string(""), std::string("  A,B  "), -0.0, SingleItem{-3.85f}, 1000000.0});
    writer.Commit();
    EXPECT_EQ(FileBytes(dir / "CODETS.001"),
              "\"SMITH, J & SONS\",-12.75,52.5,1.333,910406,0\r\n"
              "\"\",\"  A,B  \",0,-3.85,1000000\r\n");

    SequentialReader reader(dir / "CODETS.001", kName);
    EXPECT_EQ(reader.ReadText(), "SMITH, J & SONS");
    EXPECT_EQ(reader.ReadNumber(), -12.75);
    EXPECT_EQ(reader.ReadNumber(), 52.5);
    // The reader gives the double nearest to 1.333, which differs from 1.333f widened to a double,
    // so the two are compared as singles.
    EXPECT_EQ(static_cast<float>(reader.ReadNumber()), 1.333f);
    EXPECT_EQ(reader.ReadNumber(), 910406);
    EXPECT_EQ(reader.ReadNumber(), 0);
    EXPECT_EQ(reader.Line(), 1);
    EXPECT_EQ(reader.ReadText(), "");
    EXPECT_EQ(reader.ReadText(), "  A,B  ");
    EXPECT_EQ(reader.Line(), 2);
    EXPECT_EQ(reader.ReadNumber(), 0);
    EXPECT_EQ(static_cast<float>(reader.ReadNumber()), -3.85f);
    EXPECT_EQ(reader.ReadNumber(), 1000000);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(SequentialFile, BareNumberLinesOfTheKeyIndex) {
    ScratchDirectory dir;
    SequentialWriter writer(dir / "PMFKEY.001", kName, OpenMode::Create);
    // A bare number stands alone on its line with a blank on each side; the reader skips both.
    writer.WriteBareNumber(17);
    writer.WriteBareNumber(2);
    writer.Commit();
    EXPECT_EQ(FileBytes(dir / "PMFKEY.001"), " 17 \r\n 2 \r\n");
    SequentialReader reader(dir / "PMFKEY.001", kName);
    EXPECT_EQ(reader.ReadNumber(), 17);
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadNumber(), 2);
    EXPECT_EQ(reader.Line(), 2);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(SequentialFile, ReaderTakesItemsAsBasicDoes) {
    ScratchDirectory dir;
    // Blanks before items, unquoted texts up to the comma, empty items, a lost closing quote, and the
    // DOS end-of-file mark.
    PutFileBytes(dir / "CODETS.001",
                 "  \"A, B\"  , plain text  ,,\"open\r\n\r\n  +5 , -.5,1.5E+2,2D3,7.\r\n\x1A\"junk\"");
    SequentialReader reader(dir / "CODETS.001", kName);
    EXPECT_EQ(reader.ReadText(), "A, B");
    EXPECT_EQ(reader.ReadText(), "plain text");
    // Nothing stands between the two commas, which still counts as an item and reads as an empty
    // text.
    EXPECT_EQ(reader.ReadText(), "");
    // With its closing quote lost, the text ends at the line end and does not run on into the
    // lines below.
    EXPECT_EQ(reader.ReadText(), "open");
    EXPECT_EQ(reader.Line(), 1);
    EXPECT_EQ(reader.ReadNumber(), 5);
    EXPECT_EQ(reader.Line(), 3);
    EXPECT_EQ(reader.ReadNumber(), -0.5);
    EXPECT_EQ(reader.ReadNumber(), 150);
    // D marks an exponent just as E does, so 2D3 is 2000.
    EXPECT_EQ(reader.ReadNumber(), 2000);
    EXPECT_EQ(reader.ReadNumber(), 7);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(FailureDetail([&] { reader.ReadText(); }, 62), "line 4");
}

TEST(SequentialFile, ReaderOverContentsHeldReadsAsFromTheFile) {
    SequentialReader reader = SequentialReader::OverContents(" 17 ,\"A\"\r\n x \r\n\x1A 9\r\n", kName);
    EXPECT_EQ(reader.ReadNumber(), 17);
    EXPECT_EQ(reader.ReadText(), "A");
    EXPECT_EQ(FailureDetail([&] { reader.ReadNumber(); }, 13).rfind("line 2", 0), 0u);
    EXPECT_TRUE(reader.AtEnd());  // nothing after the end-of-file mark
}

TEST(SequentialFile, TextWhereANumberBelongsNamesFileAndLine) {
    ScratchDirectory dir;
    // Among these are forms that strtod would take in whole or in part, such as "12abc", "0x10"
    // and "inf". An empty item, fine as a text, is no number either, nor is a number in quotes.
    const char* const notNumbers[] = {"12abc", "1 2", "--1",  "+",      ".", "E5",
                                      "1e",    "1e+", "0x10", "\"12\"", "",  "inf"};
    for (const char* item : notNumbers) {
        PutFileBytes(dir / "CODETS.001", std::string("1\r\n2\r\n") + item + ",3\r\n");
        SequentialReader reader(dir / "CODETS.001", kName);
        EXPECT_EQ(reader.ReadNumber(), 1);
        EXPECT_EQ(reader.ReadNumber(), 2);
        EXPECT_EQ(FailureDetail([&] { reader.ReadNumber(); }, 13).rfind("line 3", 0), 0u) << item;
    }
    PutFileBytes(dir / "CODETS.001", "1e999\r\n");
    SequentialReader huge(dir / "CODETS.001", kName);
    // 1e999 is well formed but beyond the largest double, about 1.8e308, so it is error 6 and not
    // the 13 of a malformed number.
    EXPECT_EQ(FailureDetail([&] { huge.ReadNumber(); }, 6), "line 1");
}

TEST(SequentialFile, MissingFileIsFileNotFound) {
    ScratchDirectory dir;
    // The constructor itself fails; no read is needed to notice the missing file.
    FailureDetail([&] { SequentialReader(dir / "CODETS.001", kName); }, 53);
}

TEST(SequentialFile, TextWithAQuoteOrLineEndIsRefused) {
    ScratchDirectory dir;
    SequentialWriter writer(dir / "CODETS.001", kName, OpenMode::Create);
    // The format has no escapes, so these could not be read back: a quote or line end would cut
    // the text short, and 0x1A would end the file.
    for (const char* text : {"SAY \"HI\"", "A\r\nB", "A\nB", "A\x1A"}) {
        EXPECT_THROW(writer.WriteLine({std::string(text)}), std::invalid_argument) << text;
    }
    writer.WriteLine({std::string("OK")});
    writer.Commit();
    // The refused lines left nothing behind, and the writer could still be used after them.
    EXPECT_EQ(FileBytes(dir / "CODETS.001"), "\"OK\"\r\n");
}

TEST(SequentialFile, ReplacementTakesEffectOnlyAtCommit) {
    ScratchDirectory dir;
    PutFileBytes(dir / "CODETS.001", "\"OLD\"\r\n");
    {
        // Goes out of scope without a Commit, which must drop the new line and any temporary.
        SequentialWriter abandoned(dir / "CODETS.001", kName, OpenMode::ReadWrite);
        abandoned.WriteLine({std::string("NEW")});
    }
    EXPECT_EQ(FileBytes(dir / "CODETS.001"), "\"OLD\"\r\n");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"CODETS.001"});

    SequentialWriter writer(dir / "CODETS.001", kName, OpenMode::ReadWrite);
    writer.WriteLine({std::string("NEW")});
    writer.Commit();
    EXPECT_EQ(FileBytes(dir / "CODETS.001"), "\"NEW\"\r\n");
    EXPECT_EQ(FileMode(dir / "CODETS.001"), 0600u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"CODETS.001"});
}

TEST(SequentialFile, OnlyCreateMakesAMissingFile) {
    ScratchDirectory dir;
    SequentialWriter existing(dir / "CODETS.001", kName, OpenMode::ReadWrite);
    existing.WriteLine({std::string("NEW")});
    // Making the writer and adding lines raise no error; that the file is missing comes out at
    // Commit.
    FailureDetail([&] { existing.Commit(); }, 53);
    EXPECT_TRUE(Entries(dir).empty());

    SequentialWriter created(dir / "CODETS.001", kName, OpenMode::Create);
    created.WriteLine({std::string("NEW")});
    created.Commit();
    EXPECT_EQ(FileBytes(dir / "CODETS.001"), "\"NEW\"\r\n");

    EXPECT_THROW(SequentialWriter(dir / "CODETS.001", kName, OpenMode::ReadOnly), std::invalid_argument);
}

// A file staged for a new payroll is itself a temporary: it is written where it is, with no temporary of
// its own beside it, and never made when it is not there.
TEST(SequentialFile, AStagedFileIsWrittenInPlace) {
    ScratchDirectory dir;
    // The old content is 18 bytes and the new one 7, so a tail would remain if the file were not
    // cut to length.
    PutFileBytes(dir / ".CODETS.001.Ab12Cd", "\"OLD AND LONGER\"\r\n");
    std::filesystem::permissions(dir / ".CODETS.001.Ab12Cd", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write);
    struct stat before {};
    ASSERT_EQ(::stat((dir / ".CODETS.001.Ab12Cd").c_str(), &before), 0);
    SequentialWriter writer(dir / ".CODETS.001.Ab12Cd", kName, OpenMode::Staged);
    writer.WriteLine({std::string("NEW")});
    writer.Commit();
    EXPECT_EQ(FileBytes(dir / ".CODETS.001.Ab12Cd"), "\"NEW\"\r\n");
    struct stat after {};
    ASSERT_EQ(::stat((dir / ".CODETS.001.Ab12Cd").c_str(), &after), 0);
    // The same inode number means the file itself was rewritten; renaming another file over it
    // would have brought a new one.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced by another one";
    EXPECT_EQ(FileMode(dir / ".CODETS.001.Ab12Cd"), 0600u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{".CODETS.001.Ab12Cd"});

    SequentialWriter missing(dir / ".SSPRATES.001.Ab12Cd", kName, OpenMode::Staged);
    missing.WriteLine({std::string("NEW")});
    FailureDetail([&] { missing.Commit(); }, 53);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{".CODETS.001.Ab12Cd"});
}

TEST(SequentialFile, AFileThatMayNotBeWrittenIsNotReplaced) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "C");
    PutFileBytes(dir / "C" / "CODETS.001", "\"OLD\"\r\n");
    // The drive's folder may be written, the file may not: a rename would replace it all the same.
    test::MakeReadOnlyForAll(dir.Path());
    // Comes after the call above so that the folder ends up writable: the refusal then has to come
    // from the file and not from its folder.
    std::filesystem::permissions(dir / "C", std::filesystem::perms::all);
    for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::Create}) {
        const int code = test::RunUnprivileged([&] {
            try {
                SequentialWriter writer(dir / "C" / "CODETS.001", kName, mode);
                writer.WriteLine({std::string("NEW")});
                writer.Commit();
                return 0;
            } catch (const GeneralError& error) {
                return error.Code();
            }
        });
        EXPECT_EQ(code, error_code::kPermissionDenied) << static_cast<int>(mode);
        EXPECT_EQ(FileBytes(dir / "C" / "CODETS.001"), "\"OLD\"\r\n");
    }
}

TEST(SequentialFile, FailedCommitLeavesNoTemporaryAndTheTargetAsItWas) {
    ScratchDirectory dir;
    // The rename fails: a directory stands where the file should go.
    std::filesystem::create_directory(dir / "CODETS.001");
    PutFileBytes(dir / "CODETS.001" / "inside", "kept");
    SequentialWriter writer(dir / "CODETS.001", kName, OpenMode::Create);
    writer.WriteLine({std::string("NEW")});
    // The failure comes late, when the new content is already in a temporary, which Commit must
    // then remove.
    FailureDetail([&] { writer.Commit(); }, 75);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"CODETS.001"});
    EXPECT_EQ(FileBytes(dir / "CODETS.001" / "inside"), "kept");

    // The temporary cannot be made: the drive's directory is gone.
    SequentialWriter nowhere(dir / "gone" / "CODETS.001", kName, OpenMode::Create);
    FailureDetail([&] { nowhere.Commit(); }, 53);
}

}  // namespace
}  // namespace wh
