// The new starter input form: one page per copy, laid out like the employee detail screens.
#pragma once

#include "framework/printer_output.h"
#include "framework/shared_state.h"

namespace wh::utilities {

// `copies` pages of the form, each under its five heading lines.
PrintDocument PrintStarterForms(const SharedState& state, int copies);

}  // namespace wh::utilities
