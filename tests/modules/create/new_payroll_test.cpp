// A payroll written by the creation loads back through every reader of the data files with the
// initial values.
#include "modules/create/new_payroll.h"

#include <gtest/gtest.h>

#include "files/company_files.h"
#include "files/created_files.h"
#include "files/employee_files.h"
#include "files/key_index.h"
#include "files/rate_tables.h"
#include "framework/colour_schemes.h"
#include "framework/scratch_directory.h"
#include "support/suite_run.h"

namespace wh::test {

using namespace wh::create;
namespace {

// Writes a payroll for seven employees into a scratch folder and checks the stored values through
// the loaders and through direct record reads. SetUp fills the state and drive map that both the
// creation and the readers take, so both sides look for the same files in the same place. The test
// then goes from the reported progress to the company details, the rate tables, the employee
// records and the remaining data files, in each case after CreatePayroll has returned.
class CreatedPayroll : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder named after the drive letter lies under the program directory, so DataDrive
        // "B" with programDirectory at home leads to home/B. It has to exist before the creation
        // writes there.
        std::filesystem::create_directories(home.Path() / "B");
        state.DataDrive.fill("B");
        state.DataExtension = ".001";
        // Before the date from which every reader forces the emergency code, so TAXRATES loads as stored.
        state.CurrentDateNumber = 910517;
        drives.programDirectory = home.Path();
    }
    ScratchDirectory home;
    SharedState state;
    DriveMap drives;
};

// Counts what the creation reports.
struct Tally : CreationProgress {
    // Starts and counts go into separate lists in call order, so entry i of both belongs to the
    // same file as long as each start is followed by its own FileDone.
    void FileStarted(DataFile file) override { files.push_back(file); }
    void RecordsWritten(long) override {}
    void FileDone(long count) override { counts.push_back(count); }
    std::vector<DataFile> files;
    std::vector<long> counts;
};

float Single(double value) {
    return static_cast<float>(value);
}

