// The CSV reader: rows with the line each begins on, in the forms spreadsheets save, and what keeps a
// text from being CSV.
#include "files/csv_reader.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvReader, RowsKnowTheLineTheyBeginOnInEveryForm) {
    const struct {
        std::string text;
        std::vector<std::pair<int, Fields>> rows;
    } cases[] = {
        {"\xEF\xBB\xBF\"A\",\"B\"\r\n\"1\",\"2\"\r\n", {{1, {"A", "B"}}, {2, {"1", "2"}}}},
        {"A,B\n1,2", {{1, {"A", "B"}}, {2, {"1", "2"}}}},
        // A quoted value holds commas, doubled quotes and line ends; the next row begins after it.
        {"A,B\n\"x, \"\"y\"\"\",\"two\nlines\"\n3,4\n", {{1, {"A", "B"}}, {2, {"x, \"y\"", "two\nlines"}}, {4, {"3", "4"}}}},
        // Blank lines and rows of empty values are passed over.
        {"A\n\n\n,\nB\n", {{1, {"A"}}, {5, {"B"}}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const CsvText read = ReadCsv(c.text);
        EXPECT_EQ(read.error, "") << c.text;
        ASSERT_EQ(read.rows.size(), c.rows.size()) << c.text;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(read.rows[i].line, c.rows[i].first) << c.text;
            EXPECT_EQ(read.rows[i].fields, c.rows[i].second) << c.text;
        }
    }
}

TEST(CsvReader, AQuoteLeftOpenOrTextAfterAClosingQuoteIsNoCsvAndNamesItsLine) {
    const struct {
        std::string text;
        int line;
    } cases[] = {{"A\n\"open\nstill\n", 2}, {"A\nB\n\"x\"y\n", 3}};
    for (const auto& c : cases) {
        const CsvText read = ReadCsv(c.text);
        EXPECT_NE(read.error, "") << c.text;
        EXPECT_EQ(read.errorLine, c.line) << c.text;
    }
}

}  // namespace
}  // namespace wh
