// Reading PDF printouts back as text (poppler's pdftotext and pdfinfo), and a text printout in the same
// form, so that a PDF can be compared with the printer bytes of the same printout page by page.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wh::test {

// A page as its lines with runs of blanks folded to one and no blanks at either end; empty lines at the
// foot of the page are dropped, and more than four empty lines in a row count as four. (pdftotext lays
// out columns only roughly and gives a wider gap between lines as four empty lines at the most.)
using PageText = std::vector<std::string>;

struct PdfReading {
    std::vector<PageText> pages;
    std::string pageSize;  // as pdfinfo names it, e.g. "595.276 x 841.89 pts (A4)"
    std::string warnings;  // whatever poppler said on its error output
};

PdfReading ReadPdf(const std::filesystem::path& pdf);

// The words of the first page with the left and top edge of each, in points, as poppler finds them.
struct PdfWord {
    std::string text;
    double left = 0;
    double top = 0;
};
std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf);

// The pages of printer bytes: split at form feeds (none before the first line), the control strings
// given and other control bytes left out, PC characters as UTF-8, folded as PageText.
std::vector<PageText> PrinterBytesPages(const std::string& bytes, const std::vector<std::string>& controls);

}  // namespace wh::test
