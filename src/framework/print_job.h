// The page logic that every printed report shares: heading lines, page length, lines left on the
// page and page numbers. PrintLine is the only way a printout writes a counted line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/printer_output.h"
#include "framework/shared_state.h"

namespace wh {

struct PrintJob {
    static constexpr int kMaxHeadings = 9;
    std::array<std::string, kMaxHeadings> headings;
    int headingCount = 0;
    int pageLength = 60;
    int linesLeft = 0;  // 0 or fewer: the next line starts a page
    bool pageNumbers = false;
    int pageCounter = 0;
};

// Prints one line of up to 80 characters through the page logic: a new page (new-page control string,
// the headings with the page number, an empty line) when no lines are left, then the line. A line of
// exactly 80 blanks is printed as an empty line.
void PrintLine(PrintJob& job, PrintDocument& printer, const SharedState& state, std::string_view line);

// A text in enlarged print, centred on the 80-column page: the centring blanks (at normal width), the
// enlarged-print-on string, the text, the enlarged-print-off string. An enlarged character takes two
// columns, so the blanks are half of what the doubled text leaves of the line.
std::string CentredTitle(const SharedState& state, std::string_view text);

// Heading lines 1 to 3 of every printout but labels: the centred company name, the current date (which
// PrintLine extends with the page number) and the centred title. Sets headingCount to 3.
void SetStandardHeadings(PrintJob& job, const SharedState& state, std::string_view title);

}  // namespace wh
