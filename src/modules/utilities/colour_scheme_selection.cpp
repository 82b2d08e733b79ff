/*
 * Lets the operator try colour schemes until one suits. Each valid choice is applied to the shared
 * state and the screen is drawn again, so the new colours show at once. Leaving keeps the scheme
 * last applied; its digit then goes into the status flags, in the file and in the shared state
 * alike. The first-use flag in the same text decides the layout of the screen.
 */
#include "modules/utilities/colour_scheme_selection.h"

#include <string>

#include "framework/colour_schemes.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/status_file.h"
#include "framework/text_layout.h"
#include "shared/employee_selection.h"

namespace wh::utilities {
namespace {

constexpr std::size_t kSchemePosition = 3;    // position 4 of the status flags
constexpr std::size_t kFirstUsePosition = 4;  // position 5: "Y" during first use
constexpr std::string_view kSelectMessage = "Select the scheme that you require, or [Esc] when satisfied";

// Draws the screen; returns the row of the question.
int DrawSelection(Screen& screen, const SharedState& state, bool firstUse) {
    TitleBar(screen, state, ScreenTitle(state, "COLOUR SCHEME SELECTION", "Colour Scheme Selection"));
    // In the first-use state the schemes stand closer, to leave room for the explanation.
    const int spacing = firstUse ? 1 : 2;
    const ColourPair number = Colours(state, ColourRole::MenuNumber, ColourRole::MenuBack);
    SetColours(screen, number);
    // The box ends at row 17 normally and at row 13 in first use; five schemes fill rows 8 to 16
    // or rows 8 to 12.
    DrawBox(screen, state, Box{7, 27, 7 + 5 * spacing + (firstUse ? 1 : 0), 50, true, true, false});
    const auto schemes = ColourSchemes();
    for (std::size_t k = 0; k < schemes.size(); ++k) {
        const int row = 8 + static_cast<int>(k) * spacing;
        PutAt(screen, row, 30, std::to_string(k + 1) + ":", number);
        PutAt(screen, row, 34, schemes[k].name, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
    }
    if (firstUse) {
        const std::string lines[] = {
            "You can readily switch between one scheme and    ",
            "another to suit the preferences of each operator.",
            " ",
            "See the Utilities menu (Option 6 from WAGEHARBOUR main menu).",
            "$END",
        };
        const ColourPair box = Colours(state, ColourRole::BoxText, ColourRole::BoxBack);
        SetColours(screen, box);
        TextBox(screen, state, lines, 17, box, Box{0, 0, 0, 0, false, true, false});
    }
    InfoMessage(screen, state, kSelectMessage);
    // Two rows below the fifth scheme: row 18 normally, row 14 in first use.
    return 8 + 4 * spacing + 2;
}

}  // namespace

void SelectColourScheme(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    SharedState& state = context.state;
    const std::filesystem::path& home = context.drives.programDirectory;
    std::string flags = ReadStatusFile(home).value_or(state.StatusText);
    // Both flag positions must exist before they are indexed, so shorter text is padded with
    // blanks; longer text is cut to five characters.
    flags.resize(5, ' ');
    const bool firstUse = flags[kFirstUsePosition] == 'Y';
    char chosen = 0;
    int questionRow = DrawSelection(screen, state, firstUse);
    for (;;) {
        std::string choice = MenuChoice(console, state, questionRow, 33);
        // An empty answer becomes a blank, which the range test below refuses with the message.
        if (choice.empty()) choice = " ";
        if (choice == "E" || choice == "C") break;
        if (choice.size() != 1 || choice[0] < '1' || choice[0] > '5') {
            MessageLine(screen, state, kSelectMessage);
            continue;
        }
        chosen = choice[0];
        ApplyColourScheme(state, chosen - '0');
        questionRow = DrawSelection(screen, state, firstUse);
    }
    // Left without a valid choice: neither the status file nor the status text is touched.
    if (chosen == 0) return;
    flags[kSchemePosition] = chosen;
    WriteStatusFile(home, flags);
    state.StatusText = flags;
}

}  // namespace wh::utilities
