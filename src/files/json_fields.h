// Records as JSON objects, driven by their layout tables: a field by its name, a number as a JSON
// number, a text with its padding as a JSON string, a group's field as an array of its entries'
// values. Fields appear in the order of their offsets in the record.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "files/layout.h"
#include "files/line_items.h"
#include "files/record_image.h"

namespace wh {

using Json = nlohmann::ordered_json;

// A text of the PC character set: bytes below 128 stand for themselves (JSON writes control
// characters as \u escapes), bytes from 128 on for their code page 437 characters.
Json TextToJson(std::string_view text);
// A whole value as a JSON integer; a single as the shortest decimal that reads back as the same single
// (3.85, not 3.8499999046325684); any other value as the double it is.
Json NumberToJson(double value, Encoding encoding);
// The value of one item of a text file line.
Json ItemToJson(const LineItem& item);

// The fields of one record, gathered with their offsets and written out in offset order.
class JsonFields {
  public:
    void Add(std::size_t offset, std::string_view name, Json value);
    // {"record": number, the fields...}
    Json ToJson(long number) const;

  private:
    std::multimap<std::size_t, std::pair<std::string, Json>> fields_;
};

template <class R>
Json FieldToJson(const Field<R>& f, const R& record) {
    switch (f.encoding) {
        case Encoding::Integer:
            return record.*std::get<int R::*>(f.member);
        case Encoding::Single:
        case Encoding::Double:
            return NumberToJson(record.*std::get<double R::*>(f.member), f.encoding);
        case Encoding::Text:
            return TextToJson(record.*std::get<std::string R::*>(f.member));
    }
    return nullptr;
}

template <class R>
void AddFields(JsonFields& out, std::span<const Field<R>> layout, const R& record) {
    for (const Field<R>& f : layout)
        out.Add(f.offset, f.name, FieldToJson(f, record));
}

template <class E, std::size_t N>
void AddGroup(JsonFields& out, const FieldGroup<E>& group, const std::array<E, N>& entries) {
    for (const Field<E>& f : group.layout) {
        Json values = Json::array();
        for (const E& entry : entries)
            values.push_back(FieldToJson(f, entry));
        out.Add(group.base + f.offset, f.name, std::move(values));
    }
}

// Record `number` as JSON: its own fields and, for each (group, member array) pair, the group's fields.
template <class R, class... Groups>
Json RecordToJson(long number, const R& record, const Groups&... groups) {
    JsonFields out;
    AddFields(out, RecordFormat<R>::Fields(), record);
    (AddGroup(out, groups.first, record.*groups.second), ...);
    return out.ToJson(number);
}

// The flat form for records without groups.
template <class R>
Json FieldsToJson(long number, std::span<const Field<R>> layout, const R& record) {
    JsonFields out;
    AddFields(out, layout, record);
    return out.ToJson(number);
}

}  // namespace wh
