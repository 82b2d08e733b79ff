// The printouts of WHTABLES as PDF documents: what poppler reads from each page is the text printout of
// the same printout, page for page.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "modules/tables/tables_fixture.h"
#include "support/pdf_text.h"

namespace wh::test {

namespace {

const std::vector<std::string> kEnlargedPrint = {"--set", "printer.enlarged_on=\"\\u001BW1\"", "--set",
                                                 "printer.enlarged_off=\"\\u001BW0\""};

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The company details and the tables printed in one visit, as text printouts or as PDF.
std::vector<std::filesystem::path> PrintBoth(std::vector<std::string> arguments) {
    static std::vector<std::unique_ptr<FreshPayroll>> kept;  // the printouts live as long as the test
    kept.push_back(std::make_unique<FreshPayroll>());
    kept.back()->FillCompanyDetails();
    const SuiteRun run = kept.back()->Run("9{Enter}y10{Enter}Y", arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    return kept.back()->Printouts();
}

TEST(TablesPdf, EachPageReadsAsTheTextPrintout) {
    for (const bool enlarged : {false, true}) {
        std::vector<std::string> arguments = enlarged ? kEnlargedPrint : std::vector<std::string>{};
        const std::vector<std::filesystem::path> text = PrintBoth(arguments);
        arguments.insert(arguments.end(), {"--set", "printer.format=pdf"});
        const std::vector<std::filesystem::path> pdf = PrintBoth(arguments);
        ASSERT_EQ(text.size(), 2u);
        ASSERT_EQ(pdf.size(), 2u);
        for (std::size_t i = 0; i < pdf.size(); ++i) {
            SCOPED_TRACE(pdf[i].filename().string());
            EXPECT_EQ(pdf[i].extension(), ".pdf");
            const std::string bytes = ReadBytes(text[i]);
            const PdfReading reading = ReadPdf(pdf[i]);
            EXPECT_EQ(reading.warnings, "");
            EXPECT_EQ(reading.pageSize, "595.276 x 841.89 pts (A4)");
            const std::vector<PageText> expected = PrinterBytesPages(bytes, {"\x1bW1", "\x1bW0"});
            EXPECT_GE(expected.size(), 2u);  // both printouts run onto a second page
            ASSERT_EQ(reading.pages.size(), expected.size());
            for (std::size_t page = 0; page < expected.size(); ++page) {
                const PageText& read = reading.pages[page];
                for (std::size_t line = 0; line < std::min(read.size(), expected[page].size()); ++line)
                    EXPECT_EQ(read[line], expected[page][line])
                        << "page " << page + 1 << " line " << line + 1;
                EXPECT_EQ(read.size(), expected[page].size()) << "page " << page + 1;
            }
            // The enlarged-print strings are sent, and not drawn.
            EXPECT_EQ(bytes.find("\x1bW1") != std::string::npos, enlarged);
        }
    }
}

TEST(TablesPdf, ThePrintCommandIsGivenThePdf) {
    FreshPayroll payroll;
    const std::filesystem::path printed = payroll.Home().Path() / "printed.pdf";
    const SuiteRun run = payroll.Run(
        "10{Enter}{Enter}",
        {"--set", "printer.format=pdf", "--set", "printer.command=dd status=none of=" + printed.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_TRUE(payroll.Printouts().empty());
    EXPECT_EQ(ReadBytes(printed).substr(0, 5), "%PDF-");
    EXPECT_EQ(ReadPdf(printed).pages.front().front(), kTestCompany);
}

}  // namespace
}  // namespace wh::test
