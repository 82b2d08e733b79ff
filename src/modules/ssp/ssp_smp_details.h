// WHSSP: the SSP/SMP details of each employee, chosen by employee number and amended field by field.
#pragma once

#include "framework/module.h"

namespace wh::ssp {

NextModule SspSmpDetails(ModuleContext& context);

}  // namespace wh::ssp
