// A colour scheme chosen in the utilities holds in every module started after it, for the rest of the
// session and in the next one.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "modules/suite/demo_suite.h"

namespace wh::test {

namespace {

// The colours of the title (title text on title back) where it starts on row 3.
std::pair<int, int> TitleColours(const Snapshot& s) {
    const int column = 48 + static_cast<int>(s.Text(3, 48, 31).find_first_not_of(' '));
    return {s.Foreground(3, column), s.Background(3, column)};
}

// Monochrome: background 0, title text 0 on title back 7, "_" in the empty places of an entry field.
constexpr int kMonochromeBackground = 0;
const std::pair<int, int> kMonochromeTitle{0, 7};

struct Visit {
    const char* keys;  // from the screen before
    const char* title;
};

// After Monochrome is chosen, every module of the suite in turn.
const Visit kVisits[] = {
    {"6{Enter}4{Enter}5{Enter}{Esc}", "UTILITIES"},  // 0: chosen, the utilities menu again
    {"{Esc}", "MAIN MENU"},
    {"2{Enter}", "EMPLOYEE FILE MAINTENANCE"},
    {"2{Enter}", "AMEND EMPLOYEE DETAILS"},  // 3: its employee number entry
    {"{Esc}4{Enter}", "PRINT EMPLOYEE DETAILS"},
    {"{Esc}5{Enter}", "AMEND SSP/SMP DETAILS"},
    {"{Esc}6{Enter}", "PENSION/POLL TAX DETAILS"},
    {"{Esc}{Esc}1{Enter}", "TABLES & COMPANY DETAILS"},
    {"{Esc}6{Enter}2{Enter}", "BULK TAX CODE CHANGES"},
    {"{Esc}Y3{Enter}Y", "DATA FILE CREATION"},
};

TEST(ColourSchemeAcrossModules, EveryModuleStartedAfterTheChoiceDrawsInIt) {
    DemoSuite suite;
    std::vector<std::string> steps = {""};  // 0: the sample's scheme 1
    for (const Visit& visit : kVisits)
        steps.push_back(visit.keys);
    const SteppedRun run = suite.Steps(steps, true);
    ASSERT_EQ(run.run.exitStatus, 0) << run.run.errors;
    EXPECT_EQ(run.After(0).Background(1, 1), 3);
    EXPECT_NE(TitleColours(run.After(0)), kMonochromeTitle);
    for (std::size_t visit = 0; visit < std::size(kVisits); ++visit) {
        const Snapshot& s = run.After(visit + 1);
        const char* title = kVisits[visit].title;
        EXPECT_EQ(ScreenTitle(s), title) << visit;
        EXPECT_EQ(s.Background(1, 1), kMonochromeBackground) << title;
        EXPECT_EQ(TitleColours(s), kMonochromeTitle) << title;
    }
    // The fill of the scheme in the employee number entries of employee maintenance and of the SSP/SMP
    // details.
    EXPECT_EQ(run.After(4).Text(5, 3, 18), "Employee No : ____");
    EXPECT_EQ(run.After(6).Text(5, 3, 18), "Employee No : ____");

    // The choice was kept: the next session starts in it.
    const SuiteRun next = suite.Run("", true);
    ASSERT_FALSE(next.screens.empty());
    EXPECT_EQ(next.screens[0].Background(1, 1), kMonochromeBackground);
    EXPECT_EQ(TitleColours(next.screens[0]), kMonochromeTitle);
}

}  // namespace
}  // namespace wh::test
