/*
 * Checks the employee key index, from the sort key of one employee to the order of all of them and
 * the PMFKEY file that stores it. The early tests work on employees in memory; the later ones
 * write PMF1 records through a payroll fixture and compare record numbers, or the exact bytes of
 * PMFKEY. PMF1 record 1 is the header, so employees begin at record 2, and the header's
 * HighestInUse limits which of them are listed. The order is computed from PMF1 by a rebuild or a
 * save, while readers take PMFKEY as it stands and compute the order only when that file is
 * absent.
 */
#include "files/key_index.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "files/employee_files.h"
#include "files/payroll_fixture.h"
#include "framework/general_error.h"

namespace wh {
namespace {

// Starts from the record's blank form, so only department and surname differ from a free record.
// The strings are taken as given, which lets callers try padded and unpadded values.
EmployeeMainRecord Employee(const char* dept, const char* surname) {
    EmployeeMainRecord main = RecordFormat<EmployeeMainRecord>::Form();
    main.DeptCode = dept;
    main.Surname = surname;
    return main;
}

// The key is the department's digits as two places with a leading zero, then four surname
// characters in capitals, filled up with blanks. Characters other than digits are dropped: "1A"
// and "1 " both give 01, "-3" gives 03, and a department with no digit gives 00.
TEST(KeyIndex, SortKeyOfDepartmentAndSurname) {
    const struct {
        const char* dept;
        const char* surname;
        const char* key;
    } cases[] = {
        {"5 ", "Smith          ", "05SMIT"},
        {" 5", "Smith", "05SMIT"},
        {"12", "Adams", "12ADAM"},
        {"  ", "Brown", "00BROW"},
        {"0 ", "Brown", "00BROW"},
        {"1 ", "Lee", "01LEE "},
        {"99", "o'neil", "99O'NE"},
        {"10", "x", "10X   "},
        {"1A", "Day", "01DAY "},
        {"05", "Day", "05DAY "},
        {"00", "Day", "00DAY "},
        {" 0", "Day", "00DAY "},
        {"9 ", "Day", "09DAY "},
        {"1.", "Day", "01DAY "},
        {"ab", "Day", "00DAY "},
        {"AB", "Day", "00DAY "},
        {"-3", "Day", "03DAY "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexSortKey(Employee(c.dept, c.surname)), c.key) << c.dept << c.surname;
}

// Records 10 and 8 share the key "00ZETA" and 6 and 3 share "01JONE", so the higher number comes
// first in each pair. Record 9 precedes 4 because the blank in "01LEE " sorts before the S of
// "01LEES".
TEST(KeyIndex, OrderByKeyWithEqualKeysInDescendingRecordNumber) {
    KeyIndexBuilder builder;
    builder.Add(2, Employee("12", "Adams"));
    builder.Add(3, Employee("1 ", "Jones"));
    builder.Add(4, Employee("1 ", "Lees"));
    builder.Add(5, Employee("5 ", "NOT USED"));  // free: left out
    builder.Add(6, Employee("1 ", "Joneson"));
    builder.Add(7, Employee("5 ", "Smith"));
    EmployeeMainRecord leaver = Employee("  ", "Zeta");
    // A leaver status does not take an employee out of the index: record 8 is still expected in
    // the order.
    leaver.LeaverStatus = "8";
    builder.Add(8, leaver);
    builder.Add(9, Employee("1 ", "Lee"));
    builder.Add(10, Employee("0 ", "Zeta"));
    EXPECT_EQ(builder.Order(), (std::vector<long>{10, 8, 6, 3, 9, 4, 7, 2}));
}

TEST(KeyIndex, RecordNumbersUpToTheHighestAnIndexHoldsKeepTheirOrder) {
    KeyIndexBuilder builder;
    builder.Add(32767, Employee("1 ", "Lee"));
    builder.Add(2, Employee("1 ", "Lee"));
    builder.Add(40, Employee("1 ", "Lee"));
    EXPECT_EQ(builder.Order(), (std::vector<long>{32767, 40, 2}));
    // 32767 is the highest record number the builder accepts; one more throws.
    EXPECT_THROW(builder.Add(32768, Employee("1 ", "Lee")), std::out_of_range);
}

TEST(KeyIndex, RebuildListsRecordsInUseUpToHighestInUse) {
    PayrollFixture payroll;
    {
        // The inner block ends this handle's life before the rebuild works on the same file.
        RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::Create);
        EmployeeFileHeader header = NewEmployeeFileHeader(8);
        header.HighestInUse = 5;
        WriteHeader(pmf1, header);
        for (long n = 2; n <= 8; ++n)
            WriteMainRecord(pmf1, n, RecordFormat<EmployeeMainRecord>::Form());
        WriteMainRecord(pmf1, 2, Employee("12", "Adams"));
        WriteMainRecord(pmf1, 3, Employee("5 ", "Smith"));
        WriteMainRecord(pmf1, 5, Employee("12", "Adams"));
        WriteMainRecord(pmf1, 6, Employee("1 ", "Above"));  // above HighestInUse
    }
    PutFileBytes(payroll.File("PMFKEY"), " 9 \r\n 8 \r\n 7 \r\n 6 \r\n 4 \r\n");  // replaced whole
    RebuildEmployeeIndex(payroll.state, payroll.drives);
    EXPECT_EQ(payroll.state.IndexFlag, "N");
    // Record 4 still has its blank form and is left out. Smith's "05SMIT" comes first, then the
    // two "12ADAM" records, 5 before 2.
    EXPECT_EQ(FileBytes(payroll.File("PMFKEY")), " 3 \r\n 5 \r\n 2 \r\n");
    EXPECT_EQ(ReadKeyIndex(payroll.state, payroll.drives), (std::vector<long>{3, 5, 2}));
}

TEST(KeyIndex, HighestInUseBeyondTheFileListsOnlyRecordsThatExist) {
    PayrollFixture payroll;
    RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::Create);
    EmployeeFileHeader header = NewEmployeeFileHeader(3);
    // The file ends at record 2, so the end of the file must stop the listing long before 30000.
    header.HighestInUse = 30000;
    WriteHeader(pmf1, header);
    WriteMainRecord(pmf1, 2, Employee("1 ", "Only"));
    EXPECT_EQ(KeyIndexOrder(pmf1), std::vector<long>{2});
}

TEST(KeyIndex, TheOrderOfASaveTakesTheSavedEmployeesEvenPastTheEndOfTheFile) {
    PayrollFixture payroll;
    RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::Create);
    EmployeeFileHeader header = NewEmployeeFileHeader(9);
    header.HighestInUse = 3;
    WriteHeader(pmf1, header);
    WriteMainRecord(pmf1, 2, Employee("5 ", "Smith"));
    WriteMainRecord(pmf1, 3, Employee("1 ", "Lee"));  // the file ends here
    // Saving 3 again and 5 and 7 past the end, the header raised to 7: records 4 and 6 do not exist.
    header.HighestInUse = 7;
    // The call is given pointers to these records, so they are named objects that outlive it.
    const EmployeeMainRecord moved = Employee("9 ", "Lee");
    const EmployeeMainRecord baker = Employee("5 ", "Baker");
    const EmployeeMainRecord adams = Employee("12", "Adams");
    // The raised header is passed in but not written, so PMF1 itself still says 3. Record 3 sorts
    // by its new key "09LEE " and not the file's "01LEE ", giving 05BAKE, 05SMIT, 09LEE, 12ADAM.
    EXPECT_EQ(KeyIndexOrderWith(pmf1, header, {{3, &moved}, {5, &baker}, {7, &adams}}),
              (std::vector<long>{5, 2, 3, 7}));
    // A saved employee above the header's HighestInUse is not listed; 3 is the file's "01LEE ".
    header.HighestInUse = 5;
    EXPECT_EQ(KeyIndexOrderWith(pmf1, header, {{5, &baker}, {7, &adams}}), (std::vector<long>{3, 5, 2}));
}

