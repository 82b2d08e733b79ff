// Menu options 2 and 3 of WHPENS: the pension schemes or the poll tax orders of the employees of one pay
// cycle, printed.
#pragma once

#include "modules/pensions/pensions_module.h"

namespace wh::pensions {

enum class PrintKind { Pension, PollTax };

void PrintSchemes(PensionsModule& module, PrintKind kind);

}  // namespace wh::pensions
