/*
 * Checks the small file STATUS.PAY, which holds five one-character flags as one quoted item ended
 * by CR LF. The tests compare raw bytes as well as what ReadStatusFile returns, because both short
 * and damaged contents must come out as exactly five characters.
 */
#include "framework/status_file.h"

#include <gtest/gtest.h>

#include "framework/expect_general_error.h"
#include "framework/scratch_directory.h"

namespace wh {
namespace {

TEST(StatusFile, FiveFlagsAsOneQuotedItem) {
    ScratchDirectory dir;
    // A missing file gives no value, whereas an empty one raises error 62.
    EXPECT_EQ(ReadStatusFile(dir.Path()), std::nullopt);
    WriteStatusFile(dir.Path(), " C 1Y");
    EXPECT_EQ(FileBytes(dir / "STATUS.PAY"), "\" C 1Y\"\r\n");
    EXPECT_EQ(FileMode(dir / "STATUS.PAY"), 0600u);
    EXPECT_EQ(ReadStatusFile(dir.Path()), " C 1Y");
    // A short text is written and read as five flags.
    WriteStatusFile(dir.Path(), "AB");
    EXPECT_EQ(FileBytes(dir / "STATUS.PAY"), "\"AB   \"\r\n");
}

TEST(StatusFile, ShortItemIsPaddedAndAnyLetterCaseIsFound) {
    ScratchDirectory dir;
    PutFileBytes(dir / "status.pay", "\" D\"\r\n");
    EXPECT_EQ(ReadStatusFile(dir.Path()), " D   ");
    WriteStatusFile(dir.Path(), " D 3 ");
    EXPECT_EQ(FileBytes(dir / "status.pay"), "\" D 3 \"\r\n");
    // Writing must reuse the name found in the directory, or two status files would lie side by
    // side.
    EXPECT_FALSE(std::filesystem::exists(dir / "STATUS.PAY"));
}

TEST(StatusFile, FlagsOfADamagedFileThatTheItemCannotHoldAreWrittenAsBlanks) {
    ScratchDirectory dir;
    PutFileBytes(dir / "STATUS.PAY", "YC\"\r\n");
    const std::optional<std::string> read = ReadStatusFile(dir.Path());
    // Without an opening quote the closing one counts as a flag; two blanks make up the five.
    ASSERT_EQ(read, "YC\"  ");
    WriteStatusFile(dir.Path(), *read);
    EXPECT_EQ(FileBytes(dir / "STATUS.PAY"), "\"YC   \"\r\n");
    // The literal is split because 1 is a hex digit.
    WriteStatusFile(dir.Path(), std::string("\r\n\x1A" "1Y", 5));
    EXPECT_EQ(ReadStatusFile(dir.Path()), "   1Y");
}

TEST(StatusFile, EmptyFileIsInputPastEnd) {
    ScratchDirectory dir;
    PutFileBytes(dir / "STATUS.PAY", "");
    ExpectGeneralError([&] { ReadStatusFile(dir.Path()); }, 62, "STATUS.PAY");
}

}  // namespace
}  // namespace wh
