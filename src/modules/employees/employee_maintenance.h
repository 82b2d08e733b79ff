// WHEMPL: employee file maintenance. Creates, amends and displays employees, hands over to the employee
// printouts, the SSP/SMP details and the pension details, and rebuilds the key index when an employee
// was created or his surname or department entered.
#pragma once

#include "framework/module.h"

namespace wh::employees {

NextModule EmployeeMaintenance(ModuleContext& context);

}  // namespace wh::employees
