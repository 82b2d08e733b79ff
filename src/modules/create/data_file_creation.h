// WHCREATE: sets up a new payroll. Started from the utilities menu (the IndexFlag then names WHMAIN, to
// which it hands back) or at installation (it then ends the system).
#pragma once

#include "framework/module.h"

namespace wh::create {

NextModule DataFileCreation(ModuleContext& context);

}  // namespace wh::create
