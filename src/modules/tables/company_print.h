// Menu choice 9: the company details with the pay elements and the default group pension schemes,
// followed by the list of named departments.
#pragma once

#include "framework/module.h"

namespace wh::tables {

// False when the operator declined.
bool PrintCompanyDetails(ModuleContext& context);

}  // namespace wh::tables
