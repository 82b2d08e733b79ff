#include "modules/ssp/ssp_smp_values.h"

#include <cmath>

#include "framework/records.h"
#include "framework/values.h"

namespace wh::ssp {
namespace {

constexpr std::string_view kEndDateHelp = "Enter the Exclusion End date in DDMMYY format";
constexpr std::string_view kAmountHelp = "Enter the amount with 2 decimal places (if any)";
constexpr std::string_view kLowerRateHelp = "Enter Y if the SSP Higher Rate is to apply, otherwise N";
constexpr std::string_view kExclusionCodeHelp =
    "If excluded from SSP by direction of DSS, enter the Exclusion Code";
constexpr std::string_view kClearRequest = " ";
constexpr std::string_view kNoEndDate = "      ";

// How a field holds its pence, and the largest amount that it holds exactly.
struct Encoding {
    bool (*holds)(double);
    std::string_view largest;
};
constexpr Encoding kSingle{SingleHolds, "167772.16"};
constexpr Encoding kDouble{DoubleHolds, "90071992547409.92"};

using Refusal = std::optional<std::string>;
const Refusal kAccepted = std::nullopt;

// Stores the pence of a typed amount when the field's encoding holds them exactly: a value stored as
// another would change the employee's SSP figures unseen.
Refusal StoreAmount(int field, std::string_view typed, const Encoding& encoding, double& value) {
    const ValueCheck check = CheckAmount(typed);
    if (!check.valid) return std::string(SspSmpHelp(field));
    const double pence = std::round(check.value * 100);
    if (!encoding.holds(pence))
        return "Too large to be held exactly - the largest amount is " + std::string(encoding.largest);
    value = pence;
    return kAccepted;
}

}  // namespace

std::string_view SspSmpHelp(int field) {
    switch (field) {
        case 31:
            return kLowerRateHelp;
        case 32:
            return kExclusionCodeHelp;
        case 33:
            return kEndDateHelp;
        default:
            return kAmountHelp;
    }
}

std::optional<std::string> ApplySspSmpValue(SspSmpRecord& record, int field, const std::string& entry,
                                            std::string_view payFrequency) {
    const Refusal help = std::string(SspSmpHelp(field));
    if (field <= kHistoryFields) {
        Refusal refusal = StoreAmount(field, entry, kSingle,
                                      record.History[static_cast<std::size_t>(field - 1)].GrossPayHistory);
        if (refusal) return refusal;
        record.AveragePayGuide = ComputeAveragePayGuide(record, payFrequency);
        return kAccepted;
    }
    switch (field) {
        case 30:
            return StoreAmount(field, entry, kDouble, record.SspPaidToDate);
        case 31: {
            const std::string flag = UpperCase(entry);
            if (flag != "Y" && flag != "N") return help;
            record.LowerRateFlag = flag;
            return kAccepted;
        }
        case 32:
            record.SspExclusionCode = entry;
            // With no exclusion there is no end date either.
            if (entry == kClearRequest) record.SspExclusionEndDate = std::string(kNoEndDate);
            return kAccepted;
        case 33:
            if (entry == kClearRequest) {
                record.SspExclusionEndDate = std::string(kNoEndDate);
                return kAccepted;
            }
            if (!CheckDate(entry).valid) return help;
            record.SspExclusionEndDate = entry;
            return kAccepted;
        default:
            return StoreAmount(field, entry, kSingle, record.SmpPaidToDate);
    }
}

}  // namespace wh::ssp
