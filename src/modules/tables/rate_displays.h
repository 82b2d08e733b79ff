// The six read-only displays of the rate tables, each with the date from which its table is effective.
#pragma once

#include <string>

#include "files/rate_tables.h"
#include "framework/box.h"
#include "framework/module.h"

namespace wh::tables {

// In the order of the menu options 1 to 6.
enum class TableDisplay { NiNotContractedOut = 1, NiContractedOut, EarningsBrackets, Ssp, Smp, Tax };

// Loads the display's table (the earnings brackets are given), shows it and waits for a key.
void ShowRateDisplay(ModuleContext& context, const EarningsBracketTable& brackets, TableDisplay display);

// The footnote of the not-contracted-out NI table: what table A employees pay on the first pounds of
// each week, up to the weekly lower earnings limit (the lower limit of bracket B).
std::string TableAFootnote(const NiRateTable& rates, const EarningsBracketTable& brackets);

// What every display draws: the title bar, "Effective from : " and the date, and the blank panel with its
// shadow in the value colours.
void DrawDisplayFrame(Screen& screen, const SharedState& state, std::string_view title, double effectiveFrom,
                      const Box& panel);
// Headings and values on the panel.
ColourPair PanelHeadingColours(const SharedState& state);
ColourPair PanelValueColours(const SharedState& state);

void ShowNiNotContractedOut(Screen& screen, const SharedState& state, const NiRateTable& rates,
                            const EarningsBracketTable& brackets);
void ShowNiContractedOut(Screen& screen, const SharedState& state, const NiRateTable& rates);
void ShowEarningsBrackets(Screen& screen, const SharedState& state, const EarningsBracketTable& brackets);
void ShowSspRates(Screen& screen, const SharedState& state, const SspRateTable& rates);
void ShowSmpRates(Screen& screen, const SharedState& state, const SmpRateTable& rates);
void ShowTaxRates(Screen& screen, const SharedState& state, const TaxRateTable& rates);

}  // namespace wh::tables
