// `export` and `dump` read a payroll with no change pending: a change that a crash left half made (its
// journal in place) is undone first, and a payroll that a session holds is not read at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/rate_tables.h"
#include "files/record_image.h"
#include "files/write_journal.h"
#include "framework/scratch_directory.h"
#include "framework/session_lock.h"
#include "support/suite_run.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class HeldReads : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(home_);
        ASSERT_EQ(test::RunBinary({"--demo", home_.string(), "--keys", "-"}), 0);
    }
    void TearDown() override { ReleaseSessionLocks(); }

    // Leaves a change of TAXRATES's basic rate to `rate` as a crash after its write and before the
    // removal of its journal leaves it: the new rate in the file, the journal with the old bytes in place.
    void LeaveHalfMadeChangeOfBasicRate(double rate) {
        const fs::path taxRates = home_ / "C" / "TAXRATES.001";
        const std::string bytes = FileBytes(taxRates);
        TaxRateTable table =
            DecodeRecord<TaxRateTable>(ConstByteSpan(reinterpret_cast<const Byte*>(bytes.data()), bytes.size()));
        table.BasicRate = rate;
        const RecordBytes changed = EncodeRecord(table, "C:TAXRATES.001");
        const std::vector<JournalEntry> entries = {
            JournalImage{taxRates, bytes.size(), 0, bytes.substr(0, changed.size()), "C:TAXRATES.001"}};
        PutFileBytes(home_ / kJournalFileName, EncodeJournal(entries));
        PutFileBytes(taxRates, std::string(changed.begin(), changed.end()) + bytes.substr(changed.size()));
    }

    int Run(const std::vector<std::string>& arguments) {
        output_.clear();
        errors_.clear();
        return test::RunBinary(arguments, &errors_, &output_);
    }

    ScratchDirectory scratch_{FastScratchBase()};
    fs::path home_ = scratch_ / "home";
    std::string output_, errors_;
};

TEST_F(HeldReads, AChangeLeftHalfMadeIsUndoneBeforeTheRead) {
    const std::string taxRates = FileBytes(home_ / "C" / "TAXRATES.001");
    LeaveHalfMadeChangeOfBasicRate(31);
    ASSERT_EQ(Run({"export", "tables", "--home", home_.string()}), 0) << errors_;
    EXPECT_TRUE(Contains(output_, "\"Basic rate %\",\"25\"")) << output_;
    EXPECT_FALSE(fs::exists(home_ / kJournalFileName));
    EXPECT_EQ(FileBytes(home_ / "C" / "TAXRATES.001"), taxRates);

    // The dump finds the payroll from where the file lies, or from --home.
    LeaveHalfMadeChangeOfBasicRate(32);
    ASSERT_EQ(Run({"dump", (home_ / "C" / "TAXRATES.001").string()}), 0) << errors_;
    EXPECT_TRUE(Contains(output_, "\"BasicRate\":25")) << output_;
    EXPECT_FALSE(fs::exists(home_ / kJournalFileName));
    LeaveHalfMadeChangeOfBasicRate(33);
    ASSERT_EQ(Run({"dump", "--home", home_.string(), (home_ / "C" / "TAXRATES.001").string()}), 0) << errors_;
    EXPECT_TRUE(Contains(output_, "\"BasicRate\":25")) << output_;
    EXPECT_FALSE(fs::exists(home_ / kJournalFileName));
    EXPECT_EQ(FileBytes(home_ / "C" / "TAXRATES.001"), taxRates);
}

TEST_F(HeldReads, APayrollThatASessionHoldsIsNotRead) {
    fs::create_directory(scratch_ / "kept");
    fs::copy_file(home_ / "C" / "TAXRATES.001", scratch_ / "kept" / "TAXRATES.001");
    // A link kept elsewhere to a file of the payroll is that file.
    fs::create_directory(scratch_ / "linked");
    fs::create_symlink(home_ / "C" / "TAXRATES.001", scratch_ / "linked" / "TAXRATES.001");
    const std::string taxRates = FileBytes(home_ / "C" / "TAXRATES.001");
    const std::vector<std::pair<std::string, std::function<void()>>> holders = {
        {"the program directory", [&] { LockProgramDirectory(home_); }},
        {"the data drive folder", [&] { LockDriveFolder(home_ / "C", "C:"); }},
    };
    for (const auto& [held, hold] : holders) {
        SCOPED_TRACE(held);
        LeaveHalfMadeChangeOfBasicRate(31);
        const std::string journal = FileBytes(home_ / kJournalFileName);
        const std::string halfMade = FileBytes(home_ / "C" / "TAXRATES.001");
        hold();
        const struct {
            std::vector<std::string> arguments;
            std::string notDone;
        } reads[] = {
            {{"export", "employees", "--home", home_.string()}, "nothing was exported"},
            {{"export", "tables", (scratch_ / "tables.csv").string(), "--home", home_.string()},
             "nothing was exported"},
            {{"dump", (home_ / "C" / "TAXRATES.001").string()}, "nothing was dumped"},
            {{"dump", (home_ / "C" / "PMF1.001").string(), "--home", home_.string()}, "nothing was dumped"},
            {{"dump", (scratch_ / "linked" / "TAXRATES.001").string()}, "nothing was dumped"},
        };
        for (const auto& read : reads) {
            SCOPED_TRACE(read.arguments[0] + " " + read.arguments[1]);
            EXPECT_EQ(Run(read.arguments), 2);
            EXPECT_EQ(output_, "");
            EXPECT_TRUE(Contains(errors_, held + " ")) << errors_;
            EXPECT_TRUE(Contains(errors_, "in use by another session")) << errors_;
            EXPECT_TRUE(Contains(errors_, read.notDone)) << errors_;
        }
        EXPECT_FALSE(fs::exists(scratch_ / "tables.csv"));
        // The change is left to the session (or the next start), as it was.
        EXPECT_EQ(FileBytes(home_ / kJournalFileName), journal);
        EXPECT_EQ(FileBytes(home_ / "C" / "TAXRATES.001"), halfMade);
        // A copy kept outside the payroll is no file of it.
        EXPECT_EQ(Run({"dump", (scratch_ / "kept" / "TAXRATES.001").string()}), 0) << errors_;
        EXPECT_TRUE(Contains(output_, "\"BasicRate\":25")) << output_;
        ReleaseSessionLocks();
        fs::remove(home_ / kJournalFileName);
        PutFileBytes(home_ / "C" / "TAXRATES.001", taxRates);
    }
}

}  // namespace
}  // namespace wh
