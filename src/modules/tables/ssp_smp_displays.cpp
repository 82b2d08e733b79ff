// Displays 4 and 5: the SSP bands and recovery rate, and the SMP rates.
#include "framework/frame.h"
#include "framework/module_start.h"
#include "modules/tables/rate_displays.h"
#include "shared/table_texts.h"

namespace wh::tables {

// Shows two earnings bands with their weekly rates, then the recovery rates. Thresholds and weekly
// rates get eight characters, enough for 99999.99.
void ShowSspRates(Screen& screen, const SharedState& state, const SspRateTable& rates) {
    DrawDisplayFrame(screen, state, ScreenTitle(state, "SSP RATES", "SSP Rates"), rates.SspEffectiveFrom,
                     Box{7, 15, 20, 66});
    const ColourPair heading = PanelHeadingColours(state);
    const ColourPair value = PanelValueColours(state);
    PutAt(screen, 8, 24, "Average Weekly              Weekly Rate", heading);
    PutAt(screen, 9, 24, "  Earnings                    of SSP", heading);
    // Band 3 repeats the threshold of band 2 with no rate: earnings below it get no SSP.
    for (std::size_t band = 0; band < 2; ++band) {
        // Bands go on rows 12 and 14; a third would land on row 16, which holds the recovery rate.
        const int row = 12 + 2 * static_cast<int>(band);
        PutAt(screen, row, 25, AmountRight(screen, rates.Bands[band].SspEarningsThreshold, 8) + " +", value);
        PutAt(screen, row, 51, AmountRight(screen, rates.Bands[band].SspWeeklyRate, 8), value);
    }
    PutAt(screen, 16, 17, "SSP Recovery Rate                   ", heading);
    // Six characters and " %" make the same width as the fixed "100.00 %" two rows down, so the
    // two percentages line up.
    PutAt(screen, 16, 53, AmountRight(screen, rates.SspRecoveryRate, 6) + " %", value);
    PutAt(screen, 18, 17, "SSP Recovery Rate after 6 weeks", heading);
    // A literal, not a value from the SSP table: loading a different table leaves this line
    // unchanged.
    PutAt(screen, 18, 53, "100.00 %", value);
    PutAt(screen, 19, 17, "    [Subject to SER status]", heading);
}

// The two rates are of different kinds: the higher is a percentage of normal earnings, the lower a
// sum in pounds. Both texts have 16 characters before the figure, so the figures line up at column
// 47. The compensation rate gets only five characters, which suits values below 100.
void ShowSmpRates(Screen& screen, const SharedState& state, const SmpRateTable& rates) {
    DrawDisplayFrame(screen, state, ScreenTitle(state, "SMP RATES", "SMP Rates"), rates.SmpEffectiveFrom,
                     Box{8, 7, 18, 75});
    const ColourPair heading = PanelHeadingColours(state);
    const ColourPair value = PanelValueColours(state);
    PutAt(screen, 9, 49, "Weekly Rate of SMP", heading);
    PutAt(screen, 12, 9, "For First Six Weeks", heading);
    PutAt(screen, 14, 9, "Thereafter", heading);
    PutAt(screen, 16, 9, "SMP Compensation Rate               :", heading);
    PutAt(screen, 12, 31,
          "- Higher Rate : " + AmountRight(screen, rates.SmpHigherRatePercent, 7) + " % of Normal Earnings",
          value);
    PutAt(screen, 14, 31, "- Lower Rate  : " + AmountRight(screen, rates.SmpLowerRate, 7) + " Pounds", value);
    PutAt(screen, 16, 49, AmountRight(screen, rates.SmpCompensationRate, 5) + " %", value);
}

}  // namespace wh::tables
