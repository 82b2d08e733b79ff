/*
 * Takes one field's entry from the user and repeats it until a check accepts it or the user may
 * leave. EnterAmount and EnterBandLimit call Take, check the text, and on a refusal call Refuse,
 * which changes what an empty or cancelled entry does in the next Take. An empty optional means
 * the stored value is to be kept.
 */
#include "modules/pensions/field_entry.h"

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/values.h"

namespace wh::pensions {

std::optional<std::string> FieldEntry::Take() {
    Screen& screen = a_.console.GetScreen();
    for (;;) {
        screen.Locate(row_, column_);
        FieldEditorInput input{
            .length = width_,
            .entryColours = Colours(a_.state, ColourRole::EntryText, ColourRole::EntryBack),
            .keepDefault = true,
            .cancelAllowed = true};
        std::string typed = FieldEditor(a_.console, a_.state, input).result;
        // "C" is taken as a cancel, not as text, so it shares the path of an empty entry.
        if (!typed.empty() && typed != "C") return typed;
        if (!refused_ || after_ == AfterRefusal::Leave) return std::nullopt;
        if (after_ == AfterRefusal::Check) return typed;
        screen.Beep();
    }
}

void FieldEntry::Refuse(std::string_view message) {
    // Stays set for the life of the entry, so callers must keep one FieldEntry across all
    // attempts.
    refused_ = true;
    MessageLine(a_.console.GetScreen(), a_.state, message);
}

std::optional<EnteredAmount> EnterAmount(FieldEntry& entry, bool percentAllowed) {
    for (;;) {
        const std::optional<std::string> typed = entry.Take();
        if (!typed) return std::nullopt;
        EnteredAmount amount;
        if (const SchemeRefusal refusal = CheckSchemeAmount(*typed, percentAllowed, amount)) {
            entry.Refuse(*refusal);
            continue;
        }
        return amount;
    }
}

std::optional<double> EnterBandLimit(AmendScreen& a, FieldEntry& entry, const BandLimitEntry& band) {
    for (;;) {
        const std::optional<std::string> typed = entry.Take();
        if (!typed) return std::nullopt;
        double stored = 0;
        if (const SchemeRefusal refusal = CheckBandLimit(*typed, band, stored)) {
            entry.Refuse(*refusal);
            continue;
        }
        ClearToEndOfRow(a.console.GetScreen(), a.state, 25, 1);
        return stored;
    }
}

}  // namespace wh::pensions
