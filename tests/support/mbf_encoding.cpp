/*
 * Takes IEEE values apart with shifts and masks and joins sign, exponent and mantissa again in MBF
 * order; one helper then emits the integer low byte first, which leaves the exponent byte last.
 */
#include "support/mbf_encoding.h"

#include <bit>
#include <cstdint>

namespace wh::test {
namespace {

std::string FromBits(std::uint64_t bits, std::size_t bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return out;
}

}  // namespace

std::string MbfSingle(double value) {
    // Zero leaves early because its exponent field would come out as 2 instead of 0.
    if (value == 0) return std::string(4, '\0');
    const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
    const std::uint32_t sign = bits >> 31;
    const std::uint32_t exponent = ((bits >> 23) & 0xFF) + 2;  // 1.m x 2^(e-127) = 0.1m x 2^(e+2-128)
    const std::uint32_t mantissa = bits & 0x7FFFFF;
    return FromBits(mantissa | (sign << 23) | (exponent << 24), 4);
}

std::string MbfDouble(double value) {
    if (value == 0) return std::string(8, '\0');
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t sign = bits >> 63;
    // 1.0 has the stored exponent 1023 and gives 129; the result must fit in 8 bits.
    const std::uint64_t exponent = ((bits >> 52) & 0x7FF) - 1023 + 129;
    const std::uint64_t mantissa = (bits & 0xFFFFFFFFFFFFFull) << 3;
    return FromBits(mantissa | (sign << 55) | (exponent << 56), 8);
}

std::string Int16(int value) {
    return FromBits(static_cast<std::uint16_t>(value), 2);
}

}  // namespace wh::test
