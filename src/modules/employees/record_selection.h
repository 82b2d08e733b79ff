// Choosing the employee to work on at "Employee No : ": the number typed or offered is checked in a
// fixed order, and the searches for the next record in use and for a free record.
#pragma once

#include <optional>
#include <string>

#include "framework/random_file.h"
#include "modules/employees/employee_session.h"

namespace wh::employees {

// The first PMF1 record from `from` up to `last` that is in use (leavers count as in use), or free.
std::optional<long> FindRecordInUse(const RandomFile& pmf1, long from, long last);
std::optional<long> FindFreeRecord(const RandomFile& pmf1, long from, long last);

// "At installation you requested a maximum of 100 employees": the refusal of a number above MaxEmployees,
// the most employees right-justified in three.
std::string InstallationMaximum(long maxEmployees);

// Asks for the employee number at row 5 in the session's menu mode until one is accepted: a free
// record in create mode, a record in use otherwise. The accepted employee's records become the
// session's current ones and his number the current employee number; true. E, C or [Esc]: false.
bool SelectEmployee(EmployeeSession& session);

}  // namespace wh::employees
