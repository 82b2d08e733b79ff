// Displays 1 and 2: the NI rates not contracted out and contracted out, bracket by bracket.
#include "framework/frame.h"
#include "framework/module_start.h"
#include "modules/tables/rate_displays.h"
#include "shared/table_texts.h"

namespace wh::tables {

// Draws one row per bracket with the employee rates for letters A, B and C and the employer's
// rate. The frame goes first because its panel would cover anything already written there. The
// brackets table is needed only for the footnote; all the rates come from the NI table.
void ShowNiNotContractedOut(Screen& screen, const SharedState& state, const NiRateTable& rates,
                            const EarningsBracketTable& brackets) {
    DrawDisplayFrame(screen, state,
                     ScreenTitle(state, "NI RATES - NOT CONTRACTED OUT", "NI Rates - Not Contracted Out"),
                     rates.NiEffectiveFrom, Box{7, 5, 22, 75});
    const ColourPair heading = PanelHeadingColours(state);
    const ColourPair value = PanelValueColours(state);
    PutAt(screen, 8, 29, "<--- E M P L O Y E E --->            EMPLOYER", heading);
    PutAt(screen, 10, 15, "Earnings      National Insurance Letter", heading);
    // This places A, B and C at columns 31, 41 and 51, each over the middle of a five-character
    // rate starting at 29, 39 or 49.
    PutAt(screen, 11, 15, "Bracket         A [*]     B         C", heading);
    for (std::size_t i = 0; i < kBracketCount; ++i) {
        const NiBracket& bracket = rates.Brackets[i];
        // Rows start at 13 and the footnote stands on row 20, so there is room for at most seven
        // brackets.
        const int row = 13 + static_cast<int>(i);
        PutAt(screen, row, 18, bracket.NcBracketLetter, value);
        // Five characters suit rates below 100, such as 10.45. A value too large to format appears
        // as "ERROR", the last five characters of "SIZE ERROR".
        PutAt(screen, row, 29, AmountRight(screen, bracket.NcRateA, 5), value);
        PutAt(screen, row, 39, AmountRight(screen, bracket.NcRateB, 5), value);
        PutAt(screen, row, 49, AmountRight(screen, bracket.NcRateC, 5), value);
        PutAt(screen, row, 67, AmountRight(screen, bracket.NcEmployerRate, 5), value);
    }
    PutAt(screen, 20, 8, TableAFootnote(rates, brackets), heading);
}

void ShowNiContractedOut(Screen& screen, const SharedState& state, const NiRateTable& rates) {
    DrawDisplayFrame(screen, state,
                     ScreenTitle(state, "NI RATES - CONTRACTED OUT", "NI Rates - Contracted Out"),
                     rates.NiEffectiveFrom, Box{7, 6, 20, 73});
    const ColourPair heading = PanelHeadingColours(state);
    const ColourPair value = PanelValueColours(state);
    PutAt(screen, 8, 19, "<---   E M P L O Y E E   --->         E M P L O Y E R", heading);
    // The eleven blanks bring "UP TO" to column 58, exactly above the first employer rate.
    PutAt(screen, 10, 9, "Earnings    D1      D2      E1      E2" + std::string(11, ' ') + "UP TO    LL TO",
          heading);
    PutAt(screen, 11, 9, "Brackets    LL      EX      LL      EX" + std::string(11, ' ') + "  LL       UL",
          heading);
    for (std::size_t i = 0; i < kBracketCount; ++i) {
        const NiBracket& bracket = rates.Brackets[i];
        // Here row 19 is taken by the "Above" line, so no more than six brackets fit.
        const int row = 13 + static_cast<int>(i);
        PutAt(screen, row, 11, bracket.CoBracketLetter, value);
        PutAt(screen, row, 19, AmountRight(screen, bracket.CoRateD1, 5), value);
        PutAt(screen, row, 27, AmountRight(screen, bracket.CoRateD2, 5), value);
        PutAt(screen, row, 35, AmountRight(screen, bracket.CoRateE1, 5), value);
        PutAt(screen, row, 43, AmountRight(screen, bracket.CoRateE2, 5), value);
        PutAt(screen, row, 58, AmountRight(screen, bracket.CoEmployerRateToLL, 5), value);
        PutAt(screen, row, 66, AmountRight(screen, bracket.CoEmployerRateLLtoUL, 5), value);
    }
    PutAt(screen, 19, 9, "Above", heading);
    // The "Above" line has no rate of its own in the table: it repeats the last bracket's up-to-LL
    // employer rate, placed in the "LL TO UL" column.
    PutAt(screen, 19, 66, AmountRight(screen, rates.Brackets[kBracketCount - 1].CoEmployerRateToLL, 5),
          value);
}

}  // namespace wh::tables
