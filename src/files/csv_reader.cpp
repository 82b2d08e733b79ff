#include "files/csv_reader.h"

#include <csv.h>

#include <algorithm>

namespace wh {
namespace {

struct Reading {
    CsvText result;
    CsvRow row;
    int line = 1;
    bool awaitingRow = true;
};

void EndField(void* field, std::size_t length, void* data) {
    auto& reading = *static_cast<Reading*>(data);
    if (field == nullptr) {
        reading.row.fields.emplace_back();
    } else {
        reading.row.fields.emplace_back(static_cast<const char*>(field), length);
    }
}

void EndRow(int, void* data) {
    auto& reading = *static_cast<Reading*>(data);
    const bool blank = std::all_of(reading.row.fields.begin(), reading.row.fields.end(),
                                   [](const std::string& field) { return field.empty(); });
    if (!blank) reading.result.rows.push_back(std::move(reading.row));
    reading.row = {};
    reading.awaitingRow = true;
}

}  // namespace

CsvText ReadCsv(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    csv_parser parser{};
    Reading reading;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        reading.result.error = "out of memory";
        return reading.result;
    }
    // Line by line, so that each row knows the line it begins on: a row that ended leaves the next one to
    // begin on the next line that holds anything.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        if (reading.awaitingRow && line.find_first_not_of("\r\n") != std::string_view::npos) {
            reading.row.line = reading.line;
            reading.awaitingRow = false;
        }
        if (csv_parse(&parser, line.data(), line.size(), EndField, EndRow, &reading) != line.size()) break;
        ++reading.line;
    }
    if (csv_error(&parser) != CSV_SUCCESS || csv_fini(&parser, EndField, EndRow, &reading) != 0)
        reading.result.error = csv_strerror(csv_error(&parser));
    // A quote left open is reported at the line where its row begins.
    if (!reading.result.error.empty())
        reading.result.errorLine = reading.awaitingRow ? reading.line : reading.row.line;
    csv_free(&parser);
    return std::move(reading.result);
}

}  // namespace wh
