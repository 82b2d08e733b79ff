// The department names screen through the real binary.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/company_files.h"
#include "framework/random_file.h"
#include "modules/tables/tables_fixture.h"

namespace wh::test {

namespace {

// Length of one DTAB record in bytes. Record() cuts raw copies of the file with it, so it must
// equal the length the program writes, or each slice would straddle two departments.
constexpr std::size_t kRecordLength = 64;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records count from 1: record 3 is bytes 128 to 191. A number past the end of the file makes
// substr throw, unless the record would start exactly at its end.
std::string Record(const std::string& file, int number) {
    return file.substr(static_cast<std::size_t>(number - 1) * kRecordLength, kRecordLength);
}

// Each test gets its own payroll, so what one run writes to DTAB cannot reach the next. `before`
// is the file as the program first finds it, the wrong number included.
class DepartmentNamesScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        payroll.FillCompanyDetails();
        // Department 4's record holds a wrong number: only a department that is written gets its own again.
        RandomFile dtab =
            OpenDataFile(payroll.State(), payroll.Drives(), DataFile::DTAB, OpenMode::ReadWrite);
        // Only the number is changed in the record just read; the other fields go back as they
        // were. A program that wrote every department on leaving would turn 44 into 4 again, and
        // the byte comparison would show it.
        DepartmentRecord four = ReadRecord<DepartmentRecord>(dtab, 4);
        four.DepartmentNumber = 44;
        WriteRecord(dtab, 4, four);
        // Read after the change to record 4, so that the 44 is part of what has to survive the
        // run.
        before = Bytes(payroll.DataFile("DTAB"));
    }
    FreshPayroll payroll;
    std::string before;
};

TEST_F(DepartmentNamesScreen, WritesOnlyTheChangedDepartments) {
    // Each string is one step, and r.After(n) is the screen once step n has been taken.
    // Departments 3 and 99 get new names; 4 and 5 are visited but left as they are.
    const SteppedRun r =
        RunSteps(payroll, {
                              "8{Enter}",                      // 0: page 1
                              "3{Enter}",                      // 1: the name of department 3 is asked
                              "PACKING{Enter}{Enter}{Enter}",  // 2: department 4 kept with Enter
                              "{Enter}{Esc}",                  // 3: department 5 kept with Esc
                              "99{Enter}LAST{Enter}",          // 4: page 5
                              "E{Enter}",                      // 5: written, back at the menu
                          });
    const Snapshot& first = r.After(0);
    EXPECT_EQ(first.Text(5, 68, 11), "Page 1 of 5");
    EXPECT_EQ(first.Text(6, 34, 16), "DEPARTMENT NAMES");
    // A page holds 20 departments in two columns of ten, from row 10 to row 19. Department 2 is
    // therefore on row 11 and 9 on row 18 at the left, while 11 and 20 open and close the right
    // column.
    EXPECT_EQ(first.Text(11, 6, 3) + first.Text(11, 11, 25), "  2SALES                    ");
    EXPECT_EQ(first.Text(18, 6, 3) + first.Text(18, 11, 6), "  9OFFICE");
    EXPECT_EQ(first.Text(10, 42, 3) + first.Text(19, 42, 3), " 11 20");
    EXPECT_EQ(first.Text(23, 30, 16), "Department No : ");
    EXPECT_EQ(r.After(1).cursorRow, 12);
    EXPECT_EQ(r.After(1).cursorColumn, 11);
    EXPECT_EQ(r.After(2).Text(12, 11, 7), "PACKING");
    const Snapshot& last = r.After(4);
    EXPECT_EQ(last.Text(5, 68, 11), "Page 5 of 5");
    // Page 5 starts at 81, so its right column starts at 91 and 99 falls on row 18. Row 19 would
    // be 100, which does not exist, and stays blank.
    EXPECT_EQ(last.Text(18, 42, 3) + last.Text(18, 47, 4), " 99LAST");
    EXPECT_EQ(last.Text(19, 42, 3), "   ");
    EXPECT_NE(r.After(5).Row(3).find("TABLES & COMPANY DETAILS"), std::string::npos);

    // The sizes are compared first with an ASSERT, so that the same record number cuts the same
    // stretch out of both copies below.
    const std::string after = Bytes(payroll.DataFile("DTAB"));
    ASSERT_EQ(after.size(), before.size());
    // Every other record must be the same byte for byte, even those of 4 and 5, whose names were
    // asked for and kept.
    for (int n = 1; n <= kDepartmentCount; ++n) {
        if (n == 3 || n == 99) continue;
        EXPECT_EQ(Record(after, n), Record(before, n)) << n;
    }
    const RandomFile dtab =
        OpenDataFile(payroll.State(), payroll.Drives(), DataFile::DTAB, OpenMode::ReadOnly);
    EXPECT_EQ(ReadRecord<DepartmentRecord>(dtab, 3).DepartmentName, "PACKING                  ");
    EXPECT_EQ(ReadRecord<DepartmentRecord>(dtab, 99).DepartmentName, "LAST                     ");
    EXPECT_EQ(ReadRecord<DepartmentRecord>(dtab, 99).DepartmentNumber, 99);
    // The wrong number is still there: keeping a name does not count as a change.
    EXPECT_EQ(ReadRecord<DepartmentRecord>(dtab, 4).DepartmentNumber, 44);
}

