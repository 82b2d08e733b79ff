// The pay variation data forms: the employees of each department in key order, four lines each under
// the column guides, a department to a page (or more).
#pragma once

#include "framework/module.h"

namespace wh::utilities {

void PrintPayVariationForms(ModuleContext& context);

}  // namespace wh::utilities
