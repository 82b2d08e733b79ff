// `export ... FILE` writes a file where the operator chooses, which no clean-up of the payroll's folders
// looks at: a crash or a failure at any call leaves FILE whole (as it was, or the whole export when that
// was reported) and, once the next start has run, nothing beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <sstream>
#include <string>

#include "files/held_payroll.h"
#include "files/payroll_commands.h"
#include "framework/left_temporaries.h"
#include "framework/scratch_directory.h"
#include "framework/session_lock.h"
#include "support/faulty_file_system.h"
#include "support/suite_run.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(ExportFile, ACrashOrAFailureAtAnyCallLeavesTheFileWholeAndNothingBesideIt) {
    ScratchDirectory scratch{FastScratchBase()};
    const fs::path home = scratch / "home";
    fs::create_directory(home);
    ASSERT_EQ(test::RunBinary({"--demo", home.string(), "--keys", "-"}), 0);
    const fs::path exports = scratch / "exports";
    fs::create_directory(exports);
    const fs::path file = exports / "staff.csv";
    const std::string old = "the export of last month\r\n";

    const auto exportWith = [&](test::Fault fault) {
        std::ostringstream out, err;
        test::FaultyFileSystem faulty(fault);
        const int status = ExportCommand({home, {}}, "employees", file, out, err);
        ReleaseSessionLocks();
        return std::pair{status, faulty.Struck()};
    };
    PutFileBytes(file, old);
    ASSERT_EQ(exportWith({}).first, 0);
    const std::string exported = FileBytes(file);
    ASSERT_NE(exported, old);

    using Kind = test::Fault::Kind;
    for (const Kind kind : {Kind::Crash, Kind::FailOnce, Kind::FailFromOn}) {
        for (std::size_t k = 1;; ++k) {
            SCOPED_TRACE("fault " + std::to_string(static_cast<int>(kind)) + " at call " + std::to_string(k));
            PutFileBytes(file, old);
            const auto [status, struck] = exportWith({kind, k, EIO});
            if (!struck) {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(FileBytes(file), exported);
                EXPECT_GT(k, 5u);
                break;
            }
            // Whole: after a crash old or new, after a failure the new one only when it was reported done.
            const std::string left = FileBytes(file);
            if (kind == Kind::Crash) {
                EXPECT_TRUE(left == old || left == exported);
            } else {
                EXPECT_TRUE(left == (status == 0 ? exported : old)) << status;
            }
            // The next start of the suite.
            HoldPayroll(home, {});
            ReleaseSessionLocks();
            EXPECT_EQ(Names(exports), std::set<std::string>{"staff.csv"});
            EXPECT_FALSE(fs::exists(home / kExportNoteName));
        }
    }
}

// FILE may lie in the program directory or a drive folder, but it is never one of the payroll's own files:
// the CSV over a data file, STATUS.PAY or a file of the suite would lose the payroll.
TEST(ExportFile, AFileOfThePayrollIsNeverWrittenOver) {
    ScratchDirectory scratch{FastScratchBase()};
    const fs::path home = scratch / "home";
    fs::create_directory(home);
    ASSERT_EQ(test::RunBinary({"--demo", home.string(), "--keys", "-"}), 0);
    PutFileBytes(home / "wageharbour.toml", "");
    fs::create_directory(scratch / "linked");
    fs::create_symlink(home / "C" / "PMF2.001", scratch / "linked" / "staff.csv");
    const fs::path refused[] = {home / "C" / "PMF1.001", home / "C" / "pmf7.001", home / "C" / "CODETS.002",
                                home / "STATUS.PAY",     home / "wageharbour.toml", home / "wageharbour.journal",
                                scratch / "linked" / "staff.csv"};
    for (const fs::path& file : refused) {
        SCOPED_TRACE(file.string());
        const bool there = fs::exists(file);
        const std::string before = there ? FileBytes(file) : "";
        std::string errors, output;
        EXPECT_EQ(test::RunBinary({"export", "tables", file.string(), "--home", home.string()}, &errors, &output), 2);
        EXPECT_NE(errors.find("is a file of the payroll; nothing was exported"), std::string::npos) << errors;
        EXPECT_EQ(fs::exists(file), there);
        if (there) {
            EXPECT_TRUE(FileBytes(file) == before);
        }
    }
    // Any other name beside them is a file like any other.
    for (const fs::path& file : {home / "tables.csv", home / "C" / "tables.csv"}) {
        std::string errors;
        EXPECT_EQ(test::RunBinary({"export", "tables", file.string(), "--home", home.string()}, &errors), 0)
            << errors;
        EXPECT_TRUE(fs::exists(file)) << file;
    }
}

}  // namespace
}  // namespace wh
