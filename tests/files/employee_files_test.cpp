/*
 * Checks the rules for employee records in memory and on disk: which surnames mark a record free,
 * how inclusions are compacted and counted, how basic pay is worked out, and how record sets and
 * the file header are written. The pure rules run on records built from RecordFormat::Form, while
 * the file tests create data files inside a PayrollFixture. Record 1 of PMF1 is the header, so
 * employees start at record 2. WriteEmployeeRecordSet compacts the inclusions itself, changing the
 * caller's set.
 */
#include "files/employee_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "files/company_files.h"
#include "files/expected_bytes.h"
#include "files/payroll_fixture.h"
#include "framework/general_error.h"

namespace wh {
namespace {

// Case and position must match exactly, but whatever follows the eighth character is ignored, so
// NOT USEDSMITH is free.
TEST(FreeRecord, NotUsedInTheFirstEightCharacters) {
    const struct {
        const char* surname;
        bool free;
    } cases[] = {
        {"NOT USED       ", true},  {"NOT USEDSMITH  ", true},  {"NOT USE        ", false},
        {"not used       ", false}, {" NOT USED      ", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFreeSurname(c.surname), c.free) << c.surname;
}

TEST(FreeRecord, FlagSetWhenReadAndHeaderIsNeverAnEmployee) {
    PayrollFixture payroll;
    RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::Create);
    WriteHeader(pmf1, NewEmployeeFileHeader(5));
    EmployeeMainRecord main = RecordFormat<EmployeeMainRecord>::Form();
    main.Surname = "NOT USEDX";
    WriteMainRecord(pmf1, 2, main);
    main.Surname = "NOT USE";
    WriteMainRecord(pmf1, 3, main);
    EXPECT_TRUE(ReadMainRecord(pmf1, 2).Free);
    EXPECT_FALSE(ReadMainRecord(pmf1, 3).Free);
    // Reading record 1 as an employee is allowed and gives a free record, so a loop that skips
    // free records also skips the header. Writing an employee there throws, and the header still
    // holds 5 afterwards.
    EXPECT_TRUE(ReadMainRecord(pmf1, 1).Free);
    EXPECT_THROW(WriteMainRecord(pmf1, 1, main), std::out_of_range);
    EXPECT_EQ(ReadHeader(pmf1).MaxEmployees, 5);
}

// InclusionCount stays as Form gives it. Entries has twelve places and the index is unchecked, so
// pass no more than twelve.
StandardInclusionsRecord Inclusions(std::vector<InclusionEntry> entries) {
    StandardInclusionsRecord record = RecordFormat<StandardInclusionsRecord>::Form();
    for (std::size_t i = 0; i < entries.size(); ++i)
        record.Entries[i] = entries[i];
    return record;
}

std::vector<std::string> Codes(const StandardInclusionsRecord& record) {
    std::vector<std::string> codes;
    for (const InclusionEntry& e : record.Entries)
        codes.push_back(e.InclusionCode);
    return codes;
}

TEST(Inclusions, CompactionSortsByCodeWithEmptyEntriesLast) {
    StandardInclusionsRecord record =
        Inclusions({{"07", 700, 0}, {"  ", 5, 6}, {"03", 0, 300}, {"01", 100, 0}});
    CompactInclusions(record);
    const std::vector<std::string> expected = {"01", "03", "07", "  ", "  ", "  ",
                                               "  ", "  ", "  ", "  ", "  ", "  "};
    EXPECT_EQ(Codes(record), expected);
    EXPECT_EQ(record.InclusionCount, 3);
    EXPECT_EQ(record.Entries[1].InclusionTemporary, 300);  // amounts travel with their code
    EXPECT_EQ(record.Entries[2].InclusionStandard, 700);
    // The blank entry moves from index 1 to index 3 with its 5 intact: compaction moves it but
    // does not clear it.
    EXPECT_EQ(record.Entries[3].InclusionStandard, 5);  // a blank code is empty whatever its amounts
}

// An entry survives if either amount is non-zero, so the -1 keeps code 20. Codes 12 and 99 have
// two zeros and go; 01 has them too but stays, leaving three entries.
TEST(Inclusions, EntriesWithoutAmountsAreDroppedExceptBasicPay) {
    StandardInclusionsRecord record =
        Inclusions({{"01", 0, 0}, {"12", 0, 0}, {"15", 5, 0}, {"99", 0, 0}, {"20", 0, -1}});
    CompactInclusions(record);
    EXPECT_EQ(Codes(record)[0], "01");
    EXPECT_EQ(Codes(record)[1], "15");
    EXPECT_EQ(Codes(record)[2], "20");
    EXPECT_EQ(Codes(record)[3], "  ");
    EXPECT_EQ(record.InclusionCount, 3);
}

// Descending order is the worst case for a sort by neighbouring exchanges: the smallest of twelve
// codes has eleven places to move, which can take one pass each.
TEST(Inclusions, ReverseOrderOfAllTwelveIsSortedWithinTheElevenPasses) {
    StandardInclusionsRecord record = RecordFormat<StandardInclusionsRecord>::Form();
    for (int i = 0; i < 12; ++i)
        record.Entries[static_cast<std::size_t>(i)] = {std::to_string(90 - i), 1, 0};
    CompactInclusions(record);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(record.Entries[static_cast<std::size_t>(i)].InclusionCode, std::to_string(79 + i));
    EXPECT_EQ(record.InclusionCount, 12);
}

// Counting does not look past a gap: 01, blank, 05 gives 1 although two codes are present, and a
// leading blank gives 0 even with an amount beside it. The count is complete only once the entries
// are compacted.
TEST(Inclusions, CountStopsAtTheFirstEmptyCode) {
    EXPECT_EQ(CountInclusions(Inclusions({{"01", 1, 0}, {"  ", 0, 0}, {"05", 1, 0}})), 1);
    EXPECT_EQ(CountInclusions(Inclusions({{"  ", 1, 0}, {"01", 1, 0}})), 0);
    EXPECT_EQ(CountInclusions(Inclusions({{"01", 1, 0}, {"11", 1, 0}})), 2);
}

TEST(BasicPay, StandardAmountFromRateHoursFrequencyAndIndicator) {
    const struct {
        const char* indicator;
        const char* frequency;
        double rate;   // thousandths
        double hours;  // hundredths
        double pence;
    } cases[] = {
        {"H", "W", 4125, 3950, 16294},   // 39.50 hours at 4.125: 162.9375 rounds to 162.94
        {"H", "M", 4000, 12345, 49380},  // 123.45 hours at 4.000: 493.80
        {"W", "W", 250000, 0, 25000},    // 250.000 a week
        {"W", "2", 12345, 0, 1235},      // 12.345 rounds half up to 12.35
        {"A", "4", 1300065, 0, 10001},   // over 13 periods, rounded
        {"A", "2", 2600129, 0, 10000},   // over 26 periods, rounded down below the half
        {"A", "M", 1000190, 0, 8334},    // over 12 periods, truncated: 8334.92 stays 8334
        {"A", "W", 1200000, 0, 10000},   // any other frequency: over 12
        {" ", "M", 1200000, 0, 10000},   // any other indicator: as annual
    };
    for (const auto& c : cases) {
        EmployeeMainRecord main = RecordFormat<EmployeeMainRecord>::Form();
        main.RateIndicator = c.indicator;
        main.PayFrequency = c.frequency;
        main.RateOfPay = c.rate;
        main.HoursWorked = c.hours;
        EXPECT_EQ(BasicPayStandard(main), c.pence) << c.indicator << c.frequency << " " << c.rate;
    }
}

// The last argument decides whether entry 0 is also given code 01. When it is false the amount
// alone is stored (100000 / 10 = 10000), and the blank code keeps the count at 0.
TEST(BasicPay, ANewEmployeeGetsBasicPayAsTheOnlyEntry) {
    EmployeeMainRecord main = RecordFormat<EmployeeMainRecord>::Form();
    main.RateIndicator = "W";
    main.RateOfPay = 100000;
    StandardInclusionsRecord inclusions = RecordFormat<StandardInclusionsRecord>::Form();
    ApplyBasicPayStandard(main, inclusions, false);
    EXPECT_EQ(inclusions.Entries[0].InclusionStandard, 10000);
    EXPECT_EQ(inclusions.Entries[0].InclusionCode, "  ");
    EXPECT_EQ(inclusions.InclusionCount, 0);
    ApplyBasicPayStandard(main, inclusions, true);
    EXPECT_EQ(inclusions.Entries[0].InclusionCode, "01");
    EXPECT_EQ(inclusions.InclusionCount, 1);
}

TEST(CodeDescription, FixedCodesThenThePayElementsInOrder) {
    // The company's elements as loaded: the search must stop early, so "30" after "40" and "50" after
    // the first unused element are never found.
    const std::pair<const char*, const char*> codes[] = {
        {"11", "OVERTIME "}, {"15", "UNION    "}, {"40", "LOAN     "},
        {"30", "HIDDEN   "}, {"  ", " "},         {"50", "AFTERBLNK"},
    };
    CompanyDetails company;
    // Places beyond the six listed take the blank pair at index 4.
    for (std::size_t i = 0; i < company.PayElements.size(); ++i) {
        const auto& [code, description] = i < std::size(codes) ? codes[i] : codes[4];
        company.PayElements[i].ElementCode = code;
        company.PayElements[i].ElementDescription = description;
    }
    const auto& elements = company.PayElements;
    // 1 finds the same text as 01, so a missing leading zero does not matter. The search for 12
    // ends at 15, and that for 03 already at 11.
    const struct {
        const char* code;
        const char* description;
    } cases[] =
        {
            {"01", "BASIC PAY"}, {"1", "BASIC PAY"},  {"02", "S S P"},
            {"6", "S M P"},      {"11", "OVERTIME "}, {"15", "UNION    "},
            {"40", "LOAN     "}, {"30", "Undefined"},  // the search stops at "40", above the code sought
            {"50", "Undefined"},                       // and at the first blank code
            {"12", "Undefined"}, {"03", "Undefined"},
        };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeInclusionCode(c.code, elements), c.description) << c.code;
    EXPECT_FALSE(FindCodeDescription("12", elements));
}

TEST(EmployeeRecordSet, WrittenAndReadThroughTheFiveFilesWithCompaction) {
    PayrollFixture payroll;
    EmployeeFiles files =
        OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::Create, {.SspSmp = true});
    EXPECT_FALSE(files.Pmf7);
    EmployeeRecordSet set = FreeEmployeeRecordSet();
    set.Main.Surname = "JONES";
    set.Rates.NiNumber = "AB123456C";
    set.YearToDate.YtdTax = -1234;
    set.Inclusions = Inclusions({{"15", 100, 0}, {"01", 5000, 0}});
    set.Address.PostCode = "LS1 1AA";
    set.SspSmp = RecordFormat<SspSmpRecord>::Form();
    set.SspSmp->SmpPaidToDate = 4450;
    WriteEmployeeRecordSet(files, 3, set);
    // The entries were given as 15 then 01. Writing compacts the caller's own set, so the set in
    // memory agrees with the disk.
    EXPECT_EQ(set.Inclusions.Entries[0].InclusionCode, "01");

