/*
 * Checks two results drawn from a record's pay history: whether a zero falls among the periods of
 * the last eight weeks, and the weekly average guide. History builds a record from a list of
 * pence, and each table row passes one to the tested function with a frequency code.
 * PeriodsInEightWeeks gives the window those rows assume: 8, 4 or 2 periods, and 0 for a blank
 * code.
 */
#include "files/ssp_smp_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace wh {
namespace {

SspSmpRecord History(std::vector<double> pence) {
    SspSmpRecord record = RecordFormat<SspSmpRecord>::Form();
    // Index 0 is period 1, and periods beyond the list keep what Form() gave them. The list must
    // not be longer than the record's history, as nothing here checks it.
    for (std::size_t i = 0; i < pence.size(); ++i)
        record.History[i].GrossPayHistory = pence[i];
    return record;
}

TEST(SspSmp, PeriodsInEightWeeks) {
    EXPECT_EQ(PeriodsInEightWeeks("W"), 8);
    EXPECT_EQ(PeriodsInEightWeeks("2"), 4);
    EXPECT_EQ(PeriodsInEightWeeks("4"), 2);
    EXPECT_EQ(PeriodsInEightWeeks("M"), 2);
    EXPECT_EQ(PeriodsInEightWeeks(" "), 0);
}

TEST(SspSmp, ZeroPayAmongThePeriodsOfTheLastEightWeeks) {
    // In the last row the only non-zero entry lies far past the four periods of "2", yet it makes
    // the leading zeros count.
    const struct {
        const char* frequency;
        std::vector<double> history;
        bool zeroPay;
    } cases[] = {
        {"W", {10000, 10000, 0, 10000, 10000, 10000, 10000, 10000}, true},
        {"W",
         {10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 0},
         false},                       // period 9 is not looked at
        {"W", {10000, 10000}, false},  // the periods stop at the last non-zero entry
        {"W", {10000, 0, 10000}, true},
        {"M", {100000, 0, 5}, true},
        {"M", {100000, 100000, 0}, false},
        {"W", {}, false},  // no history: the stored average shows
        {"W", std::vector<double>(30, 0.0), false},
        {"2",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZeroPayPresent(History(c.history), c.frequency), c.zeroPay) << c.frequency;
}

TEST(SspSmp, AveragePayGuideOverTheNonZeroPeriods) {
    // Results are whole pence with the fraction dropped: 200000 x 12 / 104 is 23076.92 and gives
    // 23076.
    const struct {
        const char* frequency;
        std::vector<double> history;
        double average;
    } cases[] = {
        {"W", {10000, 10000, 0, 10000, 10000, 10000, 10000, 10000, 99999}, 10000},  // 700.00 / 7
        {"M", {100000, 100000}, 23076},                                             // 2000.00 x 12 / 104
        {"M", {100000, 0}, 23076},                                                  // 1000.00 x 12 / 52
        {"2", {30001, 30000, 0, 0}, 15000},  // 300.005 x 0.5 = 150.0025
        {"4", {40003, 40000}, 10000},        // 400.015 x 0.25 = 100.00375
        {"W", {}, 0},
        {" ", {10000}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeAveragePayGuide(History(c.history), c.frequency), c.average) << c.frequency;
}

}  // namespace
}  // namespace wh
