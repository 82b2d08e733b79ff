/*
 * Tells the operator that the employee key index is being rebuilt, rebuilds it and waits for a
 * key. A GeneralError from the rebuild goes on to the caller with a note added, so the completion
 * prompt appears only after success.
 */
#include "modules/employees/reindex_screen.h"

#include "files/key_index.h"
#include "framework/frame.h"
#include "framework/general_error.h"
#include "framework/prompts.h"

namespace wh::employees {

void ReindexEmployeeFile(ModuleContext& context) {
    Screen& screen = context.console.GetScreen();
    SharedState& state = context.state;
    ClearRows(screen, state, 5, 1);
    const ColourPair box = Colours(state, ColourRole::BoxText, ColourRole::BoxBack);
    SetColours(screen, box);
    DrawBox(screen, state, Box{12, 25, 14, 56});
    SetColours(screen, box);
    PrintAt(screen, 13, 27, "Reindexing the employee file");
    InfoMessage(screen, state, "Please wait");
    // Nothing more is drawn until the rebuild ends, so the box and the message must be sent out
    // before it starts.
    context.console.Flush();
    try {
        RebuildEmployeeIndex(state, context.drives);
    } catch (const GeneralError& error) {
        // Each save has put its employee into PMFKEY already: nothing is to be entered again.
        throw WithNote(error, "The employee details are saved; the key index could not be rebuilt");
    }
    PressAnyKey(context.console, state, "Reindexing is complete - press any key");
}

}  // namespace wh::employees
