// Reading a CSV file (RFC 4180, as the exports write it and spreadsheets save it): UTF-8 with or without
// a byte-order mark, comma separated, CR LF or LF line ends, fields quoted or not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wh {

// UTF-8's byte-order mark: the exports begin with it and a file read may.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct CsvRow {
    int line = 0;  // the line of the file on which the row begins (a quoted field may span lines)
    std::vector<std::string> fields;
};

struct CsvText {
    std::vector<CsvRow> rows;  // rows with no text in any field are left out
    // Empty, or what keeps the text from being CSV (a quote not closed) with its line.
    std::string error;
    int errorLine = 0;
};

CsvText ReadCsv(std::string_view text);

}  // namespace wh
