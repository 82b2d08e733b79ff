#include "modules/module_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shared/module_runner.h"

namespace wh {
namespace {

// Lines added to the table by hand must still fit together.
TEST(ModuleTable, NamesAreUniqueAndEveryParentIsAModule) {
    std::set<std::string_view> names;
    for (const ModuleEntry& module : SuiteModules()) {
        EXPECT_TRUE(names.insert(module.name).second) << module.name;
        if (!module.parent.empty()) {
            EXPECT_NE(FindModule(SuiteModules(), module.parent), nullptr) << module.name;
        }
        // Only the programs that run apart have their program file checked, and nothing here runs for them.
        EXPECT_EQ(module.outside, !module.diskLabel.empty()) << module.name;
        if (module.outside) {
            EXPECT_EQ(module.run, nullptr) << module.name;
            EXPECT_EQ(module.diskLabel, "Progam Disk 2") << module.name;
        }
    }
    EXPECT_EQ(names.size(), 12u);
    ASSERT_NE(FindModule(SuiteModules(), "WHMAIN"), nullptr);
    EXPECT_NE(FindModule(SuiteModules(), "WHMAIN")->run, nullptr);
}

}  // namespace
}  // namespace wh
