// The three modes of the employee menu: create, amend and display, each a loop over employees chosen
// by number until the operator leaves it.
#pragma once

#include "modules/employees/employee_session.h"

namespace wh::employees {

// New employees, each through the four screens and saved; the IndexFlag becomes "Y" with each one.
void CreateMode(EmployeeSession& session);
// Employees amended field by field and saved; the IndexFlag becomes "Y" when the surname or the
// department was entered.
void AmendMode(EmployeeSession& session);
// Employees shown screen by screen; nothing is written.
void DisplayMode(EmployeeSession& session);

}  // namespace wh::employees
