// The five colour schemes the operator can choose, numbered 1 to 5 in this order.
#pragma once

#include <span>
#include <string_view>

#include "framework/shared_state.h"

namespace wh {

struct NamedColourScheme {
    std::string_view name;
    ColourScheme colours;
    std::string_view fillCharacter;  // shown in the empty positions of entry fields; empty means a blank
};

std::span<const NamedColourScheme> ColourSchemes();
// Sets the colours and the fill character of scheme 1..5; throws std::out_of_range for another number.
void ApplyColourScheme(SharedState& state, int schemeNumber);

}  // namespace wh
