// Menu choice 7: the company details of CODETS amended on three pages, written only when the operator
// ends with "E".
#pragma once

#include "framework/module.h"

namespace wh::tables {

void AmendCompanyDetails(ModuleContext& context);

}  // namespace wh::tables
