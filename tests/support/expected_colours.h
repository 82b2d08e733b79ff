// The colour numbers of the five colour schemes as the screen layout gives them, role by role in the
// order of the shared state, and the fill character each sets: written here once, so that a test of the
// colours of a screen does not read what it checks from the program's own table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "framework/shared_state.h"

namespace wh::test {

struct ExpectedScheme {
    std::string_view name;
    ColourScheme colours;
    std::string_view fillCharacter;
};

// Background, label, field number, border, title text, title back, menu text, menu back, message text,
// menu number, message back, prompt text, box text, box back, entry text, entry back, entered text,
// entered back, value back, value text, panel heading, shadow, question, answer.
inline constexpr std::array<ExpectedScheme, 5> kExpectedSchemes{{
    {"Tolvane Blue", {3, 0, 4, 3, 14, 1, 14, 1, 14, 15, 4, 15, 15, 5, 7, 4, 0, 7, 7, 0, 1, 0, 15, 0}, ""},
    {"Sage Green", {2, 0, 4, 2, 15, 4, 0, 7, 14, 4, 4, 15, 15, 1, 7, 4, 0, 7, 7, 0, 1, 0, 15, 0}, ""},
    {"Midnight Blue", {1, 7, 14, 1, 15, 4, 15, 4, 14, 14, 4, 15, 1, 7, 7, 4, 0, 7, 7, 0, 1, 15, 15, 7}, ""},
    {"Jet Black", {0, 2, 10, 0, 1, 3, 11, 4, 11, 14, 4, 14, 14, 4, 0, 3, 14, 5, 5, 14, 10, 7, 10, 7}, ""},
    {"Monochrome", {0, 7, 15, 0, 0, 7, 0, 7, 0, 0, 7, 0, 0, 7, 0, 7, 0, 7, 7, 0, 0, 15, 15, 7}, "_"},
}};

// The colours of scheme 1..5.
inline const ColourScheme& ExpectedColours(int scheme) {
    return kExpectedSchemes.at(static_cast<std::size_t>(scheme - 1)).colours;
}

inline int ExpectedColour(int scheme, ColourRole role) {
    return ExpectedColours(scheme)[static_cast<std::size_t>(role)];
}

}  // namespace wh::test
