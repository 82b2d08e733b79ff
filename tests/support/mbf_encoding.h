// The tests' own encoder of the numbers of the records, built from the definition of the MBF formats
// by bit operations on IEEE values rather than as the suite's writers build them, so that expected record
// images do not follow the program.
#pragma once

#include <string>

namespace wh::test {

// MBF single and double of a value: the exponent byte last (0 for zero, else the binary exponent of
// 0.1mmm... plus 128), the sign in the top bit of the byte before it, the mantissa without its leading 1.
std::string MbfSingle(double value);
std::string MbfDouble(double value);
// A 16-bit integer, low byte first.
std::string Int16(int value);

}  // namespace wh::test
