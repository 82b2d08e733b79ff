// The temporaries of a creation: one beside each file it makes and no temporary of a temporary, and
// nothing of them left once the next start has cleaned up, wherever a crash stopped the creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/write_journal.h"
#include "framework/left_temporaries.h"
#include "framework/scratch_directory.h"
#include "modules/create/new_payroll.h"
#include "support/faulty_file_system.h"
#include "support/passing_file_system.h"

namespace wh::test {

using namespace wh::create;
namespace {

// Notes the name of each temporary made.
class NamingTemporaries final : public PassingFileSystem {
  public:
    const std::vector<std::string>& Made() const { return made_; }
    int MakeTemporary(char* pattern, int flags) override {
        const int fd = PassingFileSystem::MakeTemporary(pattern, flags);
        if (fd >= 0) made_.push_back(std::filesystem::path(pattern).filename().string());
        return fd;
    }

  private:
    std::vector<std::string> made_;
};

class CreationTemporaries : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(home / "C");
        state.DataDrive.fill("C");
        state.DataExtension = ".001";
        drives.programDirectory = home.Path();
    }
    void Create() {
        NoProgress progress;
        CreatePayroll(state, drives, {"New Co", 5, "", std::nullopt}, progress);
    }
    // The hidden names in the program directory and the drive folder.
    std::vector<std::string> Hidden() const {
        std::vector<std::string> names;
        for (const std::filesystem::path& folder : {home.Path(), home / "C"})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().filename().string().front() == '.') names.push_back(entry.path().string());
        return names;
    }

    ScratchDirectory home{FastScratchBase()};
    SharedState state;
    DriveMap drives;
};

TEST_F(CreationTemporaries, EachFileIsStagedInOneTemporaryOfItsOwn) {
    NamingTemporaries naming;
    Create();
    // The 17 files of a new payroll (no key index yet), each ".<NAME>.001.XXXXXX".
    ASSERT_EQ(naming.Made().size(), 17u);
    for (const std::string& name : naming.Made()) {
        EXPECT_NE(name[1], '.') << name << " is a temporary of a temporary";
        EXPECT_TRUE(IsLeftTemporary(name)) << name;
    }
    EXPECT_EQ(Hidden(), std::vector<std::string>{});
}

TEST_F(CreationTemporaries, NothingIsLeftAfterTheNextStartWhereverACrashStoppedIt) {
    std::size_t calls = 0;
    {
        FaultyFileSystem counting;
        Create();
        calls = counting.Calls();
    }
    for (std::size_t k = 1; k <= calls; ++k) {
        SCOPED_TRACE("crash at call " + std::to_string(k));
        {
            FaultyFileSystem crashing({Fault::Kind::Crash, k});
            EXPECT_ANY_THROW(Create());
        }
        RecoverWriteJournal(home.Path());
        RemoveLeftTemporaries(drives, home / "PRINT");
        EXPECT_EQ(Hidden(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace wh::test
