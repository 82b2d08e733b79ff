// Display 6: the tax bands, the rates of the D prefix codes, the emergency code and the basic rate.
#include <algorithm>

#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/values.h"
#include "modules/tables/rate_displays.h"
#include "shared/table_texts.h"

namespace wh::tables {

// Fills two halves of one box from row 12 down: the bands on the left, the D codes on the right
// with the emergency code and basic rate below them.
void ShowTaxRates(Screen& screen, const SharedState& state, const TaxRateTable& rates) {
    DrawDisplayFrame(screen, state, ScreenTitle(state, "TAX RATES", "Tax Rates"), rates.TaxEffectiveFrom,
                     Box{7, 8, 21, 73});
    const ColourPair heading = PanelHeadingColours(state);
    const ColourPair value = PanelValueColours(state);
    PutAt(screen, 8, 13, "STANDARD RATES" + std::string(27, ' ') + "PREFIX D RATES", heading);
    PutAt(screen, 10, 11, "Bandwidth      Rate" + std::string(22, ' ') + "D Code       Rate", heading);
    // A band not in use leaves its row blank.
    for (std::size_t k = 0; k < kTaxBandCount; ++k) {
        // Nine bands end on row 20, the last row inside the box, whose bottom edge is row 21.
        const int row = 12 + static_cast<int>(k);
        if (rates.Bands[k].BandWidth != 0)
            PutAt(screen, row, 11, AmountLeft(screen, rates.Bands[k].BandWidth, 7), value);
        // Tested apart from the width, so a rate without a width is still shown.
        if (rates.Bands[k].BandRate != 0)
            PutAt(screen, row, 22, AmountRight(screen, rates.Bands[k].BandRate, 8), value);
    }
    for (std::size_t n = 0; n < kPrefixDCount; ++n) {
        // Seven D codes would end on row 18; an eighth would run into the emergency code on row
        // 19.
        const int row = 12 + static_cast<int>(n);
        PutAt(screen, row, 53, NumberText(static_cast<double>(n)), value);
        PutAt(screen, row, 61, AmountRight(screen, rates.PrefixD[n].PrefixDRate, 8), value);
    }
    // The blanks are taken out of a copy, so the table itself is unchanged: "344L  " is shown as
    // "344L".
    std::string code = rates.EmergencyCode;
    code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
    PutAt(screen, 19, 51, "Emergency Code", heading);
    PutAt(screen, 19, 68, code, value);
    PutAt(screen, 20, 51, "Basic Tax Rate", heading);
    PutAt(screen, 20, 65, AmountRight(screen, rates.BasicRate, 7), value);
}

}  // namespace wh::tables