TEST(KeyIndex, ReadingBeforeTheFirstRebuildOrFromADamagedFile) {
    PayrollFixture payroll;
    // An absent file gives no value at all, which differs from the empty list that an empty index
    // gives at the end of this test.
    EXPECT_FALSE(ReadKeyIndex(payroll.state, payroll.drives));
    // Zero, a fraction and numbers above 32767 are each refused with an error naming the file,
    // even after a good first line.
    for (const char* damaged : {" 3 \r\n 0 \r\n", " 3 \r\n 2.5 \r\n", " 1E30 \r\n", " 40000 \r\n"}) {
        PutFileBytes(payroll.File("PMFKEY"), damaged);
        try {
            (void)ReadKeyIndex(payroll.state, payroll.drives);
            ADD_FAILURE() << damaged;
        } catch (const GeneralError& e) {
            EXPECT_EQ(e.File(), "B:PMFKEY.001");
        }
    }
    WriteKeyIndex(payroll.state, payroll.drives, std::vector<long>{});
    EXPECT_EQ(ReadKeyIndex(payroll.state, payroll.drives), std::vector<long>{});
}

TEST(KeyIndex, ContentsAlreadyReadAreReadAsTheFile) {
    EXPECT_EQ(ReadKeyIndex(" 5 \r\n 2 \r\n 3 \r\n", "B:PMFKEY.001"), (std::vector<long>{5, 2, 3}));
    EXPECT_EQ(ReadKeyIndex("", "B:PMFKEY.001"), std::vector<long>{});
    try {
        (void)ReadKeyIndex(" 3 \r\n 2.5 \r\n", "B:PMFKEY.001");
        ADD_FAILURE() << "2.5 is no record number";
    } catch (const GeneralError& e) {
        EXPECT_EQ(e.Code(), 13);
        EXPECT_EQ(e.File(), "B:PMFKEY.001");
        EXPECT_EQ(e.Detail(), "line 2");
    }
}

