// The new starter input form: one page per copy, laid out like the employee detail screens.
#pragma once

#include <array>
#include <string>

#include "framework/printer_output.h"
#include "framework/shared_state.h"

namespace wh {

constexpr std::size_t kStarterFormLines = 46;
using StarterFormLines = std::array<std::string, kStarterFormLines>;

// The 46 lines of 80 characters of the form.
const StarterFormLines& StarterForm();

PrintDocument PrintStarterForms(const SharedState& state, int copies);

}  // namespace wh
