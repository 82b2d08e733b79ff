// Blank paper forms for the payroll office: the new starter input form and the pay variation data
// forms of every department.
#pragma once

#include "framework/module.h"

namespace wh::utilities {

// The input forms menu; returns when the operator leaves it.
void ProduceInputForms(ModuleContext& context);

}  // namespace wh::utilities