    const EmployeeRecordSet read = ReadEmployeeRecordSet(files, 3);
    EXPECT_EQ(read.Main.Surname, "JONES          ");
    EXPECT_FALSE(read.Main.Free);
    EXPECT_EQ(read.Rates.NiNumber, "AB123456C");
    EXPECT_EQ(read.YearToDate.YtdTax, -1234);
    EXPECT_EQ(read.Inclusions.Entries[1].InclusionCode, "15");
    EXPECT_EQ(read.Inclusions.InclusionCount, 2);
    EXPECT_EQ(read.Address.PostCode, "LS1 1AA ");
    ASSERT_TRUE(read.SspSmp);
    EXPECT_EQ(read.SspSmp->SmpPaidToDate, 4450);
    EXPECT_EQ(read.SspSmp->LowerRateFlag, "Y");
    EXPECT_FALSE(read.Pension);
}

// 1e40 is beyond the largest MBF number, about 1.7e38, so the PMF6 record cannot be encoded. If
// each record were encoded only when its turn to be written came, PMF1 could already hold CHANGED
// by then.
TEST(EmployeeRecordSet, AnOverflowInAnyRecordLeavesEveryFileAsItWas) {
    PayrollFixture payroll;
    EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::Create);
    EmployeeRecordSet set = FreeEmployeeRecordSet();
    WriteEmployeeRecordSet(files, 2, set);
    set.Main.Surname = "CHANGED";
    set.Address.PrevNi[2].PrevNi1d = 1e40;
    try {
        WriteEmployeeRecordSet(files, 2, set);
        ADD_FAILURE() << "the overflow was not reported";
    } catch (const GeneralError& e) {
        EXPECT_EQ(e.Code(), error_code::kOverflow);
        EXPECT_EQ(e.File(), "B:PMF6.001");
    }
    EXPECT_TRUE(ReadMainRecord(files.Pmf1, 2).Free);
}

