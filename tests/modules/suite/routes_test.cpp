// The routes between the modules: every menu choice that hands over reaches its module, and leaving that
// module brings the operator back where the route says; leaving the main menu ends the system.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "modules/suite/demo_suite.h"

namespace wh::test {

namespace {

struct Route {
    const char* name;
    const char* toParent;      // keys from the main menu to the menu the route starts from
    const char* choice;        // the keys that hand over
    const char* arrival;       // the title the module starts with
    const char* leave;         // the keys that leave it
    const char* back;          // the title of the menu it hands back to
    const char* mixedArrival;  // the same titles in mixed case
    const char* mixedBack;
};

const Route kRoutes[] = {
    {"main 1", "", "1{Enter}", "TABLES & COMPANY DETAILS", "{Esc}", "MAIN MENU", "Tables & Company Details",
     "Main Menu"},
    {"main 2", "", "2{Enter}", "EMPLOYEE FILE MAINTENANCE", "{Esc}", "MAIN MENU", "Employee File Maintenance",
     "Main Menu"},
    {"main 6", "", "6{Enter}", "UTILITIES", "{Esc}", "MAIN MENU", "Utilities", "Main Menu"},
    {"employees 4", "2{Enter}", "4{Enter}", "PRINT EMPLOYEE DETAILS", "{Esc}", "EMPLOYEE FILE MAINTENANCE",
     "Print Employee Details", "Employee File Maintenance"},
    {"employees 5", "2{Enter}", "5{Enter}", "AMEND SSP/SMP DETAILS", "{Esc}", "EMPLOYEE FILE MAINTENANCE",
     "Amend SSP/SMP Details", "Employee File Maintenance"},
    {"employees 6", "2{Enter}", "6{Enter}", "PENSION/POLL TAX DETAILS", "{Esc}", "EMPLOYEE FILE MAINTENANCE",
     "Pension/Poll Tax Details", "Employee File Maintenance"},
    // Abandoning the tax code change asks first.
    {"utilities 2", "6{Enter}", "2{Enter}", "BULK TAX CODE CHANGES", "{Esc}Y", "UTILITIES",
     "Bulk Tax Code Changes", "Utilities"},
    // Creation asks "Is it OK to continue ?" first; started from the utilities it goes back to the main menu.
    {"utilities 3", "6{Enter}", "3{Enter}Y", "DATA FILE CREATION", "{Esc}", "MAIN MENU", "Data File Creation",
     "Main Menu"},
};

// Each route in both title styles: every module takes the style from the shared state it is started with;
// only -1 (true) asks for capitals.
TEST(SuiteRoutes, EveryHandOverArrivesAndHandsBack) {
    DemoSuite suite;
    for (const auto& [setting, capitals] :
         {std::pair{"-1", true}, std::pair{"0", false}, std::pair{"1", false}}) {
        const std::vector<std::string> style = {std::string("suite.capital_titles=") + setting};
        for (const Route& route : kRoutes) {
            const SteppedRun run = suite.Steps({route.toParent, route.choice, route.leave}, false, style);
            ASSERT_EQ(run.run.exitStatus, 0) << route.name << run.run.errors;
            EXPECT_EQ(ScreenTitle(run.After(1)), capitals ? route.arrival : route.mixedArrival)
                << route.name << " " << setting;
            EXPECT_EQ(ScreenTitle(run.After(2)), capitals ? route.back : route.mixedBack)
                << route.name << " " << setting;
            EXPECT_TRUE(AtChoice(run.After(2))) << route.name << " " << setting;
        }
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

// Data file creation hands back to the main menu only when the IndexFlag names it as the caller (the
// utilities set it so); otherwise, as at an installation, leaving it ends the system.
TEST(SuiteRoutes, CreationGoesBackToItsCallerByTheIndexFlag) {
    DemoSuite suite;
    const SteppedRun fromUtilities = suite.StepsFrom("WHCREATE", "WHMAIN", {"", "{Esc}", "2{Enter}"});
    ASSERT_EQ(fromUtilities.run.exitStatus, 0) << fromUtilities.run.errors;
    EXPECT_EQ(ScreenTitle(fromUtilities.After(0)), "DATA FILE CREATION");
    EXPECT_EQ(ScreenTitle(fromUtilities.After(1)), "MAIN MENU");
    EXPECT_EQ(ScreenTitle(fromUtilities.After(2)), "EMPLOYEE FILE MAINTENANCE");
    for (const char* flag : {"N", "Y", ""}) {
        const SteppedRun installation = suite.StepsFrom("WHCREATE", flag, {"", "{Esc}", "2{Enter}"});
        ASSERT_EQ(installation.run.exitStatus, 0) << flag << installation.run.errors;
        EXPECT_EQ(ScreenTitle(installation.After(0)), "DATA FILE CREATION") << flag;
        // The keys after the leaving one are never read.
        EXPECT_EQ(installation.run.screens.size(), installation.stepEnds[1] + 1) << flag;
        EXPECT_FALSE(installation.EverShows("MAIN MENU")) << flag;
    }
}

}  // namespace
}  // namespace wh::test
