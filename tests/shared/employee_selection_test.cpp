/*
 * Plays key scripts into two selection menus and reads the screen they leave, then walks a small
 * payroll on disk in the orders the second menu returns. A script that runs out throws
 * KeysExhausted while a menu still waits, which leaves the screen as it stood for the checks. The
 * walk tests share a fixture that writes its records through files closed again before a test
 * opens them read-only. They collect employee numbers by asking for the next employee until none
 * comes, and compare the list with the expected order.
 */
#include "shared/employee_selection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "files/expected_bytes.h"
#include "files/key_index.h"
#include "files/payroll_fixture.h"
#include "framework/screen_test_support.h"
#include "framework/values.h"

namespace wh {
namespace {

// The cycle menu and the sequence menu are both held to this same text for a refused key.
constexpr const char* kRefused = "Enter an option number or [Esc] to leave this menu";

// Strips the spaces at both ends so that a row can be compared without its padding. A blank row
// gives an empty string; otherwise a last non-space character must exist, so the length cannot go
// wrong: for "  ab " the start is 2, the last is 3, and 3 + 1 - 2 keeps two characters.
std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? "" : text.substr(start, text.find_last_not_of(' ') + 1 - start);
}

class SelectionTest : public ScreenTest {
  protected:
    EmployeeFileHeader header = NewEmployeeFileHeader(10);
};

TEST_F(SelectionTest, CycleMenuLayout) {
    // With no keys at all the menu draws itself and fails at its first read, so the checks below
    // see the untouched opening screen.
    auto console = Keys("");
    EXPECT_THROW(CycleSelection(*console, state, header), KeysExhausted);
    const Screen& screen = console->GetScreen();
    for (const auto& [row, text] : std::vector<std::pair<int, std::string>>{
             {9, "1:  Weekly"}, {11, "2:  Fortnightly"}, {13, "3:  Four Weekly"}, {15, "4:  Monthly"}})
        EXPECT_EQ(RowText(screen, row, 33, static_cast<int>(text.size())), text);
    EXPECT_EQ(CellColours(screen, 9, 33), Pair(ColourRole::MenuNumber, ColourRole::MenuBack));
    EXPECT_EQ(CellColours(screen, 9, 37), Pair(ColourRole::MenuText, ColourRole::MenuBack));
    // The frame from row 8 to 16, column 29 to 51.
    EXPECT_NE(RowText(screen, 8, 29, 1), " ");
    // Row 16, column 51 is the corner opposite the one tested before. Column 28 must stay blank
    // because it lies just outside the left side, and the two sides must show the same character
    // on a middle row.
    EXPECT_NE(RowText(screen, 16, 51, 1), " ");
    EXPECT_EQ(RowText(screen, 12, 28, 1), " ");
    EXPECT_EQ(RowText(screen, 12, 29, 1), RowText(screen, 12, 51, 1));
    EXPECT_EQ(Trimmed(RowText(screen, 25)), "Please select the cycle to be processed");
    EXPECT_EQ(screen.Beeps(), 0);
    EXPECT_EQ(RowText(screen, 19, 34, 14), "Your Choice : ");
    EXPECT_EQ(screen.CursorRow(), 19);
    // The prompt has 14 characters from column 34, so the cursor waits in column 34 + 14 = 48,
    // right behind it.
    EXPECT_EQ(screen.CursorColumn(), 48);
}

TEST_F(SelectionTest, CycleChoices) {
    // The letter is not the digit typed: choice 2 gives "2" but choice 3 gives "4". An absent
    // letter means the menu was left without a choice. Beeps count refused entries: two empty ones
    // and an x before the 4 make three. After v, the next Enter merely dismisses the version
    // notice, so that row expects no beep.
    const struct {
        std::string keys;
        std::optional<std::string> letter;
        std::string name;
        int beeps;
    } cases[] = {
        {"1{Enter}", "W", "WEEKLY", 0},
        {"2{Enter}", "2", "FORTNIGHTLY", 0},
        {"3{Enter}", "4", "FOUR WEEKLY", 0},
        {"4{Enter}", "M", "MONTHLY", 0},
        {"e{Enter}", std::nullopt, "", 0},
        {"E{Enter}", std::nullopt, "", 0},
        {"c{Enter}", std::nullopt, "", 0},
        {"{Esc}", std::nullopt, "", 0},
        {"5{Enter}3{Enter}", "4", "FOUR WEEKLY", 1},
        {"{Enter}{Enter}x{Enter}4{Enter}", "M", "MONTHLY", 3},
        {"v{Enter}{Enter}1{Enter}", "W", "WEEKLY", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        auto console = Keys(c.keys);
        const std::optional<PayCycle> cycle = CycleSelection(*console, state, header);
        EXPECT_EQ(console->GetScreen().Beeps(), c.beeps);
        // Must be an ASSERT: if one side had a value and the other none, going on would
        // dereference an empty optional below.
        ASSERT_EQ(cycle.has_value(), c.letter.has_value());
        if (!cycle) continue;
        EXPECT_EQ(cycle->letter, *c.letter);
        EXPECT_EQ(cycle->name, c.name);
    }
}

TEST_F(SelectionTest, ARefusedCycleKeyShowsTheMessageAndTheVersionNoticeWaits) {
    auto console = Keys("9{Enter}");
    EXPECT_THROW(CycleSelection(*console, state, header), KeysExhausted);
    EXPECT_EQ(Trimmed(RowText(console->GetScreen(), 25)), kRefused);
    EXPECT_EQ(console->GetScreen().Beeps(), 1);

    // A new console starts with a clean beep count and screen. The script ends while the notice
    // waits for its key, so the notice is still on row 25 when the exception arrives.
    console = Keys("V{Enter}");
    EXPECT_THROW(CycleSelection(*console, state, header), KeysExhausted);
    EXPECT_EQ(Trimmed(RowText(console->GetScreen(), 25)),
              "You are using WAGEHARBOUR version 1.00   -   press any key to continue");
}

TEST_F(SelectionTest, TheCurrentPeriodOfTheChosenCycleStandsOnRowFive) {
    // The header's cycles stand in menu order from index 0, so choice 3 reads Cycles[2]. A value
    // of 0 means no current period, and row 5 is then expected blank.
    header.Cycles[0].CycleValue = 5;
    header.Cycles[1].CycleValue = 0;
    header.Cycles[2].CycleValue = 12;
    header.Cycles[3].CycleValue = 11;
    // The columns follow (80 - length) / 2 rounded down: "Week 5" has 6 characters and starts at
    // 37, "Week 12" has 7 and starts at 36. Column 0 marks the case with no text to locate.
    const struct {
        std::string keys;
        std::string row5;
        int column;
    } cases[] = {
        {"1{Enter}", "Week 5", 37},
        {"2{Enter}", "", 0},
        {"3{Enter}", "Week 12", 36},
        {"4{Enter}", "Month 11", 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        auto console = Keys(c.keys);
        Screen& screen = console->GetScreen();
        PrintAt(screen, 5, 1, std::string(80, '#'));  // what stood there before goes
        ASSERT_TRUE(CycleSelection(*console, state, header));
        EXPECT_EQ(Trimmed(RowText(screen, 5)), c.row5);
        if (c.column != 0) {
            EXPECT_EQ(RowText(screen, 5, c.column, static_cast<int>(c.row5.size())), c.row5);
        }
    }
}

TEST_F(SelectionTest, SequenceMenuLayoutKeepsThePeriodLine) {
    auto console = Keys("");
    Screen& screen = console->GetScreen();
    // Put there by hand, as the cycle menu would have left a period; the sequence menu must draw
    // around row 5 and not clear the whole screen.
    PrintAt(screen, 5, 38, "Week 5");
    EXPECT_THROW(SequenceSelection(*console, state), KeysExhausted);
    EXPECT_EQ(RowText(screen, 5, 38, 6), "Week 5");
    EXPECT_EQ(RowText(screen, 8, 31, 20), "FULL FILE PROCESSING");
    EXPECT_EQ(RowText(screen, 10, 25, 31), "1:  Employee Number    Sequence");
    EXPECT_EQ(RowText(screen, 11, 25, 31), "2:  Surname/Department Sequence");
    EXPECT_EQ(RowText(screen, 13, 30, 23), "PARTIAL FILE PROCESSING");
    EXPECT_EQ(RowText(screen, 15, 25, 29), "3:  Single Employee Selection");
    EXPECT_NE(RowText(screen, 7, 19, 1), " ");
    EXPECT_NE(RowText(screen, 16, 61, 1), " ");
    // Column 18 lies one to the left of the frame, whose corners are tested at row 7, column 19
    // and row 16, column 61.
    EXPECT_EQ(RowText(screen, 12, 18, 1), " ");
    EXPECT_EQ(Trimmed(RowText(screen, 25)), "Please select the option that you require");
    EXPECT_EQ(RowText(screen, 19, 34, 14), "Your Choice : ");
}

TEST_F(SelectionTest, SequenceChoices) {
    // In the last case v, 4 and the empty entry are each refused, which makes three beeps before
    // the 2 is accepted.
    const struct {
        std::string keys;
        std::optional<SequenceOrder> order;
        int beeps;
    } cases[] = {
        {"1{Enter}", SequenceOrder::EmployeeNumber, 0},
        {"2{Enter}", SequenceOrder::KeyIndex, 0},
        {"3{Enter}", SequenceOrder::SingleEmployee, 0},
        {"e{Enter}", std::nullopt, 0},
        {"C{Enter}", std::nullopt, 0},
        {"{Esc}", std::nullopt, 0},
        // No version notice here: V is refused like any other key.
        {"v{Enter}4{Enter}{Enter}2{Enter}", SequenceOrder::KeyIndex, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        auto console = Keys(c.keys);
        EXPECT_EQ(SequenceSelection(*console, state), c.order);
        EXPECT_EQ(console->GetScreen().Beeps(), c.beeps);
    }
    // 4 is a valid choice in the cycle menu but not here, where the options end at 3.
    auto console = Keys("4{Enter}");
    EXPECT_THROW(SequenceSelection(*console, state), KeysExhausted);
    EXPECT_EQ(Trimmed(RowText(console->GetScreen(), 25)), kRefused);
}

// A payroll of records 2 to 9: 3 and 6 free, 8 above HighestInUse 7.
class WalkTest : public ::testing::Test {
  protected:
    WalkTest() {
        // These files are local to the constructor, so they are closed before a test opens the
        // payroll again.
        EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::Create);
        EmployeeFileHeader header = NewEmployeeFileHeader(10);
        // Set below the highest record written, so that record 8 exists with valid contents and a
        // walk that ignores the limit would show it.
        header.HighestInUse = 7;
        WriteHeader(files.Pmf1, header);
        // Both free records carry the surname NOT USED; 3 still has a department and 6 has none,
        // so a walk must pass over either form. The frequencies are mixed so that filtering by W
        // or M changes the result.
        const struct {
            long number;
            const char* surname;
            const char* dept;
            const char* frequency;
        } employees[] = {
            {2, "Young", "1 ", "W"}, {3, "NOT USED", "1 ", "W"}, {4, "Adams", "2 ", "M"},
            {5, "Baker", "1 ", "W"}, {6, "NOT USED", "  ", "W"}, {7, "Clark", "1 ", "M"},
            {8, "Above", "1 ", "W"},
        };
        for (const auto& e : employees) {
            EmployeeMainRecord main = RecordFormat<EmployeeMainRecord>::Form();
            main.Surname = e.surname;
            main.DeptCode = e.dept;
            main.PayFrequency = e.frequency;
            WriteMainRecord(files.Pmf1, e.number, main);
            EmployeeAddressRecord address = RecordFormat<EmployeeAddressRecord>::Form();
            // The post code and the NI number carry the record number, so an address or rates
            // record read for the wrong employee shows up in the comparison.
            address.PostCode = "PC" + std::to_string(e.number);
            WriteRecord(files.Pmf6, e.number, address);
            EmployeeRatesRecord rates = RecordFormat<EmployeeRatesRecord>::Form();
            rates.NiNumber = "NI" + std::to_string(e.number);
            WriteRecord(files.Pmf2, e.number, rates);
        }
    }

    // Opens the files anew, runs one walk to its end and returns the numbers in the order met.
    // Without a frequency, employees of any pay cycle are taken.
    std::vector<long> Walk(SequenceOrder order, std::optional<std::string_view> frequency = std::nullopt) {
        const EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
        EmployeeWalk walk(order, payroll.state, payroll.drives, files);
        std::vector<long> numbers;
        while (const std::optional<WalkedEmployee> employee = NextEmployee(walk, frequency)) {
            // All the employee's records are read.
            EXPECT_EQ(TrimRight(employee->records.Address.PostCode), "PC" + std::to_string(employee->number));
            EXPECT_FALSE(employee->records.Main.Free);
            numbers.push_back(employee->number);
        }
        return numbers;
    }

    PayrollFixture payroll;
};

TEST_F(WalkTest, EmployeeNumberOrderSkipsFreeRecordsAndStopsAtHighestInUse) {
    // Of records 2 to 8, 3 and 6 are free and 8 is above the limit, which leaves 2, 4, 5 and 7. Of
    // these 4 and 7 are monthly, 2 and 5 weekly.
    EXPECT_EQ(Walk(SequenceOrder::EmployeeNumber), (std::vector<long>{2, 4, 5, 7}));
    EXPECT_EQ(Walk(SequenceOrder::EmployeeNumber, "M"), (std::vector<long>{4, 7}));
    EXPECT_EQ(Walk(SequenceOrder::EmployeeNumber, "W"), (std::vector<long>{2, 5}));
}

// With no key file the order goes by department and then surname: Baker 5, Clark 7 and Young 2 in
// department 1, then Adams 4 in department 2. Once the file exists its own order counts, and
// changing it between two walks must change the second.
TEST_F(WalkTest, KeyOrderIsReadAfreshForEveryRun) {
    // Before the first rebuild: the order a rebuild would write.
    EXPECT_EQ(Walk(SequenceOrder::KeyIndex), (std::vector<long>{5, 7, 2, 4}));
    // The walk above must work out its order without writing the key file.
    EXPECT_FALSE(std::filesystem::exists(payroll.File("PMFKEY")));
    // The file as it stands; its free record, header and records above HighestInUse are passed over.
    PutFileBytes(payroll.File("PMFKEY"), " 7 \r\n 3 \r\n 1 \r\n 8 \r\n 2 \r\n");
    // Of 7, 3, 1, 8 and 2, record 3 is free, 1 is the header and 8 is above HighestInUse.
    // Employees 4 and 5 are missing from the file and are not added.
    EXPECT_EQ(Walk(SequenceOrder::KeyIndex), (std::vector<long>{7, 2}));
    EXPECT_EQ(Walk(SequenceOrder::KeyIndex, "W"), (std::vector<long>{2}));
    PutFileBytes(payroll.File("PMFKEY"), " 4 \r\n 5 \r\n");
    EXPECT_EQ(Walk(SequenceOrder::KeyIndex), (std::vector<long>{4, 5}));
}

TEST_F(WalkTest, AWalkTakesOnlyTheRecordsItNames) {
    const EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
    EmployeeRecordsTaken taken;
    // Switches off the address alone; the rates are left at their default and must still be read.
    taken.Address = false;
    EmployeeWalk walk(SequenceOrder::EmployeeNumber, payroll.state, payroll.drives, files, taken);
    std::vector<long> numbers;
    while (const std::optional<WalkedEmployee> employee = NextEmployee(walk)) {
        const EmployeeRecordSet& r = employee->records;
        EXPECT_EQ(TrimRight(r.Rates.NiNumber), "NI" + std::to_string(employee->number));
        EXPECT_EQ(r.Rates.Bytes.size(), RecordFormat<EmployeeRatesRecord>::kLength);
        // The address is not read: no fields, no bytes.
        EXPECT_TRUE(r.Address.PostCode.empty());
        EXPECT_TRUE(r.Address.Bytes.empty());
        numbers.push_back(employee->number);
    }
    EXPECT_EQ(numbers, (std::vector<long>{2, 4, 5, 7}));
}

// This order names no employee, so a walk built from it ends at once; the constructor that takes a
// number serves a single employee.
TEST_F(WalkTest, ASingleEmployeeIsNoWalk) {
    EXPECT_TRUE(Walk(SequenceOrder::SingleEmployee).empty());
}

TEST_F(WalkTest, TheRunOfASingleEmployeeIsThatEmployeeAlone) {
    const EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
    EmployeeWalk single(5, files);
    const std::optional<WalkedEmployee> employee = NextEmployee(single);
    ASSERT_TRUE(employee);
    EXPECT_EQ(employee->number, 5);
    EXPECT_EQ(TrimRight(employee->records.Address.PostCode), "PC5");
    // The second call must find nothing, or a loop over the walk would process the same employee
    // again.
    EXPECT_FALSE(NextEmployee(single));
    // A free record is no employee, and one of another pay cycle is passed over.
    EmployeeWalk free(3, files);
    EXPECT_FALSE(NextEmployeeNumber(free));
    EmployeeWalk monthly(4, files);
    // Employee 4 is paid monthly, so asking for W leaves the walk empty.
    EXPECT_FALSE(NextEmployeeNumber(monthly, "W"));
    // Record 1 is refused on construction, before any employee is asked for.
    EXPECT_THROW(EmployeeWalk(1, files), std::out_of_range);  // the header
}

}  // namespace
}  // namespace wh
