// PMF5: the SSP/SMP record of each employee (record n belongs to employee n), with the zero-pay test
// and the average weekly pay of the last 8 weeks.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/layout.h"
#include "files/record_image.h"

namespace wh {

constexpr std::size_t kSspSmpRecordLength = 160;
constexpr std::size_t kGrossPayPeriods = 30;

// History[i] is GrossPayHistory i + 1.
struct GrossPayPeriod {
    double GrossPayHistory = 0;
};

struct SspSmpRecord {
    std::array<GrossPayPeriod, kGrossPayPeriods> History;
    double AveragePayGuide = 0;
    double SspPaidToDate = 0;
    std::string SspExclusionCode;
    std::string SspExclusionEndDate;
    int Pmf5Proc139 = 0;
    double SmpPaidToDate = 0;
    int Pmf5Proc145 = 0;
    std::string LowerRateFlag;
    double Pmf5Proc148 = 0;
    int Pmf5Proc152 = 0;
    RecordBytes Bytes;
};

template <>
struct RecordFormat<SspSmpRecord> {
    static constexpr std::size_t kLength = kSspSmpRecordLength;
    static std::span<const Field<SspSmpRecord>> Fields();
    static FieldGroup<GrossPayPeriod> HistoryGroup();
    static void Decode(ConstByteSpan bytes, SspSmpRecord& record);
    static std::optional<std::string_view> Lay(const SspSmpRecord& record, ByteSpan bytes);
    // The record of a new payroll: numbers 0, texts blank, LowerRateFlag "Y".
    static const SspSmpRecord& Form();
};

// Pay periods in 8 weeks by PayFrequency: "W" 8, "2" 4, "4" 2, "M" 2; 0 for any other frequency, so
// that no period is looked at.
int PeriodsInEightWeeks(std::string_view payFrequency);

// True when one of the periods of the last 8 weeks that hold pay history has no pay. The periods looked
// at stop at the last non-zero entry, so an all-zero history has no zero pay.
bool ZeroPayPresent(const SspSmpRecord& record, std::string_view payFrequency);

// Average weekly pay over the non-zero periods of the last 8 weeks, in whole pence (rounded down).
double ComputeAveragePayGuide(const SspSmpRecord& record, std::string_view payFrequency);

}  // namespace wh
