/*
 * Composes one document of three reports: the changes asked for, the codes changed and the codes
 * not changed. All three share a single print job, and Reports::Start gives each its title and a
 * new page. The two employee reports go through the same plan with ByDepartment, each passing in
 * its own test for a change of department and its own choice of employees to print.
 */
#include "modules/taxchange/tax_change_reports.h"

#include <functional>
#include <string>

#include "framework/print_job.h"
#include "framework/text_layout.h"
#include "framework/values.h"

namespace wh::taxchange {
namespace {

constexpr std::string_view kPrintoutTitle = "BULK TAX CODE CHANGES";
// These are indexes counted from 0, so kColumnHeading is the seventh heading and headingCount must
// stay at 7 for it to print.
constexpr std::size_t kReportTitle = 3;
constexpr std::size_t kDepartmentHeading = 4;
constexpr std::size_t kColumnHeading = 6;

struct Reports {
    PrintJob job;
    PrintDocument document;
    const SharedState& state;

    void Line(std::string_view line) { PrintLine(job, document, state, line); }
    void Blank(int count = 1) {
        for (int i = 0; i < count; ++i)
            Line(std::string(80, ' '));
    }
    // A new report: its title in heading line 4, headings 5 to 7 blank, starting on a new page.
    void Start(std::string_view title) {
        job.headings[kReportTitle] = CentredTitle(state, title);
        // Removes the department and column headings of the report before, so a new column heading
        // must be set after Start, not before it.
        for (std::size_t k = kReportTitle + 1; k < 7; ++k)
            job.headings[k].clear();
        job.linesLeft = 0;
    }
};

void InputParameters(Reports& r, const SuffixChanges& changes) {
    r.Start("INPUT PARAMETER DETAILS");
    r.Blank(5);
    r.Line(PrintLineText().At(30, "CHANGE POINTS         ACTION").Text());
    r.Blank(2);
    for (std::size_t k = 0; k < kChangedSuffixes.size(); ++k) {
        const SuffixChange& change = changes[k];
        const std::string points = FormatAmount(change.ChangePoints).text.substr(0, 7);
        // The label fills 15 columns from column 15, so the points start in column 30 below CHANGE
        // POINTS. Seven characters of points and 15 blanks then put the action in column 52, below
        // ACTION.
        r.Line(PrintLineText()
                   .At(15, Fitted(std::string("SUFFIX ") + kChangedSuffixes[k], 15) + points +
                               std::string(15, ' ') + (change.ChangeAction == "A" ? "  ADD" : "SUBTRACT"))
                   .Text());
        r.Blank();
    }
}

// The code text right-justified in columns `column` to `column` + 5, "/1" after it for a week 1 basis.
void PutCode(PrintLineText& line, std::size_t column, const EmployeeMainRecord& employee,
             std::string_view code) {
    const std::string text = SplitTaxCode(code).codeText;
    // The code text must not exceed six characters, because the subtraction is unsigned. With
    // column 38, "344L" gets two blanks and ends in column 43, and "/1" would follow in column 44.
    line.At(column, std::string(6 - text.size(), ' ') + text);
    if (employee.TaxBasis == "1") line.At(column + 6, "/1");
}

// Builds the part common to both employee reports; the callers add the new code or the reason at
// column 60.
PrintLineText EmployeeLine(const PlannedEmployee& planned) {
    PrintLineText line;
    line.At(1, RightJustified(planned.number, 4))
        .At(6, Fitted(planned.employee.Surname, 15))
        .At(23, Fitted(planned.employee.Initials, 3))
        .At(28, Fitted(planned.employee.Title, 4));
    // The plan's employee record still holds the code from before the change, which is why it can
    // be printed as the old one.
    PutCode(line, 38, planned.employee, planned.employee.TaxCode);
    return line;
}

// Goes through the plan in key order, starting each department on a page of its own numbered from 1.
void ByDepartment(Reports& r, const DepartmentNames& departments, std::span<const PlannedEmployee> plan,
                  const std::function<bool(std::string_view, std::string_view)>& sameDepartment,
                  const std::function<void(const PlannedEmployee&)>& employeeLine) {
    // The plan must come grouped by department, since a department met again later would get a
    // second heading and restart its page numbers.
    std::string current;
    bool first = true;
    for (const PlannedEmployee& planned : plan) {
        const std::string code = Fitted(planned.employee.DeptCode, 2);
        // The first employee needs the flag, because current is still empty and a numeric
        // comparison might take it for a department such as "00".
        if (first || !sameDepartment(code, current)) {
            first = false;
            current = code;
            r.job.headings[kDepartmentHeading] =
                PrintLineText()
                    .At(1, "  DEPARTMENT")
                    .At(14, code + " - " + DepartmentNameOf(departments, code))
                    .Text();
            // The new page begins when a line is next printed, so a department whose employees are
            // all passed over by employeeLine leaves no empty page.
            r.job.linesLeft = 0;
            r.job.pageCounter = 0;
        }
        employeeLine(planned);
    }
}

}  // namespace

PrintDocument TaxChangeReports(const SharedState& state, const DepartmentNames& departments,
                               const SuffixChanges& changes, std::span<const PlannedEmployee> plan) {
    Reports r{{}, PrintDocument(std::string(kPrintoutTitle)), state};
    SetStandardHeadings(r.job, state, kPrintoutTitle);
    r.job.headingCount = 7;
    r.job.pageLength = 60;
    r.job.pageNumbers = true;
    InputParameters(r, changes);

    r.Start("REPORT OF TAX CODE CHANGES");
    r.job.headings[kColumnHeading] = "    EMPLOYEE NO. AND NAME         OLD TAX CODE         NEW TAX CODE";
    ByDepartment(
        r, departments, plan,
        [](std::string_view a, std::string_view b) { return NumericValue(a) == NumericValue(b); },
        [&r](const PlannedEmployee& planned) {
            if (planned.change.outcome != CodeOutcome::Changed) return;
            PrintLineText line = EmployeeLine(planned);
            PutCode(line, 60, planned.employee, planned.change.newCode);
            r.Line(line.Text());
            r.Blank();
        });

    r.Start("REPORT OF THOSE TAX CODES NOT CHANGED");
    r.job.headings[kColumnHeading] = "    EMPLOYEE NO. AND NAME            TAX CODE         REASON";
    ByDepartment(
        r, departments, plan, [](std::string_view a, std::string_view b) { return a == b; },
        [&r](const PlannedEmployee& planned) {
            // The opposite of the test in the report before, so each planned employee appears in
            // exactly one of the two.
            if (planned.change.outcome == CodeOutcome::Changed) return;
            r.Line(EmployeeLine(planned).At(60, ReasonNotChanged(planned.change.outcome)).Text());
            r.Blank();
        });
    // The document is a member of a local object, which a plain return would copy, so it is moved
    // out explicitly.
    return std::move(r.document);
}

}  // namespace wh::taxchange
