// WHPENS: the pension and poll tax details of the employees, amended and printed.
#pragma once

#include "framework/module.h"

namespace wh::pensions {

NextModule PensionsMenu(ModuleContext& context);

}  // namespace wh::pensions
