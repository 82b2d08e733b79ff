/*
 * Converts the statutory rate tables between their files and the structs the suite works with, and
 * supplies the first values of a new payroll. NIRATES, EBTAB and TAXRATES are fixed-length records
 * stored column by column, so their formats pair field tables with a stride and gather the columns
 * into one struct per bracket or band. SSPRATES and SMPRATES are text, described by lists of items
 * that point into a table; reading, writing and rounding share those lists. Loading TAXRATES also
 * depends on the current date in the shared state.
 */
#include "files/rate_tables.h"

#include <cmath>
#include <utility>

#include "framework/random_file.h"
#include "framework/values.h"

namespace wh {

namespace {

using Ni = NiRateTable;
using NiB = NiBracket;
using Eb = EarningsBracketTable;
using EbB = EarningsBracket;
using Tax = TaxRateTable;

// A column of six holds bracket i at 4 x i from the column's start; a letter column letter i at i.
constexpr std::size_t kColumnStride = 4;
constexpr std::size_t kLetterStride = 1;

// NcRateAFirstBand fills the four bytes between the last Nc column (78 + 24 = 102) and the Co
// letters at 106. NiEffectiveFrom follows the last Co column (232 + 24 = 256), so the fields end
// at byte 260 of the 512.
constexpr Field<Ni> kNiFields[] = {
    SingleField("NcRateAFirstBand", 102, &Ni::NcRateAFirstBand),
    SingleField("NiEffectiveFrom", 256, &Ni::NiEffectiveFrom),
};
// Six letters of one byte fill bytes 0 to 5 and 106 to 111, just ahead of the rate columns at 6
// and 112.
constexpr Field<NiB> kNiLetterFields[] = {
    TextField("NcBracketLetter", 0, 1, &NiB::NcBracketLetter),
    TextField("CoBracketLetter", 106, 1, &NiB::CoBracketLetter),
};
// Offsets are those of bracket A; a column takes 6 x 4 = 24 bytes. NcRateB of bracket C, index 2,
// lies at 30 + 2 x 4 = 38.
constexpr Field<NiB> kNiRateFields[] = {
    SingleField("NcRateA", 6, &NiB::NcRateA),
    SingleField("NcRateB", 30, &NiB::NcRateB),
    SingleField("NcRateC", 54, &NiB::NcRateC),
    SingleField("NcEmployerRate", 78, &NiB::NcEmployerRate),
    SingleField("CoRateD1", 112, &NiB::CoRateD1),
    SingleField("CoRateD2", 136, &NiB::CoRateD2),
    SingleField("CoRateE1", 160, &NiB::CoRateE1),
    SingleField("CoRateE2", 184, &NiB::CoRateE2),
    SingleField("CoEmployerRateToLL", 208, &NiB::CoEmployerRateToLL),
    SingleField("CoEmployerRateLLtoUL", 232, &NiB::CoEmployerRateLLtoUL),
};

// The date follows the six letters and four columns of 24 bytes: 6 + 96 = 102.
constexpr Field<Eb> kEbFields[] = {SingleField("EbEffectiveFrom", 102, &Eb::EbEffectiveFrom)};
constexpr Field<EbB> kEbLetterFields[] = {TextField("BracketLetter", 0, 1, &EbB::BracketLetter)};
constexpr Field<EbB> kEbLimitFields[] = {
    SingleField("WeeklyLowerLimit", 6, &EbB::WeeklyLowerLimit),
    SingleField("WeeklyUpperLimit", 30, &EbB::WeeklyUpperLimit),
    SingleField("MonthlyLowerLimit", 54, &EbB::MonthlyLowerLimit),
    SingleField("MonthlyUpperLimit", 78, &EbB::MonthlyUpperLimit),
};

// These follow the columns: nine widths from 0, nine rates from 36 and five prefix D rates from 72
// end at byte 92, where the six-character code begins.
constexpr Field<Tax> kTaxFields[] = {
    TextField("EmergencyCode", 92, 6, &Tax::EmergencyCode),
    SingleField("BasicRate", 98, &Tax::BasicRate),
    SingleField("TaxEffectiveFrom", 102, &Tax::TaxEffectiveFrom),
};
constexpr Field<TaxBand> kBandFields[] = {
    SingleField("BandWidth", 0, &TaxBand::BandWidth),
    SingleField("BandRate", 36, &TaxBand::BandRate),
};
constexpr Field<PrefixDEntry> kPrefixDFields[] = {SingleField("PrefixDRate", 72, &PrefixDEntry::PrefixDRate)};

// The statutory tables of 1991/92, one list per table: each row a field and its value per bracket
// (A to F) or band.
template <class E, std::size_t N>
struct InitialRow {
    // A pointer to member, so that one loop can fill whichever field the row names.
    double E::*field;
    std::array<double, N> values;
};
using NiRow = InitialRow<NiB, kBracketCount>;
using EbRow = InitialRow<EbB, kBracketCount>;
using BandRow = InitialRow<TaxBand, kTaxBandCount>;

constexpr std::string_view kInitialLetters = "ABCDEF";
// A row here is a column in the record, its values running from bracket A to F.
constexpr NiRow kInitialNiRates[] = {
    {&NiB::NcRateA, {0, 9, 9, 9, 9, 9}},
    {&NiB::NcRateB, {0, 3.85, 3.85, 3.85, 3.85, 3.85}},
    {&NiB::NcRateC, {0, 0, 0, 0, 0, 0}},
    {&NiB::NcEmployerRate, {0, 4.6, 6.6, 8.6, 10.4, 10.4}},
    {&NiB::CoRateD1, {0, 2, 2, 2, 2, 2}},
    {&NiB::CoRateD2, {0, 7, 7, 7, 7, 7}},
    {&NiB::CoRateE1, {0, 3.85, 3.85, 3.85, 3.85, 3.85}},
    {&NiB::CoRateE2, {0, 3.85, 3.85, 3.85, 3.85, 3.85}},
    {&NiB::CoEmployerRateToLL, {0, 4.6, 6.6, 8.6, 10.4, 10.4}},
    {&NiB::CoEmployerRateLLtoUL, {0, 0.8, 2.8, 4.8, 6.6, 6.6}},
};
constexpr double kInitialNcRateAFirstBand = 2;
constexpr double kInitialNiDate = 910406;

// Brackets must meet without overlap: an upper limit lies 0.01 below the next lower limit, as
// 51.99 before 52. Bracket E ends at 390 exactly, so F begins at 390.01; 999999 leaves F open at
// the top.
constexpr EbRow kInitialEarningsBrackets[] = {
    {&EbB::WeeklyLowerLimit, {0, 52, 85, 130, 185, 390.01}},
    {&EbB::WeeklyUpperLimit, {51.99, 84.99, 129.99, 184.99, 390, 999999}},
    {&EbB::MonthlyLowerLimit, {0, 226, 369, 564, 802, 1690.01}},
    {&EbB::MonthlyUpperLimit, {225.99, 368.99, 563.99, 801.99, 1690, 999999}},
};
constexpr double kInitialEbDate = 910406;

// The first 23700 is taxed at 25 percent and the rest at 40. Band 2 is the highest in use, hence
// its width of 999999; the seven bands after it stay 0.
constexpr BandRow kInitialTaxBands[] = {
    {&TaxBand::BandWidth, {23700, 999999, 0, 0, 0, 0, 0, 0, 0}},
    {&TaxBand::BandRate, {25, 40, 0, 0, 0, 0, 0, 0, 0}},
};
constexpr std::array<double, kPrefixDCount> kInitialPrefixDRates = {40, 0, 0, 0, 0};
constexpr double kInitialBasicRate = 25;

// Pairs of threshold and weekly rate, highest threshold first. The third band repeats the
// threshold 52 with a rate of 0.
constexpr std::array<SspBand, 3> kInitialSspBands = {{{185, 52.50}, {52, 43.50}, {52, 0}}};
constexpr double kInitialSspRecoveryRate = 80;
constexpr double kInitialSspDate = 910406;

// Values go in by position: higher rate percent, lower rate, compensation rate, date. Reordering
// the members of SmpRateTable would silently shift them.
constexpr SmpRateTable kInitialSmpRates = {90, 44.50, 4.5, 910406};

// Nothing checks the index, so N must not exceed M; the calls here pass equal sizes. Callers name
// E and N themselves, because a plain array argument does not let the compiler deduce them for a
// span. Fields without a row keep the value they had.
template <class E, std::size_t N, std::size_t M>
void SetRows(std::array<E, M>& entries, std::span<const InitialRow<E, N>> rows) {
    for (const auto& row : rows) {
        // For the WeeklyLowerLimit row, i = 1 puts 52 into the entry of bracket B.
        for (std::size_t i = 0; i < N; ++i)
            entries[i].*row.field = row.values[i];
    }
}

template <class R>
R LoadRecordOne(const SharedState& state, const DriveMap& drives, DataFile file) {
    const RandomFile opened = OpenDataFile(state, drives, file, OpenMode::ReadOnly);
    return ReadRecord<R>(opened, 1);
}

template <class R>
void SaveRecordOne(const SharedState& state, const DriveMap& drives, DataFile file, const R& table) {
    RandomFile opened = OpenDataFile(state, drives, file, OpenMode::ReadWrite);
    WriteRecord(opened, 1, table);
}

// The lines hold pointers into the local table, and ReadLines fills the table through them. They
// are gone before the table is returned, so no pointer outlives it.
template <class Table>
Table LoadLines(const SharedState& state, const DriveMap& drives, DataFile file,
                std::vector<ItemLine> (*lines)(Table&)) {
    const std::string name = DataFileName(state, file);
    SequentialReader reader(ResolveDosName(drives, name), name);
    Table table;
    ReadLines(reader, name, lines(table));
    return table;
}

// The table comes by value because the line function wants one it may change, while the savers
// hold a const reference.
template <class Table>
void SaveLines(const SharedState& state, const DriveMap& drives, DataFile file, Table table,
               std::vector<ItemLine> (*lines)(Table&)) {
    const std::string name = DataFileName(state, file);
    SequentialWriter writer(ResolveDosName(drives, name), name, OpenMode::ReadWrite);
    WriteLines(writer, name, lines(table));
    // Must stay last: when WriteLines throws on a value that does not fit, the commit is not
    // reached and the existing file keeps its contents.
    writer.Commit();
}

}  // namespace

std::span<const Field<Ni>> RecordFormat<Ni>::Fields() {
    return kNiFields;
}
// Letters and rates need separate groups, as a group has a single stride: letters lie 1 byte
// apart, rates 4.
FieldGroup<NiB> RecordFormat<Ni>::LetterGroup() {
    return {kNiLetterFields, 0, kLetterStride};
}
FieldGroup<NiB> RecordFormat<Ni>::RateGroup() {
    return {kNiRateFields, 0, kColumnStride};
}
void RecordFormat<Ni>::Decode(ConstByteSpan bytes, Ni& record) {
    DecodeFields(Fields(), bytes, 0, record);
    // Both passes go over the same Brackets, one filling the letters and the other the rates, so
    // neither may replace whole entries.
    DecodeGroup(LetterGroup(), bytes, record.Brackets);
    DecodeGroup(RateGroup(), bytes, record.Brackets);
}
std::optional<std::string_view> RecordFormat<Ni>::Lay(const Ni& record, ByteSpan bytes) {
    return LayAll(record, bytes, std::pair{LetterGroup(), &Ni::Brackets},
                  std::pair{RateGroup(), &Ni::Brackets});
}
// Built on the first call and kept for the life of the program, so the reference stays valid.
const Ni& RecordFormat<Ni>::Form() {
    static const Ni form = MakeForm<Ni>([](Ni&) {});
    return form;
}

std::span<const Field<Eb>> RecordFormat<Eb>::Fields() {
    return kEbFields;
}
FieldGroup<EbB> RecordFormat<Eb>::LetterGroup() {
    return {kEbLetterFields, 0, kLetterStride};
}
FieldGroup<EbB> RecordFormat<Eb>::LimitGroup() {
    return {kEbLimitFields, 0, kColumnStride};
}
// Works as for NIRATES: two groups with different strides meet in one array of brackets.
void RecordFormat<Eb>::Decode(ConstByteSpan bytes, Eb& record) {
    DecodeFields(Fields(), bytes, 0, record);
    DecodeGroup(LetterGroup(), bytes, record.Brackets);
    DecodeGroup(LimitGroup(), bytes, record.Brackets);
}
std::optional<std::string_view> RecordFormat<Eb>::Lay(const Eb& record, ByteSpan bytes) {
    return LayAll(record, bytes, std::pair{LetterGroup(), &Eb::Brackets},
                  std::pair{LimitGroup(), &Eb::Brackets});
}
const Eb& RecordFormat<Eb>::Form() {
    static const Eb form = MakeForm<Eb>([](Eb&) {});
    return form;
}

std::span<const Field<Tax>> RecordFormat<Tax>::Fields() {
    return kTaxFields;
}
FieldGroup<TaxBand> RecordFormat<Tax>::BandGroup() {
    return {kBandFields, 0, kColumnStride};
}
FieldGroup<PrefixDEntry> RecordFormat<Tax>::PrefixDGroup() {
    return {kPrefixDFields, 0, kColumnStride};
}
// Here the groups fill separate arrays, nine bands and five prefix D entries, though both step by
// 4 bytes.
void RecordFormat<Tax>::Decode(ConstByteSpan bytes, Tax& record) {
    DecodeFields(Fields(), bytes, 0, record);
    DecodeGroup(BandGroup(), bytes, record.Bands);
    DecodeGroup(PrefixDGroup(), bytes, record.PrefixD);
}
std::optional<std::string_view> RecordFormat<Tax>::Lay(const Tax& record, ByteSpan bytes) {
    return LayAll(record, bytes, std::pair{BandGroup(), &Tax::Bands},
                  std::pair{PrefixDGroup(), &Tax::PrefixD});
}
const Tax& RecordFormat<Tax>::Form() {
    static const Tax form = MakeForm<Tax>([](Tax&) {});
    return form;
}

// The items point into t, so the result may be used only while t lives and stays where it is. The
// order is that of the file: three lines of two items, then two lines of one item.
std::vector<ItemLine> SspRateLines(SspRateTable& t) {
    std::vector<ItemLine> lines;
    for (SspBand& band : t.Bands) {
        lines.push_back({{"SspEarningsThreshold", ItemType::Single, &band.SspEarningsThreshold},
                         {"SspWeeklyRate", ItemType::Single, &band.SspWeeklyRate}});
    }
    lines.push_back({{"SspRecoveryRate", ItemType::Single, &t.SspRecoveryRate}});
    lines.push_back({{"SspEffectiveFrom", ItemType::Single, &t.SspEffectiveFrom}});
    return lines;
}

// Four lines of one item each, with pointers into t under the same condition as in SspRateLines.
std::vector<ItemLine> SmpRateLines(SmpRateTable& t) {
    return {{{"SmpHigherRatePercent", ItemType::Single, &t.SmpHigherRatePercent}},
            {{"SmpLowerRate", ItemType::Single, &t.SmpLowerRate}},
            {{"SmpCompensationRate", ItemType::Single, &t.SmpCompensationRate}},
            {{"SmpEffectiveFrom", ItemType::Single, &t.SmpEffectiveFrom}}};
}

NiRateTable LoadNiRates(const SharedState& state, const DriveMap& drives) {
    return LoadRecordOne<Ni>(state, drives, DataFile::NIRATES);
}
EarningsBracketTable LoadEarningsBrackets(const SharedState& state, const DriveMap& drives) {
    return LoadRecordOne<Eb>(state, drives, DataFile::EBTAB);
}
TaxRateTable LoadTaxRates(const SharedState& state, const DriveMap& drives) {
    Tax table = LoadRecordOne<Tax>(state, drives, DataFile::TAXRATES);
    // With a current date of 910517 the file's code and date stand; from 910518 both are replaced
    // in the returned table, while bands and rates stay as read. Saving such a table writes the
    // replaced values to TAXRATES.
    if (OrderedDate(state.CurrentDateNumber) >= OrderedDate(kEmergencyCodeDate)) {
        table.EmergencyCode = kEmergencyCode;
        table.TaxEffectiveFrom = kEmergencyCodeDate;
    }
    return table;
}
SspRateTable LoadSspRates(const SharedState& state, const DriveMap& drives) {
    return LoadLines(state, drives, DataFile::SSPRATES, &SspRateLines);
}
SmpRateTable LoadSmpRates(const SharedState& state, const DriveMap& drives) {
    return LoadLines(state, drives, DataFile::SMPRATES, &SmpRateLines);
}

void SaveNiRates(const SharedState& state, const DriveMap& drives, const NiRateTable& table) {
    SaveRecordOne(state, drives, DataFile::NIRATES, table);
}
void SaveEarningsBrackets(const SharedState& state, const DriveMap& drives,
                          const EarningsBracketTable& table) {
    SaveRecordOne(state, drives, DataFile::EBTAB, table);
}
void SaveTaxRates(const SharedState& state, const DriveMap& drives, const TaxRateTable& table) {
    SaveRecordOne(state, drives, DataFile::TAXRATES, table);
}
void SaveSspRates(const SharedState& state, const DriveMap& drives, const SspRateTable& table) {
    SaveLines(state, drives, DataFile::SSPRATES, table, &SspRateLines);
}
void SaveSmpRates(const SharedState& state, const DriveMap& drives, const SmpRateTable& table) {
    SaveLines(state, drives, DataFile::SMPRATES, table, &SmpRateLines);
}

NiRateTable InitialNiRates() {
    return MakeForm<Ni>([](Ni& t) {
        for (std::size_t i = 0; i < kBracketCount; ++i) {
            // Both halves of the table carry the same letters, A at index 0 to F at index 5.
            t.Brackets[i].NcBracketLetter = kInitialLetters.substr(i, 1);
            t.Brackets[i].CoBracketLetter = kInitialLetters.substr(i, 1);
        }
        SetRows<NiB, kBracketCount>(t.Brackets, kInitialNiRates);
        t.NcRateAFirstBand = kInitialNcRateAFirstBand;
        t.NiEffectiveFrom = kInitialNiDate;
    });
}

EarningsBracketTable InitialEarningsBrackets() {
    return MakeForm<Eb>([](Eb& t) {
        for (std::size_t i = 0; i < kBracketCount; ++i)
            t.Brackets[i].BracketLetter = kInitialLetters.substr(i, 1);
        // The template arguments set the row length to six, the size of Brackets, so every bracket
        // gets its four limits.
        SetRows<EbB, kBracketCount>(t.Brackets, kInitialEarningsBrackets);
        t.EbEffectiveFrom = kInitialEbDate;
    });
}

TaxRateTable InitialTaxRates() {
    return MakeForm<Tax>([](Tax& t) {
        SetRows<TaxBand, kTaxBandCount>(t.Bands, kInitialTaxBands);
        for (std::size_t k = 0; k < kPrefixDCount; ++k)
            t.PrefixD[k].PrefixDRate = kInitialPrefixDRates[k];
        // Code and date are those of the step in LoadTaxRates, so a new payroll's table is dated
        // 910518 where the other initial tables have 910406.
        t.EmergencyCode = kEmergencyCode;
        t.BasicRate = kInitialBasicRate;
        t.TaxEffectiveFrom = kEmergencyCodeDate;
    });
}

SspRateTable InitialSspRates() {
    SspRateTable t{kInitialSspBands, kInitialSspRecoveryRate, kInitialSspDate};
    // Rounding goes through the pointers in the lines and so changes t itself. The present figures
    // are exact in single precision; one such as 43.45 would not be, and would otherwise keep
    // digits that a single cannot hold.
    RoundToItemPrecision(SspRateLines(t));
    return t;
}

SmpRateTable InitialSmpRates() {
    SmpRateTable t = kInitialSmpRates;
    RoundToItemPrecision(SmpRateLines(t));
    return t;
}

std::string FormatEffectiveDate(double yymmdd) {
    // The range test is written as a negation so that NaN, which fails every comparison, also
    // takes the number path. It must come before the cast to long, which is undefined for values
    // too large for it.
    if (!(yymmdd >= 0 && yymmdd <= 999999) || yymmdd != std::floor(yymmdd)) return FormatNumberItem(yymmdd);
    std::string digits = std::to_string(static_cast<long>(yymmdd));
    // Restores leading zeros: 506 becomes 000506 and shows as 06.05.00. The range test allows at
    // most six digits, so 6 - size cannot wrap round.
    digits.insert(0, 6 - digits.size(), '0');
    // Day and month are not checked against the calendar: 919999 shows as 99.99.91, and 0 as
    // 00.00.00.
    return digits.substr(4, 2) + "." + digits.substr(2, 2) + "." + digits.substr(0, 2);
}

}  // namespace wh
