// Menu option 1 of WHPENS: the six schemes of one employee after another, amended field by field.
#pragma once

#include "modules/pensions/pensions_module.h"

namespace wh::pensions {

void AmendPensionDetails(PensionsModule& module);

}  // namespace wh::pensions
