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

namespace wh::ssp {
namespace {

constexpr std::string_view kEndDateHelp = "Enter the Exclusion End date in DDMMYY format";
constexpr std::string_view kAmountHelp = "Enter the amount with 2 decimal places (if any)";
constexpr std::string_view kLowerRateHelp = "Enter Y if the SSP Higher Rate is to apply, otherwise N";
constexpr std::string_view kExclusionCodeHelp =
    "If excluded from SSP by direction of DSS, enter the Exclusion Code";
constexpr std::string_view kClearRequest = " ";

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

// How a field holds its pence, and the largest amount that it holds exactly.
struct Encoding {
    bool (*holds)(double);
    std::string_view largest;
};
constexpr Encoding kSingle{SingleHolds, "167772.16"};
constexpr Encoding kDouble{DoubleHolds, "90071992547409.92"};

// Why an entry was refused: the field's help, or a reason of its own.
using Refusal = std::optional<std::string>;
const Refusal kAccepted = std::nullopt;

// Stores the pence of a typed amount when the field's encoding holds them exactly: a value stored as
// another would change the employee's SSP figures unseen.
Refusal StoreAmount(int field, std::string_view typed, const Encoding& encoding, double& value) {
    const ValueCheck check = CheckAmount(typed);
    if (!check.valid) return std::string(HelpOf(field));
    const double pence = std::round(check.value * 100);
    if (!encoding.holds(pence))
        return "Too large to be held exactly - the largest amount is " + std::string(encoding.largest);
    value = pence;
    return kAccepted;
}

// Applies an entry to the record; the refusal when the field does not take it.
Refusal Apply(SspSmpScreen& screen, int field, const std::string& entry) {
    SspSmpRecord& record = screen.record;
    const Refusal help = std::string(HelpOf(field));
    if (field <= kHistoryFields) {
        Refusal refusal = StoreAmount(field, entry, kSingle,
                                      record.History[static_cast<std::size_t>(field - 1)].GrossPayHistory);
        if (refusal) return refusal;
        record.AveragePayGuide = ComputeAveragePayGuide(record, screen.payFrequency);
        ShowAveragePayGuide(screen);
        return kAccepted;
    }
    switch (field) {
        case 30:
            return StoreAmount(field, entry, kDouble, record.SspPaidToDate);
        case 31: {
            const std::string flag = UpperCase(entry);
            if (flag != "Y" && flag != "N") return help;
            record.LowerRateFlag = flag;
            return kAccepted;
        }
        case 32:
            record.SspExclusionCode = entry;
            // With no exclusion there is no end date either.
            if (entry == kClearRequest) {
                record.SspExclusionEndDate = "      ";
                ShowSspSmpField(screen, 33);
            }
            return kAccepted;
        case 33:
            if (entry == kClearRequest) {
                record.SspExclusionEndDate = "      ";
                return kAccepted;
            }
            if (!CheckDate(entry).valid) return help;
            record.SspExclusionEndDate = entry;
            return kAccepted;
        default:
            return StoreAmount(field, entry, kSingle, record.SmpPaidToDate);
    }
}

}  // namespace

void EnterSspSmpField(SspSmpScreen& screen, int field) {
    Screen& display = screen.console.GetScreen();
    const SharedState& state = screen.state;
    const SspSmpFieldPlace place = PlaceOfSspSmpField(field);
    for (;;) {
        display.Locate(place.row, place.column);
        // [Enter], or [Esc] as the first key, keeps the stored value, also after a refused entry.
        FieldEditorInput input{.length = place.length,
                               .entryColours = Colours(state, ColourRole::EntryText, ColourRole::EntryBack),
                               .keepDefault = true,
                               .cancelAllowed = false};
        const FieldEditorResult entry = FieldEditor(screen.console, state, input);
        if (entry.raw == "\x1b" || entry.raw.empty()) {
            ShowSspSmpField(screen, field);
            return;
        }
        if (entry.result == "?") {
            InfoMessage(display, state, HelpOf(field));
            ShowSspSmpField(screen, field);
            continue;
        }
        const Refusal refusal = Apply(screen, field, entry.result);
        if (!refusal) {
            ClearToEndOfRow(display, state, 25, 1);
            ShowSspSmpField(screen, field);
            return;
        }
        MessageLine(display, state, *refusal);
    }
}

}  // namespace wh::ssp
