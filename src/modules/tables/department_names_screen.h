// Menu choice 8: the names of departments 1 to 99 amended, five pages of twenty; only the departments
// whose names changed are written, when the operator ends with "E".
#pragma once

#include "framework/module.h"

namespace wh::tables {

void AmendDepartmentNames(ModuleContext& context);

}  // namespace wh::tables
