// The statutory rate tables of one tax year: NIRATES, EBTAB and TAXRATES (one random-access record
// each) and SSPRATES and SMPRATES (text files). Every number is a single precision value (held in a
// double); percentages as percent, amounts in pounds, effective-from dates as the number YYMMDD.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/layout.h"
#include "files/line_items.h"
#include "files/record_image.h"
#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh {

constexpr std::size_t kBracketCount = 6;  // earnings brackets A to F
constexpr std::size_t kTaxBandCount = 9;
constexpr std::size_t kPrefixDCount = 5;  // D0 to D4

// The rates of one earnings bracket in both NI tables.
struct NiBracket {
    std::string NcBracketLetter;
    double NcRateA = 0;
    double NcRateB = 0;
    double NcRateC = 0;
    double NcEmployerRate = 0;
    std::string CoBracketLetter;
    double CoRateD1 = 0;
    double CoRateD2 = 0;
    double CoRateE1 = 0;
    double CoRateE2 = 0;
    double CoEmployerRateToLL = 0;
    double CoEmployerRateLLtoUL = 0;
};

// NIRATES record 1. Brackets[i] is bracket i + 1 (A first).
struct NiRateTable {
    std::array<NiBracket, kBracketCount> Brackets;
    double NcRateAFirstBand = 0;
    double NiEffectiveFrom = 0;
    RecordBytes Bytes;
};

struct EarningsBracket {
    std::string BracketLetter;
    double WeeklyLowerLimit = 0;
    double WeeklyUpperLimit = 0;
    double MonthlyLowerLimit = 0;
    double MonthlyUpperLimit = 0;
};

// EBTAB record 1. Brackets[i] is bracket i + 1.
struct EarningsBracketTable {
    std::array<EarningsBracket, kBracketCount> Brackets;
    double EbEffectiveFrom = 0;
    RecordBytes Bytes;
};

struct TaxBand {
    double BandWidth = 0;  // 0: band not in use; 999999: the highest band in use
    double BandRate = 0;
};
struct PrefixDEntry {
    double PrefixDRate = 0;
};

// TAXRATES record 1. Bands[k] is band k + 1 (the lowest first), PrefixD[k] the rate of code Dk.
struct TaxRateTable {
    std::array<TaxBand, kTaxBandCount> Bands;
    std::array<PrefixDEntry, kPrefixDCount> PrefixD;
    std::string EmergencyCode;  // six characters with their padding
    double BasicRate = 0;
    double TaxEffectiveFrom = 0;
    RecordBytes Bytes;
};

// Bands[i] is SSP band i + 1, from the highest earnings down.
struct SspBand {
    double SspEarningsThreshold = 0;
    double SspWeeklyRate = 0;

    bool operator==(const SspBand&) const = default;
};
struct SspRateTable {
    std::array<SspBand, 3> Bands;
    double SspRecoveryRate = 0;
    double SspEffectiveFrom = 0;

    bool operator==(const SspRateTable&) const = default;
};

struct SmpRateTable {
    double SmpHigherRatePercent = 0;
    double SmpLowerRate = 0;
    double SmpCompensationRate = 0;
    double SmpEffectiveFrom = 0;

    bool operator==(const SmpRateTable&) const = default;
};

template <>
struct RecordFormat<NiRateTable> {
    static constexpr std::size_t kLength = 512;
    static std::span<const Field<NiRateTable>> Fields();
    static FieldGroup<NiBracket> LetterGroup();  // NcBracketLetter, CoBracketLetter
    static FieldGroup<NiBracket> RateGroup();    // the columns of six rates
    static void Decode(ConstByteSpan bytes, NiRateTable& record);
    static std::optional<std::string_view> Lay(const NiRateTable& record, ByteSpan bytes);
    static const NiRateTable& Form();  // blanks, numbers 0
};

template <>
struct RecordFormat<EarningsBracketTable> {
    static constexpr std::size_t kLength = 256;
    static std::span<const Field<EarningsBracketTable>> Fields();
    static FieldGroup<EarningsBracket> LetterGroup();
    static FieldGroup<EarningsBracket> LimitGroup();
    static void Decode(ConstByteSpan bytes, EarningsBracketTable& record);
    static std::optional<std::string_view> Lay(const EarningsBracketTable& record, ByteSpan bytes);
    static const EarningsBracketTable& Form();
};

template <>
struct RecordFormat<TaxRateTable> {
    static constexpr std::size_t kLength = 256;
    static std::span<const Field<TaxRateTable>> Fields();
    static FieldGroup<TaxBand> BandGroup();
    static FieldGroup<PrefixDEntry> PrefixDGroup();
    static void Decode(ConstByteSpan bytes, TaxRateTable& record);
    static std::optional<std::string_view> Lay(const TaxRateTable& record, ByteSpan bytes);
    static const TaxRateTable& Form();
};

// The lines of SSPRATES and SMPRATES bound to a table: the one description of their items.
std::vector<ItemLine> SspRateLines(SspRateTable& table);
std::vector<ItemLine> SmpRateLines(SmpRateTable& table);

// From the date 910518 on the emergency code is 329L whatever TAXRATES holds: loading TAXRATES then
// gives that code and date (the file is not changed).
constexpr double kEmergencyCodeDate = 910518;
constexpr std::string_view kEmergencyCode = "329L  ";

// Loading reads record 1 (or the whole text file) of the payroll in use, opened read-only, and closes
// the file; a missing file, or a text file whose lines do not hold their items, is the general error
// report. Saving writes an existing file (a missing one is error 53, nothing created): record 1, the table's
// fields laid over the bytes it was read from (over blanks for a table never read), or replaces the text file
// whole; a value its field cannot hold is a failed write (GeneralError 6, Overflow) and nothing is written.
NiRateTable LoadNiRates(const SharedState& state, const DriveMap& drives);
EarningsBracketTable LoadEarningsBrackets(const SharedState& state, const DriveMap& drives);
// Applies the emergency code step with the shared state's CurrentDateNumber.
TaxRateTable LoadTaxRates(const SharedState& state, const DriveMap& drives);
SspRateTable LoadSspRates(const SharedState& state, const DriveMap& drives);
SmpRateTable LoadSmpRates(const SharedState& state, const DriveMap& drives);

void SaveNiRates(const SharedState& state, const DriveMap& drives, const NiRateTable& table);
void SaveEarningsBrackets(const SharedState& state, const DriveMap& drives,
                          const EarningsBracketTable& table);
void SaveTaxRates(const SharedState& state, const DriveMap& drives, const TaxRateTable& table);
void SaveSspRates(const SharedState& state, const DriveMap& drives, const SspRateTable& table);
void SaveSmpRates(const SharedState& state, const DriveMap& drives, const SmpRateTable& table);

// The statutory tables of 1991/92, as a new payroll receives them.
NiRateTable InitialNiRates();
EarningsBracketTable InitialEarningsBrackets();
TaxRateTable InitialTaxRates();
SspRateTable InitialSspRates();
SmpRateTable InitialSmpRates();

// An effective-from date YYMMDD as DD.MM.YY (910406 shows as 06.04.91). A number that is no such
// date (negative, above 999999 or not whole) shows as its decimal text.
std::string FormatEffectiveDate(double yymmdd);

}  // namespace wh
