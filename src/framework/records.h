// Encodings of the numbers and texts inside the fixed-length records of the payroll data files:
// 2-byte integers, MBF single and double precision values, and fixed-width text fields.
// Other programs of the suite read the same bytes, so every rule here is exact to the bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wh {

using Byte = std::uint8_t;
using ByteSpan = std::span<Byte>;
using ConstByteSpan = std::span<const Byte>;

constexpr std::size_t kIntegerWidth = 2;
constexpr std::size_t kSingleWidth = 4;
constexpr std::size_t kDoubleWidth = 8;

// Decoding accepts any bit pattern. Encoding returns false, and leaves the bytes untouched, when the
// value cannot be held: an integer outside -32768..32767, or a magnitude of 2^127 or more (or not a
// number) as MBF. Callers treat false as a failed write.
std::int16_t GetInteger(ConstByteSpan record, std::size_t offset);
[[nodiscard]] bool PutInteger(ByteSpan record, std::size_t offset, long value);

double GetSingle(ConstByteSpan record, std::size_t offset);
[[nodiscard]] bool PutSingle(ByteSpan record, std::size_t offset, double value);

double GetDouble(ConstByteSpan record, std::size_t offset);
[[nodiscard]] bool PutDouble(ByteSpan record, std::size_t offset, double value);

// True when the encoding holds `value` exactly, so that it reads back as the same number (an MBF single
// holds every whole number only up to 2^24).
bool SingleHolds(double value);
bool DoubleHolds(double value);

// A text field yields all its bytes, trailing blanks included; a value is stored left-justified,
// padded with blanks on the right or cut off on the right.
std::string GetText(ConstByteSpan record, std::size_t offset, std::size_t width);
void PutText(ByteSpan record, std::size_t offset, std::size_t width, std::string_view value);

}  // namespace wh
