/*
 * Builds a blank form from a table of labels with their positions and prints it a given number of
 * times. The labels are laid out once into finished lines, which are kept for every copy and every
 * later call. Each copy ends by declaring its page used up, so the next one begins on a new page
 * under the headings.
 */
#include "modules/utilities/starter_form.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/print_job.h"
#include "framework/text_layout.h"

namespace wh::utilities {
namespace {

constexpr std::size_t kStarterFormLines = 46;
using StarterFormLines = std::array<std::string, kStarterFormLines>;

struct FormLabel {
    std::size_t line;
    std::size_t column;
    std::string_view text;
};

constexpr FormLabel kLabels[] = {
    {1, 7, "SURNAME"},
    {1, 47, "INITIALS"},
    {2, 7, "TITLE"},
    {2, 47, "DEPT"},
    {3, 7, "N.I. NUMBER"},
    {5, 7, "TAX CODE"},
    {5, 47, "TAX BASIS"},
    {7, 7, "PAY FREQ"},
    {7, 47, "PAY METHOD"},
    {8, 7, "(W/2/4/M)"},
    {8, 47, " (C/Q/T)"},
    {9, 7, "HOLD PAY"},
    {9, 47, "LEAVE DATE"},
    {10, 7, "BANK CODE"},
    {10, 47, "BIRTH DATE"},
    {11, 7, "BANK NAME"},
    {11, 47, "JOIN DATE"},
    {12, 7, "BRANCH"},
    {12, 47, "RATE IND(H/W/A)"},
    {13, 7, "ACCOUNT"},
    {13, 47, "PAY RATE"},
    {14, 47, "HOURS"},
    {16, 5, "THIS EMPLOYMENT"},
    {16, 46, "PREV EMPLOYMENT"},
    {17, 5, "---------------"},
    {17, 46, "---------------"},
    {19, 7, "GROSS PAY"},
    {19, 47, "GROSS PAY"},
    {20, 7, "GROSS TAX'L PAY"},
    {20, 47, "GROSS TAX'L PAY"},
    {21, 7, "TAX"},
    {21, 47, "TAX"},
    {23, 4, "CURRENT NI DETAILS"},
    {23, 46, "PENSION DETAILS"},
    {24, 4, "------------------"},
    {24, 46, "---------------"},
    {26, 7, "NI LETTER"},
    {26, 47, "PENSION IND"},
    {27, 7, "EMPLOYEE TOTAL"},
    {27, 47, "EMPLOYEE AMOUNT"},
    {28, 7, "EMPLOYER TOTAL"},
    {28, 47, "EMPLOYER AMOUNT"},
    {29, 7, "C/OUT CONTRIBS"},
    {29, 47, "EMPLOYEE TOTAL"},
    {30, 47, "EMPLOYER TOTAL"},
    {33, 29, "STANDARDS"},
    {34, 29, "---------"},
    {36, 5, "O/T RATE 1             O/T RATE 2           O/T RATE 3"},
    {38, 5, "O/T PAY 1              O/T PAY 2            O/T PAY 3"},
    {40, 18, "BONUS                 COMMISION"},
    {43, 28, "PAYMENT/DEDUCTIONS"},
    {44, 28, "------------------"},
    {46, 9, "CODE      AMOUNT"},
    {46, 46, "CODE      AMOUNT"},
};

StarterFormLines BuildStarterForm() {
    std::array<PrintLineText, kStarterFormLines> lines;
    for (const FormLabel& label : kLabels)
        lines[label.line - 1].At(label.column, label.text);
    StarterFormLines form;
    for (std::size_t k = 0; k < kStarterFormLines; ++k)
        form[k] = lines[k].Text();
    return form;
}

// The 46 lines of 80 characters, built the first time the form is printed in a run of the module.
const StarterFormLines& StarterForm() {
    // Set at the first call; later calls get the same object, which lives until the program ends,
    // so the reference stays valid.
    static const StarterFormLines form = BuildStarterForm();
    return form;
}

}  // namespace

PrintDocument PrintStarterForms(const SharedState& state, int copies) {
    PrintDocument document("STARTER INPUT FORM");
    PrintJob job;
    SetStandardHeadings(job, state, "STARTER INPUT FORM");
    job.headings[3] = std::string(80, ' ');
    job.headings[4] = std::string(80, ' ');
    job.headingCount = 5;
    // Five headings and 46 form lines make 51, so a copy fits on one page of 60.
    job.pageLength = 60;
    job.pageNumbers = false;
    job.linesLeft = 0;
    // With copies at zero the loop does not run and the document gets no lines.
    for (int copy = 0; copy < copies; ++copy) {
        for (const std::string& line : StarterForm())
            PrintLine(job, document, state, line);
        // Each copy on a page of its own.
        job.linesLeft = 0;
    }
    return document;
}

}  // namespace wh::utilities
