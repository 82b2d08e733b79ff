// WHTAXCHG: raises or lowers the tax codes of every current employee by the points given for the
// code's suffix, and prints what it did. Started from the utilities menu, to which it returns.
#pragma once

#include "framework/module.h"

namespace wh::taxchange {

NextModule BulkTaxCodeChange(ModuleContext& context);

}  // namespace wh::taxchange
