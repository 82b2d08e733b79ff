#include "framework/colour_schemes.h"

#include <array>
#include <stdexcept>
#include <string>

namespace wh {

namespace {

// Colour numbers in the order of the colour roles: background, label, field number, border, title text,
// title back, menu text, menu back, message text, menu number, message back, prompt text, box text, box back,
// entry text, entry back, entered text, entered back, value back, value text, panel heading, shadow,
// question, answer.
constexpr std::array<NamedColourScheme, 5> kSchemes{{
    {"Tolvane Blue", {3, 0, 4, 3, 14, 1, 14, 1, 14, 15, 4, 15, 15, 5, 7, 4, 0, 7, 7, 0, 1, 0, 15, 0}, ""},
    {"Sage Green", {2, 0, 4, 2, 15, 4, 0, 7, 14, 4, 4, 15, 15, 1, 7, 4, 0, 7, 7, 0, 1, 0, 15, 0}, ""},
    {"Midnight Blue", {1, 7, 14, 1, 15, 4, 15, 4, 14, 14, 4, 15, 1, 7, 7, 4, 0, 7, 7, 0, 1, 15, 15, 7}, ""},
    {"Jet Black", {0, 2, 10, 0, 1, 3, 11, 4, 11, 14, 4, 14, 14, 4, 0, 3, 14, 5, 5, 14, 10, 7, 10, 7}, ""},
    {"Monochrome", {0, 7, 15, 0, 0, 7, 0, 7, 0, 0, 7, 0, 0, 7, 0, 7, 0, 7, 7, 0, 0, 15, 15, 7}, "_"},
}};

}  // namespace

std::span<const NamedColourScheme> ColourSchemes() {
    return kSchemes;
}

void ApplyColourScheme(SharedState& state, int schemeNumber) {
    if (schemeNumber < 1 || schemeNumber > static_cast<int>(kSchemes.size()))
        throw std::out_of_range("colour scheme " + std::to_string(schemeNumber));
    const NamedColourScheme& scheme = kSchemes[static_cast<std::size_t>(schemeNumber - 1)];
    state.Colours = scheme.colours;
    state.FillCharacter = std::string(scheme.fillCharacter);
}

}  // namespace wh
