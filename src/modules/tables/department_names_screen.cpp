/*
 * Lets the operator rename departments in memory and writes back only the changed ones at the end.
 * AmendDepartmentNames loads every department into a vector, then loops: AskDepartment takes a
 * number, DrawPage runs if that number is on another page, and EditName alters the entry and marks
 * it. Nothing reaches DTAB until the operator ends with "E", so abandoning needs no undo.
 * Department n is at index n - 1 of the vector throughout, and PageOf and PlaceOf turn n into a
 * screen position.
 */
#include "modules/tables/department_names_screen.h"

#include <algorithm>
#include <vector>

#include "files/company_files.h"
#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "framework/values.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

// The page total "of 5" and the columns of ten in PlaceOf are written out separately, so a change
// here must be carried through to both.
constexpr int kPerPage = 20;
// Also the width of the two value panels, columns 11 to 35 and 47 to 71, which are drawn with
// literal positions.
constexpr std::size_t kNameWidth = 25;

struct Department {
    DepartmentRecord record;
    bool changed = false;
};

// Subtracting 1 first keeps multiples of 20 on their own page: 20 gives page 1, 21 gives page 2
// and 99 gives page 5.
int PageOf(int number) {
    return (number - 1) / kPerPage + 1;
}

// Where department n stands on its page: ten in the first column, ten in the second.
struct Place {
    int row;
    int numberColumn;
    int nameColumn;
};
// The position on the page runs from 1 to 20. Department 35 has position 15, so it stands in the
// second column on row 14; both columns use rows 10 to 19.
Place PlaceOf(int number) {
    const int position = (number - 1) % kPerPage + 1;
    if (position <= 10) return {9 + position, 6, 11};
    return {position - 1, 42, 47};
}

void DrawPage(Screen& screen, const SharedState& state, const std::vector<Department>& departments,
              int page) {
    TitleBar(screen, state, ScreenTitle(state, "AMEND DEPARTMENT NAMES", "Amend Department Names"));
    const ColourPair number = Colours(state, ColourRole::FieldNumber, ColourRole::Background);
    PutAt(screen, 5, 68, "Page" + NumberText(page) + " of 5", number);
    PutAt(screen, 6, 34, "DEPARTMENT NAMES", number);
    DrawValuePanel(screen, state, 10, 11, 19, 35, true);
    DrawValuePanel(screen, state, 10, 47, 19, 71, true);
    const ColourPair value = Colours(state, ColourRole::ValueText, ColourRole::ValueBack);
    // The second limit matters on the last page, which runs from 81 and stops at 99, leaving its
    // twentieth place blank.
    for (int n = (page - 1) * kPerPage + 1; n <= page * kPerPage && n <= kDepartmentCount; ++n) {
        const Place place = PlaceOf(n);
        PutAt(screen, place.row, place.numberColumn, RightJustified(n, 3), number);
        PutAt(screen, place.row, place.nameColumn,
              Fitted(departments[static_cast<std::size_t>(n - 1)].record.DepartmentName, kNameWidth), value);
    }
}

std::string AskDepartment(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    PutAt(screen, 23, 30, "Department No : ", Colours(state, ColourRole::Question, ColourRole::Background));
    FieldEditorInput input{.length = 2,
                           .entryColours = Colours(state, ColourRole::Answer, ColourRole::Background),
                           .keepDefault = false,
                           .cancelAllowed = true};
    return FieldEditor(console, state, input).result;
}

void EditName(Console& console, const SharedState& state, Department& department, int number) {
    Screen& screen = console.GetScreen();
    const Place place = PlaceOf(number);
    // The editor is given no position, so the cursor must be placed on the name before it is
    // called.
    screen.Locate(place.row, place.nameColumn);
    FieldEditorInput input{.length = static_cast<int>(kNameWidth),
                           .entryColours = Colours(state, ColourRole::EntryText, ColourRole::EntryBack),
                           .keepDefault = true,
                           .cancelAllowed = true};
    const FieldEditorResult entry = FieldEditor(console, state, input);
    // Only [Esc] leaves the name as it was; a single "c" typed is a name (the editor gives it as "C").
    if (entry.raw != "\x1b" && !entry.result.empty()) {
        // The name is stored padded to its full width. An entry counts as a change even when the
        // same text was typed again.
        department.record.DepartmentName = Fitted(entry.result, kNameWidth);
        department.changed = true;
    }
    // Redrawn whether or not the name changed, to replace the entry colours and whatever was typed
    // before [Esc].
    PutAt(screen, place.row, place.nameColumn, Fitted(department.record.DepartmentName, kNameWidth),
          Colours(state, ColourRole::ValueText, ColourRole::ValueBack));
}

}  // namespace

void AmendDepartmentNames(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    std::vector<Department> departments;
    {
        const RandomFile dtab = OpenDataFile(state, context.drives, DataFile::DTAB, OpenMode::ReadOnly);
        for (int n = 1; n <= kDepartmentCount; ++n)
            departments.push_back({ReadRecord<DepartmentRecord>(dtab, n)});
    }

    int page = 1;
    // The last department visited; an empty entry proceeds to the one after it. From 0 the first
    // such entry gives 1. After 99 it gives 100, which is refused, and current stays at 99.
    int current = 0;
    DrawPage(screen, state, departments, page);
    for (;;) {
        const std::string entry = AskDepartment(console, state);
        // Any answer but 'Y' returns to the question with all changes kept. 'Y' discards them
        // simply by leaving, as they exist only in the vector.
        if (entry == "C") {
            if (AbandonChangesPrompt(console, state) == 'Y') return;
            continue;
        }
        if (entry == "E") break;
        int number = current + 1;
        if (!entry.empty()) {
            // Anything but digits becomes 0 so that the range check below refuses it. The editor's
            // length of 2 keeps std::stoi within range.
            number = CheckDigits(entry) ? std::stoi(entry) : 0;
        } else {
            // Column 46 is where the answer starts, after the 16 characters of the question at
            // column 30, so the number assumed appears as if typed.
            PutAt(screen, 23, 46, std::to_string(number),
                  Colours(state, ColourRole::Answer, ColourRole::Background));
        }
        if (number < 1 || number > kDepartmentCount) {
            MessageLine(screen, state, "Must be 1 to 99");
            continue;
        }
        ClearToEndOfRow(screen, state, 25, 1);
        if (PageOf(number) != page) {
            page = PageOf(number);
            DrawPage(screen, state, departments, page);
        }
        EditName(console, state, departments[static_cast<std::size_t>(number - 1)], number);
        // Set even when the name was left alone with [Esc], so empty entries can be used to step
        // through the list.
        current = number;
    }
    // DTAB is opened for writing only when a name was changed, so a read-only payroll can be looked at.
    const auto changed = [](const Department& department) { return department.changed; };
    if (std::none_of(departments.begin(), departments.end(), changed)) return;
    RandomFile dtab = OpenDataFile(state, context.drives, DataFile::DTAB, OpenMode::ReadWrite);
    for (int n = 1; n <= kDepartmentCount; ++n) {
        const Department& department = departments[static_cast<std::size_t>(n - 1)];
        if (department.changed) WriteDepartment(dtab, n, department.record);
    }
}

}  // namespace wh::tables
