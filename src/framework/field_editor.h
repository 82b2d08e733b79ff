// The one routine that reads every typed value: one field on one row, edited character by character.
#pragma once

#include <string>

#include "framework/box.h"
#include "framework/console.h"
#include "framework/shared_state.h"

namespace wh {

struct FieldEditorInput {
    int length = 1;
    ColourPair entryColours{};
    // The value shown in the field is a default the first key may accept ([Enter]), cancel ([Esc]) or
    // replace. The editor clears it when the first key is anything else.
    bool keepDefault = false;
    // [Esc] cancels; otherwise [Esc] clears the field and the entry starts again.
    bool cancelAllowed = true;
    bool shadow = false;
    // Show the result again in the field afterwards, in redisplayColours (the entered colours when both are
    // 0).
    bool redisplay = false;
    ColourPair redisplayColours{0, 0};
    // When set, each typed character is shown as this one (a password never stands on the screen).
    char echo = 0;
    // False for a text that goes into a text file, whose items cannot hold a double quote: a typed quote is
    // refused with the beep, so it never takes a place of the field and the text is never cut short.
    bool takesQuotes = true;
};

struct FieldEditorResult {
    std::string
        result;         // the typed text; empty: keep the value shown; "C": cancelled; c, e, y, n in capitals
    std::string raw;    // the typed text as typed; "\x1b" when cancelled; empty when the default was kept
    std::string shown;  // what stood in the field when the editor was called
};

// Edits the field that starts at the cursor.
FieldEditorResult FieldEditor(Console& console, const SharedState& state, FieldEditorInput& input);

}  // namespace wh
