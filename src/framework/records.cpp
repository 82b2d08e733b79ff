/*
 * Converts numbers and texts to and from their bytes inside a record. The getters and putters
 * first narrow the record through Field, which throws when the field does not fit, so the indexing
 * after it stays inside the record. Numbers are stored low byte first; the MBF forms keep the
 * exponent in the last byte and the sign in the top bit of the byte before, in the place of the
 * significand's leading 1, which is implied. Both MBF putters rely on Normalise and write only
 * once it has succeeded.
 */
#include "framework/records.h"

#include <cmath>
#include <stdexcept>

namespace wh {
namespace {

// Both MBF forms: value = 1.fraction x 2^(E - 129), with E = 0 meaning zero.
constexpr int kExponentBias = 129;
// Magnitudes below the smallest MBF value (E = 1) are stored as zero.
const double kSmallestMbf = std::ldexp(1.0, 1 - kExponentBias);

ConstByteSpan Field(ConstByteSpan record, std::size_t offset, std::size_t width) {
    // Comparing the width with what is left after the offset avoids a sum that could wrap round.
    // An empty field at the very end is accepted.
    if (offset > record.size() || width > record.size() - offset)
        throw std::out_of_range("record field outside the record");
    return record.subspan(offset, width);
}

ByteSpan Field(ByteSpan record, std::size_t offset, std::size_t width) {
    if (offset > record.size() || width > record.size() - offset)
        throw std::out_of_range("record field outside the record");
    return record.subspan(offset, width);
}

// Splits |value| into a significand of `bits` bits (top bit set) and the MBF exponent byte.
// Returns false on overflow; significand 0 means the value is stored as zero.
bool Normalise(double value, int bits, std::uint64_t& significand, int& exponent) {
    significand = 0;
    exponent = 0;
    if (std::isnan(value) || std::isinf(value)) return false;
    const double magnitude = std::fabs(value);
    // Too small is not a failure: the significand stays 0, which tells the putters to clear the
    // field.
    if (magnitude < kSmallestMbf) return true;
    int binaryExponent = 0;
    // For 10.0 this gives 0.625 and exponent 4. At 24 bits the significand becomes 0.625 x 2^24 =
    // 10485760 (A00000 hex), and the stored exponent 4 + 128 = 132.
    const double mantissa = std::frexp(magnitude, &binaryExponent);  // in [0.5, 1)
    // Scaling by a power of two is exact; nearbyint rounds half to even (the default rounding mode).
    double scaled = std::nearbyint(std::ldexp(mantissa, bits));
    // Just under a power of two, rounding can need one bit too many. As a single, 1 - 2^-30 rounds
    // to 2^24; halving that and raising the exponent stores exactly 1.0.
    if (scaled >= std::ldexp(1.0, bits)) {  // carry out of the significand
        scaled = std::ldexp(1.0, bits - 1);
        ++binaryExponent;
    }
    // frexp's mantissa lies below 1 while MBF counts from 1.fraction, hence the extra -1. The low
    // end needs no test: 2^-128 has binary exponent -127 and gives 1.
    exponent = binaryExponent + kExponentBias - 1;
    if (exponent > 255) return false;
    significand = static_cast<std::uint64_t>(scaled);
    return true;
}

}  // namespace

std::int16_t GetInteger(ConstByteSpan record, std::size_t offset) {
    const ConstByteSpan b = Field(record, offset, kIntegerWidth);
    // The bytes are joined as an unsigned value and then read as signed: FE FF is 65534, which
    // becomes -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

bool PutInteger(ByteSpan record, std::size_t offset, long value) {
    const ByteSpan b = Field(record, offset, kIntegerWidth);
    if (value < -32768 || value > 32767) return false;
    const auto bits = static_cast<std::uint16_t>(value);
    b[0] = static_cast<Byte>(bits & 0xFF);
    b[1] = static_cast<Byte>(bits >> 8);
    return true;
}

double GetSingle(ConstByteSpan record, std::size_t offset) {
    const ConstByteSpan b = Field(record, offset, kSingleWidth);
    // An exponent byte of 0 means zero whatever the other bytes hold.
    if (b[3] == 0) return 0.0;
    // The sign bit is masked off and the implied 1 put back as bit 23. Bytes 00 00 20 84 (hex)
    // give A00000 hex with exponent 132 - 129 - 23 = -20, and 10485760 / 2^20 = 10.
    const std::uint32_t fraction = b[0] | (b[1] << 8) | ((b[2] & 0x7Fu) << 16);
    const double magnitude =
        std::ldexp(static_cast<double>((1u << 23) | fraction), b[3] - kExponentBias - 23);
    return (b[2] & 0x80) ? -magnitude : magnitude;
}

bool PutSingle(ByteSpan record, std::size_t offset, double value) {
    const ByteSpan b = Field(record, offset, kSingleWidth);
    std::uint64_t significand = 0;
    int exponent = 0;
    if (!Normalise(value, 24, significand, exponent)) return false;
    if (significand == 0) {
        // The sign is cleared too, so negative zero and tiny negative values read back as plain
        // zero.
        std::fill(b.begin(), b.end(), Byte{0});
        return true;
    }
    const std::uint64_t fraction = significand & 0x7FFFFFu;
    b[0] = static_cast<Byte>(fraction & 0xFF);
    b[1] = static_cast<Byte>((fraction >> 8) & 0xFF);
    b[2] = static_cast<Byte>(((fraction >> 16) & 0x7F) | (std::signbit(value) ? 0x80 : 0));
    b[3] = static_cast<Byte>(exponent);
    return true;
}

double GetDouble(ConstByteSpan record, std::size_t offset) {
    const ConstByteSpan b = Field(record, offset, kDoubleWidth);
    if (b[7] == 0) return 0.0;
    std::uint64_t fraction = b[6] & 0x7Fu;
    // Runs downwards because the higher bytes come later; byte 6 has already given the top seven
    // of the 55 fraction bits.
    for (int i = 5; i >= 0; --i)
        fraction = (fraction << 8) | b[i];
    // The 56-bit significand converts to the 53 bits of a double rounding half to even.
    const std::uint64_t significand = (std::uint64_t{1} << 55) | fraction;
    const double magnitude = std::ldexp(static_cast<double>(significand), b[7] - kExponentBias - 55);
    return (b[6] & 0x80) ? -magnitude : magnitude;
}

bool PutDouble(ByteSpan record, std::size_t offset, double value) {
    const ByteSpan b = Field(record, offset, kDoubleWidth);
    std::uint64_t significand = 0;
    int exponent = 0;
    // A double's 53 bits fit into 56, so no rounding happens here, and only the range can make
    // this fail.
    if (!Normalise(value, 56, significand, exponent)) return false;
    if (significand == 0) {
        std::fill(b.begin(), b.end(), Byte{0});
        return true;
    }
    std::uint64_t fraction = significand & ((std::uint64_t{1} << 55) - 1);
    // Six bytes take 48 of the 55 fraction bits; the seven left share byte 6 with the sign.
    for (int i = 0; i < 6; ++i) {
        b[i] = static_cast<Byte>(fraction & 0xFF);
        fraction >>= 8;
    }
    b[6] = static_cast<Byte>((fraction & 0x7F) | (std::signbit(value) ? 0x80 : 0));
    b[7] = static_cast<Byte>(exponent);
    return true;
}

// 0.5 passes, but 0.1 and 16777217 need more than 24 bits and come back changed.
bool SingleHolds(double value) {
    Byte bytes[kSingleWidth]{};
    return PutSingle(bytes, 0, value) && GetSingle(bytes, 0) == value;
}

// False only for values that are too large, not finite, or non-zero but too small to store.
bool DoubleHolds(double value) {
    Byte bytes[kDoubleWidth]{};
    return PutDouble(bytes, 0, value) && GetDouble(bytes, 0) == value;
}

std::string GetText(ConstByteSpan record, std::size_t offset, std::size_t width) {
    const ConstByteSpan b = Field(record, offset, width);
    return std::string(b.begin(), b.end());
}

void PutText(ByteSpan record, std::size_t offset, std::size_t width, std::string_view value) {
    const ByteSpan b = Field(record, offset, width);
    // The loop runs over the field, not the value, so nothing of a longer old text remains.
    for (std::size_t i = 0; i < width; ++i)
        b[i] = i < value.size() ? static_cast<Byte>(value[i]) : Byte{' '};
}

}  // namespace wh
