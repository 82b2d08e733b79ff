// What the detail screens, the field entry and the field rules share: showing a stored value at its
// field, taking one entry, refusing with the bell.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/employee_files.h"
#include "modules/employees/field_values.h"

namespace wh::employees {

struct EmployeeSession;

// One entry with the field editor at (row, column): the value shown is offered as the default. In amend
// mode [Esc] after typing clears the entry and it starts again; [Esc] as the first key (and in create
// mode any [Esc]) ends it as cancelled. `text` is the editor's result (a single c, e, y or n in
// capitals).
struct TypedEntry {
    bool cancelled = false;
    std::string text;
};
TypedEntry EnterAt(EmployeeSession& session, int row, int column, int length);

// Writes `text` in the value colours.
void PutValue(EmployeeSession& session, int row, int column, std::string_view text);
// The value of `field` in `set` at its place, padded to the field. `justEntered`: the form shown right
// after the field was typed (field 26 shown; an overtime amount followed by "H" or a blank).
void ShowField(EmployeeSession& session, const EmployeeRecordSet& set, int field, bool justEntered = false);
// An error on the message line, with the bell.
void Refuse(EmployeeSession& session, std::string_view message);
// The help of a field: its help line, as an error with the bell after a refusal and plainly for "?"; or
// the special help of the NI number, rate of pay and hours, always with the bell.
enum class HelpReason { Asked, Refused };
void ShowFieldHelp(EmployeeSession& session, const EmployeeRecordSet& set, int field, HelpReason reason);

// Where the five amounts stand on the rows of screen 2.
constexpr std::array<int, 5> kNiAmountColumns{21, 32, 43, 54, 65};

}  // namespace wh::employees
