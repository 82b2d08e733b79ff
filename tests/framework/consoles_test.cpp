/*
 * Turns key scripts into key codes, feeds such keys to consoles and checks what the screen holds
 * at each wait. A console takes its keys when it is made; ReadKey hands them out in order and
 * throws KeysExhausted once they are used up. The notice tests use a small console that copies the
 * message line at each wait, while the headless console writes whole screens to a file. Rows and
 * columns count from 1, and row 25 is the message line.
 */
#include "framework/consoles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace wh {
namespace {

TEST(KeyScript, CharactersBracesAndLineBreaks) {
    // Line breaks in a script give no key, and names in braces may be in either case. A doubled
    // opening brace is one typed brace, after which the text is plain: {{Esc} gives five keys, not
    // Esc. The pound sign, two bytes in UTF-8, becomes the single PC code 0x9C.
    const struct {
        std::string script;
        std::vector<int> keys;
    } cases[] = {
        {"ab\n1\r\n", {'a', 'b', '1'}},
        {"{Enter}{Esc}{Bksp}{Tab}", {key::kEnter, key::kEsc, key::kBackspace, key::kTab}},
        {"{Up}{Down}{Left}{Right}{Home}{End}",
         {key::kUp, key::kDown, key::kLeft, key::kRight, key::kHome, key::kEnd}},
        {"{PgUp}{PgDn}{Ins}{Del}", {key::kPageUp, key::kPageDown, key::kInsert, key::kDelete}},
        {"{F1}{F12}{f5}{enter}", {key::kF1, key::kF1 + 11, key::kF1 + 4, key::kEnter}},
        {"{{}{{Esc}", {'{', '}', '{', 'E', 's', 'c', '}'}},
        {"\xC2\xA3 \t", {0x9C, ' ', '\t'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseKeyScript(c.script), c.keys) << c.script;
}

// The message line of each wait for a key, and the keys handed out.
class MessageLineConsole : public Console {
  public:
    explicit MessageLineConsole(std::vector<int> keys) : keys_(std::move(keys)) {}
    std::vector<std::string> shown;

  protected:
    // The line is recorded before the keys are checked, so a wait that ends in KeysExhausted is
    // recorded as well.
    int ReadNextKey() override {
        std::string line;
        for (int column = 1; column <= Screen::kColumns; ++column)
            line += static_cast<char>(GetScreen().At(Screen::kRows, column).character);
        shown.push_back(line);
        if (next_ == keys_.size()) throw KeysExhausted();
        return keys_[next_++];
    }
    void Flush() override {}

  private:
    std::vector<int> keys_;
    std::size_t next_ = 0;
};

// Pads the text to the full 80 columns, as a recorded message line always has that width.
std::string Line(std::string_view text) {
    std::string line(text);
    line.resize(Screen::kColumns, ' ');
    return line;
}

TEST(ConsoleNotice, ShownAtTheNextWaitAwayFromTheMessageLineUntilItsKey) {
    // Four keys for five waits: the last wait has to run dry to test the notice without a key.
    MessageLineConsole console({'a', 'b', 'c', 'd'});
    Screen& screen = console.GetScreen();
    screen.Locate(25, 1);
    screen.Print("THE MENU'S OWN LINE");
    std::array<Cell, Screen::kColumns> notice{};
    for (Cell& cell : notice)
        cell.character = 'N';
    console.NoticeUntilNextKey(notice);
    // A question on the message line is not covered: the notice waits.
    screen.Locate(25, 30);
    EXPECT_EQ(console.ReadKey(), 'a');
    // Moving the cursor off row 25 lets the pending notice appear at the second wait. Its key
    // takes it away, so the third wait shows the menu's line again.
    screen.Locate(10, 5);
    EXPECT_EQ(console.ReadKey(), 'b');
    EXPECT_EQ(console.ReadKey(), 'c');
    EXPECT_EQ(console.shown,
              (std::vector<std::string>{Line("THE MENU'S OWN LINE"), std::string(80, 'N'),
                                        Line("THE MENU'S OWN LINE")}));
    // The cells are the screen's again after the key, colours and all.
    EXPECT_EQ(screen.At(25, 1).character, 'T');
    // Also when no key comes.
    console.NoticeUntilNextKey(notice);
    EXPECT_EQ(console.ReadKey(), 'd');
    console.NoticeUntilNextKey(notice);
    // The exception leaves ReadKey while the notice is showing, and the covered cells must be put
    // back on that path too.
    EXPECT_THROW(console.ReadKey(), KeysExhausted);
    EXPECT_EQ(screen.At(25, 1).character, 'T');
}

TEST(KeyScript, MistakesAreNamed) {
    // Each message must contain the offending piece, so that the writer of a script can find it.
    // Function keys run from F1 to F12, which makes both F0 and F13 mistakes.
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"a{Foo}", "{Foo}"},
        {"{F13}", "{F13}"},
        {"{F0}", "{F0}"},
        {"{Enter", "without"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // the euro sign is not in the PC set
        {"\xE2\x86\x90", "\xE2\x86\x90"},  // nor is an arrow a typed character
        {"\xFF", "not a character"},
    };
    for (const auto& c : cases) {
        try {
            ParseKeyScript(c.script);
            ADD_FAILURE() << "accepted " << c.script;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

class HeadlessConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The run's seed and the test's name make up the folder name, so the tests of one run do
        // not share a folder.
        directory = std::filesystem::temp_directory_path() /
                    ("wh-screens-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::vector<std::string> Lines(const std::filesystem::path& file) const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path directory;
};

TEST_F(HeadlessConsoleTest, SnapshotsBeforeEveryKeyAndAtFlush) {
    const auto file = directory / "screens.txt";
    {
        // Text from an earlier run must be gone afterwards. The inner block closes this stream
        // before the console opens the same file.
        std::ofstream old(file);
        old << "an earlier run\n";
    }
    auto console = MakeHeadlessConsole({'a'}, file, true);
    Screen& screen = console->GetScreen();
    screen.SetColours(14, 1);
    screen.Locate(3, 5);
    screen.Print("\x9C\xC9");
    // A cell holding character 0 is written as a blank, which keeps the row 80 characters wide.
    screen.At(3, 7).character = 0;
    screen.Beep();
    screen.Beep();
    EXPECT_EQ(console->ReadKey(), 'a');
    screen.ShowCursor(false);
    // The screen is written before the keys are found to be used up, so this failed wait still
    // gives screen 2.
    EXPECT_THROW(console->ReadKey(), KeysExhausted);
    screen.Beep();
    console->Flush();

    const std::vector<std::string> lines = Lines(file);
    // Each screen takes 51 lines: a heading, 25 rows of characters and 25 rows of colours.
    ASSERT_EQ(lines.size(), 3u * 51u);
    EXPECT_EQ(lines[0], "--- screen 1 cursor 3,7 visible beeps 2");
    // The beep count starts again after each screen: the two beeps belong to screen 1, and none
    // came before screen 2.
    EXPECT_EQ(lines[51], "--- screen 2 cursor 3,7 hidden beeps 0");
    EXPECT_EQ(lines[102], "--- screen 3 cursor 3,7 hidden beeps 1 flushed");
    EXPECT_EQ(lines[1], std::string(80, ' '));
    EXPECT_EQ(lines[3], "    \xC2\xA3\xE2\x95\x94" + std::string(74, ' '));
    EXPECT_EQ(lines[25], std::string(80, ' '));
    std::string colours;
    for (int column = 1; column <= 80; ++column)
        colours += "70";
    EXPECT_EQ(lines[26], colours);
    // Each cell has two hex digits, foreground then background, so 14 on 1 is E1. Columns 5 and 6
    // begin at (5 - 1) * 2 = 8 and take four digits.
    colours.replace(8, 4, "E1E1");
    EXPECT_EQ(lines[28], colours);
}

TEST_F(HeadlessConsoleTest, WithoutColoursOrFile) {
    const auto file = directory / "plain.txt";
    auto console = MakeHeadlessConsole({}, file, false);
    console->Flush();
    // Without colours a screen is the heading and 25 rows, 26 lines.
    EXPECT_EQ(Lines(file).size(), 26u);

    auto silent = MakeHeadlessConsole({key::kEnter}, std::nullopt, false);
    EXPECT_EQ(silent->ReadKey(), key::kEnter);
    EXPECT_THROW(silent->ReadKey(), KeysExhausted);
    // A missing folder is not created; the error comes when the console is made, before any key is
    // read.
    EXPECT_THROW(MakeHeadlessConsole({}, directory / "missing" / "screens.txt", false), std::runtime_error);
}

}  // namespace
}  // namespace wh
