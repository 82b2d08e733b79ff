#include "shared/employee_number_entry.h"

#include <optional>
#include <string>
#include <vector>

#include "files/employee_files.h"
#include "files/payroll_fixture.h"
#include "framework/screen_test_support.h"
#include "framework/values.h"

namespace wh {
namespace {

// A console that notes each new message line it shows while it waits for a key.
class RecordingConsole : public Console {
  public:
    explicit RecordingConsole(std::string_view script) : keys_(ParseKeyScript(script)) {}
    int ReadNextKey() override {
        const std::string message = TrimRight(RowText(GetScreen(), 25));
        if (!message.empty() && message != last_)
            messages.push_back(message.substr(message.find_first_not_of(' ')));
        last_ = message;
        if (next_ == keys_.size()) throw KeysExhausted();
        return keys_[next_++];
    }
    // What the terminal was shown of the message line each time the screen was handed on unasked.
    void Flush() override {
        const std::string message = TrimRight(RowText(GetScreen(), 25));
        flushed.push_back(message.empty() ? message : message.substr(message.find_first_not_of(' ')));
    }
    std::vector<std::string> messages;  // blank ones left out
    std::vector<std::string> flushed;

  private:
    std::string last_;
    std::vector<int> keys_;
    std::size_t next_ = 0;
};

// PMF1 of a payroll whose employee records 2, 3, ... are described one character each: 'U' in use,
// '.' free, '8' a leaver of status 8, '9' a leaver of status 9 (still on the payroll's books).
class EmployeeNumberEntryTest : public ScreenTest {
  protected:
    RandomFile MakePmf1(const std::string& records, int highestInUse) {
        RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::Create);
        EmployeeFileHeader header = NewEmployeeFileHeader(static_cast<int>(records.size()) + 1);
        header.HighestInUse = highestInUse;
        WriteHeader(pmf1, header);
        for (std::size_t i = 0; i < records.size(); ++i) {
            EmployeeMainRecord main = RecordFormat<EmployeeMainRecord>::Form();
            if (records[i] != '.') main.Surname = "SMITH";
            if (records[i] == '8' || records[i] == '9') main.LeaverStatus = std::string(1, records[i]);
            WriteMainRecord(pmf1, static_cast<long>(i) + 2, main);
        }
        return pmf1;
    }
    PayrollFixture payroll;
};

TEST_F(EmployeeNumberEntryTest, EntriesAndTheirResults) {
    const std::string kEnd = "E{Enter}";
    const struct {
        const char* name;
        std::string records;  // from record 2
        int highestInUse;
        bool nextOnEnter;
        long current;
        std::string keys;
        std::optional<long> result;
        long currentAfter;
        std::vector<std::string> messages;
        int beeps;
        std::string entryShown;  // the 4 characters after "Employee No : " at the end
    } cases[] = {
        {"Enter with the switch off abandons", "UUU", 4, false, 3, "{Enter}", std::nullopt, 3, {}, 0, "    "},
        {"E abandons", "UUU", 4, true, 3, "e{Enter}", std::nullopt, 3, {}, 0, "e   "},
        {"Esc abandons", "UUU", 4, true, 3, "12{Esc}", std::nullopt, 3, {}, 0, "12__"},
        {"C abandons", "UUU", 4, true, 3, "c{Enter}", std::nullopt, 3, {}, 0, "c   "},
        {"0 is the header",
         "UUU",
         4,
         true,
         3,
         "0{Enter}" + kEnd,
         std::nullopt,
         3,
         {"Header record - not accessible"},
         1,
         "E   "},
        {"1 is the header",
         "UUU",
         4,
         true,
         3,
         "1{Enter}" + kEnd,
         std::nullopt,
         3,
         {"Header record - not accessible"},
         1,
         "E   "},
        {"00 is no record either",
         "UUU",
         4,
         true,
         3,
         "00{Enter}" + kEnd,
         std::nullopt,
         3,
         {"Header record - not accessible"},
         1,
         "E   "},
        {"letters are not a number",
         "UUU",
         4,
         true,
         3,
         "abc{Enter}" + kEnd,
         std::nullopt,
         3,
         {"Must be a NUMBER"},
         1,
         "E   "},
        {"a sign is not a number",
         "UUU",
         4,
         true,
         3,
         "-2{Enter}" + kEnd,
         std::nullopt,
         3,
         {"Must be a NUMBER"},
         1,
         "E   "},
        {"above HighestInUse",
         "UUU..",
         4,
         true,
         3,
         "5{Enter}" + kEnd,
         std::nullopt,
         3,
         {"Record not on file"},
         1,
         "E   "},
        {"HighestInUse itself", "UUU..", 4, false, 3, "4{Enter}", 4, 4, {}, 0, "4   "},
        {"a free record is a number like any other", "U.U", 4, true, 2, "0003{Enter}", 3, 3, {}, 0, "0003"},
        {"a refusal, then a number",
         "UUU",
         4,
         true,
         3,
         "abc{Enter}2{Enter}",
         2,
         2,
         {"Must be a NUMBER"},
         1,
         "2   "},
        {"V shows the version",
         "UUU",
         4,
         false,
         3,
         "v{Enter}x2{Enter}",
         2,
         2,
         {"You are using WAGEHARBOUR version 1.00   -   press any key"},
         0,
         "2   "},
        {"Enter walks past free records and leavers of status 8",
         "U.8.9U",
         7,
         true,
         2,
         "{Enter}",
         6,
         6,
         {},
         0,
         "6   "},
        {"Enter from before the first employee", "UU", 3, true, 0, "{Enter}", 2, 2, {}, 0, "2   "},
        {"the last record can be reached", "U.U", 4, true, 3, "{Enter}", 4, 4, {}, 0, "4   "},
        {"no records in use after the current one",
         "U..8",
         5,
         true,
         2,
         "{Enter}x" + kEnd,
         std::nullopt,
         2,
         {"No records in use between 3 and 5 - press any key to continue"},
         1,
         "E   "},
        {"past the maximum, then from the first employee again",
         "UUU",
         4,
         true,
         4,
         "{Enter}x{Enter}",
         2,
         2,
         {"Maximum employees specified was 3  - Press any key to continue"},
         1,
         "2   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RandomFile pmf1 = MakePmf1(c.records, c.highestInUse);
        state.FillCharacter = "_";
        RecordingConsole console(c.keys);
        long current = c.current;
        const std::optional<long> result =
            EmployeeNumberEntry(console, state, pmf1, {5, 3, c.nextOnEnter}, current);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(current, c.currentAfter);
        EXPECT_EQ(console.messages, c.messages);
        EXPECT_EQ(console.GetScreen().Beeps(), c.beeps);
        EXPECT_EQ(RowText(console.GetScreen(), 5, 3, 18), "Employee No : " + c.entryShown);
    }
}

TEST_F(EmployeeNumberEntryTest, TheWalkShowsEachNumberItChecks) {
    const RandomFile pmf1 = MakePmf1(std::string(9, '.') + "U", 11);
    RecordingConsole console("{Enter}");
    long current = 2;
    EXPECT_EQ(EmployeeNumberEntry(console, state, pmf1, {5, 3, true}, current), 11);
    // Started at 3; the numbers checked overwrite it, and the last one checked stays.
    EXPECT_EQ(RowText(console.GetScreen(), 25, 23, 35), " Please wait - checking record 11  ");
    EXPECT_EQ(CellColours(console.GetScreen(), 25, 55),
              Pair(ColourRole::MessageText, ColourRole::MessageBack));
    EXPECT_EQ(console.GetScreen().Beeps(), 0);
}

// The terminal sees the walk start and its running number every ten records, not only at the next key.
TEST_F(EmployeeNumberEntryTest, TheWalkReachesTheTerminalAsItGoes) {
    const RandomFile pmf1 = MakePmf1(std::string(24, '.') + "U", 26);
    RecordingConsole console("{Enter}");
    long current = 2;
    EXPECT_EQ(EmployeeNumberEntry(console, state, pmf1, {5, 3, true}, current), 26);
    const std::vector<std::string> shown = {"Please wait - checking record 3",
                                            "Please wait - checking record 13",
                                            "Please wait - checking record 23"};
    EXPECT_EQ(console.flushed, shown);
}

TEST_F(EmployeeNumberEntryTest, PromptStandsWhereAsked) {
    const RandomFile pmf1 = MakePmf1("UU", 3);
    const struct {
        EmployeeNumberPrompt prompt;
        int row;
        int column;
    } cases[] = {{{0, 0, false}, 19, 32}, {{0, 7, false}, 19, 32}, {{5, 3, true}, 5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        RecordingConsole console("");
        long current = 2;
        EXPECT_THROW(EmployeeNumberEntry(console, state, pmf1, c.prompt, current), KeysExhausted);
        const Screen& screen = console.GetScreen();
        EXPECT_EQ(RowText(screen, c.row, c.column, 14), "Employee No : ");
        EXPECT_EQ(CellColours(screen, c.row, c.column), Pair(ColourRole::Question, ColourRole::Background));
        EXPECT_EQ(screen.CursorRow(), c.row);
        EXPECT_EQ(screen.CursorColumn(), c.column + 14);
        EXPECT_EQ(CellColours(screen, c.row, c.column + 14),
                  Pair(ColourRole::Answer, ColourRole::Background));
    }
}

}  // namespace
}  // namespace wh
