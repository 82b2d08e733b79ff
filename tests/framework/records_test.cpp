/*
 * Pins down how fields lie in a record: two-byte integers, four- and eight-byte MBF numbers and
 * text padded with blanks, put and got at a byte offset. Many checks compare exact bytes, because
 * a round trip alone would not notice an error shared by the Put and the Get side. A number too
 * large for its field makes Put return false with the record unchanged, while a field that runs
 * outside the record throws.
 */
#include "framework/records.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace wh {
namespace {

using Bytes4 = std::array<Byte, 4>;
using Bytes8 = std::array<Byte, 8>;

// The buffer starts as 0xAA so that a byte PutSingle failed to write shows up in the comparison;
// in a zeroed buffer it could pass for a correct zero.
Bytes4 Single(double v) {
    Bytes4 b{0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_TRUE(PutSingle(b, 0, v)) << v;
    return b;
}

Bytes8 Double(double v) {
    Bytes8 b{};
    b.fill(0xAA);
    EXPECT_TRUE(PutDouble(b, 0, v)) << v;
    return b;
}

TEST(Integer, LittleEndianTwosComplementWithRange) {
    std::array<Byte, 4> rec{0xEE, 0xEE, 0xEE, 0xEE};
    // -2 is 0xFFFE, stored low byte first at offsets 1 and 2. The 0xEE on both sides shows that
    // the neighbours are not touched.
    ASSERT_TRUE(PutInteger(rec, 1, -2));
    EXPECT_EQ(rec, (std::array<Byte, 4>{0xEE, 0xFE, 0xFF, 0xEE}));
    EXPECT_EQ(GetInteger(rec, 1), -2);
    ASSERT_TRUE(PutInteger(rec, 0, 32767));
    EXPECT_EQ(GetInteger(rec, 0), 32767);
    ASSERT_TRUE(PutInteger(rec, 0, -32768));
    EXPECT_EQ(GetInteger(rec, 0), -32768);
    ASSERT_TRUE(PutInteger(rec, 0, 0x1234));
    EXPECT_EQ(rec[0], 0x34);
    EXPECT_EQ(rec[1], 0x12);
    // Out of range is refused and the record keeps its bytes.
    EXPECT_FALSE(PutInteger(rec, 0, 32768));
    EXPECT_FALSE(PutInteger(rec, 0, -32769));
    EXPECT_EQ(GetInteger(rec, 0), 0x1234);
}

struct SingleCase {
    double value;
    Bytes4 bytes;
};

TEST(MbfSingle, ByteExamples) {
    // The last byte is the exponent plus 129, the top bit of the byte before it is the sign, and
    // the other 23 bits are the fraction after an unstored leading 1. So 100 = 1.5625 * 2^6 has
    // the exponent byte 129 + 6 = 0x87 and the fraction byte 0.5625 * 128 = 0x48.
    const SingleCase cases[] = {
        {1.0, {0x00, 0x00, 0x00, 0x81}},      {-1.0, {0x00, 0x00, 0x80, 0x81}},
        {0.5, {0x00, 0x00, 0x00, 0x80}},      {100.0, {0x00, 0x00, 0x48, 0x87}},
        {123456.0, {0x00, 0x20, 0x71, 0x91}}, {3.85, {0x66, 0x66, 0x76, 0x82}},
        {0.0, {0x00, 0x00, 0x00, 0x00}},      {-0.0, {0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Single(c.value), c.bytes) << c.value;
        // 3.85 has no exact single, so reading it back gives a slightly different double; its
        // bytes are still compared.
        if (c.value != 3.85) {
            EXPECT_EQ(GetSingle(c.bytes, 0), c.value) << c.value;
        }
    }
}

TEST(MbfSingle, ZeroExponentIsZeroWhateverTheOtherBytes) {
    EXPECT_EQ(GetSingle(Bytes4{0, 0, 0, 0}, 0), 0.0);
    EXPECT_EQ(GetSingle(Bytes4{0, 0, 0x80, 0}, 0), 0.0);
    EXPECT_EQ(GetSingle(Bytes4{0xFF, 0xFF, 0xFF, 0}, 0), 0.0);
}

TEST(MbfSingle, RangeLimits) {
    // Exponent byte 0xFF means 255 - 129 = 126, and 23 fraction bits all set give 2 - 2^-23.
    const double largest = (2.0 - std::ldexp(1.0, -23)) * std::ldexp(1.0, 126);
    EXPECT_EQ(GetSingle(Bytes4{0xFF, 0xFF, 0x7F, 0xFF}, 0), largest);
    EXPECT_EQ(Single(largest), (Bytes4{0xFF, 0xFF, 0x7F, 0xFF}));
    EXPECT_EQ(GetSingle(Bytes4{0, 0, 0, 1}, 0), std::ldexp(1.0, -128));
    EXPECT_EQ(Single(std::ldexp(1.0, -128)), (Bytes4{0, 0, 0, 1}));
    // Too small is not an error: Single also expects PutSingle to return true here, and the value
    // becomes zero. Too large is refused, since 2^127 would need an exponent byte of 256.
    EXPECT_EQ(Single(std::ldexp(1.0, -129)), (Bytes4{0, 0, 0, 0}));
    EXPECT_EQ(Single(-std::ldexp(1.0, -140)), (Bytes4{0, 0, 0, 0}));

    Bytes4 b{1, 2, 3, 4};
    EXPECT_FALSE(PutSingle(b, 0, std::ldexp(1.0, 127)));
    EXPECT_FALSE(PutSingle(b, 0, -std::ldexp(1.0, 130)));
    EXPECT_FALSE(PutSingle(b, 0, std::nan("")));
    EXPECT_FALSE(PutSingle(b, 0, INFINITY));
    // A value that rounds up to 2^127 overflows through the carry.
    EXPECT_FALSE(PutSingle(b, 0, std::nextafter(std::ldexp(1.0, 127), 0.0)));
    EXPECT_EQ(b, (Bytes4{1, 2, 3, 4}));
}

TEST(MbfSingle, RoundTripsOfPenceAndDecimals) {
    EXPECT_EQ(GetSingle(Single(123456), 0), 123456.0);
    EXPECT_DOUBLE_EQ(GetSingle(Single(3.85), 0), 3.8499999046325684);
    EXPECT_EQ(GetSingle(Single(3.85), 0), 3.8499999046325684);
    // Rounding to nearest, with the carry raising the exponent: 2^24 - 0.5 rounds to 2^24 (even).
    EXPECT_EQ(GetSingle(Single(16777215.5), 0), 16777216.0);
    // Just below 2^24 singles are 1 apart, so this is a tie between ...214 and ...215 and goes to
    // the even one, downwards this time.
    EXPECT_EQ(GetSingle(Single(16777214.5), 0), 16777214.0);
    EXPECT_EQ(GetSingle(Single(-7.0), 0), -7.0);
}

TEST(Encodings, WhichValuesAreHeldExactly) {
    // A single has 24 significant bits, so whole numbers are exact up to 2^24 = 16777216. Above
    // that the low bits must be zero: 16777217 needs 25 bits and is not held.
    const struct {
        double value;
        bool single;
        bool dbl;
    } cases[] = {
        {0, true, true},
        {16777216, true, true},   // 167772.16 pounds in pence
        {16777217, false, true},  // one penny more
        {-16777216, true, true},
        {16777218, true, true},  // even: the single's last bit is a 2
        {3.85, false, true},     // a double's own approximation
        {std::ldexp(1.0, 53) + 2, false, true},
        {std::ldexp(1.0, 127), false, false},  // beyond the exponent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SingleHolds(c.value), c.single);
        EXPECT_EQ(DoubleHolds(c.value), c.dbl);
    }
}

TEST(MbfDouble, ByteExamplesAndLimits) {
    // The same layout as a single with four more fraction bytes in front, so 100 again ends in
    // 0x48, 0x87.
    EXPECT_EQ(Double(100.0), (Bytes8{0, 0, 0, 0, 0, 0, 0x48, 0x87}));
    EXPECT_EQ(Double(0.0), (Bytes8{}));
    EXPECT_EQ(Double(-1.0), (Bytes8{0, 0, 0, 0, 0, 0, 0x80, 0x81}));
    EXPECT_EQ(GetDouble(Bytes8{0, 0, 0, 0, 0, 0, 0x48, 0x87}, 0), 100.0);
    EXPECT_EQ(GetDouble(Bytes8{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}, 0), 0.0);
    Bytes8 b{};
    // The exponent is still one byte, so the limit is that of the single, far below the largest
    // C++ double.
    EXPECT_FALSE(PutDouble(b, 0, std::ldexp(1.0, 127)));
    EXPECT_TRUE(PutDouble(b, 0, std::ldexp(1.0, 126)));
    EXPECT_EQ(b[7], 0xFF);
}

// The stored number has 55 fraction bits and a C++ double 52, so reading drops three bits. The
// first byte counts units of 2^-55, and 8 of them make one step of the double: 4 is half a step,
// 12 is one and a half, and 5 is past the half.
TEST(MbfDouble, LowFractionBitsRoundHalfToEven) {
    // 1 + 4 * 2^-55 lies halfway between two doubles: it rounds to even (1.0).
    Bytes8 half{4, 0, 0, 0, 0, 0, 0, 0x81};
    EXPECT_EQ(GetDouble(half, 0), 1.0);
    // 1 + 12 * 2^-55 is halfway too, and rounds up to the even neighbour 1 + 2^-52 * 2.
    Bytes8 halfUp{12, 0, 0, 0, 0, 0, 0, 0x81};
    EXPECT_EQ(GetDouble(halfUp, 0), 1.0 + std::ldexp(1.0, -51));
    Bytes8 above{5, 0, 0, 0, 0, 0, 0, 0x81};
    EXPECT_EQ(GetDouble(above, 0), 1.0 + std::ldexp(1.0, -52));
}

TEST(MbfDouble, EveryWholeNumberOfPenceBelow2To53RoundTrips) {
    std::vector<double> values;
    // Powers of two and their neighbours cover a lone bit, a run of ones below it, and the highest
    // and lowest bits together.
    for (int bit = 0; bit < 53; ++bit) {
        const double p = std::ldexp(1.0, bit);
        for (double v : {p - 1, p, p + 1})
            values.push_back(v);
    }
    // A fixed seed makes a failure come back on the next run.
    std::mt19937_64 rng(19910406);
    std::uniform_int_distribution<std::uint64_t> any(0, (std::uint64_t{1} << 53) - 1);
    for (int i = 0; i < 100000; ++i)
        values.push_back(static_cast<double>(any(rng)));
    for (double v : values) {
        for (double s : {v, -v}) {
            const Bytes8 b = Double(s);
            // ASSERT stops at the first mismatch, where EXPECT could print up to 200,318 of them.
            ASSERT_EQ(GetDouble(b, 0), s);
        }
    }
}

TEST(TextField, PadsAndCutsOnTheRight) {
    // The 15-byte field sits at offsets 1 to 15, so bytes 0 and 16 guard its two ends.
    std::array<Byte, 17> rec{};
    rec.fill('#');
    PutText(rec, 1, 15, "SMITH");
    EXPECT_EQ(GetText(rec, 1, 15), "SMITH          ");
    EXPECT_EQ(rec[0], '#');
    EXPECT_EQ(rec[16], '#');
    PutText(rec, 1, 15, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(GetText(rec, 1, 15), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(rec[16], '#');
}

TEST(Fields, OutsideTheRecordIsAProgrammingError) {
    std::array<Byte, 4> rec{};
    // Four bytes from offset 1 would end one byte past this record, as would two bytes from offset
    // 3.
    EXPECT_THROW(GetSingle(rec, 1), std::out_of_range);
    EXPECT_THROW(PutText(rec, 3, 2, "AB"), std::out_of_range);
}

}  // namespace
}  // namespace wh