// The result tells whether the header changed. A lower number leaves both fields alone, so the
// date is that of the employee who last raised the highest number, not of the last one created.
TEST(EmployeeFileHeader, RaisedAndDatedOnlyByAHigherNewEmployee) {
    EmployeeFileHeader header = NewEmployeeFileHeader(20);
    EXPECT_TRUE(NoteEmployeeCreated(header, 4, "05.04.91"));
    EXPECT_EQ(header.HighestInUse, 4);
    EXPECT_EQ(header.HeaderDate, "05.04.91");
    EXPECT_FALSE(NoteEmployeeCreated(header, 3, "06.04.91"));
    EXPECT_EQ(header.HighestInUse, 4);
    EXPECT_EQ(header.HeaderDate, "05.04.91");
}

TEST(EmployeeFileHeader, WritingKeepsTheUnusedTailAndTheCycleFields) {
    PayrollFixture payroll;
    RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::Create);
    // No byte is blank, so a reserved byte or field that WriteHeader blanked would show up in the
    // comparison.
    const RecordBytes read = NonBlankBytes(128, 9);
    pmf1.Write(1, read);
    EmployeeFileHeader header = ReadHeader(pmf1);
    header.HighestInUse = 7;
    WriteHeader(pmf1, header);
    RecordBytes expected = read;
    // HighestInUse takes two bytes, low byte first, so 7 is stored as 7, 0.
    expected[10] = 7;
    expected[11] = 0;
    EXPECT_EQ(pmf1.Read(1), expected);
}

}  // namespace
}  // namespace wh
