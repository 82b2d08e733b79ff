// The SSP/SMP details screen of one employee: where each field stands, how its value is shown, and the
// rule of each field's entry.
#pragma once

#include <string>

#include "files/ssp_smp_file.h"
#include "framework/console.h"
#include "framework/shared_state.h"
#include "modules/ssp/ssp_smp_values.h"

namespace wh::ssp {

// The record being amended (a copy in memory until E writes it) and the pay frequency its average is
// worked out by.
struct SspSmpScreen {
    Console& console;
    const SharedState& state;
    std::string payFrequency;
    SspSmpRecord record;
};


// Where a field's value stands and how many characters its entry takes.
struct SspSmpFieldPlace {
    int row;
    int column;
    int length;
};
SspSmpFieldPlace PlaceOfSspSmpField(int field);

// The heading, labels, field numbers and every value, rows 7 to 21.
void DrawSspSmpScreen(SspSmpScreen& screen);
// The average pay guide, or "*** Zero Pay Present ***" when a recent period has no pay, in the entered
// colours.
void ShowAveragePayGuide(SspSmpScreen& screen);
// Shows the stored value of a field in its area, in the value colours.
void ShowSspSmpField(SspSmpScreen& screen, int field);
// Takes field `field` (1 to 28, 30 to 34) until an entry is accepted or the value is kept.
void EnterSspSmpField(SspSmpScreen& screen, int field);

}  // namespace wh::ssp