TEST_F(DepartmentNamesScreen, Department41IsFirstOnPage3) {
    // 40 departments fill pages 1 and 2, so 41 is the first of page 3, and 51 starts the column
    // beside it. The cursor waits at the name of 41, in the top row.
    const SteppedRun r = RunSteps(payroll, {"8{Enter}41{Enter}"});
    const Snapshot& s = r.After(0);
    EXPECT_EQ(s.Text(5, 68, 11), "Page 3 of 5");
    EXPECT_EQ(s.Text(10, 6, 3), " 41");
    EXPECT_EQ(s.Text(10, 42, 3), " 51");
    EXPECT_EQ(s.cursorRow, 10);
    EXPECT_EQ(s.cursorColumn, 11);
}

TEST_F(DepartmentNamesScreen, RefusesWhatIsNoDepartment) {
    // The first two steps are complete entries that are refused. The last two are typed without
    // Enter, so that the entry field itself can be looked at.
    const SteppedRun r = RunSteps(payroll, {"8{Enter}0{Enter}", "AB{Enter}", "10", "0"});
    EXPECT_TRUE(MessageIs(r.After(0), "Must be 1 to 99"));
    EXPECT_EQ(r.After(0).beeps, 1);
    EXPECT_TRUE(MessageIs(r.After(1), "Must be 1 to 99"));
    // A third digit does not go in: department 100 cannot be asked for.
    EXPECT_EQ(r.After(3).beeps, 1);
    EXPECT_EQ(r.After(3).Text(23, 46, 3), "10 ");
}

TEST_F(DepartmentNamesScreen, AbandoningWritesNothing) {
    // A name is changed first, so that Esc has something to abandon. Answering n goes back to the
    // department prompt; only the second Esc, answered with y, leaves for the menu.
    const SteppedRun r = RunSteps(payroll, {"8{Enter}1{Enter}GONE{Enter}{Esc}", "n", "{Esc}y"});
    EXPECT_NE(r.After(0).Row(25).find("Are you sure you wish to abandon the changes ?"), std::string::npos);
    EXPECT_EQ(r.After(1).Text(23, 30, 16), "Department No : ");
    EXPECT_NE(r.After(2).Row(3).find("TABLES & COMPANY DETAILS"), std::string::npos);
    EXPECT_EQ(Bytes(payroll.DataFile("DTAB")), before);
}

}  // namespace
}  // namespace wh::test
