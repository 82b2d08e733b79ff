// Entering one field of the employee detail screens: the help boxes, "?", the clear request, the keep
// rule and the field's rule, until the field is accepted or [Esc] ends it.
#pragma once

namespace wh::employees {

struct EmployeeSession;

enum class FieldEnd {
    Accepted,
    Cancelled,           // [Esc]: the field keeps its value
    BackToPayFrequency,  // create mode: annual pay for an employee not paid monthly
};

FieldEnd EnterDetailField(EmployeeSession& session, int field);

}  // namespace wh::employees
