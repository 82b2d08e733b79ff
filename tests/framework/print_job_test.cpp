/*
 * Checks how PrintLine breaks a document into pages and how titles are centred on 80 columns. A
 * PrintJob carries the page state from call to call: when no lines are left, the next line first
 * starts a page with the new page code, the headings and an empty line. Expected pages are
 * compared with the document's bytes split into lines.
 */
#include "framework/print_job.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace wh {
namespace {

// The printed lines of a document, split at CR LF; control strings stay inside the lines they precede.
std::vector<std::string> Lines(const PrintDocument& doc) {
    std::vector<std::string> lines;
    std::string rest = doc.Bytes();
    // The condition finds the next line end, the body keeps the text before it and the step
    // removes both. Whatever remains at the end has no line end and fails the check below.
    for (std::size_t end; (end = rest.find("\r\n")) != std::string::npos; rest.erase(0, end + 2))
        lines.push_back(rest.substr(0, end));
    EXPECT_EQ(rest, "") << "a line without its line end";
    return lines;
}

SharedState State() {
    SharedState state;
    state.CompanyName = "ACME LTD";
    state.CurrentDate = "18.05.91";
    state.NewPageCode = "\f";
    return state;
}

TEST(PrintLine, StartsPagesWithNewPageCodeHeadingsPageNumberAndEmptyLine) {
    const SharedState state = State();
    PrintJob job;
    SetStandardHeadings(job, state, "PAYROLL TABLES");
    // Index 3 is the fourth heading, below the three from SetStandardHeadings.
    job.headings[3] = std::string(80, '-');
    job.headingCount = 4;
    job.pageLength = 8;  // 8 - 4 headings - 1 blank: 3 lines a page
    job.pageNumbers = true;
    PrintDocument doc("t");
    for (const char* text : {"one", "two", "three", "four"})
        PrintLine(job, doc, state, text);

    // 8 + 62 + 6 + 4 characters make 80, with the page digit at index 75. That is why the line for
    // page two reuses the first 75 characters.
    const std::string date = "18.05.91" + std::string(62, ' ') + "PAGE 1" + std::string(4, ' ');
    const std::string company = std::string(36, ' ') + "ACME LTD";
    const std::string title = std::string(33, ' ') + "PAYROLL TABLES";
    const std::vector<std::string> expected = {"\f" + company,
                                               date,
                                               title,
                                               std::string(80, '-'),
                                               "",
                                               "one",
                                               "two",
                                               "three",
                                               "\f" + company,
                                               date.substr(0, 75) + "2    ",
                                               title,
                                               std::string(80, '-'),
                                               "",
                                               "four"};
    EXPECT_EQ(Lines(doc), expected);
    EXPECT_EQ(job.pageCounter, 2);
    // "four" has used one of the three lines of page two.
    EXPECT_EQ(job.linesLeft, 2);
}

TEST(PrintLine, EightyBlanksPrintEmptyAndLinesLeftZeroForcesAPage) {
    const SharedState state = State();
    PrintJob job;
    job.pageLength = 999;
    PrintDocument doc("t");
    PrintLine(job, doc, state, std::string(80, ' '));
    PrintLine(job, doc, state, "  kept  ");
    job.linesLeft = 0;
    PrintLine(job, doc, state, "next");
    // This job sets no headings, so the empty line that opens a page is the one carrying the form
    // feed.
    EXPECT_EQ(Lines(doc), (std::vector<std::string>{"\f", "", "  kept  ", "\f", "next"}));
}

TEST(CentredTitle, EnlargedPrintDoublesTheWidthOfEachCharacter) {
    SharedState state = State();
    EXPECT_EQ(CentredTitle(state, "COMPANY DETAILS"),
              std::string(32, ' ') + "COMPANY DETAILS");  // 32.5 -> even
    state.PrinterCodeOn = "\x1bW1";
    state.PrinterCodeOff = "\x1bW0";
    // 32 blanks at normal width, then 8 characters of double width: 16 columns, with 32 on either side.
    EXPECT_EQ(CentredTitle(state, "ACME LTD"), std::string(32, ' ') + "\x1bW1" + "ACME LTD\x1bW0");
    // 50 characters at double width need 100 columns, more than the 80, so no blanks go in front.
    EXPECT_EQ(CentredTitle(state, std::string(50, 'X')), "\x1bW1" + std::string(50, 'X') + "\x1bW0");
}

}  // namespace
}  // namespace wh
