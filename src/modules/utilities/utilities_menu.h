// WHUTIL: the occasional jobs of the payroll: blank input forms, the bulk tax code change, new data
// files, the colour scheme and the supplier's order form. Started from the main menu, to which it
// returns.
#pragma once

#include "framework/module.h"

namespace wh::utilities {

NextModule UtilitiesMenu(ModuleContext& context);

}  // namespace wh::utilities
