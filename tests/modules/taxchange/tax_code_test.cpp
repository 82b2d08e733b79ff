// The parts of a tax code and the code a change of points gives it.
#include "modules/taxchange/tax_code.h"

#include <gtest/gtest.h>

namespace wh {

using namespace wh::taxchange;
namespace {

// The rows fix how the parts hang together: the text ends at the first blank, so "12V 3 " gives
// "12V", the suffix is the last character of that text even when it is a digit, as in "D0", and
// the number is 0 when the code does not begin with digits. Blank and empty fields both give an
// empty text, a blank suffix and 0.
TEST(TaxCodeParts, CodeTextSuffixAndNumber) {
    const struct {
        const char* stored;
        const char* codeText;
        char suffix;
        long number;
    } cases[] = {
        {"358L  ", "358L", 'L', 358},
        {"1100H ", "1100H", 'H', 1100},
        {"BR    ", "BR", 'R', 0},
        {"D0    ", "D0", '0', 0},
        {"EMG   ", "EMG", 'G', 0},
        {"12V 3 ", "12V", 'V', 12},
        // A code that fills the field has no blank after it: all six characters are its text.
        {"01200H", "01200H", 'H', 1200},
        {"12345L", "12345L", 'L', 12345},
        {"      ", "", ' ', 0},
        {"", "", ' ', 0},
    };
    for (const auto& c : cases) {
        const TaxCodeParts parts = SplitTaxCode(c.stored);
        EXPECT_EQ(parts.codeText, c.codeText) << c.stored;
        EXPECT_EQ(parts.suffix, c.suffix) << c.stored;
        EXPECT_EQ(parts.number, c.number) << c.stored;
    }
}

// The default status is a blank, which the change below treats as still employed.
EmployeeMainRecord Employee(const std::string& taxCode, const std::string& leaver = " ") {
    EmployeeMainRecord employee;
    employee.TaxCode = taxCode;
    employee.LeaverStatus = leaver;
    return employee;
}

TEST(TaxCodeChange, PointsOfTheSuffixAddedOrSubtracted) {
    SuffixChanges changes{};
    changes[0] = {10, "S"};  // H
    changes[1] = {5, "A"};   // L
    changes[2] = {300, ""};  // P: an empty action subtracts
    changes[3] = {12, "S"};  // V
    // The rows sit on both sides of each limit. 12V less 12 gives 0V, which is allowed, while 11V
    // would give -1 and is refused; 9994 + 5 = 9999 still fits, 9995 + 5 = 10000 does not.
    // Whatever the reason for leaving a code alone, newCode must repeat the stored field. BR with
    // status "9" reports Leaver, so the leaver test has to come before the suffix test.
    const struct {
        const char* stored;
        const char* leaver;
        CodeOutcome outcome;
        const char* newCode;
    } cases[] = {
        {"358L  ", " ", CodeOutcome::Changed, "363L  "},
        {"1100H ", " ", CodeOutcome::Changed, "1090H "},
        {"12V   ", " ", CodeOutcome::Changed, "0V    "},
        {"1250P ", " ", CodeOutcome::Changed, "950P  "},
        {"01200H", " ", CodeOutcome::Changed, "1190H "},
        {"9994L ", " ", CodeOutcome::Changed, "9999L "},
        {"9995L ", " ", CodeOutcome::ResultOver9999, "9995L "},
        {"100P  ", " ", CodeOutcome::NegativeResult, "100P  "},
        {"11V   ", " ", CodeOutcome::NegativeResult, "11V   "},
        {"BR    ", " ", CodeOutcome::OtherSuffix, "BR    "},
        {"NT    ", " ", CodeOutcome::OtherSuffix, "NT    "},
        {"D0    ", " ", CodeOutcome::OtherSuffix, "D0    "},
        {"EMG   ", " ", CodeOutcome::OtherSuffix, "EMG   "},
        {"358l  ", " ", CodeOutcome::OtherSuffix, "358l  "},
        {"      ", " ", CodeOutcome::OtherSuffix, "      "},
        {"358L  ", "8", CodeOutcome::Leaver, "358L  "},
        {"BR    ", "9", CodeOutcome::Leaver, "BR    "},
        {"358L  ", "7", CodeOutcome::Changed, "363L  "},
    };
    for (const auto& c : cases) {
        const CodeChange change = ChangeTaxCode(Employee(c.stored, c.leaver), changes);
        // The status goes into the message because 358L appears with three different ones.
        EXPECT_EQ(change.outcome, c.outcome) << c.stored << " " << c.leaver;
        EXPECT_EQ(change.newCode, c.newCode) << c.stored << " " << c.leaver;
    }
}

}  // namespace
}  // namespace wh
