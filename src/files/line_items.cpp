/*
 * Moves values between a caller's variables and the numbered lines of a sequential text file,
 * driven by lists of items that point at those variables. Reading checks that each item sits on
 * the line the list gives it, then converts and range-checks it; writing applies the same limits
 * before a line goes to the writer. An item's type must agree with the pointer it holds, or
 * std::get throws. Values are stored as they are read, so a failed read leaves the earlier items
 * already changed.
 */
#include "files/line_items.h"

#include <algorithm>
#include <cmath>

#include "framework/general_error.h"

namespace wh {

namespace {

// MBF singles and doubles both end below 2^127.
const double kMbfLimit = std::ldexp(1.0, 127);

std::string Where(int line, std::string_view item) {
    return "line " + std::to_string(line) + ": " + std::string(item);
}

bool FitsMbf(double value) {
    return std::isfinite(value) && std::fabs(value) < kMbfLimit;
}

// Only for values below 2^127, which a float holds.
double AtSinglePrecision(double value) {
    // Converting a double outside the range of float is undefined, so callers test FitsMbf first.
    return static_cast<double>(static_cast<float>(value));
}

bool FitsInteger(double value) {
    return value >= -32768.0 && value <= 32767.0;
}

void ReadItem(SequentialReader& reader, const std::string& displayName, int line, const LineItem& item) {
    if (item.type == ItemType::Text) {
        *std::get<std::string*>(item.value) = reader.ReadText();
        return;
    }
    const double number = reader.ReadNumber();
    const auto overflow = [&] {
        return GeneralError(error_code::kOverflow, displayName, Where(line, item.name));
    };
    switch (item.type) {
        case ItemType::Integer: {
            // Rounding comes before the range test, so 32767.4 is stored as 32767 while 32767.6
            // becomes 32768 and overflows. In the default rounding mode a half goes to the even
            // neighbour: 2.5 gives 2.
            const double whole = std::nearbyint(number);
            if (!FitsInteger(whole)) throw overflow();
            *std::get<int*>(item.value) = static_cast<int>(whole);
            break;
        }
        case ItemType::Single:
            // The second test catches a double just below 2^127 that rounds up to 2^127 as a
            // float.
            if (!FitsMbf(number) || !FitsMbf(AtSinglePrecision(number))) throw overflow();
            *std::get<double*>(item.value) = AtSinglePrecision(number);
            break;
        case ItemType::Double:
            if (!FitsMbf(number)) throw overflow();
            *std::get<double*>(item.value) = number;
            break;
        case ItemType::Text:
            break;
    }
}

SequentialItem WriteItem(const std::string& displayName, int line, const LineItem& item) {
    const auto overflow = [&] {
        return GeneralError(error_code::kOverflow, displayName, Where(line, item.name));
    };
    switch (item.type) {
        case ItemType::Text:
            return *std::get<std::string*>(item.value);
        case ItemType::Integer: {
            const int value = *std::get<int*>(item.value);
            if (!FitsInteger(value)) throw overflow();
            return static_cast<double>(value);
        }
        case ItemType::Single: {
            const double value = *std::get<double*>(item.value);
            if (!FitsMbf(value) || !FitsMbf(AtSinglePrecision(value))) throw overflow();
            return SingleItem{static_cast<float>(value)};
        }
        case ItemType::Double: {
            const double value = *std::get<double*>(item.value);
            if (!FitsMbf(value)) throw overflow();
            return value;
        }
    }
    // Reached only when the type is none of the enumerators, since every case above returns or
    // throws.
    throw overflow();
}

}  // namespace

void RoundToItemPrecision(const std::vector<ItemLine>& lines) {
    for (const ItemLine& items : lines) {
        for (const LineItem& item : items) {
            // A value out of range is left as it is, so that WriteLines still reports it as an
            // overflow.
            if (item.type == ItemType::Single && FitsMbf(*std::get<double*>(item.value))) {
                double& value = *std::get<double*>(item.value);
                value = AtSinglePrecision(value);
            }
        }
    }
}

void ReadLines(SequentialReader& reader, const std::string& displayName, const std::vector<ItemLine>& lines) {
    int line = 0;
    for (const ItemLine& items : lines) {
        ++line;
        for (const LineItem& item : items) {
            // At the end of the file there is no next item to ask about; line + 1 makes the item
            // count as missing.
            const int at = reader.AtEnd() ? line + 1 : reader.NextItemLine();
            if (at > line)
                throw GeneralError(error_code::kInputPastEnd, displayName,
                                   Where(line, item.name) + " missing");
            if (at < line) {
                throw GeneralError(error_code::kTypeMismatch, displayName,
                                   "line " + std::to_string(at) + ": more items than the line holds");
            }
            ReadItem(reader, displayName, line, item);
        }
    }
    // Surplus items on the last listed line have no later item to expose them, so they are caught
    // here.
    if (!reader.AtEnd()) {
        throw GeneralError(error_code::kTypeMismatch, displayName,
                           "line " + std::to_string(reader.NextItemLine()) + ": more than the file holds");
    }
}

void RemoveUnwritableCharacters(const std::vector<ItemLine>& lines) {
    for (const ItemLine& items : lines) {
        for (const LineItem& item : items) {
            if (item.type != ItemType::Text) continue;
            std::string& text = *std::get<std::string*>(item.value);
            std::erase_if(text, [](char c) { return c == '"' || c == '\r' || c == '\n' || c == '\x1A'; });
        }
    }
}

void WriteLines(SequentialWriter& writer, const std::string& displayName,
                const std::vector<ItemLine>& lines) {
    int line = 0;
    for (const ItemLine& items : lines) {
        ++line;
        // The line is collected whole first, so an item that overflows keeps its entire line from
        // the writer.
        std::vector<SequentialItem> out;
        for (const LineItem& item : items)
            out.push_back(WriteItem(displayName, line, item));
        writer.WriteLine(out);
    }
}

}  // namespace wh
