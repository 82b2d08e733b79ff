// Display 3: the weekly and monthly limits of the earnings brackets.
#include "framework/frame.h"
#include "framework/module_start.h"
#include "modules/tables/rate_displays.h"
#include "shared/table_texts.h"

namespace wh::tables {

// Each PutAt places text at a row and start column, so the layout depends on the widths adding up.
// The three weekly headings end in column 39, and the 17 spaces of `gap` start their monthly
// counterparts in column 57. Bracket i goes on row 13 + i.
void ShowEarningsBrackets(Screen& screen, const SharedState& state, const EarningsBracketTable& brackets) {
    DrawDisplayFrame(screen, state, ScreenTitle(state, "EARNINGS BRACKETS", "Earnings Brackets"),
                     brackets.EbEffectiveFrom, Box{7, 8, 20, 74});
    const ColourPair heading = PanelHeadingColours(state);
    const ColourPair value = PanelValueColours(state);
    const std::string gap(17, ' ');
    PutAt(screen, 8, 23, "<  W E E K L Y  >" + gap + "< M O N T H L Y >", heading);
    PutAt(screen, 10, 9, "Earnings      Lower       Upper" + gap + "Lower       Upper", heading);
    PutAt(screen, 11, 9, "Brackets      Limit       Limit" + gap + "Limit       Limit", heading);
    for (std::size_t i = 0; i < kBracketCount; ++i) {
        const EarningsBracket& bracket = brackets.Brackets[i];
        const int row = 13 + static_cast<int>(i);
        PutAt(screen, row, 12, bracket.BracketLetter, value);
        // The amounts are 9 wide so that they end under their headings: from column 19 to 27,
        // where "Lower" ends, and from 31 to 39, where "Upper" ends. The monthly pair repeats this
        // 34 columns further right, from 53 and 65, so a heading and its column must move
        // together.
        PutAt(screen, row, 19, AmountRight(screen, bracket.WeeklyLowerLimit, 9), value);
        PutAt(screen, row, 31, AmountRight(screen, bracket.WeeklyUpperLimit, 9), value);
        PutAt(screen, row, 53, AmountRight(screen, bracket.MonthlyLowerLimit, 9), value);
        PutAt(screen, row, 65, AmountRight(screen, bracket.MonthlyUpperLimit, 9), value);
    }
}

}  // namespace wh::tables
