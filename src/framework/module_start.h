// The start every module makes before its own: the screen prepared, and the values the shared
// routines rely on.
#pragma once

#include <string_view>

#include "framework/console.h"
#include "framework/shared_state.h"

namespace wh {

// Prepares the screen and keyboard for a module; returns the width factor of printed titles (1, or 2
// when PrinterCodeOn is set, since an enlarged character takes two columns).
int ModuleStart(Console& console, const SharedState& state);

// A screen title in capitals when CapitalTitles is true (-1), otherwise in mixed case.
std::string_view ScreenTitle(const SharedState& state, std::string_view capitals, std::string_view mixedCase);

}  // namespace wh
