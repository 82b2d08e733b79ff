// Record images built by hand from blanks, for checking what the writers lay down.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "framework/random_file.h"

namespace wh {

class ExpectedBytes {
  public:
    explicit ExpectedBytes(std::size_t length) : bytes_(length, Byte{' '}) {}
    // Changes laid over the bytes a record held before.
    explicit ExpectedBytes(RecordBytes before) : bytes_(std::move(before)) {}

    ExpectedBytes& Text(std::size_t at, std::string_view text) {
        for (char c : text)
            bytes_.at(at++) = static_cast<Byte>(c);
        return *this;
    }
    ExpectedBytes& Zeros(std::size_t at, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            bytes_.at(at + i) = 0;
        return *this;
    }
    ExpectedBytes& Raw(std::size_t at, std::initializer_list<int> values) {
        for (int v : values)
            bytes_.at(at++) = static_cast<Byte>(v);
        return *this;
    }
    const RecordBytes& Bytes() const { return bytes_; }

  private:
    RecordBytes bytes_;
};

// Bytes in 0x21..0xFE, none of them a blank, varying with the position: a record in which every
// reserved byte and every field kept for the payroll run is set.
inline RecordBytes NonBlankBytes(std::size_t length, unsigned seed = 7) {
    RecordBytes bytes(length);
    unsigned x = seed;
    for (Byte& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<Byte>(0x21 + (x >> 16) % 0xDE);
    }
    return bytes;
}

}  // namespace wh
