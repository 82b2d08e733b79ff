// The modules of the suite, as the runner knows them.
#pragma once

#include <span>

#include "framework/module.h"

namespace wh {

std::span<const ModuleEntry> SuiteModules();

}  // namespace wh
