/*
 * Runs the tables menu until the operator leaves it. Each turn of the loop in TablesMenu reads a
 * choice, turns it into an option number and calls the matching display, amendment or printout,
 * which takes over the screen until it returns. The menu is then drawn again, except where a
 * printout was declined. The earnings brackets loaded at the start are passed to every display.
 */
#include "modules/tables/tables_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "framework/values.h"
#include "modules/tables/company_details_screen.h"
#include "modules/tables/company_print.h"
#include "modules/tables/department_names_screen.h"
#include "modules/tables/rate_displays.h"
#include "modules/tables/tables_print.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

struct MenuOption {
    int row;
    std::string_view number;
    std::string_view text;
};

// An option's place in this array is its number, and the array's size is the highest number
// accepted. The first six must stay in the order of TableDisplay. The gaps in the rows leave space
// for the AMEND and PRINT headings.
constexpr std::array<MenuOption, 10> kOptions{{
    {8, "1:", "Display NI Rates - Not Contracted Out"},
    {9, "2:", "Display NI Rates - Contracted Out"},
    {10, "3:", "Display Earnings Brackets"},
    {11, "4:", "Display SSP Rates"},
    {12, "5:", "Display SMP Rates"},
    {13, "6:", "Display Tax Rates"},
    {16, "7:", "Amend Company Details"},
    {17, "8:", "Amend Department Names"},
    {20, "9:", "Print Company/Department Details"},
    {21, "10:", "Print All Tables"},
}};

constexpr int kChoiceRow = 24;

void DrawMenu(Screen& screen, const SharedState& state) {
    TitleBar(screen, state, ScreenTitle(state, "TABLES & COMPANY DETAILS", "Tables & Company Details"));
    SetColours(screen, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
    DrawBox(screen, state, Box{6, 17, 22, 63, true, true, false});
    const ColourPair number = Colours(state, ColourRole::MenuNumber, ColourRole::MenuBack);
    const ColourPair text = Colours(state, ColourRole::MenuText, ColourRole::MenuBack);
    PutAt(screen, 7, 35, "  DISPLAY  ", number);
    PutAt(screen, 15, 36, "  AMEND  ", number);
    PutAt(screen, 19, 36, "  PRINT  ", number);
    for (const MenuOption& option : kOptions) {
        // Right-aligns the numbers so that their colons share column 21: "1:" starts at column 20
        // and "10:" at 19.
        PutAt(screen, option.row, 24 - static_cast<int>(option.number.size()) - 2, option.number, number);
        PutAt(screen, option.row, 24, option.text, text);
    }
}

std::string ReadChoice(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    PutAt(screen, kChoiceRow, 33,
          "Your Choice : ", Colours(state, ColourRole::Question, ColourRole::Background));
    FieldEditorInput input{.length = 2,
                           .entryColours = Colours(state, ColourRole::Answer, ColourRole::Background),
                           .keepDefault = false,
                           .cancelAllowed = true};
    std::string choice = FieldEditor(console, state, input).result;
    // Removes the message about a previous wrong entry once a new one has been made.
    ClearToEndOfRow(screen, state, 25, 1);
    // An empty entry becomes a blank, so the code that tests the choice never receives an empty
    // text.
    return choice.empty() ? " " : choice;
}

// The option number chosen, or 0 when the entry is not one.
int OptionNumber(const std::string& choice) {
    // The digit check must precede std::stoi, which throws on text without a number. Results
    // outside the list, such as 0 or 11, also give 0.
    if (!CheckDigits(choice)) return 0;
    const int number = std::stoi(choice);
    return number >= 1 && number <= static_cast<int>(kOptions.size()) ? number : 0;
}

}  // namespace

NextModule TablesMenu(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    // The earnings brackets stay loaded for the whole visit; every other table is read when it is shown.
    const EarningsBracketTable brackets = LoadEarningsBrackets(state, context.drives);
    DrawMenu(screen, state);
    for (;;) {
        const std::string choice = ReadChoice(console, state);
        // Both ending and cancelling leave the menu; there is nothing to save here, since the
        // amendment screens do their own writing.
        if (choice == "E" || choice == "C") return NextModule::ExitToParent();
        if (choice == "V" || choice == "v") {
            VersionNotice(console, state);
            continue;
        }
        const int option = OptionNumber(choice);
        if (option == 0) {
            MessageLine(screen, state, "Enter an option number or [Esc] to leave this menu");
            continue;
        }
        if (option <= 6) {
            // The cast relies on TableDisplay counting from 1, so option 4 becomes Ssp.
            ShowRateDisplay(context, brackets, static_cast<TableDisplay>(option));
        } else if (option == 7) {
            AmendCompanyDetails(context);
        } else if (option == 8) {
            AmendDepartmentNames(context);
        } else if (option == 9) {
            // A declined printout returns before its wait screen replaces the menu, so the loop
            // goes straight back to the question.
            if (!PrintCompanyDetails(context)) continue;
        } else if (!PrintAllTables(context)) {
            continue;
        }
        DrawMenu(screen, state);
    }
}

}  // namespace wh::tables
