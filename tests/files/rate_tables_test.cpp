// The rate tables: the tables of a new payroll as they lie in the files and load back, the emergency
// code step, the text tables' items, and the display of effective-from dates.
#include <gtest/gtest.h>

#include "files/expected_bytes.h"
#include "files/payroll_fixture.h"
#include "files/rate_tables.h"
#include "framework/expect_general_error.h"
#include "framework/random_file.h"

namespace wh {
namespace {

// Reads record 1, the first, as raw bytes, so a test sees the file without the table loaders in
// between. The length must be the table's own record length: 512 for NIRATES, 256 for TAXRATES.
RecordBytes RecordOne(const PayrollFixture& p, const std::string& name, std::size_t length) {
    return RandomFile(p.File(name), length, name, OpenMode::ReadOnly).Read(1);
}

// Every test gets its own payroll in which the five tables have been created and then saved with
// their initial values, so whatever it reads has been through the Save functions.
struct InitialTables : ::testing::Test {
    PayrollFixture p;
    void SetUp() override {
        CreateEmptyDataFiles(
            p.state, p.drives,
            {DataFile::NIRATES, DataFile::EBTAB, DataFile::TAXRATES, DataFile::SSPRATES, DataFile::SMPRATES});
        SaveNiRates(p.state, p.drives, InitialNiRates());
        SaveEarningsBrackets(p.state, p.drives, InitialEarningsBrackets());
        SaveTaxRates(p.state, p.drives, InitialTaxRates());
        SaveSspRates(p.state, p.drives, InitialSspRates());
        SaveSmpRates(p.state, p.drives, InitialSmpRates());
    }
};

TEST_F(InitialTables, LieInTheFilesAtTheirOffsets) {
    // Built by hand: the letters, a few MBF singles, the emergency code and blanks where no field lies.
    const RecordBytes ni = RecordOne(p, "NIRATES", 512);
    ExpectedBytes letters(6);
    letters.Text(0, "ABCDEF");
    EXPECT_EQ(RecordBytes(ni.begin(), ni.begin() + 6), letters.Bytes());
    // The letters stand twice in the record: six bytes, 24 singles up to offset 106, then the
    // letters again before the second group of rates.
    EXPECT_EQ(RecordBytes(ni.begin() + 106, ni.begin() + 112), letters.Bytes());
    // A single has its exponent in the last byte, and a zero exponent means 0. Bracket A's rate is
    // therefore 0, and B's is 0x90/256 * 2^(0x84-0x80) = 0.5625 * 16 = 9.
    EXPECT_EQ(RecordBytes(ni.begin() + 6, ni.begin() + 14),
              (RecordBytes{0, 0, 0, 0, 0x00, 0x00, 0x10, 0x84}));
    // NcRateB follows the six singles of NcRateA, so it starts at 6 + 24 = 30 and bracket B is at
    // 34. The bytes give 0.9625 * 4 = 3.85.
    EXPECT_EQ(RecordBytes(ni.begin() + 34, ni.begin() + 38),
              (RecordBytes{0x66, 0x66, 0x76, 0x82}));  // NcRateB B
    EXPECT_EQ(RecordBytes(ni.begin() + 102, ni.begin() + 106), (RecordBytes{0x00, 0x00, 0x00, 0x82}));
    // The effective date is a single too: 0xDE4460 / 16 = 910406. It ends at 260, and the
    // remaining 252 bytes of the 512 must be blanks.
    EXPECT_EQ(RecordBytes(ni.begin() + 256, ni.begin() + 260), (RecordBytes{0x60, 0x44, 0x5E, 0x94}));
    EXPECT_EQ(RecordBytes(ni.begin() + 260, ni.end()), RecordBytes(252, ' '));

    ExpectedBytes tax(256);
    // The fields fill the first 106 bytes: nine widths from 0, nine rates from 36, five D rates
    // from 72, the code at 92, then the basic rate and the date. Zeros go in first because unused
    // bands and D rates are stored as 0, not as blanks; the later calls overwrite the places that
    // hold a value.
    tax.Zeros(0, 106)
        .Raw(0, {0x00, 0x28, 0x39, 0x8F, 0xF0, 0x23, 0x74, 0x94})   // bands 1 and 2: 23700, 999999
        .Raw(36, {0x00, 0x00, 0x48, 0x85, 0x00, 0x00, 0x20, 0x86})  // rates 25, 40
        .Raw(72, {0x00, 0x00, 0x20, 0x86})                          // D0 40
        .Text(92, "329L  ")
        .Raw(98, {0x00, 0x00, 0x48, 0x85, 0x60, 0x4B, 0x5E, 0x94});  // basic rate 25, 910518
    EXPECT_EQ(RecordOne(p, "TAXRATES", 256), tax.Bytes());

    // These two tables are text, so the whole file is compared, including line ends and the
    // spelling of numbers: 52.5 has no trailing zero and 80 no decimal point.
    EXPECT_EQ(FileBytes(p.File("SSPRATES")), "185,52.5\r\n52,43.5\r\n52,0\r\n80\r\n910406\r\n");
    EXPECT_EQ(FileBytes(p.File("SMPRATES")), "90\r\n44.5\r\n4.5\r\n910406\r\n");
}

TEST_F(InitialTables, LoadBackWithTheStatutoryValues) {
    // This day is before 18.05.91, so the emergency code step stays out of the way, and the 329L
    // and 910518 expected below must come from the file.
    p.state.CurrentDateNumber = 910406;
    const NiRateTable ni = LoadNiRates(p.state, p.drives);
    const EarningsBracketTable eb = LoadEarningsBrackets(p.state, p.drives);
    const TaxRateTable tax = LoadTaxRates(p.state, p.drives);
    const SspRateTable ssp = LoadSspRates(p.state, p.drives);
    const SmpRateTable smp = LoadSmpRates(p.state, p.drives);
    // The comparison is exact and made in double, while the file holds singles. The expected value
    // must be the single nearest 3.85, widened; the double 3.85 would differ. The other f suffixes
    // in the table are there for the same reason.
    const float f385 = 3.85f;

    struct Check {
        const char* what;
        double actual, expected;
    };
    const Check checks[] = {
        {"NcRateA A", ni.Brackets[0].NcRateA, 0},
        {"NcRateA F", ni.Brackets[5].NcRateA, 9},
        {"NcRateB B", ni.Brackets[1].NcRateB, f385},
        {"NcEmployerRate E", ni.Brackets[4].NcEmployerRate, 10.4f},
        {"CoRateD2 C", ni.Brackets[2].CoRateD2, 7},
        {"CoEmployerRateLLtoUL D", ni.Brackets[3].CoEmployerRateLLtoUL, 4.8f},
        {"NcRateAFirstBand", ni.NcRateAFirstBand, 2},
        {"NiEffectiveFrom", ni.NiEffectiveFrom, 910406},
        {"WeeklyLowerLimit B", eb.Brackets[1].WeeklyLowerLimit, 52},
        {"WeeklyLowerLimit F", eb.Brackets[5].WeeklyLowerLimit, 390.01f},
        {"WeeklyUpperLimit A", eb.Brackets[0].WeeklyUpperLimit, 51.99f},
        {"MonthlyUpperLimit F", eb.Brackets[5].MonthlyUpperLimit, 999999},
        {"MonthlyLowerLimit F", eb.Brackets[5].MonthlyLowerLimit, 1690.01f},
        {"EbEffectiveFrom", eb.EbEffectiveFrom, 910406},
        {"BandWidth 1", tax.Bands[0].BandWidth, 23700},
        {"BandRate 1", tax.Bands[0].BandRate, 25},
        {"BandWidth 2", tax.Bands[1].BandWidth, 999999},
        {"BandRate 2", tax.Bands[1].BandRate, 40},
        {"BandWidth 3", tax.Bands[2].BandWidth, 0},
        {"BandRate 9", tax.Bands[8].BandRate, 0},
        {"PrefixDRate D0", tax.PrefixD[0].PrefixDRate, 40},
        {"PrefixDRate D4", tax.PrefixD[4].PrefixDRate, 0},
        {"BasicRate", tax.BasicRate, 25},
        {"TaxEffectiveFrom", tax.TaxEffectiveFrom, 910518},
        {"SspEarningsThreshold 1", ssp.Bands[0].SspEarningsThreshold, 185},
        {"SspWeeklyRate 2", ssp.Bands[1].SspWeeklyRate, 43.5},
        {"SspEarningsThreshold 3", ssp.Bands[2].SspEarningsThreshold, 52},
        {"SspWeeklyRate 3", ssp.Bands[2].SspWeeklyRate, 0},
        {"SspRecoveryRate", ssp.SspRecoveryRate, 80},
        {"SspEffectiveFrom", ssp.SspEffectiveFrom, 910406},
        {"SmpHigherRatePercent", smp.SmpHigherRatePercent, 90},
        {"SmpLowerRate", smp.SmpLowerRate, 44.5},
        {"SmpCompensationRate", smp.SmpCompensationRate, 4.5},
        {"SmpEffectiveFrom", smp.SmpEffectiveFrom, 910406},
    };
    for (const Check& c : checks)
        EXPECT_EQ(c.actual, c.expected) << c.what;
    for (std::size_t i = 0; i < kBracketCount; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        EXPECT_EQ(ni.Brackets[i].NcBracketLetter, letter);
        EXPECT_EQ(ni.Brackets[i].CoBracketLetter, letter);
        EXPECT_EQ(eb.Brackets[i].BracketLetter, letter);
    }
    // The code fills its six-byte field, so it comes back with the padding blanks and must be
    // compared with them.
    EXPECT_EQ(tax.EmergencyCode, "329L  ");
    // Comparing the whole table also covers the fields that the rows above leave out, such as the
    // first and second bands' other values.
    EXPECT_EQ(ssp, InitialSspRates());
    EXPECT_EQ(smp, InitialSmpRates());
}

TEST(EmergencyCode, FromTheEighteenthOfMayTheCodeIs329LWhateverTheFileHolds) {
    PayrollFixture p;
    TaxRateTable stored = InitialTaxRates();
    // Both the code and the date differ from what the step puts in, so the test can tell a stored
    // value from a replaced one.
    stored.EmergencyCode = "344L";
    stored.TaxEffectiveFrom = 900406;
    CreateEmptyDataFiles(p.state, p.drives, {DataFile::TAXRATES});
    SaveTaxRates(p.state, p.drives, stored);
    const std::string before = FileBytes(p.File("TAXRATES"));

    p.state.CurrentDateNumber = 910517;
    TaxRateTable loaded = LoadTaxRates(p.state, p.drives);
    EXPECT_EQ(loaded.EmergencyCode, "344L  ");
    EXPECT_EQ(loaded.TaxEffectiveFrom, 900406);

    // One day later the same file gives 329L and 910518. The step changes only the loaded table;
    // the bytes compared below show that loading does not write it back.
    p.state.CurrentDateNumber = 910518;
    loaded = LoadTaxRates(p.state, p.drives);
    EXPECT_EQ(loaded.EmergencyCode, "329L  ");
    EXPECT_EQ(loaded.TaxEffectiveFrom, 910518);
    EXPECT_EQ(FileBytes(p.File("TAXRATES")), before);

    // After 2000 the date number is smaller, yet the day is later: 01.01.27 and 01.01.00 give 329L too,
    // while 01.01.50 is 1950.
    for (const float later : {270101.0f, 101.0f, 491231.0f}) {
        // The date must be ordered by its full year, not by its number. 101 is 000101, the first
        // day of 2000, and 491231 is the last day of 2049; both are below 910518 as numbers but
        // later as days.
        p.state.CurrentDateNumber = later;
        EXPECT_EQ(LoadTaxRates(p.state, p.drives).EmergencyCode, "329L  ") << later;
    }
    // The day number after 491231 falls back to 1950, before the step, so the stored code returns.
    // Years 00 to 49 belong to 2000 and later.
    p.state.CurrentDateNumber = 500101;
    EXPECT_EQ(LoadTaxRates(p.state, p.drives).EmergencyCode, "344L  ");
}

TEST(RateTables, RecordsWriteBackTheBytesTheyWereReadFrom) {
    // Every byte set, the unused tails included: read and written back unchanged, record for record.
    PayrollFixture p;
    // The table argument only carries its type, from which the record length and the reader and
    // writer follow. Record 1 is written raw, and record 2 is made from it by way of the table.
    const auto roundTrip = [&](auto table, const std::string& name) {
        using R = decltype(table);
        // The bytes must not be blank: a writer that merely padded the unused tail with blanks
        // would otherwise pass unnoticed.
        const RecordBytes fixture = NonBlankBytes(RecordFormat<R>::kLength, 11);
        RandomFile file(p.File(name), RecordFormat<R>::kLength, name, OpenMode::Create);
        file.Write(1, fixture);
        WriteRecord(file, 2, ReadRecord<R>(file, 1));
        EXPECT_EQ(file.Read(2), fixture) << name;
    };
    roundTrip(NiRateTable{}, "NIRATES");
    roundTrip(EarningsBracketTable{}, "EBTAB");
    roundTrip(TaxRateTable{}, "TAXRATES");
}

TEST(RateTables, AValueTheRecordCannotHoldIsAFailedWrite) {
    PayrollFixture p;
    CreateEmptyDataFiles(p.state, p.drives, {DataFile::EBTAB});
    SaveEarningsBrackets(p.state, p.drives, InitialEarningsBrackets());
    const std::string before = FileBytes(p.File("EBTAB"));
    EarningsBracketTable table = InitialEarningsBrackets();
    // The largest single is about 1.7e38, so this value has no stored form. The error must name
    // the field, and the file must keep its bytes, so a failed save leaves the earlier table
    // readable.
    table.Brackets[3].MonthlyUpperLimit = 1e39;
    const std::string detail = ExpectGeneralError([&] { SaveEarningsBrackets(p.state, p.drives, table); },
                                                  error_code::kOverflow, "B:EBTAB.001");
    EXPECT_NE(detail.find("MonthlyUpperLimit"), std::string::npos) << detail;
    EXPECT_EQ(FileBytes(p.File("EBTAB")), before);
}

TEST(RateTables, TextTablesMustHoldTheirItemsLineByLine) {
    PayrollFixture p;
    // Items belong to their line. A line one item short is an input past the end and does not
    // borrow from the next line, as in the first row, where 52 lacks its rate. A surplus item or a
    // quoted text in a number's place is a type mismatch, and a missing last line is reported
    // under the number it would have had.
    struct Case {
        const char* contents;
        int code;
        const char* line;
    };
    const Case cases[] = {
        {"185,52.5\r\n52\r\n52,0\r\n80\r\n910406\r\n", error_code::kInputPastEnd, "line 2"},
        {"185,52.5\r\n52,43.5\r\n52,0\r\n80,1\r\n910406\r\n", error_code::kTypeMismatch, "line 4"},
        {"185,52.5\r\n52,43.5\r\n52,0\r\n80\r\n", error_code::kInputPastEnd, "line 5"},
        {"185,52.5\r\n52,43.5\r\n52,\"x\"\r\n80\r\n910406\r\n", error_code::kTypeMismatch, "line 3"},
    };
    for (const Case& c : cases) {
        PutFileBytes(p.File("SSPRATES"), c.contents);
        const std::string detail =
            ExpectGeneralError([&] { LoadSspRates(p.state, p.drives); }, c.code, "B:SSPRATES.001");
        EXPECT_TRUE(detail.starts_with(c.line)) << c.contents << " -> " << detail;
    }
    // SMPRATES was never created in this payroll, so the load reports the missing file rather than
    // giving an empty table.
    ExpectGeneralError([&] { LoadSmpRates(p.state, p.drives); }, error_code::kFileNotFound, "B:SMPRATES.001");
}

// The number is yymmdd, taken apart in pairs: 910518 gives 91, 05 and 18. 10406 has lost the
// leading zero of 010406 and gets it back in the year. A negative number is no date and is shown
// as it is.
TEST(EffectiveDate, ShowsAsDayMonthYear) {
    EXPECT_EQ(FormatEffectiveDate(910518), "18.05.91");
    EXPECT_EQ(FormatEffectiveDate(910406), "06.04.91");
    EXPECT_EQ(FormatEffectiveDate(10406), "06.04.01");
    EXPECT_EQ(FormatEffectiveDate(-5), "-5");
}

}  // namespace
}  // namespace wh
