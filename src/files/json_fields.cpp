#include "files/json_fields.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "framework/cp437.h"

namespace wh {

namespace {

// Whole values up to 2^53 are exact in a double and in a JSON integer.
const double kLargestWhole = std::ldexp(1.0, 53);
// Every MBF single lies below 2^127, well inside what a float holds.
const double kLargestSingle = std::ldexp(1.0, 127);

}  // namespace

Json TextToJson(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            utf8 += c;
        else
            utf8 += Cp437ToUtf8(byte);
    }
    return utf8;
}

Json NumberToJson(double value, Encoding encoding) {
    if (value == std::floor(value) && std::fabs(value) <= kLargestWhole)
        return static_cast<std::int64_t>(value);
    if (encoding == Encoding::Single && std::fabs(value) < kLargestSingle) {
        const auto single = static_cast<float>(value);
        if (static_cast<double>(single) == value) {
            // The shortest text of the single, read as a double, prints as that same text.
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, single).ptr;
            double shortest = 0;
            std::from_chars(buffer, end, shortest);
            return shortest;
        }
    }
    return value;
}

Json ItemToJson(const LineItem& item) {
    switch (item.type) {
        case ItemType::Text:
            return TextToJson(*std::get<std::string*>(item.value));
        case ItemType::Integer:
            return *std::get<int*>(item.value);
        case ItemType::Single:
            return NumberToJson(*std::get<double*>(item.value), Encoding::Single);
        case ItemType::Double:
            return NumberToJson(*std::get<double*>(item.value), Encoding::Double);
    }
    return nullptr;
}

void JsonFields::Add(std::size_t offset, std::string_view name, Json value) {
    fields_.emplace(offset, std::pair{std::string(name), std::move(value)});
}

Json JsonFields::ToJson(long number) const {
    Json object = Json::object();
    object["record"] = number;
    for (const auto& [offset, field] : fields_)
        object[field.first] = field.second;
    return object;
}

}  // namespace wh
