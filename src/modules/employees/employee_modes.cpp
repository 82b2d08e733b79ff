#include "modules/employees/employee_modes.h"

#include <optional>
#include <string>

#include "files/employee_save.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "framework/values.h"
#include "modules/employees/detail_dialogue.h"
#include "modules/employees/record_selection.h"

namespace wh::employees {
namespace {

constexpr int kLastScreen = 4;

void Title(EmployeeSession& session, std::string_view capitals, std::string_view mixedCase) {
    const SharedState& state = session.State();
    TitleBar(session.GetConsole().GetScreen(), state, ScreenTitle(state, capitals, mixedCase));
}

// The files as the mode uses them: open for writing only in the modes that save, so that a payroll
// that may not be written is refused (general error) before anything is typed, and display mode writes
// nothing. The header is read afresh with them.
void OpenFilesFor(EmployeeSession& session, OpenMode mode) {
    session.files = OpenEmployeeFiles(session.State(), session.context.drives, mode);
}

// With `placeMayChange` (a new employee, a new surname or department) PMFKEY is rewritten in the same
// change, so that the key order never misses him however the session ends; the IndexFlag still brings
// the reindex when the mode is left.
void Save(EmployeeSession& session, bool placeMayChange) {
    const ModuleContext& context = session.context;
    std::optional<KeyIndexFile> keyIndex;
    if (placeMayChange) keyIndex = KeyIndexLocation(context.state, context.drives);
    SaveEmployee(session.files, context.drives.programDirectory, session.currentNumber, session.current,
                 context.state.CurrentDate, keyIndex);
    if (placeMayChange) session.State().IndexFlag = "Y";
}

// What a new employee starts with beyond the free record, shown at its fields.
void PutDefaults(EmployeeSession& session) {
    EmployeeRecordSet& set = session.current;
    PutNewEmployeeDefaults(set, session.defaultTaxCode);
    for (const int field : {5, 6, 8})
        ShowFieldValue(session, field);
    Screen& screen = session.GetConsole().GetScreen();
    SetColours(screen, Colours(session.State(), ColourRole::Answer, ColourRole::Background));
    PrintAt(screen, 5, 17, NumberText(static_cast<double>(session.currentNumber)) + std::string(25, ' '));
}

// The four screens of a new employee in turn; true when it is to be saved.
bool EnterNewEmployee(EmployeeSession& session) {
    for (int screen = 1; screen <= kLastScreen; ++screen) {
        switch (RunCreateScreen(session, screen)) {
            case CreateScreenOutcome::Abandon:
                return false;
            case CreateScreenOutcome::SaveNow:
                return true;
            case CreateScreenOutcome::NextScreen:
                break;
        }
        if (screen == 1) {
            // Basic pay is the first standard payment of every new employee.
            session.fieldMode = EmployeeMode::Create;
            ApplyBasicPayStandard(session.current.Main, session.current.Inclusions, true);
        }
    }
    return true;
}

}  // namespace

void CreateMode(EmployeeSession& session) {
    Console& console = session.GetConsole();
    SharedState& state = session.State();
    session.menuMode = EmployeeMode::Create;
    OpenFilesFor(session, OpenMode::ReadWrite);
    for (;;) {
        session.fieldMode = EmployeeMode::Create;
        Title(session, "CREATE EMPLOYEE RECORD", "Create Employee Record");
        DrawDetailScreen(session, 1);
        InfoMessage(console.GetScreen(), state,
                    "Input number, or ENTER for next, or U to find unused, [Esc] to finish");
        if (!SelectEmployee(session)) return;
        PutDefaults(session);
        if (!EnterNewEmployee(session)) continue;
        Save(session, true);
        PressAnyKey(console, state, "The new employee has been added to the file - Press any key");
    }
}

void AmendMode(EmployeeSession& session) {
    session.menuMode = EmployeeMode::Amend;
    OpenFilesFor(session, OpenMode::ReadWrite);
    for (;;) {
        session.fieldMode = EmployeeMode::Amend;
        session.nameOrDepartmentEntered = false;
        Title(session, "AMEND EMPLOYEE DETAILS", "Amend Employee Details");
        if (!SelectEmployee(session)) return;
        if (RunAmendDialogue(session) == AmendOutcome::Abandon) continue;
        Save(session, session.nameOrDepartmentEntered);
    }
}

void DisplayMode(EmployeeSession& session) {
    session.menuMode = EmployeeMode::Display;
    OpenFilesFor(session, OpenMode::ReadOnly);
    for (;;) {
        session.fieldMode = EmployeeMode::Display;
        Title(session, "DISPLAY EMPLOYEE DETAILS", "Display Employee Details");
        if (!SelectEmployee(session)) return;
        RunDisplayScreens(session);
    }
}

}  // namespace wh::employees
