// A colour scheme chosen in the utilities holds in every module started after it, for the rest of the
// session and in the next one.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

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

TEST(ColourSchemeAcrossModules, EveryModuleStartedAfterTheChoiceDrawsInIt) {
    DemoSuite suite;
    const SteppedRun run = suite.Steps(
        {
            "",                               // 0: the sample's scheme 1
            "6{Enter}4{Enter}5{Enter}{Esc}",  // 1: Monochrome chosen, the utilities again
            "{Esc}",                          // 2: the main menu
            "2{Enter}",                       // 3: employee maintenance
            "2{Enter}",                       // 4: its employee number entry
            "{Esc}4{Enter}",                  // 5: the printouts
            "{Esc}{Esc}1{Enter}",             // 6: the tables
        },
        true);
    ASSERT_EQ(run.run.exitStatus, 0) << run.run.errors;
    EXPECT_EQ(run.After(0).Background(1, 1), 3);
    EXPECT_NE(TitleColours(run.After(0)), kMonochromeTitle);
    const char* titles[] = {"",
                            "UTILITIES",
                            "MAIN MENU",
                            "EMPLOYEE FILE MAINTENANCE",
                            "AMEND EMPLOYEE DETAILS",
                            "PRINT EMPLOYEE DETAILS",
                            "TABLES & COMPANY DETAILS"};
    for (std::size_t step = 1; step < std::size(titles); ++step) {
        const Snapshot& s = run.After(step);
        EXPECT_EQ(ScreenTitle(s), titles[step]) << step;
        EXPECT_EQ(s.Background(1, 1), kMonochromeBackground) << titles[step];
        EXPECT_EQ(TitleColours(s), kMonochromeTitle) << titles[step];
    }
    EXPECT_EQ(run.After(4).Text(5, 3, 18), "Employee No : ____");

    // The choice was kept: the next session starts in it.
    const SuiteRun next = suite.Run("", true);
    ASSERT_FALSE(next.screens.empty());
    EXPECT_EQ(next.screens[0].Background(1, 1), kMonochromeBackground);
    EXPECT_EQ(TitleColours(next.screens[0]), kMonochromeTitle);
}

}  // namespace
}  // namespace wh::test
