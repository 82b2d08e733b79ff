#include "modules/check/field_scan.h"

#include <cstdio>
#include <map>
#include <tuple>
#include <type_traits>

#include "files/record_layouts.h"
#include "modules/check/check_support.h"

namespace wh::check {
namespace {

// No field of the payroll holds a number of 2^40 or more (ten thousand million pounds in pence), nor a
// non-zero one below 2^-20: such a value is bytes that were never written as a number. The magnitude is
// told by the exponent byte alone (bias 129).
constexpr int kExponentBias = 129;
constexpr int kLargestHeldPower = 40;
constexpr int kSmallestHeldPower = -20;

template <class R>
void AddFields(std::vector<FieldSpan>& spans, std::span<const Field<R>> layout, std::size_t base,
               const std::string& entry) {
    for (const Field<R>& f : layout)
        spans.push_back({std::string(f.name) + entry, base + f.offset, f.encoding, f.width});
}

template <class E>
void AddGroup(std::vector<FieldSpan>& spans, const FieldGroup<E>& group, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        AddFields(spans, group.layout, group.base + i * group.stride, " " + std::to_string(i + 1));
}

// The spans of a record's own fields, then of each entry of its groups.
std::vector<FieldSpan> Build(DataFile file, long number) {
    return VisitRecordLayout(file, number, []<class R>(std::type_identity<R>, const auto&... groups) {
        std::vector<FieldSpan> spans;
        AddFields(spans, RecordFormat<R>::Fields(), 0, "");
        (AddGroup(spans, groups.first, std::tuple_size_v<std::remove_cvref_t<decltype(std::declval<R&>().*groups.second)>>),
         ...);
        return spans;
    });
}

std::string Hex(ConstByteSpan bytes) {
    std::string text;
    for (const Byte b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", b);
        text += (text.empty() ? "" : " ") + std::string(two);
    }
    return text;
}

// An exponent of 0 stands for zero only when the fraction is zero too (the sign does not count).
bool ValidMbf(ConstByteSpan bytes) {
    const std::size_t exponent = bytes.size() - 1;
    if (bytes[exponent] != 0) return true;
    Byte fraction = static_cast<Byte>(bytes[exponent - 1] & 0x7F);
    for (std::size_t i = 0; i + 1 < exponent; ++i)
        fraction |= bytes[i];
    return fraction == 0;
}

void ScanNumber(const RecordPlace& place, const FieldSpan& span, ConstByteSpan bytes) {
    const bool single = span.encoding == Encoding::Single;
    const ConstByteSpan value = bytes.subspan(span.offset, single ? kSingleWidth : kDoubleWidth);
    const std::string kind = single ? "an MBF single" : "an MBF double";
    if (!ValidMbf(value)) {
        place.Error(span.name, "bytes " + Hex(value), kind + " (an exponent of 0 only with a fraction of 0)");
        return;
    }
    const int exponent = value.back();
    if (exponent != 0 &&
        (exponent - kExponentBias >= kLargestHeldPower || exponent - kExponentBias < kSmallestHeldPower))
        place.Error(span.name, "bytes " + Hex(value), kind + " of a value a field holds");
}

}  // namespace

const std::vector<FieldSpan>& FieldSpansOf(DataFile file, long number) {
    // Built once, before any use, so that checks running side by side may share them.
    static const std::map<std::pair<DataFile, bool>, std::vector<FieldSpan>> spans = [] {
        std::map<std::pair<DataFile, bool>, std::vector<FieldSpan>> all;
        for (const DataFileInfo& info : DataFileSet())
            if (info.kind == FileKind::Random)
                for (const long record : {1L, 2L})
                    all.emplace(std::pair{info.file, record == 1}, Build(info.file, record));
        return all;
    }();
    return spans.at({file, number == 1});
}

std::optional<std::string> ControlByteIn(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", b);
            return "control byte " + std::string(code) + " at character " + std::to_string(i + 1);
        }
    }
    return std::nullopt;
}

void ScanEncodings(const std::string& file, long number, ConstByteSpan bytes,
                   const std::vector<FieldSpan>& spans, std::vector<CheckFinding>& findings) {
    const RecordPlace place(findings, file, number);
    for (const FieldSpan& span : spans) {
        switch (span.encoding) {
            case Encoding::Single:
            case Encoding::Double:
                ScanNumber(place, span, bytes);
                break;
            case Encoding::Text: {
                const auto* start = reinterpret_cast<const char*>(bytes.data()) + span.offset;
                if (auto problem = ControlByteIn(std::string_view(start, span.width)))
                    place.Error(span.name, *problem, "characters of the PC character set");
                break;
            }
            case Encoding::Integer:
                break;  // every bit pattern is an integer; the ranges are the value checks'
        }
    }
}

}  // namespace wh::check
