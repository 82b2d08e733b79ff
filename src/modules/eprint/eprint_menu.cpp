/*
 * Runs the menu of employee printouts: it draws the menu, reads a choice, asks the question that
 * the chosen printout needs and hands the result to PrintCycle. ChoosePrintout turns the menu
 * digit into a PrintoutChoice, or into nothing when the operator backs out of the question.
 * EmployeePrintouts keeps the loaded data for as long as the menu runs and redraws the menu after
 * each choice of printout.
 */
#include "modules/eprint/eprint_menu.h"

#include <array>
#include <optional>

#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "modules/eprint/print_cycle.h"
#include "shared/employee_selection.h"

namespace wh::eprint {
namespace {

void DrawMenu(Screen& screen, const SharedState& state) {
    TitleBar(screen, state, ScreenTitle(state, "PRINT EMPLOYEE DETAILS", "Print Employee Details"));
    SetColours(screen, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
    DrawBox(screen, state, Box{9, 28, 15, 52, false, true, false});
    const std::array<std::string_view, 3> texts{"Record Cards ", "Employee List", "Labels       "};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The options stand on alternate rows, 10, 12 and 14, inside the box of rows 9 to 15.
        const int row = 10 + 2 * static_cast<int>(i);
        SetColours(screen, Colours(state, ColourRole::MenuNumber, ColourRole::MenuBack));
        PrintAt(screen, row, 32, std::to_string(i + 1) + ":");
        SetColours(screen, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
        PrintAt(screen, row, 36, texts[i]);
    }
    InfoMessage(screen, state, "Please select the type of printout that you require");
}

// A question with a default answer on the message line; the upper-cased answer, "C" for [Esc].
char AskOnMessageLine(Console& console, const SharedState& state, std::string_view question,
                      std::string_view allowed, char defaultAnswer) {
    SetColours(console.GetScreen(), Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    const char answer =
        PromptLine(console, state,
                   {.question = question,
                    .allowed = allowed,
                    .defaultAnswer = defaultAnswer,
                    .answerColours = Colours(state, ColourRole::PromptText, ColourRole::MessageBack)});
    // The allowed answers include small letters, so folding them here lets the callers compare
    // with capitals alone.
    return UpperCase(std::string(1, answer))[0];
}

// The printout of a menu choice with its questions answered; nothing when the operator went back.
std::optional<PrintoutChoice> ChoosePrintout(Console& console, const SharedState& state, char option) {
    Screen& screen = console.GetScreen();
    PrintoutChoice choice;
    // Record cards need no question, so this choice cannot be abandoned here; the operator can
    // still go back at the pay cycle.
    if (option == '1') {
        choice = {PrintoutKind::RecordCards, false, false,
                  std::string(ScreenTitle(state, "PRINT RECORD CARDS", "Print Record Cards"))};
        TitleBar(screen, state, choice.title);
        return choice;
    }
    if (option == '2') {
        choice = {PrintoutKind::EmployeeList, false, false,
                  std::string(ScreenTitle(state, "PRINT EMPLOYEE LIST", "Print Employee List"))};
        TitleBar(screen, state, choice.title);
        const char answer =
            AskOnMessageLine(console, state, "List to the printer or screen (P/S) ?", "PpSsEeCc", 'P');
        if (answer == 'E' || answer == 'C') return std::nullopt;
        // Only S sets the flag; P, which is also the default, leaves the list going to the
        // printer.
        choice.toScreen = answer == 'S';
        return choice;
    }
    // What remains is option 3: the menu loop passes on only 1, 2 and 3, and the first two have
    // returned above. Another digit allowed there would print labels unless it were handled before
    // this point.
    choice = {PrintoutKind::Labels, false, false,
              std::string(ScreenTitle(state, "PRINT LABELS", "Print Labels"))};
    TitleBar(screen, state, choice.title);
    const char answer = AskOnMessageLine(
        console, state, "Do you want to include the employee's address on the label ?", "YyNnEeCc", 'N');
    if (answer == 'E' || answer == 'C') return std::nullopt;
    choice.withAddress = answer == 'Y';
    return choice;
}

}  // namespace

NextModule EmployeePrintouts(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    DrawMenu(screen, state);
    // Loaded once, ahead of the loop: the department names, the card template and the open
    // employee files serve each printout chosen until the menu is left.
    const PrintoutData data = LoadPrintoutData(state, context.drives);
    for (;;) {
        std::string choice = MenuChoice(console, state, 18, 33);
        // An empty choice counts as leaving the menu, and the substitute also gives choice[0] a
        // character to read.
        if (choice.empty()) choice = "E";
        const char key = choice[0];
        // V has to be tested before the check below, whose list does not hold it and would refuse
        // it.
        if (key == 'V' || key == 'v') {
            VersionNotice(console, state);
            continue;
        }
        if (std::string_view("EeCc123").find(key) == std::string_view::npos) {
            MessageLine(screen, state, "Enter an option number or [Esc] to leave this menu");
            continue;
        }
        if (key == 'E' || key == 'e' || key == 'C' || key == 'c') return NextModule::ExitToParent();
        // PrintCycle returns only when the operator leaves the pay cycle choice, so several
        // printouts of one kind can be made before the menu comes back. Without a printout only
        // the redraw follows.
        if (const std::optional<PrintoutChoice> printout = ChoosePrintout(console, state, key))
            PrintCycle(context, data, *printout);
        DrawMenu(screen, state);
    }
}

}  // namespace wh::eprint
