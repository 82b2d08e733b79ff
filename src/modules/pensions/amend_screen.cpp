/*
 * Runs the amendment screen: an employee is chosen, the pension record is read into the screen
 * state, and its fields are edited until the user saves or abandons. Control passes from
 * AmendPensionDetails through SelectEmployee to AmendEmployee, which turns an entry at the field
 * prompt into a field number and hands it to PickField, and from there to RunFieldRule. The edits
 * gather in a.record, which goes to SaveSchemes once SaveCheck finds nothing wrong. a.current
 * holds the field last chosen, from which Enter steps on.
 */
#include "modules/pensions/amend_screen.h"

#include <string>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/pensions/rule_support.h"
#include "modules/pensions/scheme_screen.h"
#include "shared/employee_number_entry.h"

namespace wh::pensions {
namespace {

constexpr int kPromptRow = 24;
// The label "Field No : " starts at column 35 and is 11 characters long, so 35 + 11 = 46 is the
// first column after it.
constexpr int kFieldNumberColumn = 46;

// The next field that Enter at the field prompt chooses: the one after the current, passing over at most
// one field that the scheme's type does not use.
int NextFieldNumber(const AmendScreen& a) {
    const int next = a.current + 1;
    if (next > kLastField) return next;
    const auto [scheme, f] = AddressOf(next);
    const SchemeSlot& slot = Slot(a.record, scheme);
    const bool pollTax = IsPollTaxSlot(slot);
    const bool cosrOrComp = IsType(slot, "COSR") || IsType(slot, "COMP");
    if (f == 3 && !IsType(slot, "COMP")) return next + 1;
    // Poll tax uses neither field 5 nor field 6, so Enter after field 4 leads to field 7. The
    // number returned is not tested again.
    if (f == 5 && pollTax) return next + 2;
    if ((f == 6 || f == 11) && pollTax) return next + 1;
    if (f == 7 && IsGroupScheme(slot)) return next + 1;
    if (f == 8 && cosrOrComp) return next + 1;
    return next;
}

// Runs field number N, typed as `typed`, once the scheme's kind and its link allow it.
void PickField(AmendScreen& a, int number, const std::string& typed) {
    const auto [scheme, f] = AddressOf(number);
    const SchemeSlot& slot = a.SlotOf(scheme);
    // Tested before anything is drawn, so a refusal leaves page and headings alone. A number can
    // be typed directly, which is why the skipping in NextFieldNumber is not enough.
    if (IsPollTaxSlot(slot) && (f == 3 || f == 5 || f == 6 || f == 11)) {
        WaitForKey(a, "Field " + typed + " is not used for poll tax management - press any key");
        return;
    }
    ShowPage(a, PageOf(number));
    ShowRowLabels(a);
    ShowHeadings(a, scheme);
    // A linked scheme is open only for its link and for fields 10 to 12. Field 6 has to stay among
    // them, since the link is cleared through it.
    if (IsLinkedSlot(slot) && f != 6 && f != 10 && f != 11 && f != 12) {
        WaitForKey(a, "Cannot access this field when the scheme is linked - press any key");
        return;
    }
    RunFieldRule(a, scheme, f);
}

std::string FieldPrompt(AmendScreen& a) {
    Screen& screen = a.console.GetScreen();
    InfoMessage(screen, a.state, "Enter the field number or [E] to end & save or [Esc] to abandon");
    PutAt(screen, kPromptRow, 35,
          "Field No : ", Colours(a.state, ColourRole::Question, ColourRole::Background));
    FieldEditorInput input{.length = 2,
                           .entryColours = Colours(a.state, ColourRole::Answer, ColourRole::Background),
                           .keepDefault = false,
                           .cancelAllowed = true};
    return UpperCase(FieldEditor(a.console, a.state, input).result);
}

// The fields of one employee until the schemes are saved or the changes abandoned.
void AmendEmployee(AmendScreen& a) {
    Screen& screen = a.console.GetScreen();
    for (;;) {
        const std::string entry = FieldPrompt(a);
        if (entry == "E") {
            // The failure gives a field number, with 0 for none. Any other number stops the save:
            // that field becomes the current one and its rule runs at once, before the prompt
            // returns.
            const SaveFailure failure = SaveCheck(a.record, a.module.groups);
            if (failure.field == 0) {
                SaveSchemes(a.module, a.number, a.record);
                return;
            }
            a.current = failure.field;
            if (!failure.message.empty()) MessageLine(screen, a.state, failure.message);
            PickField(a, failure.field, std::to_string(failure.field));
            continue;
        }
        if (entry == "C") {
            // Leaving here drops a.record unsaved; SelectEmployee reads the record afresh for the
            // next employee.
            if (AbandonChangesPrompt(a.console, a.state) == 'Y') return;
            continue;
        }
        std::string typed = entry;
        if (typed.empty()) {
            a.current = NextFieldNumber(a);
            typed = std::to_string(a.current);
            PutAt(screen, kPromptRow, kFieldNumberColumn, typed,
                  Colours(a.state, ColourRole::Answer, ColourRole::Background));
        }
        // std::stoi throws on text without a number, so CheckDigits has to come first.
        if (!CheckDigits(typed) || std::stoi(typed) < 1 || std::stoi(typed) > kLastField) {
            screen.Beep();
            continue;
        }
        a.current = std::stoi(typed);
        PickField(a, a.current, typed);
    }
}

void SelectEmployee(AmendScreen& a, long number) {
    const EmployeeFiles& files = a.module.files;
    a.number = number;
    a.main = ReadMainRecord(files.Pmf1, number);
    a.niLetter = ReadRecord<EmployeeYearToDateRecord>(files.Pmf3, number).NiLetter;
    a.record = ReadPensionRecord(*files.Pmf7, number);
    // Needs the pay frequency from the main record read above.
    a.limits = CycleLimitsFor(a.module.limits, a.main.PayFrequency);
    // No field is chosen yet, so the first Enter steps to 0 + 1 = 1.
    a.current = 0;
    a.page = 0;
    PutAt(a.console.GetScreen(), 5, 22,
          Fitted(JoinName(a.main.Title, a.main.Initials, a.main.Surname), 28) + "N.I. Table " + a.niLetter,
          Colours(a.state, ColourRole::FieldNumber, ColourRole::Background));
    ShowPage(a, 1);
}

}  // namespace

void AmendPensionDetails(PensionsModule& module) {
    AmendScreen a{module,      module.context.console, module.context.state, 0, {}, {}, {}, {}, 0, 0,
                  std::nullopt};
    Screen& screen = a.console.GetScreen();
    DrawSkeleton(a);
    long current = 1;
    const EmployeeNumberPrompt prompt{5, 3, true};
    for (;;) {
        // Row 5 still holds the name and N.I. table that SelectEmployee wrote for the employee
        // before.
        ClearToEndOfRow(screen, a.state, 5, 1);
        const std::optional<long> number =
            EmployeeNumberEntry(a.console, a.state, module.files.Pmf1, prompt, current);
        if (!number) return;
        // A free record's schemes would pass to whoever is later created under its number.
        if (ReadMainRecord(module.files.Pmf1, *number).Free) {
            MessageLine(screen, a.state, "Record not on file");
            continue;
        }
        SelectEmployee(a, *number);
        AmendEmployee(a);
        ClearValueAreas(a);
        // The field question and its message belong to the employee just left.
        ClearRows(screen, a.state, 24, 1);
    }
}

}  // namespace wh::pensions
