// The texts of stored values on the employee detail screens.
#include "modules/employees/detail_formats.h"

#include <gtest/gtest.h>

namespace wh {

using namespace wh::employees;
namespace {

TEST(DetailFormats, RatesKeepTheirThousandthsWithALastZeroBlank) {
    const struct {
        double thousandths;
        std::string text;
        std::string rateOfPay;
    } cases[] = {
        {4125, "     4.125", "   4.125"},
        {4120, "     4.12 ", "   4.12 "},
        {1500, "     1.50 ", "   1.50 "},
        {500, "     0.50 ", "   0.50 "},
        {5, "     0.005", "   0.005"},
        {0, "     0.00 ", "   0.00 "},
        {25000125, " 25000.125", " 25000.125"},   // beyond the digits of a single
        {123456789, "123456.789", "123456.789"},  // the first two characters are digits: all ten shown
        {1234567890, "SIZE ERROR", "SIZE ERROR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RateText(c.thousandths), c.text) << c.thousandths;
        EXPECT_EQ(RateOfPayShown(c.thousandths), c.rateOfPay) << c.thousandths;
    }
}

TEST(DetailFormats, MoneyIsRightJustifiedWithTheMinusAtTheFirstDigit) {
    const struct {
        double pence;
        std::size_t width;
        std::string shown;
        std::string orBlank;
    } cases[] = {
        {123456, 9, "  1234.56", "  1234.56"},
        {-1250, 9, "   -12.50", "   -12.50"},
        {-50, 9, "    -0.50", "    -0.50"},
        {0, 8, "    0.00", "        "},
        {99999900, 9, "999999.00", "999999.00"},
        {-99999900, 9, "-999999.00", "-999999.00"},  // one wider than the field rather than cut
        {29, 8, "    0.29", "    0.29"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyShown(c.pence, c.width), c.shown) << c.pence;
        EXPECT_EQ(MoneyOrBlank(c.pence, c.width), c.orBlank) << c.pence;
    }
    EXPECT_EQ(HundredthsShown(3950, 8), "   39.50");
}

}  // namespace
}  // namespace wh
