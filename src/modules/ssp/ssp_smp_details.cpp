#include "modules/ssp/ssp_smp_details.h"

#include <optional>
#include <string>

#include "files/employee_files.h"
#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "framework/values.h"
#include "modules/ssp/ssp_smp_screen.h"
#include "shared/employee_number_entry.h"

namespace wh::ssp {
namespace {

constexpr int kQuestionRow = 24;
constexpr int kQuestionColumn = 33;
constexpr int kAnswerColumn = 48;

enum class Ending { Save, Abandon };

ColourPair AnswerColours(const SharedState& state) {
    return Colours(state, ColourRole::Answer, ColourRole::Background);
}

void ShowEmployee(Screen& display, const SharedState& state, const EmployeeMainRecord& main) {
    const ColourPair colours = Colours(state, ColourRole::FieldNumber, ColourRole::Background);
    PutAt(display, 5, 22, JoinName(main.Title, main.Initials, main.Surname), colours);
    PutAt(display, 5, 59, "[Pay Frequency : " + main.PayFrequency + "]", colours);
}

// The field number asked for: typed, or the one after the last chosen on Enter. The average is worked
// out, never entered, so 29 means 30. 0 when the entry is no field number.
int ChosenField(Screen& display, const SharedState& state, const std::string& entry, int last) {
    // The entry is at most two characters long, so the conversion cannot overflow.
    int field = entry.empty() ? last + 1 : (CheckDigits(entry) ? std::stoi(entry) : 0);
    // Applies to both ways of choosing: Enter after field 28 gives 29 and so 30, as does a typed
    // 29.
    if (field == kAverageField) field = kAverageField + 1;
    // Enter after field 34 gives 35 and ends here as 0; the caller then beeps and keeps its last
    // field.
    if (field < 1 || field > kLastSspSmpField) return 0;
    // Rewrites the answer when it differs from what was typed, as after Enter or "07". The added
    // blank clears the second column behind a single digit.
    if (std::to_string(field) != entry)
        PutAt(display, kQuestionRow, kAnswerColumn, (std::to_string(field) + " ").substr(0, 2),
              AnswerColours(state));
    return field;
}

Ending FieldQuestion(SspSmpScreen& screen) {
    Console& console = screen.console;
    Screen& display = console.GetScreen();
    const SharedState& state = screen.state;
    // Starting at 0 makes a first Enter choose field 1.
    int last = 0;
    for (;;) {
        InfoMessage(display, state, "Enter the field number or [E] to end & save or [Esc] to abandon");
        PutAt(display, kQuestionRow, kQuestionColumn,
              "Field/Period : ", Colours(state, ColourRole::Question, ColourRole::Background));
        display.Locate(kQuestionRow, kAnswerColumn);
        FieldEditorInput input{
            .length = 2, .entryColours = AnswerColours(state), .keepDefault = false, .cancelAllowed = true};
        const std::string entry = FieldEditor(console, state, input).result;
        if (entry == "E") return Ending::Save;
        if (entry == "C") {
            // Any answer but Y returns to the question with the amended record and the last field
            // kept.
            if (AbandonChangesPrompt(console, state) == 'Y') return Ending::Abandon;
            continue;
        }
        const int field = ChosenField(display, state, entry, last);
        if (field == 0) {
            display.Beep();
            continue;
        }
        // Set even if the value is then left as it was, so repeated Enter steps through the
        // fields.
        last = field;
        EnterSspSmpField(screen, field);
    }
}

}  // namespace

NextModule SspSmpDetails(ModuleContext& context) {
    Console& console = context.console;
    Screen& display = console.GetScreen();
    const SharedState& state = context.state;
    // Only E writes, and only PMF5: it is opened for writing then, so that a payroll that may not be
    // written can still be looked at.
    const RandomFile pmf1 = OpenDataFile(state, context.drives, DataFile::PMF1, OpenMode::ReadOnly);
    const RandomFile pmf5 = OpenDataFile(state, context.drives, DataFile::PMF5, OpenMode::ReadOnly);
    TitleBar(display, state, ScreenTitle(state, "AMEND SSP/SMP DETAILS", "Amend SSP/SMP Details"));
    long current = 1;
    for (;;) {
        ClearRows(display, state, 5, 1);
        std::optional<long> number;
        EmployeeMainRecord main;
        for (;;) {
            number = EmployeeNumberEntry(console, state, pmf1, {5, 3, true}, current);
            if (!number) return NextModule::ExitToParent();
            main = ReadMainRecord(pmf1, *number);
            // A record marked Free holds no employee; the loop goes on until a used one is found
            // or the entry is left.
            if (!main.Free) break;
            // Asked again at once, so that the message stays while the next number is typed.
            MessageLine(display, state, "Record not on file");
        }
        // The record is read anew for each employee chosen, so nothing abandoned earlier can
        // reappear.
        SspSmpScreen screen{console, state, main.PayFrequency, ReadRecord<SspSmpRecord>(pmf5, *number)};
        ShowEmployee(display, state, main);
        DrawSspSmpScreen(screen);
        // On Abandon the changed copy simply goes out of scope at the end of this pass.
        if (FieldQuestion(screen) == Ending::Save) {
            RandomFile written = OpenDataFile(state, context.drives, DataFile::PMF5, OpenMode::ReadWrite);
            WriteRecord(written, *number, screen.record);
        }
    }
}

}  // namespace wh::ssp
