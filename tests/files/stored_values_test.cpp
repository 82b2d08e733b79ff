// The tests of a stored value that the rules of the screens, the import and the payroll check share.
#include "files/stored_values.h"

#include <gtest/gtest.h>

namespace wh::test {
namespace {

TEST(StoredValues, OneOfTakesASingleLetterOfTheSet) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"M", true}, {"F", true}, {"X", false}, {"", false}, {"MF", false}, {"m", false}};
    for (const auto& c : cases)
        EXPECT_EQ(OneOf(c.text, kSexes), c.expected) << '"' << c.text << '"';
}

TEST(StoredValues, PenceArePoundsRoundedToTheWholePenny) {
    EXPECT_EQ(Pence(0), 0);
    EXPECT_EQ(Pence(5), 500);
    EXPECT_EQ(Pence(12.34), 1234);
    EXPECT_EQ(Pence(-1.5), -150);
    EXPECT_EQ(Pence(0.125), 13) << "half a penny rounds away from nought";
    EXPECT_EQ(Pence(999999.99), 99999999);
}

}  // namespace
}  // namespace wh::test
