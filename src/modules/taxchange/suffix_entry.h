// The screen of the bulk tax code change: the points and action of each suffix, entered until the
// operator ends, confirms and agrees to go on, or abandons.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "framework/box.h"

#include "framework/console.h"
#include "framework/shared_state.h"
#include "modules/taxchange/tax_code.h"

namespace wh::taxchange {

// Draws the screen with its explanation box.
void DrawTaxChangeScreen(Screen& screen, const SharedState& state);
// The changes the operator confirmed; nothing when the change was abandoned.
std::optional<SuffixChanges> EnterSuffixChanges(Console& console, const SharedState& state);
// A box in the lower part of the screen, where the explanation stands, in `colours`.
void ShowLowerBox(Screen& screen, const SharedState& state, std::span<const std::string> lines,
                  ColourPair colours);

}  // namespace wh::taxchange
