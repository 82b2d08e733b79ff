// The entry of each field of the SSP/SMP details screen, its value taken by the field's rule.
#include <optional>
#include <string>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "modules/ssp/ssp_smp_screen.h"
#include "modules/ssp/ssp_smp_values.h"

namespace wh::ssp {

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
            InfoMessage(display, state, SspSmpHelp(field));
            ShowSspSmpField(screen, field);
            continue;
        }
        const std::optional<std::string> refusal =
            ApplySspSmpValue(screen.record, field, entry.result, screen.payFrequency);
        if (!refusal) {
            if (field <= kHistoryFields) ShowAveragePayGuide(screen);
            if (field == 32 && entry.result == " ") ShowSspSmpField(screen, 33);
            ClearToEndOfRow(display, state, 25, 1);
            ShowSspSmpField(screen, field);
            return;
        }
        MessageLine(display, state, *refusal);
    }
}

}  // namespace wh::ssp
