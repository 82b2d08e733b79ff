// The supplier's order form: fixed text kept as data, printed section by section.
#pragma once

#include "framework/module.h"

namespace wh::utilities {

// Sends the printer a new page, then every line of every section.
void PrintOrderForm(ModuleContext& context);

}  // namespace wh::utilities
