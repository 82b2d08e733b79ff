// The routes between the modules: every menu choice that hands over reaches its module, and leaving that
// module brings the operator back where the route says; leaving the main menu ends the system.
#include <gtest/gtest.h>

#include "modules/suite/demo_suite.h"

namespace wh::test {
namespace {

struct Route {
    const char* name;
    const char* toParent;  // keys from the main menu to the menu the route starts from
    const char* choice;    // the keys that hand over
    const char* arrival;   // the title the module starts with
    const char* leave;     // the keys that leave it
    const char* back;      // the title of the menu it hands back to
};

const Route kRoutes[] = {
    {"main 1", "", "1{Enter}", "TABLES & COMPANY DETAILS", "{Esc}", "MAIN MENU"},
    {"main 2", "", "2{Enter}", "EMPLOYEE FILE MAINTENANCE", "{Esc}", "MAIN MENU"},
    {"main 6", "", "6{Enter}", "UTILITIES", "{Esc}", "MAIN MENU"},
    {"employees 4", "2{Enter}", "4{Enter}", "PRINT EMPLOYEE DETAILS", "{Esc}", "EMPLOYEE FILE MAINTENANCE"},
    {"employees 5", "2{Enter}", "5{Enter}", "AMEND SSP/SMP DETAILS", "{Esc}", "EMPLOYEE FILE MAINTENANCE"},
    {"employees 6", "2{Enter}", "6{Enter}", "PENSION/POLL TAX DETAILS", "{Esc}", "EMPLOYEE FILE MAINTENANCE"},
    // Abandoning the tax code change asks first.
    {"utilities 2", "6{Enter}", "2{Enter}", "BULK TAX CODE CHANGES", "{Esc}Y", "UTILITIES"},
    // Creation asks "Is it OK to continue ?" first; started from the utilities it goes back to the main menu.
    {"utilities 3", "6{Enter}", "3{Enter}Y", "DATA FILE CREATION", "{Esc}", "MAIN MENU"},
};

TEST(SuiteRoutes, EveryHandOverArrivesAndHandsBack) {
    DemoSuite suite;
    for (const Route& route : kRoutes) {
        const SteppedRun run = suite.Steps({route.toParent, route.choice, route.leave});
        ASSERT_EQ(run.run.exitStatus, 0) << route.name << run.run.errors;
        EXPECT_EQ(ScreenTitle(run.After(1)), route.arrival) << route.name;
        EXPECT_EQ(ScreenTitle(run.After(2)), route.back) << route.name;
        EXPECT_TRUE(AtChoice(run.After(2))) << route.name;
    }
}

TEST(SuiteRoutes, LeavingTheMainMenuEndsTheSystem) {
    DemoSuite suite;
    // The keys after the answer are never read: nothing runs after the end screen.
    const SteppedRun run = suite.Steps({"{Esc}", "Y", "2{Enter}"});
    ASSERT_EQ(run.run.exitStatus, 0) << run.run.errors;
    const Snapshot& end = run.run.screens.back();
    EXPECT_EQ(run.run.screens.size(), run.stepEnds[1] + 1);
    EXPECT_NE(end.Row(7).find("BACKING UP YOUR PAYROLL DATA FILES"), std::string::npos);
    EXPECT_FALSE(run.EverShows("EMPLOYEE FILE MAINTENANCE"));
}

}  // namespace
}  // namespace wh::test
