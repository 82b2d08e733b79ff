/*
 * Renders print streams to PDF and reads them back to check pages, text and positions. Rendered
 * writes the PDF into a scratch directory; ReadPdf then gives the text page by page, and PdfWords
 * the place of each word. Positions are in points and compared with a small tolerance.
 */
#include "framework/pdf_printout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/scratch_directory.h"
#include "support/pdf_text.h"

namespace wh {
namespace {

const PrinterCodes kCodes{"\f", "\x1bW1", "\x1bW0"};

// The PDF of a print stream, kept for the life of the object.
struct Rendered {
    explicit Rendered(const std::string& stream) {
        // The output stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it.
        std::ofstream(file, std::ios::binary) << RenderPdfPrintout(stream, kCodes);
    }
    ScratchDirectory directory;
    std::filesystem::path file = directory.Path() / "printout.pdf";
};

TEST(PdfPrintout, PagesOfTheStreamOnA4WithTheirText) {
    std::string stream = "\f\x1bW1ACME LTD\x1bW0\r\nPage   1\r\n\r\n";
    // The literal is split after \x9c because a hex escape takes in all the hex digits that
    // follow; the 12 of the amount would become part of it.
    stream +=
        "Basic pay \x9c"
        "12.34 \x07|\r\n";  // a pound sign, and a bell that is not drawn
    stream += "\fSECOND PAGE\r\n";
    const test::PdfReading pdf = test::ReadPdf(Rendered(stream).file);
    EXPECT_EQ(pdf.warnings, "");
    EXPECT_EQ(pdf.pageSize, "595.276 x 841.89 pts (A4)");
    ASSERT_EQ(pdf.pages.size(), 2u);
    EXPECT_EQ(pdf.pages[0], (test::PageText{"ACME LTD", "Page 1", "", "Basic pay £12.34 |"}));
    EXPECT_EQ(pdf.pages[1], (test::PageText{"SECOND PAGE"}));
}

TEST(PdfPrintout, APageLongerThanTheSheetGoesOnToTheNextSheet) {
    std::string stream = "\f";
    // The sheet holds 66 lines, so 68 are written and the last two open a second sheet without a
    // form feed.
    for (int line = 1; line <= kPdfLinesPerSheet + 2; ++line)
        stream += "LINE " + std::to_string(line) + "\r\n";
    const test::PdfReading pdf = test::ReadPdf(Rendered(stream).file);
    ASSERT_EQ(pdf.pages.size(), 2u);
    EXPECT_EQ(pdf.pages[0].size(), static_cast<std::size_t>(kPdfLinesPerSheet));
    EXPECT_EQ(pdf.pages[0].back(), "LINE 66");
    EXPECT_EQ(pdf.pages[1], (test::PageText{"LINE 67", "LINE 68"}));
}

TEST(PdfPrintout, EnlargedTextTakesTwoColumnsAChar) {
    // "AB" enlarged takes columns 1 to 4, so C stands in column 6, above the D of the plain line.
    const Rendered pdf("\x1bW1AB\x1bW0 C\r\n     D\r\n");
    const std::vector<test::PdfWord> words = test::PdfWords(pdf.file);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].text, "AB");
    EXPECT_EQ(words[1].text, "C");
    EXPECT_EQ(words[2].text, "D");
    EXPECT_NEAR(words[1].left, words[2].left, 0.01);
}

TEST(PdfPrintout, EveryLineFeedIsALineOfTheSheet) {
    const Rendered pdf("A\r\n" + std::string(10, '\n') + "B\r\nC\r\n");
    const std::vector<test::PdfWord> words = test::PdfWords(pdf.file);
    ASSERT_EQ(words.size(), 3u);
    const double lineHeight = words[2].top - words[1].top;
    EXPECT_NEAR(lineHeight, (841.8898 - 2 * 28.3465) / kPdfLinesPerSheet, 0.1);
    EXPECT_NEAR(words[1].top - words[0].top, 11 * lineHeight, 0.1);
}

TEST(PdfPrintout, AnEmptyPrintoutIsOneBlankPage) {
    const test::PdfReading pdf = test::ReadPdf(Rendered("\f").file);
    EXPECT_EQ(pdf.warnings, "");
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_TRUE(pdf.pages[0].empty());
}

}  // namespace
}  // namespace wh
