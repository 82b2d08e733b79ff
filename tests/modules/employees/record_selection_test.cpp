// The employee number entry of the employee menu's three modes, driven in-process: what is typed or
// offered, the checks in their order with their messages, and the searches.
#include "modules/employees/record_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/employees/employees_fixture.h"

namespace wh::test {

using namespace wh::employees;
namespace {

// Select runs the employee number entry in-process with scripted keys and returns what it left
// behind: the outcome, the session's current number and surname, and the screens shown on the way.
// The tests look up messages in those screens with ScreenWith and read the entry position on the
// last one. Most tests share a fixture payroll whose files are opened read-only, and the others
// build small payrolls of their own. The last test calls the two record searches directly, without
// the entry.
struct Selection {
    bool accepted = false;
    long current = 0;
    std::string surname;
    std::vector<Snapshot> screens;  // the last one is the screen as the entry left it
};

Selection Select(const EmployeePayroll& payroll, EmployeeMode mode, long current, const std::string& keys) {
    InProcessRun run(payroll, keys);
    EmployeeFiles files = OpenEmployeeFiles(payroll.State(), payroll.Drives(), OpenMode::ReadOnly);
    // Designated initializers must follow the order in which EmployeeSession declares its members.
    // The session starts with a free record set whatever the current number is.
    EmployeeSession session{.context = run.Context(),
                            .files = files,
                            .menuMode = mode,
                            .fieldMode = mode,
                            .currentNumber = current,
                            .current = FreeEmployeeRecordSet()};
    Selection result;
    // Running out of keys is the normal end: the extra ReadKey throws after accepted has been set.
    // If the keys run out inside SelectEmployee, accepted stays false, so a script that is too
    // short looks like a refusal.
    try {
        result.accepted = SelectEmployee(session);
        run.Context().console.ReadKey();  // the screen as the entry left it
    } catch (const KeysExhausted&) {
    }
    // Read outside the try block so that they are filled in on either way out.
    result.current = session.currentNumber;
    result.surname = session.current.Main.Surname;
    result.screens = run.Screens();
    return result;
}

// The first screen showing `text` on `row` (without the blanks around it), or nullptr.
const Snapshot* ScreenWith(const Selection& s, const std::string& text, int row = 25) {
    // The whole trimmed row has to equal the text, not just contain it, and a blank row never
    // matches. The pointer refers into s.screens, so the Selection must outlive it.
    for (const Snapshot& screen : s.screens) {
        const std::string line = screen.Row(row);
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.substr(start, line.find_last_not_of(' ') + 1 - start) == text)
            return &screen;
    }
    return nullptr;
}

// Records 2 to 11; 3 Adams, 5 a leaver, 7 Smith in use, HighestInUse 7.
class RecordSelection : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Ten employees occupy records 2 to 11, because record 1 is the header.
        payroll = new EmployeePayroll(10);
        payroll->PutEmployee(3, "ADAMS");
        payroll->PutEmployee(5, "LEAVER", "1 ", "8");
        payroll->PutEmployee(7, "SMITH");
    }
    static void TearDownTestSuite() {
        delete payroll;
        payroll = nullptr;
    }
    static EmployeePayroll* payroll;
};
EmployeePayroll* RecordSelection::payroll = nullptr;

const std::string kNotOnFile = "Record not on file";
const std::string kNotANumber = "Must be a NUMBER";

