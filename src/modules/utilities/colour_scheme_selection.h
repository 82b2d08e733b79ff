// The choice of the screen colour scheme: applied to the shared state at once, so that every module
// started afterwards draws in it, and kept in STATUS.PAY when the screen is left after a choice.
#pragma once

#include "framework/module.h"

namespace wh::utilities {

void SelectColourScheme(ModuleContext& context);

}  // namespace wh::utilities
