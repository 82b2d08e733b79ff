// Record layouts as data: one table of (name, offset, encoding, width, member) per record drives both
// reading and writing, so that no offset is written twice by hand. Bytes that no entry covers are
// left as they are, which keeps reserved bytes and the fields of other programs intact.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "framework/records.h"

namespace wh {

enum class Encoding { Integer, Single, Double, Text };

template <class R>
struct Field {
    using Member = std::variant<int R::*, double R::*, std::string R::*>;
    std::string_view name;
    std::size_t offset;
    Encoding encoding;
    std::size_t width;  // bytes of a text field; ignored for numbers
    Member member;
};

template <class R>
constexpr Field<R> IntegerField(std::string_view name, std::size_t offset, int R::*member) {
    return {name, offset, Encoding::Integer, kIntegerWidth, member};
}
template <class R>
constexpr Field<R> SingleField(std::string_view name, std::size_t offset, double R::*member) {
    return {name, offset, Encoding::Single, kSingleWidth, member};
}
template <class R>
constexpr Field<R> DoubleField(std::string_view name, std::size_t offset, double R::*member) {
    return {name, offset, Encoding::Double, kDoubleWidth, member};
}
template <class R>
constexpr Field<R> TextField(std::string_view name, std::size_t offset, std::size_t width,
                             std::string R::*member) {
    return {name, offset, Encoding::Text, width, member};
}

// Takes every field of `layout` out of `bytes`, the fields' offsets counted from `base`.
template <class R>
void DecodeFields(std::span<const Field<R>> layout, ConstByteSpan bytes, std::size_t base, R& record) {
    for (const Field<R>& f : layout) {
        const std::size_t at = base + f.offset;
        switch (f.encoding) {
            case Encoding::Integer:
                record.*std::get<int R::*>(f.member) = GetInteger(bytes, at);
                break;
            case Encoding::Single:
                record.*std::get<double R::*>(f.member) = GetSingle(bytes, at);
                break;
            case Encoding::Double:
                record.*std::get<double R::*>(f.member) = GetDouble(bytes, at);
                break;
            case Encoding::Text:
                record.*std::get<std::string R::*>(f.member) = GetText(bytes, at, f.width);
                break;
        }
    }
}

// Lays every field of `layout` over `bytes`. Returns the name of the first field whose value cannot be
// held in its encoding (an overflow, which the caller reports as a failed write), or nothing.
template <class R>
[[nodiscard]] std::optional<std::string_view> EncodeFields(std::span<const Field<R>> layout, const R& record,
                                                           ByteSpan bytes, std::size_t base) {
    for (const Field<R>& f : layout) {
        const std::size_t at = base + f.offset;
        bool ok = true;
        switch (f.encoding) {
            case Encoding::Integer:
                ok = PutInteger(bytes, at, record.*std::get<int R::*>(f.member));
                break;
            case Encoding::Single:
                ok = PutSingle(bytes, at, record.*std::get<double R::*>(f.member));
                break;
            case Encoding::Double:
                ok = PutDouble(bytes, at, record.*std::get<double R::*>(f.member));
                break;
            case Encoding::Text:
                PutText(bytes, at, f.width, record.*std::get<std::string R::*>(f.member));
                break;
        }
        if (!ok) return f.name;
    }
    return std::nullopt;
}

// Where a text field lies in its record: a run that looks at a few fields of every record takes them as
// views of the bytes, as DecodeFields would copy them, without decoding the rest.
struct TextPlace {
    std::size_t offset;
    std::size_t width;
    std::string_view In(ConstByteSpan bytes) const {
        const ConstByteSpan b = bytes.subspan(offset, width);
        return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
    }
};

// The place of the text field of `layout` that fills `member`.
template <class R>
constexpr TextPlace TextPlaceOf(std::span<const Field<R>> layout, std::string R::*member) {
    const auto found = std::find_if(layout.begin(), layout.end(), [member](const Field<R>& f) {
        const auto* text = std::get_if<std::string R::*>(&f.member);
        return text != nullptr && *text == member;
    });
    if (found == layout.end()) throw std::logic_error("no text field for that member in the layout");
    return {found->offset, found->width};
}

}  // namespace wh
