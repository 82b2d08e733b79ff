#include "modules/ssp/ssp_smp_screen.h"

#include <cmath>
#include <string>

#include "framework/frame.h"
#include "framework/text_layout.h"
#include "framework/values.h"

namespace wh::ssp {
namespace {

// Seven rows in four groups hold the 28 history fields.
constexpr int kHistoryRows = 7;
constexpr int kColumnStep = 20;
constexpr std::string_view kZeroPay = "*** Zero Pay Present ***";

ColourPair ValueColours(const SharedState& state) {
    return Colours(state, ColourRole::ValueText, ColourRole::ValueBack);
}

// Pence as pounds with two decimals, right-justified in `width`; a negative amount has its minus sign
// before the first digit, and an amount too long for the width is shown whole rather than cut.
std::string MoneyText(Screen& screen, double pence, std::size_t width) {
    const FormattedAmount amount = SignedAmount(pence);
    // The formatter asks for the beep through its result; it is sounded here because this function
    // has the screen.
    if (amount.beep) screen.Beep();
    return RightJustified(amount.text, width);
}

// A value ends at the last column of its width, in the value colours over its painted area.
void ShowInArea(SspSmpScreen& screen, int field, const std::string& text, std::size_t width) {
    Screen& display = screen.console.GetScreen();
    const SspSmpFieldPlace place = PlaceOfSspSmpField(field);
    // Paints the whole area blank first, so that a shorter value leaves no characters of a longer
    // one.
    PutAt(display, place.row, place.column, std::string(static_cast<std::size_t>(place.length), ' '),
          ValueColours(screen.state));
    // The start is counted back from the last column of the width. For field 34, at column 66 with
    // width 7, "123.45" starts at 66 + 7 - 6 = 67 and ends at 72. A text longer than the width
    // starts to the left of the area.
    PrintAt(display, place.row, place.column + static_cast<int>(width) - static_cast<int>(text.size()), text);
}

std::string NumberLabel(int field) {
    return (field < 10 ? " " : "") + std::to_string(field) + ":";
}

}  // namespace

// History fields run down a group before moving to the next. Field 16 is in group 15 / 7 = 2 with
// remainder 1, so it stands at row 9, column 9 + 2 * 20 = 49.
SspSmpFieldPlace PlaceOfSspSmpField(int field) {
    if (field <= kHistoryFields) {
        const int group = (field - 1) / kHistoryRows;
        return {8 + (field - 1) % kHistoryRows, 9 + kColumnStep * group, 8};
    }
    switch (field) {
        case kAverageField:
            return {16, 52, 8};
        case 30:
            return {18, 29, 8};
        case 31:
            return {19, 36, 1};
        case 32:
            return {20, 36, 1};
        case 33:
            return {21, 29, 8};
        default:
            return {18, 66, 8};
    }
}

void ShowSspSmpField(SspSmpScreen& screen, int field) {
    Screen& display = screen.console.GetScreen();
    const SspSmpRecord& record = screen.record;
    if (field <= kHistoryFields) {
        // Periods count from 1 and the array from 0.
        const double pence = record.History[static_cast<std::size_t>(field - 1)].GrossPayHistory;
        ShowInArea(screen, field, MoneyText(display, pence, 8), 8);
        return;
    }
    switch (field) {
        case 30:
            ShowInArea(screen, field, MoneyText(display, record.SspPaidToDate, 8), 8);
            break;
        case 31:
            ShowInArea(screen, field, record.LowerRateFlag.substr(0, 1), 1);
            break;
        case 32:
            ShowInArea(screen, field, record.SspExclusionCode.substr(0, 1), 1);
            break;
        case 33:
            ShowInArea(screen, field, ShownDate(record.SspExclusionEndDate), 8);
            break;
        // Right-justified in 7 although the area is 8 long, so its last column stays blank for
        // amounts that fit.
        case kLastSspSmpField:
            ShowInArea(screen, field, MoneyText(display, record.SmpPaidToDate, 7), 7);
            break;
        // The average has no case here and is shown by ShowAveragePayGuide, in other colours.
        default:
            break;
    }
}

void ShowAveragePayGuide(SspSmpScreen& screen) {
    Screen& display = screen.console.GetScreen();
    const SspSmpFieldPlace place = PlaceOfSspSmpField(kAverageField);
    int column = place.column;
    std::string text(kZeroPay);
    // The zero-pay text depends on the periods themselves, not on an average of 0.
    if (!ZeroPayPresent(screen.record, screen.payFrequency)) {
        text = MoneyText(display, screen.record.AveragePayGuide, 8);
        // MoneyText pads to at least 8 characters, so this unsigned subtraction cannot wrap below
        // 0.
        const std::size_t over = text.size() - 8;
        // Moves a long amount to the left so that its last digit stays at column 59. Ten
        // characters give over = 2 and start at column 50; the text is then filled to 2 + 24 = 26
        // characters and ends at column 75, just where the zero-pay text ends.
        column -= static_cast<int>(over);
        // Blanks clear what is left of the zero-pay text.
        text.resize(over + kZeroPay.size(), ' ');
    }
    PutAt(display, place.row, column, text,
          Colours(screen.state, ColourRole::EnteredText, ColourRole::EnteredBack));
}

void DrawSspSmpScreen(SspSmpScreen& screen) {
    Screen& display = screen.console.GetScreen();
    const SharedState& state = screen.state;
    const ColourPair label = Colours(state, ColourRole::Label, ColourRole::Background);
    const ColourPair number = Colours(state, ColourRole::FieldNumber, ColourRole::Background);
    std::string heading;
    // Each piece is 20 characters long, the same as kColumnStep, so the headings stay above their
    // groups. Cutting to 74 drops the last six blanks, which would run past column 76.
    for (int i = 0; i < 4; ++i)
        heading += "Per    Gr. Pay      ";
    PutAt(display, 7, 3, heading.substr(0, 74), label);
    for (int field = 1; field <= kHistoryFields; ++field) {
        const SspSmpFieldPlace place = PlaceOfSspSmpField(field);
        // Six columns before the value puts the number at column 3 of the first group, under
        // "Per".
        PutAt(display, place.row, place.column - 6, NumberLabel(field), number);
    }
    PutAt(display, 16, 17, "Average Pay Guide [Last 8 weeks] :", label);
    const char* const labels[] = {"SSP Paid to Date", "Lower Rate Applies ?", "Exclusion Code",
                                  "Exclusion End Date"};
    for (int i = 0; i < 4; ++i) {
        // Fields 30 to 33 stand on rows 18 to 21; these literals must agree with
        // PlaceOfSspSmpField.
        PutAt(display, 18 + i, 3, NumberLabel(30 + i), number);
        PutAt(display, 18 + i, 9, labels[i], label);
    }
    PutAt(display, 18, 43, NumberLabel(kLastSspSmpField), number);
    PutAt(display, 18, 47, "SMP Paid to Date", label);
    for (int field = 1; field <= kLastSspSmpField; ++field) {
        if (field == kAverageField) {
            ShowAveragePayGuide(screen);
        } else {
            ShowSspSmpField(screen, field);
        }
    }
}

}  // namespace wh::ssp
