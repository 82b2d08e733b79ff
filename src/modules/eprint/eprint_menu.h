// WHEPRINT: employee record cards, employee lists and address labels.
#pragma once

#include "framework/module.h"

namespace wh::eprint {

NextModule EmployeePrintouts(ModuleContext& context);

}  // namespace wh::eprint
