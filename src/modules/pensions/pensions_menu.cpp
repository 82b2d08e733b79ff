/*
 * Runs the menu of the pension and poll tax details until the operator leaves it. PensionsMenu
 * opens the module's files and reads its limits once, then hands that one PensionsModule to the
 * amend screen and to the printing, so both work with the same data. When the company has no COSR,
 * COMP or CISR group fund, a notice comes first, and [Esc] there leaves before the menu is drawn.
 * After that the loop reads one choice at a time and draws the menu again only when a chosen
 * option has returned.
 */
#include "modules/pensions/pensions_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/prompts.h"
#include "modules/pensions/amend_screen.h"
#include "modules/pensions/pension_print.h"
#include "modules/pensions/pensions_module.h"

namespace wh::pensions {
namespace {

// The 19 lines fill rows 3 to 21 of the notice, inside a box that runs from row 2 to row 22, so
// one more line would land on the bottom edge. Text starts at column 8 and the right edge is
// column 73, which leaves 65 characters for a line.
constexpr std::array<std::string_view, 19> kPrerequisites{
    " Before attempting to create employee pension or poll tax",
    " records, please ensure that you have already created :",
    " ",
    " VIA OPTION 4.1",
    " THE  NAME AND ADDRESS  DETAILS OF THE  PENSION FUND OR LOCAL",
    " AUTHORITY TO WHICH THE FUNDS MUST BE REMITTED, INCLUDING ANY",
    " GROUP SCHEME PENSION  REFERENCE  (should this be applicable)",
    " ",
    " VIA OPTION 1.7",
    " THE DEFAULT GROUP PENSION SCHEME REFERENCES AND PENSION FUND",
    " NUMBER.   (THIS DOES NOT APPLY TO POLL TAX.)",
    " ",
    " These references must be quoted on the documentation remitting",
    " the pension contributions or poll tax.  Pension references are",
    " also required on the P60 Year-End forms.",
    " ",
    " To ensure compliance, the entries are validated. You will be",
    " unable to create a pension/poll tax record without having first ",
    " created appropriate valid data as explained above.",
};

// The notice shown while the company has no group fund for any group scheme. False when the operator
// leaves with [Esc].
bool PrerequisitesNotice(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    const ColourPair box = Colours(state, ColourRole::BoxText, ColourRole::BoxBack);
    SetColours(screen, box);
    DrawBox(screen, state, Box{2, 6, 22, 73, false, false, false});
    int row = 3;
    for (const std::string_view line : kPrerequisites)
        PutAt(screen, row++, 8, line, box);
    InfoMessage(screen, state, "Press ESC to return to the menu or any other key to continue");
    screen.ShowCursor(false);
    const int key = console.ReadKey();
    ClearToEndOfRow(screen, state, 25, 1);
    // Every key but [Esc] goes on to the menu: the notice informs the operator and does not block
    // the options.
    return key != key::kEsc;
}

void DrawMenu(Screen& screen, const SharedState& state) {
    TitleBar(screen, state, PensionsTitle(state));
    SetColours(screen, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
    DrawBox(screen, state, Box{7, 21, 13, 60, false, true, false});
    const ColourPair number = Colours(state, ColourRole::MenuNumber, ColourRole::MenuBack);
    const ColourPair text = Colours(state, ColourRole::MenuText, ColourRole::MenuBack);
    constexpr std::array<std::string_view, 3> kOptions{"Amend Pension/Poll Tax Details",
                                                       "Print Pension  Details", "Print Poll Tax Details"};
    for (int i = 0; i < 3; ++i) {
        // The options stand on rows 8, 10 and 12 of a box from row 7 to row 13. The number shown
        // is i + 1 and has to agree with the choices "1" to "3" that PensionsMenu compares.
        PutAt(screen, 8 + 2 * i, 24, std::to_string(i + 1) + ":", number);
        PutAt(screen, 8 + 2 * i, 28, kOptions[static_cast<std::size_t>(i)], text);
    }
}

std::string ReadChoice(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    PutAt(screen, 16, 33, "Your Choice : ", Colours(state, ColourRole::Question, ColourRole::Background));
    FieldEditorInput input{.length = 1,
                           .entryColours = Colours(state, ColourRole::Answer, ColourRole::Background),
                           .keepDefault = false,
                           .cancelAllowed = true};
    return FieldEditor(console, state, input).result;
}

}  // namespace

NextModule PensionsMenu(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    PensionsModule module = OpenPensionsModule(context);
    const GroupSchemes& groups = module.groups;
    // The PPP group fund is not part of the test, so a company that has only that one still gets
    // the notice.
    if (groups.GroupFundCosr == 0 && groups.GroupFundComp == 0 && groups.GroupFundCisr == 0) {
        TitleBar(screen, state, PensionsTitle(state));
        if (!PrerequisitesNotice(console, state)) return NextModule::ExitToParent();
    }
    DrawMenu(screen, state);
    for (;;) {
        const std::string choice = ReadChoice(console, state);
        if (choice == "E" || choice == "C") return NextModule::ExitToParent();
        if (choice == "V" || choice == "v") {
            VersionNotice(console, state);
            continue;
        }
        if (choice == "1") {
            AmendPensionDetails(module);
        } else if (choice == "2" || choice == "3") {
            // Only "2" and "3" reach this line, so whatever is not "2" means poll tax.
            PrintSchemes(module, choice == "2" ? PrintKind::Pension : PrintKind::PollTax);
        } else {
            MessageLine(screen, state, "Enter an option number or [Esc] to leave this menu");
            continue;
        }
        // Reached only after options 1 to 3. The version notice and a wrong choice go back with
        // continue and leave the menu as it stands.
        DrawMenu(screen, state);
    }
}

}  // namespace wh::pensions
