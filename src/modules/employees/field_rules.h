// The rule of each employee field on the screen: the value rules (field_values.h) behind the entries of
// the detail screens, with the further entries some fields take and what the screen shows meanwhile.
#pragma once

#include <string_view>

#include "files/employee_files.h"
#include "modules/employees/field_values.h"

namespace wh::employees {

struct EmployeeSession;

// The value rules in the session's modes, with its pay elements.
RuleContext RuleContextOf(const EmployeeSession& session);

// Applies the rule of `field` to `typed` (empty for a clear request, which `clear` marks), storing into
// `set`. Steps that take further entries (the sex, the BOBS/Autopay reference, the NI amounts, the
// standard amount of an inclusion) are taken here.
RuleResult ApplyFieldRule(EmployeeSession& session, EmployeeRecordSet& set, int field, std::string_view typed,
                          bool clear);

}  // namespace wh::employees
