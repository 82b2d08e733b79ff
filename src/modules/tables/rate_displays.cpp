/*
 * Picks, loads and shows one rate table, and supplies the frame and colours that the individual
 * displays share. ShowRateDisplay passes the loaded table to its Show function, which calls
 * DrawDisplayFrame before placing its own texts, then waits for a key. The earnings brackets come
 * from the caller, because both their own display and the footnote of the first NI display need
 * them.
 */
#include "modules/tables/rate_displays.h"

#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/values.h"
#include "shared/table_texts.h"

namespace wh::tables {

std::string TableAFootnote(const NiRateTable& rates, const EarningsBracketTable& brackets) {
    // Index 1 is the second bracket, whose lower limit ends the band that the first rate covers.
    return "* Table A Employees are subject to" + NumberText(rates.NcRateAFirstBand, Precision::Single) +
           "%" + " on first" + NumberText(brackets.Brackets[1].WeeklyLowerLimit, Precision::Single) +
           " pounds per week";
}

ColourPair PanelHeadingColours(const SharedState& state) {
    return Colours(state, ColourRole::PanelHeading, ColourRole::ValueBack);
}

ColourPair PanelValueColours(const SharedState& state) {
    return Colours(state, ColourRole::ValueText, ColourRole::ValueBack);
}

void DrawDisplayFrame(Screen& screen, const SharedState& state, std::string_view title, double effectiveFrom,
                      const Box& panel) {
    TitleBar(screen, state, title);
    PutAt(screen, 5, 28, "Effective from : ", Colours(state, ColourRole::Label, ColourRole::Background));
    SetColours(screen, Colours(state, ColourRole::FieldNumber, ColourRole::Background));
    // Print takes no position: the date continues where the label's PutAt left the cursor, so
    // nothing may be written elsewhere in between.
    screen.Print(FormatEffectiveDate(effectiveFrom));
    DrawValuePanel(screen, state, panel.top, panel.left, panel.bottom, panel.right, true);
}

void ShowRateDisplay(ModuleContext& context, const EarningsBracketTable& brackets, TableDisplay display) {
    Screen& screen = context.console.GetScreen();
    const SharedState& state = context.state;
    const DriveMap& drives = context.drives;
    switch (display) {
        case TableDisplay::NiNotContractedOut:
            ShowNiNotContractedOut(screen, state, LoadNiRates(state, drives), brackets);
            break;
        case TableDisplay::NiContractedOut:
            ShowNiContractedOut(screen, state, LoadNiRates(state, drives));
            break;
        case TableDisplay::EarningsBrackets:
            ShowEarningsBrackets(screen, state, brackets);
            break;
        case TableDisplay::Ssp:
            ShowSspRates(screen, state, LoadSspRates(state, drives));
            break;
        case TableDisplay::Smp:
            ShowSmpRates(screen, state, LoadSmpRates(state, drives));
            break;
        case TableDisplay::Tax:
            ShowTaxRates(screen, state, LoadTaxRates(state, drives));
            break;
    }
    // Common to all the displays, so the Show functions only draw and must not wait themselves.
    // Row 25 is then cleared for the caller.
    PressAnyKey(context.console, state, "Press any key to continue");
    ClearToEndOfRow(screen, state, 25, 1);
}

}  // namespace wh::tables
