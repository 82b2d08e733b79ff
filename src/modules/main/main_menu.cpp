/*
 * Shows the main menu and turns the operator's one-character choice into the next step of the
 * system. MainMenu draws the screen once and then loops: ReadChoice fetches a character, and the
 * loop goes on until that choice hands over to another module or ends the system. It starts no
 * module itself but returns a NextModule naming it. Refused questions, notices and wrong keys lead
 * back to the next choice without the menu being drawn again.
 */
#include "modules/main/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/program_file_check.h"
#include "framework/prompts.h"
#include "framework/scramble.h"
#include "shared/module_runner.h"

namespace wh::main {
namespace {

// The module name serves both to find the entry in the module table and to name the module handed
// over to.
struct MenuOption {
    char key;
    std::string_view text;
    std::string_view module;
};

// The order matters: MainMenu finds an option by its distance from '1', so key '3' takes index 2.
// The accepted range '1' to '6' is written out there and must change with this list. DrawMenu puts
// the options on rows 8 to 18, two apart, inside a box that ends on row 19, so a seventh would
// need a taller box.
constexpr std::array<MenuOption, 6> kOptions{{
    {'1', "Tables & Company Details", "WHTABLES"},
    {'2', "Employee File Maintenance", "WHEMPL"},
    {'3', "Routine Payroll Processing", "WHPROC"},
    {'4', "Pension Fund/Poll Tax Management", "WHPFUND"},
    {'5', "Year-End Processing", "WHYREND"},
    {'6', "Utilities", "WHUTIL"},
}};

// The answer's column follows the question: 14 characters printed from column 33 end at column 46.
constexpr int kChoiceRow = 22;
constexpr int kChoiceColumn = 47;

// The texts of the latest-version notice, kept scrambled; the settings may give others.
constexpr std::string_view kStoredVersionName = "G_o^jok";
constexpr std::string_view kStoredVersionContact = "xmrn ^^Yc[g";

void DrawMenu(Screen& screen, const SharedState& state) {
    TitleBar(screen, state, ScreenTitle(state, "MAIN MENU", "Main Menu"));
    SetColours(screen, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
    DrawBox(screen, state, Box{7, 20, 19, 61, true, true, false});
    int row = 8;
    for (const MenuOption& option : kOptions) {
        SetColours(screen, Colours(state, ColourRole::MenuNumber, ColourRole::MenuBack));
        screen.Locate(row, 23);
        screen.Print(std::string(1, option.key) + ":");
        SetColours(screen, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
        screen.Locate(row, 27);
        screen.Print(option.text);
        row += 2;
    }
}

// Returns at least one character, so the caller can look at the first. An empty entry comes back
// as a blank, which matches no option and brings up the hint. Row 23 is cleared after the entry,
// before the choice is acted on.
std::string ReadChoice(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    SetColours(screen, Colours(state, ColourRole::Question, ColourRole::Background));
    screen.Locate(kChoiceRow, 33);
    screen.Print("Your Choice : ");
    screen.Locate(kChoiceRow, kChoiceColumn);
    FieldEditorInput input;
    input.length = 1;
    input.entryColours = Colours(state, ColourRole::Answer, ColourRole::Background);
    input.keepDefault = false;
    input.cancelAllowed = true;
    std::string choice = FieldEditor(console, state, input).result;
    ClearRows(screen, state, 23, 1);
    return choice.empty() ? " " : choice;
}

// The question and its answer both stand in the prompt colours.
bool FinishedUsingPayroll(Console& console, const SharedState& state) {
    const ColourPair prompt = Colours(state, ColourRole::PromptText, ColourRole::MessageBack);
    SetColours(console.GetScreen(), prompt);
    // The default is 'N', so accepting it unchanged keeps the operator in the menu.
    const char answer = PromptLine(console, state,
                                   {.question = "Have you finished using Payroll ?",
                                    .allowed = "YyNn",
                                    .defaultAnswer = 'N',
                                    .answerColours = prompt});
    return answer == 'Y' || answer == 'y';
}

// Draws the backup reminder and below it the version notice. The box passed in only sets the
// style, its position being all zeros; the box that TextBox returns tells where the notice ended.
void EndOfSystemScreen(const ModuleContext& context) {
    Screen& screen = context.console.GetScreen();
    const SharedState& state = context.state;
    const ColourPair message = Colours(state, ColourRole::MessageText, ColourRole::MessageBack);
    const Box singleLineWithShadow{0, 0, 0, 0, false, true, false};
    ClearScreen(screen, state);

    const std::string backup[] = {
        "             BACKING UP YOUR PAYROLL DATA FILES              ",
        " ",
        "Don't forget to take a regular back up copy of your payroll",
        "data - especially before running the period close & update.",
        " ",
        "[ The files to be copied are *.001 ]",
        "[       e.g.  COPY *.001  A:       ]",
        " ",
        "There should be a total of 18 files",
        "$END",
    };
    SetColours(screen, message);
    TextBox(screen, state, backup, 6, message, singleLineWithShadow);

    // Name and contact are replaced independently, so a name from the settings can stand beside
    // the stored contact.
    const std::string name = context.settings.versionName.value_or(Unscramble(kStoredVersionName));
    const std::string contact = context.settings.versionContact.value_or(Unscramble(kStoredVersionContact));
    const std::string notice[] = {
        "The " + name + " Payroll system is being enhanced constantly.",
        "Are you sure that you are using the latest version ? ",
        "For details of any recent upgrades, phone " + contact + ".",
        "$END",
    };
    SetColours(screen, message);
    const Box drawn = TextBox(screen, state, notice, 19, message, singleLineWithShadow);

    // Colours and border are changed only after both boxes are drawn, and the cursor is left two
    // rows below the second, so that later output does not run into the notice.
    screen.SetColours(7, 0);
    screen.SetBorder(0);
    screen.Locate(drawn.bottom + 2, 1);
}

}  // namespace

NextModule MainMenu(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    DrawMenu(screen, state);
    for (;;) {
        const std::string choice = ReadChoice(console, state);
        const char key = choice[0];
        if (key == 'E' || key == 'e' || key == 'C' || key == 'c') {
            // E and C, in either case, ask the same question. A capital C is first overprinted
            // with E in the answer's place; a small c stays as it is.
            if (choice == "C") {
                SetColours(screen, Colours(state, ColourRole::Answer, ColourRole::Background));
                screen.Locate(kChoiceRow, kChoiceColumn);
                screen.Print("E");
            }
            if (FinishedUsingPayroll(console, state)) {
                EndOfSystemScreen(context);
                return NextModule::EndSystem();
            }
        } else if (key == 'V' || key == 'v') {
            VersionNotice(console, state);
        } else if (key >= '1' && key <= '6') {
            const MenuOption& option = kOptions[static_cast<std::size_t>(key - '1')];
            const ModuleEntry* entry = FindModule(context.modules, option.module);
            // A module that is not in the table, or has no disk label, is handed over by name
            // without a file check. WHTABLES takes this way; WHPROC, which has a label, goes
            // through the check below.
            if (entry == nullptr || entry->diskLabel.empty())
                return NextModule::HandOver(std::string(option.module));
            try {
                // Any result other than Proceed falls through to the next choice, so the operator
                // stays in the menu.
                if (ProgramFileCheck(console, state, context.drives.programDirectory, option.module,
                                     entry->diskLabel) == ProgramFileCheckResult::Proceed)
                    return NextModule::HandOver(std::string(option.module));
            } catch (const ProgramFileError& error) {
                // Only ProgramFileError is caught here; it is reported and ends the system with 1,
                // unlike the ordinary exit above, which passes no value.
                ProgramErrorReport(screen, error);
                return NextModule::EndSystem(1);
            }
        } else {
            MessageLine(screen, state, "Enter an option number or [Esc] to leave this menu");
        }
    }
}

}  // namespace wh::main