TEST_F(RecordSelection, EntriesAcceptedAndRefusedInEachMode) {
    const std::string before = payroll->Bytes("PMF1");
    constexpr auto C = EmployeeMode::Create;
    constexpr auto A = EmployeeMode::Amend;
    constexpr auto D = EmployeeMode::Display;
    // A refused number is asked for again, so those scripts need an {Esc} to leave. What is shown
    // tells typed from offered: a typed 0004 stands as typed, while an offered 8 has a blank in
    // front.
    const struct {
        EmployeeMode mode;
        long current;
        std::string keys;
        long accepted;        // 0: none
        std::string message;  // the message the entry gave (row 25), with the bell; empty: none
        std::string shown;    // what stands at the entry position (row 5, column 17) at the end
    } cases[] = {
        // Create mode: the empty entry is the number after the highest ever used.
        {C, 0, "{Enter}", 8, "", " 8  "},
        {C, 0, "4{Enter}", 4, "", "4   "},
        {C, 0, "11{Enter}", 11, "", "11  "},
        {C, 0, "0004{Enter}", 4, "", "0004"},
        {C, 0, "3{Enter}{Esc}", 0, "Record already in use", ""},
        {C, 0, "5{Enter}{Esc}", 0, "Record already in use", ""},
        {C, 0, "AB{Enter}{Esc}", 0, kNotANumber, ""},
        {C, 0, "-4{Enter}{Esc}", 0, kNotANumber, ""},
        {C, 0, "1{Enter}{Esc}", 0, "Header record. Cannot be accessed", ""},
        {C, 0, "0{Enter}{Esc}", 0, "", ""},
        {C, 0, "00{Enter}{Esc}", 0, "", ""},
        // "U" finds the first free record from the current employee on.
        {C, 0, "U{Enter}", 2, "", " 2  "},
        {C, 3, "u{Enter}", 4, "", " 4  "},
        {C, 7, "U{Enter}", 8, "", " 8  "},
        // The mode ends.
        {C, 0, "{Esc}", 0, "", ""},
        {C, 0, "E{Enter}", 0, "", ""},
        {C, 0, "c{Enter}", 0, "", ""},
        // Amend and display: an empty entry offers the next record in use, leavers included.
        {A, 0, "{Enter}", 3, "", " 3  "},
        {A, 3, "{Enter}", 5, "", " 5  "},
        {D, 5, "{Enter}", 7, "", " 7  "},
        {A, 0, "7{Enter}", 7, "", "7   "},
        {D, 0, "5{Enter}", 5, "", "5   "},
        {A, 0, "4{Enter}{Esc}", 0, kNotOnFile, ""},
        {A, 0, "9{Enter}{Esc}", 0, kNotOnFile, ""},
        {D, 0, "11{Enter}{Esc}", 0, kNotOnFile, ""},
        {A, 0, "U{Enter}{Esc}", 0, kNotANumber, ""},
        {A, 0, "1{Enter}{Esc}", 0, "Header record. Cannot be accessed", ""},
        {D, 0, "e{Enter}", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys + " in mode " + std::to_string(static_cast<int>(c.mode)) + " from " +
                     std::to_string(c.current));
        const Selection s = Select(*payroll, c.mode, c.current, c.keys);
        // An accepted value of 0 can stand for a refusal because no employee has that number.
        EXPECT_EQ(s.accepted, c.accepted != 0);
        const Snapshot& last = s.screens.back();
        if (c.accepted != 0) {
            EXPECT_EQ(s.current, c.accepted);
            EXPECT_EQ(last.Text(5, 17, 4), c.shown);
            // Holds in both directions: Create accepts only free records, whose surname begins NOT
            // USED, and Amend and Display accept only records in use.
            EXPECT_EQ(s.surname.substr(0, 8) == "NOT USED", c.mode == C);
        } else {
            // Leaving without a choice must keep the current number the session came in with.
            EXPECT_EQ(s.current, c.current);
        }
        EXPECT_EQ(last.Text(5, 3, 14), "Employee No : ");
        // Some refusals are silent: 0 and 00 in Create mode give neither a message nor a bell.
        if (c.message.empty()) {
            for (const Snapshot& screen : s.screens)
                EXPECT_EQ(screen.beeps, 0);
        } else {
            const Snapshot* shown = ScreenWith(s, c.message);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->beeps, 1);
            EXPECT_EQ(shown->Text(5, 17, 4), "    ") << "asked again";
        }
    }
    EXPECT_EQ(Select(*payroll, A, 0, "7{Enter}").surname, "SMITH          ");
    // Choosing a record must not write to the file, even in Create mode, where the record is only
    // about to be used.
    EXPECT_EQ(payroll->Bytes("PMF1"), before);
}

// A search is shown on the terminal while it runs, before the number it finds is offered.
TEST_F(RecordSelection, SearchesAreShownBeforeTheirResult) {
    const struct {
        EmployeeMode mode;
        long current;
        std::string keys;
        std::string offered;
    } cases[] = {
        {EmployeeMode::Create, 0, "U{Enter}", " 2  "},
        {EmployeeMode::Create, 7, "U{Enter}", " 8  "},
        {EmployeeMode::Amend, 0, "{Enter}", " 3  "},
        {EmployeeMode::Display, 5, "{Enter}", " 7  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys + " from " + std::to_string(c.current));
        const Selection s = Select(*payroll, c.mode, c.current, c.keys);
        ASSERT_TRUE(s.accepted);
        EXPECT_EQ(s.screens.back().Text(5, 17, 4), c.offered);
        // The first match is the screen shown while the search runs, so the entry position must
        // not hold the offered number yet.
        const Snapshot* searching = ScreenWith(s, "Please wait - searching the file");
        ASSERT_NE(searching, nullptr);
        EXPECT_NE(searching->Text(5, 17, 4), c.offered);
    }
}

TEST_F(RecordSelection, ANumberAboveTheInstallationMaximumStartsAgainFromEmployee2) {
    // With a maximum of 10 the last record is 11, so 12 is the first number refused this way. The
    // x answers the message. From employee 7 a plain U would find 8, so getting 2 proves that the
    // start was reset.
    const Selection s = Select(*payroll, EmployeeMode::Create, 7, "12{Enter}xU{Enter}");
    const Snapshot* message = ScreenWith(s, "At installation you requested a maximum of  10 employees", 24);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->beeps, 1);
    EXPECT_TRUE(s.accepted);
    EXPECT_EQ(s.current, 2) << "the search starts at 2 again";
    EXPECT_EQ(s.screens.back().Row(24), std::string(80, ' '));
}

