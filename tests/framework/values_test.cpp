/*
 * These tests fix how typed text becomes dates, amounts and rates, and how numbers become text
 * again. The check functions return whether the input is valid, along with its value and the text
 * to show; the format functions start from a number and mostly fill a field ten characters wide,
 * aligned to the right. FormatAmount drops the sign, WithMinusSign puts it back into a formatted
 * field, and SignedAmount gives signed text without the padding. Most tests walk a table of cases,
 * and the message of a failed check names the input.
 */
#include "framework/values.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

// Pads on the left to the field width of ten. The text must not be longer than ten characters,
// since the unsigned subtraction would wrap round to a huge length.
std::string Right10(const std::string& text) {
    return std::string(10 - text.size(), ' ') + text;
}

TEST(Values, CheckDigits) {
    EXPECT_TRUE(CheckDigits("0123456789"));
    // The empty text counts as invalid too, so a caller need not test for it separately.
    for (const char* text : {"", " 1", "1 ", "-1", "1.0", "a"})
        EXPECT_FALSE(CheckDigits(text)) << text;
}

TEST(Values, IsBlankTakesOnlyBlanks) {
    for (const char* text : {"", " ", "      "})
        EXPECT_TRUE(IsBlank(text)) << '"' << text << '"';
    // A NUL or a tab is a value a field holds, not a blank.
    for (std::string_view text : {std::string_view("a"), std::string_view("  a "), std::string_view("\0", 1),
                                  std::string_view(" \t ")})
        EXPECT_FALSE(IsBlank(text)) << '"' << text << '"';
}

