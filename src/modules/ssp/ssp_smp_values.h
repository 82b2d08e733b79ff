// The rules of the fields of the SSP/SMP details on the values alone: what each field takes, the help
// line shown when it refuses a value, and what a value taken does to the rest of the record. The
// details screen and the employee import both take SSP/SMP values through these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/ssp_smp_file.h"

namespace wh::ssp {

constexpr int kHistoryFields = 28;
constexpr int kAverageField = 29;  // shown, never entered
constexpr int kLastSspSmpField = 34;

// The help line of field `field` (1 to 28, 30 to 34), shown for "?" and for a value refused.
std::string_view SspSmpHelp(int field);

// Applies an entry of field `field` (" " is the clear request) to the record: a history amount works
// the average pay guide out again by `payFrequency`, a cleared exclusion code clears its end date.
// The refusal when the field does not take the entry.
std::optional<std::string> ApplySspSmpValue(SspSmpRecord& record, int field, const std::string& entry,
                                            std::string_view payFrequency);

}  // namespace wh::ssp
