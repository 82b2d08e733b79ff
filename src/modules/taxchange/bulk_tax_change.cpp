/*
 * Carries a bulk tax code change through from the check for employees to the printed reports. The
 * operator's confirmed changes become a plan for the employees, the plan is written to the
 * employee file, and the same plan then feeds the reports. Nothing is written until the operator
 * has confirmed and the plan is complete.
 */
#include "modules/taxchange/bulk_tax_change.h"

#include "files/department_names.h"
#include "files/employee_files.h"
#include "files/key_index.h"
#include "framework/frame.h"
#include "framework/general_error.h"
#include "framework/print_run.h"
#include "framework/prompts.h"
#include "modules/taxchange/suffix_entry.h"
#include "modules/taxchange/tax_change_reports.h"
#include "modules/taxchange/tax_change_run.h"

namespace wh::taxchange {

NextModule BulkTaxCodeChange(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    // Loaded first although the reports alone use it, so an exception here comes before any tax
    // code is written.
    const DepartmentNames departments = LoadDepartmentNames(state, context.drives);
    DrawTaxChangeScreen(screen, state);
    {
        // The inner block ends this read-only file's life before the operator's entry and before
        // the file is opened again for writing.
        const RandomFile pmf1 = OpenDataFile(state, context.drives, DataFile::PMF1, OpenMode::ReadOnly);
        // A HighestInUse of 0 or 1 counts as no employees; 2 lets the run go on.
        if (ReadHeader(pmf1).HighestInUse <= 1) {
            PressAnyKey(console, state, "There are no employee records present - press any key", true);
            return NextModule::ExitToParent();
        }
    }
    const std::optional<SuffixChanges> changes = EnterSuffixChanges(console, state);
    if (!changes) return NextModule::ExitToParent();

    const std::string lines[] = {"The tax codes are being changed", "$END"};
    ShowLowerBox(screen, state, lines, Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    InfoMessage(screen, state, "Please wait");
    console.Flush();
    RandomFile pmf1 = OpenDataFile(state, context.drives, DataFile::PMF1, OpenMode::ReadWrite);
    const std::vector<PlannedEmployee> plan =
        PlanTaxCodeChange(pmf1, EmployeeKeyOrder(state, context.drives, pmf1), *changes);
    CommitTaxCodes(context.drives.programDirectory, pmf1, plan);
    // The try begins after the commit, so the note is added only to errors raised once the codes
    // have been written.
    try {
        DeliverPrintout(console, state, context.settings, context.drives,
                        TaxChangeReports(state, departments, *changes, plan));
    } catch (const GeneralError& error) {
        // Said, so that nobody makes the change a second time.
        throw WithNote(error, "The tax codes have been changed; the reports could not be printed");
    }
    return NextModule::ExitToParent();
}

}  // namespace wh::taxchange
