// The write journal as the binaries meet it: a damaged journal stops every start, and the binary that
// users and packagers build holds no hook that makes a change fail or stop on purpose.
#include <gtest/gtest.h>

#include <string.h>

#include <fstream>
#include <string>

#include "files/write_journal.h"
#include "framework/scratch_directory.h"
#include "support/suite_run.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

TEST(DamagedJournal, EveryStartIsRefusedNamingTheJournalAndWhatToDo) {
    ScratchDirectory scratch{FastScratchBase()};
    const fs::path home = scratch / "home";
    fs::create_directory(home);
    ASSERT_EQ(test::RunBinary({"--demo", home.string(), "--keys", "-"}), 0);
    const std::string pmf1 = FileBytes(home / "C" / "PMF1.001");
    // A whole journal with one byte of its body changed.
    std::string journal = EncodeJournal(std::vector<JournalEntry>{
        JournalImage{home / "C" / "PMF1.001", pmf1.size(), 0, pmf1.substr(0, 128), "C:PMF1.001"}});
    journal.back() = static_cast<char>(journal.back() ^ 1);
    PutFileBytes(home / kJournalFileName, journal);
    PutFileBytes(scratch / "staff.csv", "Surname,Initials\nNEWMAN,A\n");

    const std::vector<std::vector<std::string>> starts = {
        {"--home", home.string(), "--keys", "-"},
        {"backup", "--home", home.string(), (scratch / "backups").string()},
        {"export", "employees", "--home", home.string()},
        {"import", "employees", "--home", home.string(), (scratch / "staff.csv").string()},
        {"check", "--home", home.string()},
    };
    for (const auto& arguments : starts) {
        SCOPED_TRACE(arguments[0]);
        std::string errors;
        std::string output;
        EXPECT_EQ(test::RunBinary(arguments, &errors, &output), 2);
        EXPECT_NE(errors.find((home / kJournalFileName).string() + " is damaged"), std::string::npos)
            << errors;
        EXPECT_NE(errors.find("Keep the journal"), std::string::npos) << errors;
        EXPECT_NE(errors.find("restore the payroll from a backup"), std::string::npos) << errors;
        EXPECT_EQ(FileBytes(home / kJournalFileName), journal) << "kept as it is";
        EXPECT_EQ(FileBytes(home / "C" / "PMF1.001"), pmf1);
    }
    EXPECT_FALSE(fs::exists(scratch / "backups"));
}

// What the test binary reads to make its faults, and the hooks of earlier builds: none of them may be in
// the product. The test binary shows that the search finds such a name where there is one.
TEST(ProductBinary, HoldsNoFaultHook) {
    const auto bytes = [](const fs::path& binary) {
        std::string contents(fs::file_size(binary), '\0');
        std::ifstream(binary, std::ios::binary)
            .read(contents.data(), static_cast<std::streamsize>(contents.size()));
        return contents;
    };
    const std::string product = bytes(WH_BINARY);
    const std::string testBinary = bytes(WH_FAULT_BINARY);
    ASSERT_FALSE(product.empty());
    const auto holds = [](const std::string& binary, const std::string& name) {
        return ::memmem(binary.data(), binary.size(), name.data(), name.size()) != nullptr;
    };
    EXPECT_TRUE(holds(testBinary, "WH_TEST_FAULT"));
    for (const char* hook : {"WH_TEST_FAULT", "WH_JOURNAL_CRASH_BEFORE_STEP",
                             "WH_JOURNAL_SIGTERM_BEFORE_STEP", "FaultyFileSystem"})
        EXPECT_FALSE(holds(product, hook)) << hook;
}

}  // namespace
}  // namespace wh
