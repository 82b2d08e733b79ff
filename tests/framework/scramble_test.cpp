/*
 * Checks that Unscramble adds to each character code its position counted from 1, modulo 256, and
 * that blanks stay but still count: "  !" becomes "  $" because '!' is third.
 */
#include "framework/scramble.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

TEST(Unscramble, EachCharacterMovesOnByItsPositionAndBlanksStay) {
    const struct {
        std::string stored;
        std::string plain;
    } cases[] = {
        {"", ""},
        {"AAAA", "BCDE"},
        {"G_o^jok", "Harbour"},
        {"xmrn ^^Yc[g", "your dealer"},  // the blank at position 5 stays
        {"  !", "  $"},
        {"\xFF\xFF", std::string("\x00\x01", 2)},  // codes wrap past 255
    };
    for (const auto& c : cases)
        EXPECT_EQ(Unscramble(c.stored), c.plain) << c.stored;
}

}  // namespace
}  // namespace wh
