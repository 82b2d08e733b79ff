// WHMAIN: the main menu, the hub of the suite, from which the operator also ends the system.
#pragma once

#include "framework/module.h"

namespace wh::main {

NextModule MainMenu(ModuleContext& context);

}  // namespace wh::main
