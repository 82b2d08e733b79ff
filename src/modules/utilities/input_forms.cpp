/*
 * Runs a small menu that prints blank forms and comes back to its question after each job until
 * the operator leaves. Starter forms are asked for by number, confirmed, built as one document and
 * delivered here. Pay variation forms are only confirmed here, since their number follows from the
 * employee file. Giving up inside a job leads back to the menu, not out of it.
 */
#include "modules/utilities/input_forms.h"

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/print_run.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/utilities/pay_variation_forms.h"
#include "modules/utilities/starter_form.h"
#include "shared/employee_selection.h"

namespace wh::utilities {
namespace {

constexpr int kChoiceRow = 15;
constexpr int kCopiesRow = 17;
// The largest number that the three characters of the entry field can hold.
constexpr int kMostCopies = 999;

void DrawMenu(Screen& screen, const SharedState& state) {
    TitleBar(screen, state, ScreenTitle(state, "PRODUCE INPUT FORMS", "Produce Input Forms"));
    const ColourPair number = Colours(state, ColourRole::MenuNumber, ColourRole::MenuBack);
    SetColours(screen, number);
    DrawBox(screen, state, Box{9, 23, 12, 55, true, true, false});
    const ColourPair text = Colours(state, ColourRole::MenuText, ColourRole::MenuBack);
    PutAt(screen, 10, 26, "1:", number);
    PutAt(screen, 10, 30, "New Starter Input Forms", text);
    PutAt(screen, 11, 26, "2:", number);
    PutAt(screen, 11, 30, "Pay Variation Data Forms", text);
}

// The number of copies, or nothing when the operator leaves.
std::optional<int> AskCopies(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    InfoMessage(screen, state, "Enter the number of forms that you require");
    for (;;) {
        PutAt(screen, kCopiesRow, 32,
              "No of copies : ", Colours(state, ColourRole::Question, ColourRole::Background));
        FieldEditorInput input{.length = 3,
                               .entryColours = Colours(state, ColourRole::Answer, ColourRole::Background),
                               .keepDefault = false,
                               .cancelAllowed = true};
        const std::string typed = FieldEditor(console, state, input).result;
        // Row 25 is cleared before the answer is judged, so that a refusal written below stays in
        // view while the next number is typed.
        ClearToEndOfRow(screen, state, 25, 1);
        if (typed == "E" || typed == "C") return std::nullopt;
        const double copies = NumericValue(typed);
        // The range is tested before the fraction is cut off: 0.5 is refused, while 2.5 passes and
        // gives 2 copies.
        if (copies >= 1 && copies <= kMostCopies) return static_cast<int>(copies);
        MessageLine(screen, state, "Must be a number from 1 to 999");
    }
}

void StarterForms(ModuleContext& context) {
    const std::optional<int> copies = AskCopies(context.console, context.state);
    // The confirmation is asked only when a number was given; without both, nothing is printed.
    if (!copies || !OkToContinue(context.console, context.state)) return;
    InfoMessage(context.console.GetScreen(), context.state, "Please wait - the forms are being printed");
    // Brings the waiting message to the terminal before the printing starts.
    context.console.Flush();
    DeliverPrintout(context.console, context.state, context.settings, context.drives,
                    PrintStarterForms(context.state, *copies));
}

void PayVariationForms(ModuleContext& context) {
    if (!OkToContinue(context.console, context.state)) return;
    PrintPayVariationForms(context);
}

}  // namespace

void ProduceInputForms(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    DrawMenu(screen, state);
    for (;;) {
        std::string choice = MenuChoice(console, state, kChoiceRow, 33);
        // An empty answer becomes a blank, which matches no option and so brings up the message.
        if (choice.empty()) choice = " ";
        if (choice == "E" || choice == "C") return;
        if (choice == "V" || choice == "v") {
            VersionNotice(console, state);
            continue;
        }
        if (choice == "1") {
            StarterForms(context);
        } else if (choice == "2") {
            PayVariationForms(context);
        } else {
            MessageLine(screen, state, "Enter an option number or [Esc] to leave this menu");
            continue;
        }
        // Reached only after a job; the other answers have left the menu or gone back to the
        // question.
        ClearRows(screen, state, kChoiceRow + 1, 1);
    }
}

}  // namespace wh::utilities
