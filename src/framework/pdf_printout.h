// A printout as a PDF document: the bytes a line printer would receive, laid out on A4 sheets in 80
// monospaced columns, so that a printout can be read, mailed and printed on any office printer.
#pragma once

#include <string>
#include <string_view>

namespace wh {

// The control strings of the printer that the print stream holds.
struct PrinterCodes {
    std::string newPage = "\f";
    std::string enlargedOn;
    std::string enlargedOff;
};

// Lines of the print stream on one A4 sheet: the 66 lines of a continuous-stationery page.
constexpr int kPdfLinesPerSheet = 66;

// The PDF of a print stream. A form feed (or the new-page string) starts a new sheet, except on a sheet
// that holds nothing yet; a page longer than a sheet goes on on the next one. Text between the
// enlarged-print strings is drawn twice as wide, the strings themselves and other control bytes are not
// drawn; the PC character set is drawn as the characters it stands for.
std::string RenderPdfPrintout(std::string_view stream, const PrinterCodes& codes);

}  // namespace wh
