// The rule of each field of the SSP/SMP details screen.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/records.h"
#include "framework/values.h"
#include "modules/ssp/ssp_smp_screen.h"

namespace wh {
namespace {

constexpr std::string_view kEndDateHelp = "Enter the Exclusion End date in DDMMYY format";
constexpr std::string_view kAmountHelp = "Enter the amount with 2 decimal places (if any)";
constexpr std::string_view kLowerRateHelp = "Enter Y if the SSP Higher Rate is to apply, otherwise N";
constexpr std::string_view kExclusionCodeHelp =
    "If excluded from SSP by direction of DSS, enter the Exclusion Code";
// A single blank typed into field 32 or 33 clears it; an empty entry keeps the old value instead.
constexpr std::string_view kClearRequest = " ";

// The same text answers a "?" and explains a refusal. The amounts, which are the history fields,
// 30 and 34, share the default.
std::string_view HelpOf(int field) {
    switch (field) {
        case 31:
            return kLowerRateHelp;
        case 32:
            return kExclusionCodeHelp;
        case 33:
            return kEndDateHelp;
        default:
            return kAmountHelp;
    }
}

// The pence of a typed amount, when it is one and the field's encoding holds them exactly: a value
// stored as another would change the employee's SSP figures unseen.
std::optional<double> Pence(std::string_view typed, bool (*holds)(double)) {
    const ValueCheck check = CheckAmount(typed);
    if (!check.valid) return std::nullopt;
    // Rounding removes the binary fraction error before the test: 0.29 * 100 comes out just below
    // 29 and would otherwise not be whole pence.
    const double pence = std::round(check.value * 100);
    if (!holds(pence)) return std::nullopt;
    return pence;
}

// Leaves the value as it was when the amount is refused. The caller chooses the test that matches
// the field: SingleHolds for the pay history and SMP, DoubleHolds for SSP.
bool StoreAmount(std::string_view typed, bool (*holds)(double), double& value) {
    const std::optional<double> pence = Pence(typed, holds);
    if (pence) value = *pence;
    return pence.has_value();
}

// Applies an accepted entry to the record; false when the field refuses it.
bool Apply(SspSmpScreen& screen, int field, const std::string& entry) {
    SspSmpRecord& record = screen.record;
    if (field <= kHistoryFields) {
        if (!StoreAmount(entry, SingleHolds,
                         record.History[static_cast<std::size_t>(field - 1)].GrossPayHistory))
            return false;
        // The average depends on the history, so it is worked out again after each accepted
        // change. It must be stored first, because ShowAveragePayGuide reads it from the record.
        record.AveragePayGuide = ComputeAveragePayGuide(record, screen.payFrequency);
        ShowAveragePayGuide(screen);
        return true;
    }
    switch (field) {
        case 30:
            return StoreAmount(entry, DoubleHolds, record.SspPaidToDate);
        case 31: {
            // Lower case is accepted and stored as a capital.
            const std::string flag = UpperCase(entry);
            if (flag != "Y" && flag != "N") return false;
            record.LowerRateFlag = flag;
            return true;
        }
        case 32:
            // Stored without a check against a list of codes; a blank is a valid entry here and
            // means no exclusion.
            record.SspExclusionCode = entry;
            // With no exclusion there is no end date either.
            if (entry == kClearRequest) {
                // Six blanks, the length of a DDMMYY date, stand for no date. Field 33 is shown
                // again at once because the user is still on field 32.
                record.SspExclusionEndDate = "      ";
                ShowSspSmpField(screen, 33);
            }
            return true;
        case 33:
            if (entry == kClearRequest) {
                record.SspExclusionEndDate = "      ";
                return true;
            }
            // The blank request has to be handled before this test, as it is not a date to be
            // checked.
            if (!CheckDate(entry).valid) return false;
            record.SspExclusionEndDate = entry;
            return true;
        // Meant for field 34. The average, 29, must not be passed in, as it would land here and
        // overwrite the SMP total.
        default:
            return StoreAmount(entry, SingleHolds, record.SmpPaidToDate);
    }
}

}  // namespace

// Returns once an entry is accepted or the value is kept, and shows the field from the record in
// both cases, which wipes whatever was typed over it.
void EnterSspSmpField(SspSmpScreen& screen, int field) {
    Screen& display = screen.console.GetScreen();
    const SharedState& state = screen.state;
    const SspSmpFieldPlace place = PlaceOfSspSmpField(field);
    bool refused = false;
    for (;;) {
        display.Locate(place.row, place.column);
        // The value shown is the default until an entry has been refused; then one must be typed.
        FieldEditorInput input{.length = place.length,
                               .entryColours = Colours(state, ColourRole::EntryText, ColourRole::EntryBack),
                               .keepDefault = !refused,
                               .cancelAllowed = false};
        const FieldEditorResult entry = FieldEditor(screen.console, state, input);
        // Escape leaves at any time, Enter alone just while nothing has been refused. The record
        // is unchanged either way.
        if (entry.raw == "\x1b" || (entry.raw.empty() && !refused)) {
            ShowSspSmpField(screen, field);
            return;
        }
        // Asking for help does not count as a refusal, so Enter afterwards still keeps the shown
        // value.
        if (entry.result == "?") {
            InfoMessage(display, state, HelpOf(field));
            ShowSspSmpField(screen, field);
            continue;
        }
        // The test for an empty entry comes first: after a refusal, Enter alone must not reach
        // Apply and is answered with the help text again.
        if (!entry.raw.empty() && Apply(screen, field, entry.result)) {
            // Removes the help or refusal message from row 25 once the entry has been taken.
            ClearToEndOfRow(display, state, 25, 1);
            ShowSspSmpField(screen, field);
            return;
        }
        MessageLine(display, state, HelpOf(field));
        // Stays set until the field is left, so one refusal switches the default off for all later
        // tries.
        refused = true;
    }
}

}  // namespace wh
