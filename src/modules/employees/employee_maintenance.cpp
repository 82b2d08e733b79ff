/*
 * Runs the employee menu and turns the option chosen into the next module. RunMenu opens the files
 * and builds one session, which the create, amend and display modes share and change in place;
 * those come back to the menu, while the other options leave it. A mode asks for a new key index
 * through IndexFlag. RunMenu then returns empty, and EmployeeMaintenance rebuilds the index before
 * it goes on to WHMAIN.
 */
#include "modules/employees/employee_maintenance.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "files/company_files.h"
#include "files/employee_files.h"
#include "files/rate_tables.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "modules/employees/employee_modes.h"
#include "modules/employees/employee_session.h"
#include "modules/employees/reindex_screen.h"
#include "shared/employee_selection.h"

namespace wh::employees {
namespace {

// Position decides the number: entry i is option i + 1, so the order must agree with the switch in
// RunMenu and with kHandOvers.
constexpr std::array<std::string_view, 6> kOptionTexts{
    "Create   Employee Record ",         "Amend    Employee Details ",
    "Display  Employee Details ",        "Print    Employee Records/List/Labels",
    "Amend    Employee SSP/SMP Details", "Employee Pension/Poll Tax Details",
};
// Options 4 to 6.
constexpr std::array<std::string_view, 3> kHandOvers{"WHEPRINT", "WHSSP", "WHPENS"};

constexpr int kChoiceRow = 22;
constexpr int kChoiceColumn = 33;

void DrawTitle(Screen& screen, const SharedState& state) {
    TitleBar(screen, state, ScreenTitle(state, "EMPLOYEE FILE MAINTENANCE", "Employee File Maintenance"));
}

void DrawMenu(Screen& screen, const SharedState& state) {
    DrawTitle(screen, state);
    SetColours(screen, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
    DrawBox(screen, state, Box{7, 17, 19, 63, true, true, false});
    const ColourPair number = Colours(state, ColourRole::MenuNumber, ColourRole::MenuBack);
    const ColourPair text = Colours(state, ColourRole::MenuText, ColourRole::MenuBack);
    for (std::size_t i = 0; i < kOptionTexts.size(); ++i) {
        // Every second row: option 1 stands on row 8, option 6 on row 18.
        const int row = 8 + 2 * static_cast<int>(i);
        SetColours(screen, number);
        PrintAt(screen, row, 20, std::to_string(i + 1) + ":");
        SetColours(screen, text);
        PrintAt(screen, row, 24, kOptionTexts[i]);
    }
}

// The option chosen (1 to 6), or 0 when the operator leaves the menu.
int ChooseOption(Console& console, const SharedState& state) {
    for (;;) {
        const std::string choice = MenuChoice(console, state, kChoiceRow, kChoiceColumn);
        if (choice == "E" || choice == "C") return 0;
        if (choice == "V" || choice == "v") {
            VersionNotice(console, state);
        } else if (choice.size() == 1 && choice[0] >= '1' && choice[0] <= '6') {
            // A single digit is certain here, so '4' - '0' gives 4; "12" or an empty choice falls
            // through to the message and is asked again.
            return choice[0] - '0';
        } else {
            MessageLine(console.GetScreen(), state, "Enter an option number or [Esc] to leave this menu");
        }
    }
}

// The menu with the module's files open. Nothing comes back when the key index is to be rebuilt:
// the files are closed by then.
std::optional<NextModule> RunMenu(ModuleContext& context) {
    Console& console = context.console;
    SharedState& state = context.state;
    // The title stands from the start, also over a rebuild that comes before the first menu.
    DrawTitle(console.GetScreen(), state);
    // The session refers to this local, and the modes reopen the files by assigning through that
    // reference. It must therefore be declared before the session and outlive it.
    EmployeeFiles files = OpenEmployeeFiles(state, context.drives, OpenMode::ReadOnly);
    EmployeeSession session{.context = context,
                            .files = files,
                            .defaultTaxCode = LoadTaxRates(state, context.drives).EmergencyCode,
                            .payElements = LoadCompanyDetails(state, context.drives).PayElements,
                            .current = FreeEmployeeRecordSet()};
    for (;;) {
        // Tested before each drawing of the menu: a flag already "Y" on entry goes straight to the
        // rebuild, and one set by a save takes effect as soon as the mode returns.
        if (state.IndexFlag == "Y") return std::nullopt;
        DrawMenu(console.GetScreen(), state);
        const int option = ChooseOption(console, state);
        switch (option) {
            case 0:
                return NextModule::ExitToParent();
            case 1:
                CreateMode(session);
                break;
            case 2:
                AmendMode(session);
                break;
            case 3:
                DisplayMode(session);
                break;
            default:
                // Only 4 to 6 get here, as ChooseOption returns nothing above 6: option 4 takes
                // entry 0, option 6 entry 2.
                return NextModule::HandOver(std::string(kHandOvers[static_cast<std::size_t>(option - 4)]));
        }
    }
}

}  // namespace

NextModule EmployeeMaintenance(ModuleContext& context) {
    // An empty result means a rebuild is due. RunMenu has to have returned first, since its end is
    // what closes the files.
    if (std::optional<NextModule> next = RunMenu(context)) return *next;
    ReindexEmployeeFile(context);
    return NextModule::HandOver("WHMAIN");
}

}  // namespace wh::employees
