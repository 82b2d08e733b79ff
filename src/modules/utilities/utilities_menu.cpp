/*
 * Offers the occasional jobs and either runs one on the spot or names the module to start next. A
 * job run here comes back to the menu loop; a handover or leaving returns from it with a value for
 * the caller. The loop goes back to its question in two ways: continue keeps the menu that is on
 * the screen, while break draws it again after a job with a screen of its own.
 */
#include "modules/utilities/utilities_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "modules/utilities/colour_scheme_selection.h"
#include "modules/utilities/input_forms.h"
#include "modules/utilities/order_form.h"
#include "shared/employee_selection.h"

namespace wh::utilities {
namespace {

// WHCREATE reads the IndexFlag as the name of its caller, to which it hands back.
constexpr std::string_view kCreateCaller = "WHMAIN";

// The place in this list gives the digit shown, so the order must agree with the cases of the
// switch, and the number of entries with the range test of '1' to '5'.
constexpr std::array<std::string_view, 5> kOptions{
    "Produce Input Forms  ",      "Bulk TAX Code Change",       "Create New Data Files",
    "Select a New Colour Scheme", "Print a Tolvane Order Form",
};

void DrawMenu(Screen& screen, const SharedState& state) {
    TitleBar(screen, state, ScreenTitle(state, "UTILITIES", "Utilities"));
    const ColourPair number = Colours(state, ColourRole::MenuNumber, ColourRole::MenuBack);
    SetColours(screen, number);
    DrawBox(screen, state, Box{7, 23, 19, 57, true, true, false});
    for (std::size_t k = 0; k < kOptions.size(); ++k) {
        // Options 1 to 5 stand on rows 8, 10, 12, 14 and 16.
        const int row = 8 + 2 * static_cast<int>(k);
        PutAt(screen, row, 26, std::to_string(k + 1) + ":", number);
        PutAt(screen, row, 30, kOptions[k], Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
    }
}

}  // namespace

NextModule UtilitiesMenu(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    SharedState& state = context.state;
    DrawMenu(screen, state);
    for (;;) {
        std::string choice = MenuChoice(console, state, 22, 33);
        if (choice.empty()) choice = " ";
        if (choice == "V" || choice == "v") {
            VersionNotice(console, state);
            continue;
        }
        if (choice == "E" || choice == "C") return NextModule::ExitToParent();
        if (choice.size() != 1 || choice[0] < '1' || choice[0] > '5') {
            MessageLine(screen, state, "Enter an option number or [Esc] to leave this menu");
            continue;
        }
        switch (choice[0]) {
            case '1':
                ProduceInputForms(context);
                break;
            case '2':
                return NextModule::HandOver("WHTAXCHG");
            case '3':
                // Without the confirmation the flag is left as it was and no handover takes place.
                if (!OkToContinue(console, state)) continue;
                state.IndexFlag = kCreateCaller;
                return NextModule::HandOver("WHCREATE");
            case '4':
                SelectColourScheme(context);
                break;
            case '5':
                if (!OkToContinue(console, state)) continue;
                InfoMessage(screen, state, "Please wait - the order form is being printed");
                console.Flush();
                PrintOrderForm(context);
                ClearToEndOfRow(screen, state, 25, 1);
                continue;
        }
        // Reached after options 1 and 4 only; option 4 may also have changed the colours in which
        // the menu is drawn.
        DrawMenu(screen, state);
    }
}

}  // namespace wh::utilities
