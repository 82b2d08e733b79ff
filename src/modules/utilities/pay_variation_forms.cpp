/*
 * Prints forms for writing down pay variations, in one walk through the employees in key order. A
 * change of department fills up the old page with guide lines and sets the heading for the new
 * one; a department without lines gets no page. The print job carries the state between these
 * steps: with linesLeft at zero, the next line printed starts a page under the headings as they
 * are then. The document is delivered once, after the walk.
 */
#include "modules/utilities/pay_variation_forms.h"

#include <string>

#include "files/employee_files.h"
#include "files/key_index.h"
#include "framework/frame.h"
#include "framework/print_job.h"
#include "framework/print_run.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "framework/values.h"

namespace wh::utilities {
namespace {

constexpr std::size_t kDepartmentHeading = 4;
constexpr std::size_t kNameWidth = 24;
// The guide lines stop while this many lines are left on the page.
constexpr int kLinesKeptFree = 3;

const std::string kGuideLine = std::string(kNameWidth, ' ') + "*          *      *      *      *           *";

PrintJob PayVariationJob(const SharedState& state) {
    PrintJob job;
    job.headings[0] = CentredTitle(state, state.CompanyName);
    job.headings[1] = std::string(68, ' ') + "DATE :";
    job.headings[2] = CentredTitle(state, "PAY VARIATION INPUT FORM");
    job.headings[3] = std::string(80, ' ');
    job.headings[kDepartmentHeading] = "  DEPARTMENT     ";
    job.headings[5] = std::string(80, ' ');
    job.headings[6] = std::string("  EMPLOYEE NAME & NO.    ") + "   G/P      O/T 1  O/T 2  O/T 3 " +
                      "   OTHERS     PAY/DEDS  ";
    job.headings[7] =
        std::string(25, ' ') + "  01/02       3      4      5        6-9         10" + std::string(25, ' ');
    job.headingCount = 8;
    job.pageLength = 60;
    job.pageNumbers = false;
    job.linesLeft = 0;
    return job;
}

struct Department {
    std::string code;
    bool printed = false;
};

}  // namespace

void PrintPayVariationForms(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    const RandomFile pmf1 = OpenDataFile(state, context.drives, DataFile::PMF1, OpenMode::ReadOnly);
    // Record 1 is the header, so a highest record of 1 means that there are no employees.
    if (ReadHeader(pmf1).HighestInUse <= 1) {
        PressAnyKey(console, state, "There are no employee records present - press any key", true);
        return;
    }
    PrintDocument document("PAY VARIATION INPUT FORM");
    PrintJob job = PayVariationJob(state);
    const auto print = [&](std::string_view line) { PrintLine(job, document, state, line); };
    const auto endDepartment = [&](const Department& department) {
        if (department.printed) {
            while (job.linesLeft > kLinesKeptFree)
                print(kGuideLine);
        }
        job.linesLeft = 0;
    };

    std::optional<Department> current;
    for (long number : EmployeeKeyOrder(state, context.drives, pmf1)) {
        const EmployeeMainRecord employee = ReadMainRecord(pmf1, number);
        if (employee.Free) continue;
        const std::string code = Fitted(employee.DeptCode, 2);
        // Compared as numbers, so " 1" and "01" are one department. The key order must keep the
        // employees of a department together, or it would start again on another page.
        if (!current || NumericValue(code) != NumericValue(current->code)) {
            if (current) endDepartment(*current);
            current = Department{code};
            InfoMessage(screen, state, "Producing pay variation form for dept " + code);
            console.Flush();
            // Overwrites two blanks after the word DEPARTMENT. This has to come before the first
            // line of the new department, which brings out the headings.
            job.headings[kDepartmentHeading].replace(13, 2, code);
        }
        if (employee.LeaverStatus == "8") continue;
        const std::string name =
            Fitted(employee.Surname, 15) + Fitted(employee.Initials, 3) + " " + std::to_string(number);
        std::string line = kGuideLine;
        // Number 123 makes a name of 15 + 3 + 1 + 3 = 22 characters, which replaces 22 blanks. At
        // most 24 are replaced, so the guide columns keep their places.
        line.replace(0, std::min(name.size(), kNameWidth), name.substr(0, kNameWidth));
        print(line);
        for (int k = 0; k < 3; ++k)
            print(kGuideLine);
        current->printed = true;
    }
    // The last department has no successor in the walk to end it.
    if (current) endDepartment(*current);
    // Leavers only: no page, so nothing to print.
    if (!document.Bytes().empty())
        DeliverPrintout(console, state, context.settings, context.drives, document);
    ClearToEndOfRow(screen, state, 25, 1);
}

}  // namespace wh::utilities
