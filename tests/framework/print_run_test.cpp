// Where printouts go, as the settings say.
#include "framework/print_run.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

// An empty output setting gives PRINT below the program directory, a relative one is joined to
// that directory and an absolute one stands as it is. The command passes through unchanged, also
// when empty.
TEST(PrintDestinationFor, OutputFolderAndCommand) {
    // The first field is the directory that relative folders start from.
    const DriveMap drives{"/srv/pay", {}};
    struct Case {
        std::string output;
        std::string command;
        std::filesystem::path folder;
    };
    const Case cases[] = {
        {"", "", "/srv/pay/PRINT"},
        {"reports", "", "/srv/pay/reports"},
        {"/var/spool/pay", "lp -d office", "/var/spool/pay"},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.printer.output = c.output;
        settings.printer.command = c.command;
        const PrintDestination destination = PrintDestinationFor(settings, drives);
        EXPECT_EQ(destination.outputDirectory, c.folder) << c.output;
        EXPECT_EQ(destination.command, c.command) << c.output;
    }
}

}  // namespace
}  // namespace wh
