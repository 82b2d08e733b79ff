// The rule of each employee field: checks what was typed, converts it to its unit and stores it.
#pragma once

#include <string>
#include <string_view>

#include "files/employee_files.h"

namespace wh {

struct EmployeeSession;

enum class RuleVerdict {
    Accepted,
    Refused,             // the field is entered again
    Cancelled,           // [Esc] in a later step of the field: nothing of it is kept
    BackToPayFrequency,  // create mode: the annual rule sends the operator back to field 19
};

struct RuleResult {
    RuleVerdict verdict = RuleVerdict::Accepted;
    // The rule's own message; empty: the field's help line. Not shown again when `shown`.
    std::string message;
    bool shown = false;
};

// Annual hours and pay (rate indicator A) apply only to a monthly pay frequency.
bool AnnualPayAllowed(std::string_view payFrequency, std::string_view rateIndicator);

// Applies the rule of `field` to `typed` (empty for a clear request, which `clear` marks), storing into
// `set`. Steps that take further entries (the sex, the BOBS/Autopay reference, the NI amounts, the
// standard amount of an inclusion) are taken here.
RuleResult ApplyFieldRule(EmployeeSession& session, EmployeeRecordSet& set, int field, std::string_view typed,
                          bool clear);

}  // namespace wh
