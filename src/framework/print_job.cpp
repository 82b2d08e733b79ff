/*
 * Breaks a report into pages, the job carrying headings, page count and lines left from one
 * PrintLine call to the next. Headings go out only when a page starts, so they are set before the
 * first line. Output is only appended to the document.
 */
#include "framework/print_job.h"

#include "framework/frame.h"
#include "framework/text_layout.h"
#include "framework/values.h"

namespace wh {
namespace {

constexpr std::size_t kPageWidth = kPrinterColumns;
constexpr std::size_t kPageLabelColumn = 71;

}  // namespace

void PrintLine(PrintJob& job, PrintDocument& printer, const SharedState& state, std::string_view line) {
    if (job.linesLeft <= 0) {
        // With 60 lines and 3 headings, 56 remain; the 1 is the empty line below the headings.
        job.linesLeft = job.pageLength - job.headingCount - 1;
        if (job.pageNumbers) {
            std::string& heading = job.headings[1];
            // The label goes into the stored heading, where the next page's number overwrites it.
            heading.resize(kPageWidth, ' ');
            ++job.pageCounter;
            OverwriteAt(heading, kPageLabelColumn, "PAGE" + NumberText(job.pageCounter));
        }
        printer.Send(state.NewPageCode);
        for (int i = 0; i < job.headingCount; ++i)
            printer.SendLine(job.headings[static_cast<std::size_t>(i)]);
        printer.SendLine("");
    }
    --job.linesLeft;
    static const std::string blanks(kPageWidth, ' ');
    const bool blankLine = line == blanks;
    printer.SendLine(blankLine ? std::string_view{} : line);
}

std::string CentredTitle(const SharedState& state, std::string_view text) {
    const int factor = state.PrinterCodeOn.empty() ? 1 : 2;
    const int blanks = CentreColumn(text, static_cast<int>(kPageWidth), factor);
    // The blanks come before the enlarged-print-on string, so they print at normal width and the title
    // stands centred.
    return std::string(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ') + state.PrinterCodeOn +
           std::string(text) + state.PrinterCodeOff;
}

// Leaves linesLeft and pageCounter alone, so headings changed in mid-page show from the next page
// and numbering runs on.
void SetStandardHeadings(PrintJob& job, const SharedState& state, std::string_view title) {
    job.headings[0] = CentredTitle(state, state.CompanyName);
    job.headings[1] = state.CurrentDate;
    job.headings[2] = CentredTitle(state, title);
    job.headingCount = 3;
}

}  // namespace wh
