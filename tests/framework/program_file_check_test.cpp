/*
 * Exercises the check that asks for a disk until a program file is present. A scripted console
 * plays the operator: each step may change the scratch home folder and then supplies a key, so a
 * file can appear between two questions. The tests follow the result, the prompt on row 25, the
 * number of beeps, and the error raised when the file test fails for a reason other than absence.
 */
#include "framework/program_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/colour_schemes.h"
#include "framework/scratch_directory.h"
#include "framework/screen_test_support.h"

namespace wh {
namespace {

// A console whose keys come with something the operator does before pressing them (inserting a disk).
class OperatorConsole : public Console {
  public:
    struct Step {
        std::function<void()> before;
        int key;
    };
    explicit OperatorConsole(std::vector<Step> steps) : steps_(std::move(steps)) {}
    int ReadNextKey() override {
        // Recorded before the step acts, so the row is what the operator sees while the program
        // waits.
        rows25.push_back(Row(25));
        // A check that asks more often than the script expects ends here with an exception and
        // does not loop for ever.
        if (next_ >= steps_.size()) throw KeysExhausted();
        const Step& step = steps_[next_++];
        if (step.before) step.before();
        return step.key;
    }
    void Flush() override {}
    std::string Row(int row) { return RowText(GetScreen(), row); }
    std::vector<std::string> rows25;  // row 25 each time a key was waited for

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

class ProgramFileCheckTest : public ::testing::Test {
  protected:
    ProgramFileCheckTest() { ApplyColourScheme(state, 1); }
    ProgramFileCheckResult Check(OperatorConsole& console) {
        return ProgramFileCheck(console, state, home.Path(), "WHPROC", "Progam Disk 2");
    }
    void Insert(const std::string& name) const { PutFileBytes(home / name, "#!/bin/sh\n"); }
    ScratchDirectory home;
    SharedState state;
};

// The disk name is the one Check passes in. With its outer blanks the prompt takes 53 of 80
// columns; the other 27 are split into 13 before and 14 after.
const std::string kPrompt = " Insert Progam Disk 2 then press any key to continue ";
const std::string kBlankRow(80, ' ');

TEST_F(ProgramFileCheckTest, RepeatsUntilTheFileIsThereAndDecidesByItsOwnTest) {
    // A small c does not cancel but repeats the test like any other key. The file arrives just
    // before the third key, so three questions and three beeps are expected.
    OperatorConsole console({{nullptr, 'c'}, {nullptr, 'x'}, {[&] { Insert("WHPROC.EXE"); }, 'c'}});
    EXPECT_EQ(Check(console), ProgramFileCheckResult::Proceed);
    ASSERT_EQ(console.rows25.size(), 3u);
    for (const std::string& row : console.rows25)
        EXPECT_EQ(row, std::string(13, ' ') + kPrompt + std::string(14, ' '));
    EXPECT_EQ(console.GetScreen().Beeps(), 3);
    EXPECT_EQ(console.Row(25), kBlankRow);

    // The file is found again without a question; once it is gone the question comes back.
    OperatorConsole again({});
    // This console has no steps, so any question would throw KeysExhausted.
    EXPECT_EQ(Check(again), ProgramFileCheckResult::Proceed);
    std::filesystem::remove(home.Path() / "WHPROC.EXE");
    OperatorConsole gone({{nullptr, 'C'}});
    EXPECT_EQ(Check(gone), ProgramFileCheckResult::Cancel);
}

TEST_F(ProgramFileCheckTest, CapitalCAndEscCancel) {
    for (int key : {static_cast<int>('C'), key::kEsc}) {
        OperatorConsole console({{nullptr, key}});
        EXPECT_EQ(Check(console), ProgramFileCheckResult::Cancel);
        EXPECT_EQ(console.GetScreen().Beeps(), 1);
        EXPECT_EQ(console.Row(25), kBlankRow);
    }
}

TEST_F(ProgramFileCheckTest, NameInOtherLetterCaseIsFound) {
    Insert("whproc.exe");
    OperatorConsole console({});
    EXPECT_EQ(Check(console), ProgramFileCheckResult::Proceed);
}

TEST_F(ProgramFileCheckTest, OtherFailureOfTheTestIsAProgramError) {
    // The link points to itself, so looking it up fails with an error that is not "no such file".
    // The check must not take that for a missing disk and ask for it.
    std::filesystem::create_symlink("WHPROC.EXE", home.Path() / "WHPROC.EXE");  // a loop
    OperatorConsole console({});
    try {
        Check(console);
        FAIL() << "no program error";
    } catch (const ProgramFileError& error) {
        Screen& screen = console.GetScreen();
        // The report starts at the cursor, which is why its two lines are looked for on rows 23
        // and 24.
        screen.Locate(23, 1);
        ProgramErrorReport(screen, error);
        EXPECT_EQ(console.Row(23).substr(0, 26), "PROGRAM ERROR - CODE = 76 ");
        EXPECT_EQ(console.Row(24).substr(0, 8), "LINE NO ");
        // Only the presence of a digit is checked, so the line number itself may change.
        EXPECT_EQ(console.Row(24).substr(8, 1).find_first_of("0123456789"), 0u);
    }
}

}  // namespace
}  // namespace wh