TEST_F(RecordSelection, NoRecordInUseAfterTheCurrentOneOffersTheLastRecord) {
    // The {Enter} starts the search at 8, the record after the current one, x answers the pause,
    // and {Esc} leaves once 11 has been refused.
    const Selection s = Select(*payroll, EmployeeMode::Amend, 7, "{Enter}x{Esc}");
    const Snapshot* message = ScreenWith(s, "No records in use between 8 and 11 - press any key to continue");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->beeps, 0);
    // 11 is offered, shown, and checked as if typed: it lies above HighestInUse.
    const Snapshot* refused = ScreenWith(s, kNotOnFile);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->beeps, 1);
    EXPECT_FALSE(s.accepted);
}

TEST_F(RecordSelection, PastTheMaximumTheSearchOffersEmployee2) {
    // The search would start at 12, one past the last record, so this message comes instead of the
    // one naming a range.
    const Selection s = Select(*payroll, EmployeeMode::Display, 11, "{Enter}x{Esc}");
    const Snapshot* message =
        ScreenWith(s, "Maximum employees specified was 10  - press any key to continue");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->beeps, 0);
    // Record 2 is free: not on file.
    EXPECT_NE(ScreenWith(s, kNotOnFile), nullptr);
    EXPECT_FALSE(s.accepted);
}

TEST(RecordSelectionSearch, EnterFromTheRecordBeforeTheLastReachesTheLast) {
    EmployeePayroll payroll(3);  // records 2 to 4
    payroll.PutEmployee(3, "ADAMS");
    payroll.PutEmployee(4, "BROWN");
    // The range to search is only record 4, so a search that stopped short of its upper bound
    // would find nothing.
    const Selection s = Select(payroll, EmployeeMode::Amend, 3, "{Enter}");
    EXPECT_TRUE(s.accepted);
    EXPECT_EQ(s.current, 4);
    EXPECT_EQ(s.surname, "BROWN          ");
}

TEST(RecordSelectionSearch, UWithNoFreeRecordFromTheCurrentOneOnIsNotANumber) {
    EmployeePayroll payroll(3);  // records 2 to 4
    payroll.PutEmployee(3, "ADAMS");
    payroll.PutEmployee(4, "BROWN");
    // U starts at the current record itself, hence "between 3 and 4", while an empty entry starts
    // at the one after. Once x has answered the message, the U is still the entry and is refused
    // as not being a number.
    const Selection s = Select(payroll, EmployeeMode::Create, 3, "U{Enter}x{Esc}");
    const Snapshot* message = ScreenWith(s, "No unused records between 3 and 4 - press any key to continue");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->beeps, 1);
    const Snapshot* refused = ScreenWith(s, kNotANumber);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->beeps, 1);
    EXPECT_FALSE(s.accepted) << "free record 2 lies below the current one";
}

TEST(RecordSelectionSearch, OnANewPayrollTheEmptyEntryOffersEmployee2) {
    EmployeePayroll payroll(3);
    // With no employee created yet, the number offered must be 2 and not 1, which is the header
    // record.
    const Selection s = Select(payroll, EmployeeMode::Create, 0, "{Enter}");
    EXPECT_TRUE(s.accepted);
    EXPECT_EQ(s.current, 2);
}

TEST(RecordSelectionSearch, FindsRecordsInUseAndFreeOnes) {
    EmployeePayroll payroll(6);  // records 2 to 7
    payroll.PutEmployee(4, "ADAMS");
    // Differs from the free marker only in its eighth letter, so the record counts as in use.
    payroll.PutEmployee(5, "NOT USEX");
    payroll.PutEmployee(6, "NOT USED AGAIN");
    const RandomFile pmf1 =
        OpenDataFile(payroll.State(), payroll.Drives(), DataFile::PMF1, OpenMode::ReadOnly);
    // Both bounds belong to the range. Records 2 and 3 are free, so the search from 2 gives 4; a
    // start on a record in use returns that record, as 5 does; and 6 to 7 holds none.
    EXPECT_EQ(FindRecordInUse(pmf1, 2, 7), 4);
    EXPECT_EQ(FindRecordInUse(pmf1, 5, 7), 5);
    EXPECT_EQ(FindRecordInUse(pmf1, 6, 7), std::nullopt);
    EXPECT_EQ(FindFreeRecord(pmf1, 4, 7), 6) << "a surname beginning NOT USED is free";
    // A range of one record is still examined. In the next check, 4 to 5 are both in use, and the
    // free record 6 beyond the bound must not be returned.
    EXPECT_EQ(FindFreeRecord(pmf1, 7, 7), 7);
    EXPECT_EQ(FindFreeRecord(pmf1, 4, 5), std::nullopt);
}

}  // namespace
}  // namespace wh::test
