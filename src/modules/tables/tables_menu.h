// WHTABLES: the statutory rate tables shown, the company details and department names amended, and both
// printed.
#pragma once

#include "framework/module.h"

namespace wh::tables {

NextModule TablesMenu(ModuleContext& context);

}  // namespace wh::tables
