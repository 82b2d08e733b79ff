/*
 * Checks how a department code held as text becomes a number and then a name: the number at its
 * start is its value, and a value that matches no department gives an empty name.
 */
#include "files/department_names.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

TEST(Departments, NumericValueOfACode) {
    const struct {
        const char* code;
        double value;
    } cases[] = {
        {"5 ", 5}, {" 5", 5}, {"05", 5},  {"12", 12}, {"  ", 0},   {"", 0},
        {"AB", 0}, {"1A", 1}, {"-3", -3}, {"+4", 4},  {".5", 0.5}, {"9.", 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DepartmentValue(c.code), c.value) << '"' << c.code << '"';
}

TEST(Departments, NameOfACodeOnlyForADepartmentNumber) {
    DepartmentNames names;
    names[1] = "ONE";
    names[12] = "TWELVE";
    names[99] = "LAST";
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"1 ", "ONE"}, {" 1", "ONE"}, {"12", "TWELVE"}, {"99", "LAST"},
        {"  ", ""},    {"-1", ""},    {".5", ""},       {"AB", ""},
    };
    // Both -1 and .5 have a value but no department, so they end up with the same empty name as a
    // blank code.
    for (const auto& c : cases)
        EXPECT_EQ(DepartmentNameOf(names, c.code), c.name) << '"' << c.code << '"';
}

}  // namespace
}  // namespace wh