TEST_F(CreatedPayroll, LoadsBackWithTheInitialValues) {
    Tally tally;
    CreatePayroll(state, drives, {"Acme", 7, "SECRET", std::nullopt}, tally);
    const std::vector<DataFile> order(std::begin(kNewPayrollFiles), std::end(kNewPayrollFiles));
    EXPECT_EQ(tally.files, order);
    // Seven employees give files of 8 records, because record 1 is not an employee and the numbers
    // run from 2 to 8. The list has one count for each file of kNewPayrollFiles, in that order.
    EXPECT_EQ(tally.counts, (std::vector<long>{42, 8, 8, 8, 8, 8, 8, 8, 80, 99, 99, 106, 1, 1, 1, 5, 4}));

    const CompanyDetails details = LoadCompanyDetails(state, drives);
    EXPECT_EQ(details.DetailsCompanyName, "Acme");
    EXPECT_EQ(details.Password, "SECRET");
    EXPECT_EQ(details.OvertimeRate[0], Single(1.333));
    EXPECT_EQ(details.TaxOfficeRef, "999/9999");
    EXPECT_EQ(details.PensionSequence, "YNN       ");
    EXPECT_EQ(details.SerStatus, "Y");
    for (const PayElement& element : details.PayElements)
        EXPECT_EQ(element.ElementCode, "  ");

    const NiRateTable ni = LoadNiRates(state, drives);
    EXPECT_EQ(ni.Brackets[1].NcRateB, Single(3.85));
    EXPECT_EQ(ni.Brackets[5].CoEmployerRateLLtoUL, Single(6.6));
    EXPECT_EQ(ni.Brackets[0].NcEmployerRate, 0);
    EXPECT_EQ(ni.Brackets[3].CoBracketLetter, "D");
    EXPECT_EQ(ni.NcRateAFirstBand, 2);
    EXPECT_EQ(ni.NiEffectiveFrom, 910406);
    const EarningsBracketTable eb = LoadEarningsBrackets(state, drives);
    EXPECT_EQ(eb.Brackets[5].WeeklyLowerLimit, Single(390.01));
    EXPECT_EQ(eb.Brackets[0].MonthlyUpperLimit, Single(225.99));
    EXPECT_EQ(eb.Brackets[5].MonthlyUpperLimit, 999999);
    const TaxRateTable tax = LoadTaxRates(state, drives);
    EXPECT_EQ(tax.Bands[0].BandWidth, 23700);
    EXPECT_EQ(tax.Bands[1].BandRate, 40);
    EXPECT_EQ(tax.Bands[2].BandWidth, 0);
    EXPECT_EQ(tax.PrefixD[0].PrefixDRate, 40);
    EXPECT_EQ(tax.EmergencyCode, "329L  ");
    // One day after the 910517 set as the current date in SetUp. Moving that date on to 910518
    // would reach the day from which the code is forced.
    EXPECT_EQ(tax.TaxEffectiveFrom, 910518);
    const SspRateTable ssp = LoadSspRates(state, drives);
    EXPECT_EQ(ssp.Bands[0].SspWeeklyRate, 52.5);
    EXPECT_EQ(ssp.Bands[2].SspEarningsThreshold, 52);
    EXPECT_EQ(ssp.Bands[2].SspWeeklyRate, 0);
    EXPECT_EQ(ssp.SspRecoveryRate, 80);
    const SmpRateTable smp = LoadSmpRates(state, drives);
    EXPECT_EQ(smp.SmpLowerRate, 44.5);
    EXPECT_EQ(smp.SmpEffectiveFrom, 910406);

    EmployeeFiles files = OpenEmployeeFiles(state, drives, OpenMode::ReadOnly, {true, true});
    EXPECT_EQ(files.Header.MaxEmployees, 8);
    // With record 1 taken by the header, 1 means that no employee number is in use yet.
    // MaxEmployees counts the header too: 7 employees give 8.
    EXPECT_EQ(files.Header.HighestInUse, 1);
    EXPECT_EQ(files.Header.HeaderDate, "00.00.00");
    EXPECT_EQ(files.Header.DataVersion, "01.00");
    // Starts at 2 to pass over the header record and ends at MaxEmployees, so every employee
    // record is shown to be free and to hold its initial values.
    for (long number = 2; number <= 8; ++number) {
        const EmployeeRecordSet set = ReadEmployeeRecordSet(files, number);
        EXPECT_TRUE(set.Main.Free);
        EXPECT_EQ(set.Rates.OvertimeRate2Std, "S");
        EXPECT_EQ(set.YearToDate.YtdTax, 0);
        EXPECT_EQ(CountInclusions(set.Inclusions), 0);
        EXPECT_EQ(set.SspSmp->LowerRateFlag, "Y");
        for (const SchemeSlot& slot : set.Pension->Slots)
            EXPECT_TRUE(IsEmptySlot(slot));
    }
    EXPECT_FALSE(ReadKeyIndex(state, drives).has_value()) << "the key index follows with the first rebuild";

    const RandomFile pfco = OpenDataFile(state, drives, DataFile::PFCO, OpenMode::ReadOnly);
    EXPECT_EQ(pfco.RecordCount(), 99);
    // The last of the 99 records, so the initial values reach the end of the file.
    EXPECT_TRUE(IsUnusedFund(ReadRecord<FundRecord>(pfco, 99)));
    const RandomFile dtab = OpenDataFile(state, drives, DataFile::DTAB, OpenMode::ReadOnly);
    const DepartmentRecord department = ReadRecord<DepartmentRecord>(dtab, 42);
    // Each department record carries its own number, so record 42 must hold 42 while its name is
    // still 25 blanks.
    EXPECT_EQ(department.DepartmentNumber, 42);
    EXPECT_EQ(department.DepartmentName, std::string(25, ' '));
    const RandomFile piwseg = OpenDataFile(state, drives, DataFile::PIWSEG, OpenMode::ReadOnly);
    // Record 1 of this file has the header layout and later records the segment layout, so the
    // record type must be chosen by record number.
    EXPECT_EQ(ReadRecord<PiwsegHeader>(piwseg, 1).SegmentCount, 80);
    EXPECT_EQ(ReadRecord<PiwsegSegment>(piwseg, 80).PiwsegProc18, 9);
    const RandomFile paye = OpenDataFile(state, drives, DataFile::PAYE, OpenMode::ReadOnly);
    EXPECT_EQ(paye.RecordCount(), 106);
}

}  // namespace
}  // namespace wh::test
