// The supplier's order form: fixed text kept as data, printed section by section.
#pragma once

#include "framework/module.h"
#include "framework/printer_output.h"

namespace wh {

// The document the printer is sent: a new page, then every line of every section.
PrintDocument OrderForm(const SharedState& state);
void PrintOrderForm(ModuleContext& context);

}  // namespace wh