TEST(Values, CheckDateAcceptsRealDaysOnly) {
    // Input is exactly six digits, day, month, year. 290200 is valid because year 00 is 2000, a
    // leap year, while 290291 fails because 1991 is not.
    const struct {
        const char* typed;
        bool valid;
    } cases[] = {
        {"290292", true},  {"290200", true},  {"290291", false},  {"280291", true},
        {"310492", false}, {"300492", true},  {"310392", true},   {"000192", false},
        {"011392", false}, {"010092", false}, {"3103911", false}, {"31/391", false},
        {"31039", false},  {"", false},       {"320192", false},  {"311291", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckDate(c.typed).valid, c.valid) << c.typed;
}

TEST(Values, CheckDateGivesTheShownTextAndTheNumber) {
    const DateCheck june = CheckDate("150691");
    ASSERT_TRUE(june.valid);
    EXPECT_EQ(june.text, "15.06.91");
    EXPECT_EQ(june.number, 910615);
    const DateCheck march = CheckDate("310391");
    EXPECT_EQ(march.text, "31.03.91");
    EXPECT_EQ(march.number, 910331);
    // Leading zeros vanish in the number: year 0, month 1, day 1 gives 0 * 10000 + 1 * 100 + 1 =
    // 101.
    EXPECT_EQ(CheckDate("010100").number, 101);
}

TEST(Values, TwoDigitYearsAreReadIn1950To2049) {
    // The window turns over between 49 and 50: 49 is 2049 but 50 is 1950.
    const struct {
        int yy;
        int year;
    } years[] = {{50, 1950}, {91, 1991}, {99, 1999}, {0, 2000}, {27, 2027}, {49, 2049}};
    for (const auto& y : years)
        EXPECT_EQ(FullYear(y.yy), y.year) << y.yy;
    // The six-digit number does not sort across the century, as 101 for 1 January 2000 is below
    // 991231. OrderedDate puts the full year in front, so 101 becomes 20000101 and plain
    // comparison works.
    EXPECT_EQ(OrderedDate(910518), 19910518);
    EXPECT_EQ(OrderedDate(270101), 20270101);
    EXPECT_EQ(OrderedDate(101), 20000101);
    // 1 January 2027 comes after 18 May 1991, and 31 December 1999 before 1 January 2000.
    EXPECT_GT(OrderedDate(270101), OrderedDate(910518));
    EXPECT_LT(OrderedDate(991231), OrderedDate(101));
}

TEST(Values, CheckAmount) {
    // An amount has either no decimal point or exactly two digits after it, with at most one
    // leading minus. Digits before the point may be left out, so .50 is 0.5, but 12. and 12.5 are
    // refused.
    const struct {
        const char* typed;
        bool valid;
        double value;
        const char* display;
    } cases[] = {
        {"12.50", true, 12.5, "12.50"},
        {"12", true, 12, "12.00"},
        {"-3.75", true, -3.75, "-3.75"},
        {".50", true, 0.5, "0.50"},
        {"-.50", true, -0.5, "-0.50"},
        {"0", true, 0, "0.00"},
        {"1234567.89", true, 1234567.89, "1234567.89"},
        {"12.5", false, 0, ""},
        {"12.345", false, 0, ""},
        {"1,000", false, 0, ""},
        {"-", false, 0, ""},
        {"", false, 0, ""},
        {"+5", false, 0, ""},
        {"--5", false, 0, ""},
        {"1.2.34", false, 0, ""},
        {"12.", false, 0, ""},
    };
    for (const auto& c : cases) {
        const ValueCheck check = CheckAmount(c.typed);
        EXPECT_EQ(check.valid, c.valid) << c.typed;
        // For refused input only the valid flag is checked; the value and display in those rows
        // are fillers.
        if (!c.valid) continue;
        EXPECT_DOUBLE_EQ(check.value, c.value) << c.typed;
        EXPECT_EQ(check.display, Right10(c.display)) << c.typed;
    }
    // A display longer than ten characters loses its left end.
    EXPECT_EQ(CheckAmount("123456789012").display, "6789012.00");
}

TEST(Values, CheckRate) {
    // A typed rate has no point or exactly three decimals, and no sign. The two displays differ
    // only when the third decimal is 0: the Employee form blanks it, so 4.120 shows as "4.12 ",
    // while ThreeDecimals keeps it. The blank holds the column, so the points still line up.
    const struct {
        const char* typed;
        bool valid;
        double value;
        const char* employee;
        const char* threeDecimals;
    } cases[] = {
        {"4.125", true, 4.125, "4.125", "4.125"},
        {"4", true, 4, "4.00 ", "4.000"},
        {"4.120", true, 4.12, "4.12 ", "4.120"},
        {".125", true, 0.125, "0.125", "0.125"},
        {"4.12", false, 0, "", ""},
        {"-4", false, 0, "", ""},
        {"", false, 0, "", ""},
        {"4.1250", false, 0, "", ""},
    };
    for (const auto& c : cases) {
        const ValueCheck employee = CheckRate(c.typed, RateDisplay::Employee);
        const ValueCheck tables = CheckRate(c.typed, RateDisplay::ThreeDecimals);
        EXPECT_EQ(employee.valid, c.valid) << c.typed;
        EXPECT_EQ(tables.valid, c.valid) << c.typed;
        if (!c.valid) continue;
        EXPECT_DOUBLE_EQ(employee.value, c.value) << c.typed;
        EXPECT_EQ(employee.display, Right10(c.employee)) << c.typed;
        EXPECT_EQ(tables.display, Right10(c.threeDecimals)) << c.typed;
    }
}

TEST(Values, FormatAmountCutsAfterTwoDecimalsWithoutSign) {
    // The result is neither a plain cut nor the usual rounding: 12.345 gives 12.34, yet 99.999
    // gives 100.00. A change to the arithmetic has to keep both.
    const struct {
        double pounds;
        const char* text;
    } cases[] = {
        {0.29, "0.29"},
        {1234.5, "1234.50"},
        {0.001, "0.00"},
        {-12, "12.00"},
        {0, "0.00"},
        {0.005, "0.00"},
        {0.01, "0.01"},
        {99.999, "100.00"},
        {12.345, "12.34"},
        {0.1 + 0.2, "0.30"},
        {1234.56, "1234.56"},
        {100, "100.00"},
        {9999999.99, "9999999.99"},
        {4.1, "4.10"},
        // Up to 100 the text is taken to 7 significant digits, above it to the full precision.
        {0.0059999999, "0.01"},
        {1234.5659999, "1234.56"},
    };
    for (const auto& c : cases) {
        const FormattedAmount formatted = FormatAmount(c.pounds);
        // The sign is lost here, as -12 gives 12.00; a caller that needs it goes through
        // WithMinusSign or SignedAmount.
        EXPECT_EQ(formatted.text, Right10(c.text)) << c.pounds;
        EXPECT_FALSE(formatted.beep) << c.pounds;
    }
    // Ten million pounds and more keep every digit, one character wider than the field.
    EXPECT_EQ(FormatAmount(12345678.9).text, "12345678.90");
    // Nine digits before the point are too many, with either sign. The text is then SIZE ERROR,
    // itself ten characters wide, and beep is set.
    for (double tooBig : {100000000.0, -100000000.0, 1e300}) {
        const FormattedAmount formatted = FormatAmount(tooBig);
        EXPECT_EQ(formatted.text, "SIZE ERROR");
        EXPECT_TRUE(formatted.beep);
    }
}

// The sign of a negative amount, alike on the screens and in the printouts: before the first digit, not
// for an amount that shows as 0.00, nor on SIZE ERROR or where there is no blank for it.
TEST(Values, MinusSignBeforeTheFirstDigit) {
    // The sign takes the place of the blank just before the first digit, so the field keeps its
    // width. The text decides as well as the number: -0.4 pence is negative but shows as 0.00, so
    // it gets no sign.
    const struct {
        const char* text;
        double pence;
        const char* signedText;
    } cases[] = {
        {"     12.00", -1200, "    -12.00"},
        {"     12.00", 1200, "     12.00"},
        {"      0.00", -0.4, "      0.00"},
        {"      0.00", 0, "      0.00"},
        {"      0.01", -1, "     -0.01"},
        {"SIZE ERROR", -1e12, "SIZE ERROR"},
        {"12345678.90", -1234567890, "12345678.90"},
        {"  1.00", -100, " -1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithMinusSign(c.text, c.pence), c.signedText) << c.text << " " << c.pence;
    EXPECT_EQ(SignedAmount(-1200).text, "-12.00");
    EXPECT_EQ(SignedAmount(-0.4).text, "0.00");
    // Without a fixed field there is always room for the sign, so this amount keeps its minus
    // where WithMinusSign above had no blank to put it in.
    EXPECT_EQ(SignedAmount(-1234567890).text, "-12345678.90");
    EXPECT_EQ(SignedAmount(-1e12).text, "SIZE ERROR");
}

TEST(Values, SortCodeWithDashes) {
    EXPECT_EQ(SortCodeWithDashes("123456"), "12-34-56");
    // A short code is filled with blanks to six characters and a long one is cut after six, so the
    // result is eight characters wide in these cases.
    EXPECT_EQ(SortCodeWithDashes("1234"), "12-34-  ");
    EXPECT_EQ(SortCodeWithDashes("12345678"), "12-34-56");
}

TEST(Values, FormatRateFromThousandths) {
    // The input is in thousandths, so 4125 is 4.125, and a last 0 is shown as a blank. 123456789
    // is 123456.789, which at seven significant digits is 123456.8 and therefore shows as
    // "123456.80 ". The sign is dropped.
    const struct {
        double thousandths;
        const char* text;
    } cases[] = {
        {4125, "4.125"},           {0, "0.00 "},        {5, "0.005"},     {4120, "4.12 "},
        {123456789, "123456.80 "}, {999999, "999.999"}, {-4125, "4.125"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRate(c.thousandths), Right10(c.text)) << c.thousandths;
    EXPECT_EQ(FormatRate(1234567890), "SIZE ERROR");
}

TEST(Values, TextHelpers) {
    EXPECT_EQ(UpperCase("abc 12-+ Zz"), "ABC 12-+ ZZ");
    EXPECT_EQ(TrimRight("SMITH   "), "SMITH");
    EXPECT_EQ(TrimRight("   "), "");
    EXPECT_EQ(TrimRight(" A B "), " A B");
    EXPECT_EQ(JoinName("MR  ", "J K", "SMITH     "), "MR J K SMITH");
    // Blanks at the right of each part go, but the blank that joins the parts stays, so an empty
    // title leaves one leading blank.
    EXPECT_EQ(JoinName("   ", "J", "SMITH"), " J SMITH");
    EXPECT_EQ(ShownDate("150691"), "15.06.91");
    // A blank date shows as eight blanks without dots, while a partly filled one keeps its dots
    // and has blanks for the missing digits.
    EXPECT_EQ(ShownDate("      "), "        ");
    EXPECT_EQ(ShownDate(""), "        ");
    EXPECT_EQ(ShownDate("1506"), "15.06.  ");
}

TEST(Values, NumberTextAsBasicPrintsNumbers) {
    // A number that is not negative, -0.0 included, starts with a blank where the minus would
    // stand, and a fraction has no 0 before its point. Single keeps seven significant digits and
    // fills up with zeros, so 16777216 prints as 16777220. That limit also hides the error of the
    // float casts: 3.85 as a float is not exactly 3.85 but prints so.
    const struct {
        double value;
        Precision precision;
        const char* text;
    } cases[] = {
        {17, Precision::Double, " 17"},
        {-17, Precision::Double, "-17"},
        {0, Precision::Double, " 0"},
        {-0.0, Precision::Double, " 0"},
        {52.5, Precision::Double, " 52.5"},
        {0.5, Precision::Double, " .5"},
        {-0.05, Precision::Double, "-.05"},
        {910406, Precision::Single, " 910406"},
        {1e20, Precision::Double, " 100000000000000000000"},
        {0.1 + 0.2, Precision::Double, " .3"},
        {static_cast<float>(3.85), Precision::Single, " 3.85"},
        {static_cast<float>(1.333), Precision::Single, " 1.333"},
        {123456789, Precision::Single, " 123456800"},
        {123456789, Precision::Double, " 123456789"},
        {1234567.125, Precision::Single, " 1234567"},
        // Whole numbers either side of 7 digits: a single rounds from the eighth digit on.
        {9999999, Precision::Single, " 9999999"},
        {16777216, Precision::Single, " 16777220"},
        {16777216, Precision::Double, " 16777216"},
        {-4500, Precision::Single, "-4500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value, c.precision), c.text) << c.value;
}

}  // namespace
}  // namespace wh
