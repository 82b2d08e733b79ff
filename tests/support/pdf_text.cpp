/*
 * Turns printouts into lines of text that tests can compare. ReadPdf gets its text from poppler's
 * command line tools, while PrinterBytesPages walks the raw printer bytes, and both pass every
 * page through FoldPage so that the two results have the same form. PdfWords skips the folding,
 * since it is after the positions of words and not the lines. The tools are run by Capture, which
 * turns a failing command into an exception.
 */
#include "support/pdf_text.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/cp437.h"

namespace wh::test {
namespace {

// Points a column of an A4 printout takes: 80 columns between margins of 10 mm.
constexpr double kColumnWidth = (595.2756 - 2 * 28.3465) / 80;

// A blank is added only after something that is not a blank, so leading blanks vanish and a run of
// blanks or tabs shrinks to one. At most one blank can then be left at the end, and a single
// pop_back removes it: "  A \t B " becomes "A B".
std::string Fold(const std::string& line) {
    std::string folded;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!folded.empty() && folded.back() != ' ') folded += ' ';
        } else {
            folded += c;
        }
    }
    if (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return folded;
}

PageText FoldPage(const std::string& page) {
    PageText lines;
    std::istringstream in(page);
    int emptyRun = 0;
    for (std::string line; std::getline(in, line);) {
        line = Fold(line);
        // The count is taken after folding, so a line of blanks counts as empty. Of seven empty
        // lines in a row the first four are kept.
        emptyRun = line.empty() ? emptyRun + 1 : 0;
        if (emptyRun <= 4) lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Standard output of a command whose words are all our own (paths of test directories), with its
// error output, by way of `errorFile`, in `errors`.
std::string Capture(const std::string& command, const std::string& errorFile, std::string& errors) {
    FILE* pipe = ::popen((command + " 2>'" + errorFile + "'").c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // The pipe has been read to its end by now, so the command is not held up by a full pipe while
    // pclose waits for it. Any status other than 0 counts as failure.
    if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
    std::ifstream in(errorFile);
    std::stringstream said;
    said << in.rdbuf();
    // Appending lets ReadPdf collect what both of its commands said in one string.
    errors += said.str();
    std::remove(errorFile.c_str());
    return output;
}

}  // namespace

PdfReading ReadPdf(const std::filesystem::path& pdf) {
    PdfReading reading;
    const std::string errorFile = pdf.string() + ".said";
    const std::string text =
        Capture("pdftotext -layout -fixed " + std::to_string(kColumnWidth) + " '" + pdf.string() + "' -",
                errorFile, reading.warnings);
    // pdftotext ends each page with a form feed, so the feeds mark the ends of pages and whatever
    // follows the last one is not taken as a page.
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
        reading.pages.push_back(FoldPage(text.substr(start, feed - start)));
    std::istringstream info(Capture("pdfinfo '" + pdf.string() + "'", errorFile, reading.warnings));
    for (std::string line; std::getline(info, line);)
        if (line.rfind("Page size:", 0) == 0) reading.pageSize = Fold(line.substr(10));
    return reading;
}

std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
    std::string ignored;
    const std::string boxes =
        Capture("pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' -", pdf.string() + ".said", ignored);
    std::vector<PdfWord> words;
    constexpr std::string_view kLeft = "<word xMin=\"";
    for (std::size_t at = 0; (at = boxes.find(kLeft, at)) != std::string::npos;) {
        at += kLeft.size();
        PdfWord word;
        word.left = std::stod(boxes.substr(at));
        // The 6 is the length of yMin=", and stod stops by itself at the closing quote.
        word.top = std::stod(boxes.substr(boxes.find("yMin=\"", at) + 6));
        const std::size_t start = boxes.find('>', at) + 1;
        word.text = boxes.substr(start, boxes.find('<', start) - start);
        words.push_back(word);
    }
    return words;
}

std::vector<PageText> PrinterBytesPages(const std::string& bytes, const std::vector<std::string>& controls) {
    std::vector<std::string> pages(1);
    for (std::size_t at = 0; at < bytes.size();) {
        bool control = false;
        // Control strings are tried before single bytes, because the printable characters inside
        // one would otherwise end up in the text. The first match in the list wins, so a code that
        // begins with another code must come before it.
        for (const std::string& code : controls)
            if (!code.empty() && bytes.compare(at, code.size(), code) == 0) {
                at += code.size();
                control = true;
                break;
            }
        if (control) continue;
        // Without the unsigned type, PC characters from 0x80 up could be negative where char is
        // signed and would fail the test for 0x20.
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        if (byte == '\f') {
            // A feed starts a new page only when the current one has content, so a leading feed,
            // or a second one in a row, adds no empty page.
            if (!pages.back().empty()) pages.emplace_back();
        } else if (byte == '\n') {
            pages.back() += '\n';
        } else if (byte >= 0x20 && byte != 0x7F) {
            pages.back() += Cp437ToUtf8(byte);
        }
    }
    std::vector<PageText> folded;
    for (const std::string& page : pages)
        folded.push_back(FoldPage(page));
    return folded;
}

}  // namespace wh::test
