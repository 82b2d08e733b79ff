// How an in-memory record and the bytes of its file record meet: a record keeps the bytes it was read
// from, and writing lays its known fields over them, so reserved bytes and the fields of the payroll run
// go back exactly as read. Repeated groups (entries of equal layout at a fixed stride) are described by
// the entry's layout table plus a base offset and a stride.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "files/layout.h"
#include "framework/general_error.h"
#include "framework/random_file.h"

namespace wh {

// Entry i (from 0) of a group lies at base + i * stride; the entry's fields count from there.
template <class E>
struct FieldGroup {
    std::span<const Field<E>> layout;
    std::size_t base;
    std::size_t stride;
};

// Per record type: its length, how its fields are taken out of and laid over bytes, and the form a
// record starts from when it was never read (the free or empty record of a new payroll).
template <class R>
struct RecordFormat;

inline RecordBytes BlankRecord(std::size_t length) {
    return RecordBytes(length, Byte{' '});
}

// True when the bytes already hold the field's value; such a field is left as it is, so that a number
// read and not changed keeps its exact bytes (an MBF double's lowest fraction bits, the other bytes of
// an MBF zero).
template <class R>
bool HoldsValue(const Field<R>& f, const R& record, ConstByteSpan bytes, std::size_t base) {
    const std::size_t at = base + f.offset;
    switch (f.encoding) {
        case Encoding::Integer:
            return record.*std::get<int R::*>(f.member) == GetInteger(bytes, at);
        case Encoding::Single:
            return record.*std::get<double R::*>(f.member) == GetSingle(bytes, at);
        case Encoding::Double:
            return record.*std::get<double R::*>(f.member) == GetDouble(bytes, at);
        case Encoding::Text:
            return false;
    }
    return false;
}

// EncodeFields, leaving the bytes of unchanged numbers as they are. Returns the name of a field whose
// value cannot be held.
template <class R>
[[nodiscard]] std::optional<std::string_view> LayFields(std::span<const Field<R>> layout, const R& record,
                                                        ByteSpan bytes, std::size_t base) {
    for (const Field<R>& f : layout) {
        if (HoldsValue(f, record, bytes, base)) continue;
        if (auto failed = EncodeFields(std::span<const Field<R>>(&f, 1), record, bytes, base)) return failed;
    }
    return std::nullopt;
}

template <class E, std::size_t N>
void DecodeGroup(const FieldGroup<E>& group, ConstByteSpan bytes, std::array<E, N>& entries) {
    for (std::size_t i = 0; i < N; ++i)
        DecodeFields(group.layout, bytes, group.base + i * group.stride, entries[i]);
}

template <class E, std::size_t N>
[[nodiscard]] std::optional<std::string_view> LayGroup(const FieldGroup<E>& group,
                                                       const std::array<E, N>& entries, ByteSpan bytes) {
    for (std::size_t i = 0; i < N; ++i) {
        if (auto failed = LayFields(group.layout, entries[i], bytes, group.base + i * group.stride))
            return failed;
    }
    return std::nullopt;
}

// Takes a record's own fields, then each (group, member array) pair in turn, out of `bytes`.
template <class R, class... Groups>
void DecodeAll(ConstByteSpan bytes, R& record, const Groups&... groups) {
    DecodeFields(RecordFormat<R>::Fields(), bytes, 0, record);
    (DecodeGroup(groups.first, bytes, record.*groups.second), ...);
}

// Lays a record's own fields, then each (group, member array) pair in turn; the first value that cannot
// be held stops it.
template <class R, class... Groups>
[[nodiscard]] std::optional<std::string_view> LayAll(const R& record, ByteSpan bytes,
                                                     const Groups&... groups) {
    std::optional<std::string_view> failed = LayFields(RecordFormat<R>::Fields(), record, bytes, 0);
    ((failed = failed ? failed : LayGroup(groups.first, record.*groups.second, bytes)), ...);
    return failed;
}

// The record held in `bytes`; bytes missing at the end read as zeros, as past the end of a file.
template <class R>
R DecodeRecord(ConstByteSpan bytes) {
    R record;
    record.Bytes.assign(RecordFormat<R>::kLength, Byte{0});
    std::copy_n(bytes.begin(), std::min(bytes.size(), RecordFormat<R>::kLength), record.Bytes.begin());
    RecordFormat<R>::Decode(record.Bytes, record);
    return record;
}

// The bytes of `record`: its fields laid over the bytes it was read from (over its free or empty form
// when it was never read). A value that its encoding cannot hold is a failed write: GeneralError
// 6 (Overflow) naming `file` and the field; nothing is written then.
template <class R>
RecordBytes EncodeRecord(const R& record, const std::string& file) {
    RecordBytes bytes =
        record.Bytes.size() == RecordFormat<R>::kLength ? record.Bytes : RecordFormat<R>::Form().Bytes;
    if (auto failed = RecordFormat<R>::Lay(record, bytes))
        throw GeneralError(error_code::kOverflow, file, "field " + std::string(*failed));
    return bytes;
}

template <class R>
R ReadRecord(const RandomFile& file, long number) {
    return DecodeRecord<R>(file.Read(number));
}

template <class R>
void WriteRecord(RandomFile& file, long number, const R& record) {
    file.Write(number, EncodeRecord(record, file.DisplayName()));
}

// A free or empty record of a new payroll: blanks where no field lies, texts blank and numbers 0, then
// what `adjust` sets.
template <class R, class Adjust>
R MakeForm(Adjust adjust) {
    R record;
    adjust(record);
    record.Bytes = BlankRecord(RecordFormat<R>::kLength);
    if (RecordFormat<R>::Lay(record, record.Bytes))
        throw std::logic_error("a new record's value does not fit");
    return DecodeRecord<R>(record.Bytes);
}

}  // namespace wh
