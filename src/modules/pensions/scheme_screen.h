// The amend screen of the pension and poll tax details and what its parts share: the employee's record
// in memory, the field table, the columns of the two schemes on a page, the display of a scheme, the
// field rules.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "files/employee_records.h"
#include "files/pension_file.h"
#include "modules/pensions/pensions_module.h"
#include "modules/pensions/scheme_values.h"

namespace wh::pensions {

constexpr int kLastField = kSchemeSlots * kFieldsPerScheme;

// Field f (1 to 14) of a scheme: its row, entry width and the row label for each kind of scheme.
struct SchemeField {
    int row;
    int width;
    std::string_view pensionLabel;
    std::string_view pollTaxLabel;
};
const SchemeField& FieldOf(int f);

// Where a scheme stands on its page: odd schemes on the left, even schemes on the right.
struct SchemeColumns {
    int number;    // field numbers
    int value;     // fields 1 to 9
    int employee;  // fields 10 to 14, employee column
    int employer;  // fields 10 to 14, employer column
    int heading;
    int employerHeading;
};
SchemeColumns ColumnsOf(int scheme);

// Field number N (1 to 84) as scheme and field.
struct FieldAddress {
    int scheme;
    int field;
};
FieldAddress AddressOf(int number);
int PageOf(int number);

// The amend screen with the employee being amended.
struct AmendScreen {
    PensionsModule& module;
    Console& console;
    const SharedState& state;
    long number = 0;
    EmployeeMainRecord main;
    std::string niLetter;
    CycleLimits limits;
    PensionPollTaxRecord record;
    int page = 0;                       // the page on screen; 0 before an employee's first
    int current = 0;                    // the current field number
    std::optional<bool> pollTaxLabels;  // the wording of the row labels on screen

    SchemeSlot& SlotOf(int scheme) { return Slot(record, scheme); }
};

// Display
void DrawSkeleton(AmendScreen& a);
// Blanks the value areas of both schemes.
void ClearValueAreas(AmendScreen& a);
// Shows page p with its two schemes when it is not on screen.
void ShowPage(AmendScreen& a, int page);
// Shows the scheme again when it is on the page on screen: headings, field numbers and values.
void DisplayScheme(AmendScreen& a, int scheme);
// The row labels in the wording of the scheme of the current field, when it changed.
void ShowRowLabels(AmendScreen& a);
void ShowHeadings(AmendScreen& a, int scheme);
// The stored value of field f (fields 10 to 14: both columns) at its place.
void ShowFieldValue(AmendScreen& a, int scheme, int f);
// One column of rows 18 to 22 (f 10 to 14). `entered`: the value was just taken at the entry, and a 0
// shows as an amount, not blank.
void ShowAmountCell(AmendScreen& a, int scheme, int f, bool employee, bool entered = false);
// A text in the value colours at (row, column).
void ShowText(AmendScreen& a, int row, int column, std::string_view text);
// "  [Link from 2,3]" for a master with linked schemes; empty otherwise.
std::string LinkList(const PensionPollTaxRecord& record, int scheme);
// Fund number and name as the amend screen shows them, 25 characters.
std::string FundText(const RandomFile& pfco, int fund);

// Rules
// The rule of field f of the scheme, once the amend loop let the field be picked.
void RunFieldRule(AmendScreen& a, int scheme, int f);


}  // namespace wh::pensions
