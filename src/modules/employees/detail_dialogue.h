// The four detail screens of an employee and the dialogues over them: one screen filled field by field
// in create mode, fields chosen by number in amend mode, the screens shown in display mode.
#pragma once

namespace wh::employees {

struct EmployeeSession;

// How a create-mode screen ended.
enum class CreateScreenOutcome {
    NextScreen,  // Y at "Are the details correct"
    SaveNow,     // E at "Are the details correct": save with the other screens as they are
    Abandon,     // [Esc] then yes to "Abandon this record ?" (or [Esc] at "Are the details correct")
};

// How the amend dialogue ended.
enum class AmendOutcome {
    Save,     // E at the field number question
    Abandon,  // [Esc] there and yes to "Are you sure you wish to abandon the changes ?"
};

// Draws screen n (1..4) for the current employee in the session's modes: the frame, the name line and
// "Screen n" (not for screen 1 in create mode), field numbers (not in display mode), labels, bands, value
// areas and the values (not in create mode for screens 1 and 4). Screen 4 in create mode also puts up the
// end-of-record box.
void DrawDetailScreen(EmployeeSession& session, int screen);

// Shows the current value of field k at its place (used after the defaults of a new employee are set).
void ShowFieldValue(EmployeeSession& session, int field);

// Create mode, screen n: its fields in turn, then "Are the details correct". Screens 2 to 4 are drawn
// here; screen 1 is drawn by the caller before the employee number is asked. The field mode is set to
// "CREATE" at the start and becomes "AMEND" while a field chosen by number is corrected.
CreateScreenOutcome RunCreateScreen(EmployeeSession& session, int screen);

// Amend mode for the chosen employee: screen 1 with its values, then the field number question across the
// screens. Sets the name-or-department flag when field 2 or 8 is accepted.
AmendOutcome RunAmendDialogue(EmployeeSession& session);

// Display mode: screens 1 to 3 each with "Press any key to continue or [Esc] to cancel", then screen 4 with
// "Press any key to continue". Returns when the operator is done (either key ends it).
void RunDisplayScreens(EmployeeSession& session);

}  // namespace wh::employees
