/*
 * Maps an employee's SSP/SMP record to its bytes and works out two results from its pay history.
 * Decode and Lay pass the field table and the history group to the shared record helpers, so both
 * directions use the same offsets. ZeroPayPresent and ComputeAveragePayGuide only read the record,
 * and both take the number of periods to look at from PeriodsInEightWeeks.
 */
#include "files/ssp_smp_file.h"

#include <algorithm>
#include <cmath>

namespace wh {
namespace {

using S = SspSmpRecord;

// Offsets count from the start of the record. The 30 history entries fill bytes 0 to 119, so these
// fields start at 120; bytes 154 to 159 belong to no field and keep what was read.
constexpr Field<S> kSspSmpFields[] = {
    SingleField("AveragePayGuide", 120, &S::AveragePayGuide),
    DoubleField("SspPaidToDate", 124, &S::SspPaidToDate),
    TextField("SspExclusionCode", 132, 1, &S::SspExclusionCode),
    TextField("SspExclusionEndDate", 133, 6, &S::SspExclusionEndDate),
    IntegerField("Pmf5Proc139", 139, &S::Pmf5Proc139),
    SingleField("SmpPaidToDate", 141, &S::SmpPaidToDate),
    IntegerField("Pmf5Proc145", 145, &S::Pmf5Proc145),
    TextField("LowerRateFlag", 147, 1, &S::LowerRateFlag),
    SingleField("Pmf5Proc148", 148, &S::Pmf5Proc148),
    IntegerField("Pmf5Proc152", 152, &S::Pmf5Proc152),
};
constexpr Field<GrossPayPeriod> kHistoryFields[] = {
    SingleField("GrossPayHistory", 0, &GrossPayPeriod::GrossPayHistory),
};

}  // namespace

std::span<const Field<S>> RecordFormat<S>::Fields() {
    return kSspSmpFields;
}
FieldGroup<GrossPayPeriod> RecordFormat<S>::HistoryGroup() {
    return {kHistoryFields, 0, 4};
}

void RecordFormat<S>::Decode(ConstByteSpan bytes, S& record) {
    DecodeAll(bytes, record, std::pair{HistoryGroup(), &S::History});
}

std::optional<std::string_view> RecordFormat<S>::Lay(const S& record, ByteSpan bytes) {
    return LayAll(record, bytes, std::pair{HistoryGroup(), &S::History});
}

const S& RecordFormat<S>::Form() {
    static const S form = MakeForm<S>([](S& record) { record.LowerRateFlag = "Y"; });
    return form;
}

int PeriodsInEightWeeks(std::string_view payFrequency) {
    if (payFrequency.starts_with("W")) return 8;
    if (payFrequency.starts_with("2")) return 4;
    if (payFrequency.starts_with("4") || payFrequency.starts_with("M")) return 2;
    return 0;
}

bool ZeroPayPresent(const SspSmpRecord& record, std::string_view payFrequency) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < record.History.size(); ++i) {
        // Keeps a count rather than an index: a history of 100, 0, 120 and then zeros gives 3, so
        // a weekly employee has three periods looked at and the zero in the second one is found.
        if (record.History[i].GrossPayHistory != 0) last = i + 1;
    }
    const std::size_t n = std::min(static_cast<std::size_t>(PeriodsInEightWeeks(payFrequency)), last);
    return std::any_of(record.History.begin(), record.History.begin() + static_cast<std::ptrdiff_t>(n),
                       [](const GrossPayPeriod& p) { return p.GrossPayHistory == 0; });
}

double ComputeAveragePayGuide(const SspSmpRecord& record, std::string_view payFrequency) {
    const int n = PeriodsInEightWeeks(payFrequency);
    double sum = 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const double pay = record.History[static_cast<std::size_t>(i)].GrossPayHistory;
        sum += pay;
        if (pay != 0) ++count;
    }
    // Avoids dividing by zero when no period has pay, which includes a frequency with no periods.
    if (count == 0) return 0;
    double average = 0;
    // Each branch turns pay per period into pay per week. Two months of 1300 give 2600 * 12 / (2 *
    // 52) = 300.
    if (payFrequency.starts_with("W"))
        average = sum / count;
    else if (payFrequency.starts_with("M"))
        average = sum * 12 / (count * 52);
    else if (payFrequency.starts_with("2"))
        average = sum / count * 0.5;
    else
        average = sum / count * 0.25;
    return std::floor(average);
}

}  // namespace wh