TEST(KeyIndex, ReadersGetTheFileOrWhatARebuildWouldWrite) {
    PayrollFixture payroll;
    RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::Create);
    EmployeeFileHeader header = NewEmployeeFileHeader(9);
    header.HighestInUse = 6;
    WriteHeader(pmf1, header);
    // Writing every record up to 9 fixes where the file ends, which the out-of-date index below
    // relies on.
    for (long n = 2; n <= 9; ++n)
        WriteMainRecord(pmf1, n, RecordFormat<EmployeeMainRecord>::Form());
    WriteMainRecord(pmf1, 2, Employee("12", "Adams"));
    WriteMainRecord(pmf1, 4, Employee("5 ", "Smith"));
    WriteMainRecord(pmf1, 6, Employee("5 ", "Baker"));
    WriteMainRecord(pmf1, 8, Employee("1 ", "Above"));  // above HighestInUse

    // No PMFKEY yet: the rebuild's order, and still no file afterwards.
    EXPECT_EQ(EmployeeKeyOrder(payroll.state, payroll.drives, pmf1), (std::vector<long>{6, 4, 2}));
    EXPECT_FALSE(std::filesystem::exists(payroll.File("PMFKEY")));

    // The file as it stands, even when it is out of date; the header, numbers above HighestInUse and
    // past the end of PMF1 are passed over.
    PutFileBytes(payroll.File("PMFKEY"), " 1 \r\n 4 \r\n 7 \r\n 3 \r\n 2 \r\n 6 \r\n 40 \r\n");
    // Record 3 stays although it is a blank form that a rebuild would omit: entries are checked by
    // number, not by what the record holds.
    EXPECT_EQ(EmployeeKeyOrder(payroll.state, payroll.drives, pmf1), (std::vector<long>{4, 3, 2, 6}));
    header.HighestInUse = 200;
    WriteHeader(pmf1, header);
    // With the limit at 200, record 7 comes back in its stored place, while 40 is still dropped
    // because the file ends at 9.
    EXPECT_EQ(EmployeeKeyOrder(payroll.state, payroll.drives, pmf1), (std::vector<long>{4, 7, 3, 2, 6}));
}

}  // namespace
}  // namespace wh
