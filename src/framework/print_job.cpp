#include "framework/print_job.h"

#include <cmath>

namespace wh {
namespace {

constexpr std::size_t kPageWidth = 80;
constexpr std::size_t kPageLabelColumn = 71;

// Puts text into line from column (counting from 1), within the line's length.
void Overwrite(std::string& line, std::size_t column, std::string_view text) {
    for (std::size_t i = 0; i < text.size() && column - 1 + i < line.size(); ++i)
        line[column - 1 + i] = text[i];
}

}  // namespace

void PrintLine(PrintJob& job, PrintDocument& printer, const SharedState& state, std::string_view line) {
    if (job.linesLeft <= 0) {
        job.linesLeft = job.pageLength - job.headingCount - 1;
        if (job.pageNumbers) {
            std::string& heading = job.headings[1];
            heading.resize(kPageWidth, ' ');
            ++job.pageCounter;
            Overwrite(heading, kPageLabelColumn, "PAGE " + std::to_string(job.pageCounter));
        }
        printer.Send(state.NewPageCode);
        for (int i = 0; i < job.headingCount; ++i)
            printer.SendLine(job.headings[static_cast<std::size_t>(i)]);
        printer.SendLine("");
    }
    --job.linesLeft;
    printer.SendLine(line == std::string(kPageWidth, ' ') ? std::string_view{} : line);
}

std::string CentredTitle(const SharedState& state, std::string_view text) {
    const int factor = state.PrinterCodeOn.empty() ? 1 : 2;
    const double blanks = std::nearbyint((80.0 - static_cast<double>(text.size()) * factor) / 2.0);
    return state.PrinterCodeOn + std::string(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ') +
           std::string(text) + state.PrinterCodeOff;
}

void SetStandardHeadings(PrintJob& job, const SharedState& state, std::string_view title) {
    job.headings[0] = CentredTitle(state, state.CompanyName);
    job.headings[1] = state.CurrentDate;
    job.headings[2] = CentredTitle(state, title);
    job.headingCount = 3;
}

}  // namespace wh
