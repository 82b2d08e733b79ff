/*
 * Checks the way from a data file's identity to its path on disk. The table of files gives each a
 * name, kind, record length and drive setting; DataFileName joins these with the SharedState
 * settings into a name such as B:PMF1.001. ResolveDosName then looks such a name up through a
 * DriveMap, which ties drive letters to directories. Names that cannot be resolved raise a general
 * error, whose code, name and detail are compared.
 */
#include "framework/data_file_set.h"

#include <gtest/gtest.h>

#include "framework/expect_general_error.h"
#include "framework/scratch_directory.h"

namespace wh {
namespace {

// Five different letters make the drive setting visible in a name: setting 1 takes the first
// entry, A, and setting 5 takes E.
SharedState DrivesAToE() {
    SharedState state;
    state.DataDrive = {"A", "B", "C", "D", "E"};
    state.DataExtension = ".001";
    return state;
}

TEST(DataFileSet, EighteenFilesWithTheirKindLengthAndDrive) {
    const struct {
        const char* name;
        FileKind kind;
        std::size_t length;
        int drive;
    } expected[] = {
        {"PMF1", FileKind::Random, 128, 2},       {"PMF2", FileKind::Random, 128, 3},
        {"PMF3", FileKind::Random, 128, 4},       {"PMF4", FileKind::Random, 128, 5},
        {"PMF5", FileKind::Random, 160, 2},       {"PMF6", FileKind::Random, 256, 2},
        {"PMF7", FileKind::Random, 640, 2},       {"PMFKEY", FileKind::Sequential, 0, 2},
        {"PIWSEG", FileKind::Random, 32, 2},      {"PFCO", FileKind::Random, 480, 2},
        {"DTAB", FileKind::Random, 64, 2},        {"PAYE", FileKind::Random, 64, 2},
        {"CODETS", FileKind::Sequential, 0, 1},   {"NIRATES", FileKind::Random, 512, 1},
        {"EBTAB", FileKind::Random, 256, 1},      {"TAXRATES", FileKind::Random, 256, 1},
        {"SSPRATES", FileKind::Sequential, 0, 1}, {"SMPRATES", FileKind::Sequential, 0, 1},
    };
    const auto set = DataFileSet();
    // A wrong count ends the test here, before the loop could index past the end of expected.
    ASSERT_EQ(set.size(), std::size(expected));
    for (std::size_t i = 0; i < set.size(); ++i) {
        EXPECT_EQ(set[i].name, expected[i].name);
        EXPECT_EQ(set[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(set[i].recordLength, expected[i].length) << expected[i].name;
        EXPECT_EQ(set[i].driveSetting, expected[i].drive) << expected[i].name;
        // Comparing addresses shows that Info returns this very entry, so both calls must share
        // one table and each entry's file value must lead back to itself.
        EXPECT_EQ(&Info(set[i].file), &set[i]) << expected[i].name;
    }
}

TEST(DataFileSet, NameIsDriveColonNameExtension) {
    SharedState allC;
    allC.DataDrive = {"C", "C", "C", "C", "C"};
    allC.DataExtension = ".001";
    EXPECT_EQ(DataFileName(allC, DataFile::TAXRATES), "C:TAXRATES.001");
    EXPECT_EQ(DataFileName(allC, DataFile::PMF4), "C:PMF4.001");
    // Each file takes the letter of its own drive setting.
    const SharedState state = DrivesAToE();
    EXPECT_EQ(DataFileName(state, DataFile::CODETS), "A:CODETS.001");
    EXPECT_EQ(DataFileName(state, DataFile::PMF1), "B:PMF1.001");
    EXPECT_EQ(DataFileName(state, DataFile::PMF3), "D:PMF3.001");
    EXPECT_EQ(DataFileName(state, DataFile::PMF4), "E:PMF4.001");
}

TEST(DriveMap, SettingOrFolderOfTheProgramDirectory) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "C");
    std::filesystem::create_directory(dir / "elsewhere");
    // Only B has a setting; C falls back to the folder of that capital letter in the program
    // directory.
    const DriveMap drives{dir.Path(), {{'B', dir / "elsewhere"}}};
    EXPECT_EQ(drives.DriveDirectory('C'), dir / "C");
    EXPECT_EQ(drives.DriveDirectory('c'), dir / "C");
    EXPECT_EQ(drives.DriveDirectory('B'), dir / "elsewhere");
    EXPECT_EQ(drives.DriveDirectory('b'), dir / "elsewhere");
    EXPECT_TRUE(drives.DriveReady('C'));
    EXPECT_TRUE(drives.DriveReady('B'));
    // A has neither a setting nor a folder.
    EXPECT_FALSE(drives.DriveReady('A'));
}

TEST(ResolveDosName, FindsTheFileInItsLetterCaseOrGivesTheCapitalsName) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "C");
    PutFileBytes(dir / "C" / "pmf2.001", "x");
    // The exact spelling must win over pmf3.001. Keeping both files takes a file system that tells
    // letter case apart.
    PutFileBytes(dir / "C" / "PMF3.001", "x");
    PutFileBytes(dir / "C" / "pmf3.001", "x");
    const DriveMap drives{dir.Path(), {}};
    EXPECT_EQ(ResolveDosName(drives, "C:PMF2.001"), dir / "C" / "pmf2.001");
    EXPECT_EQ(ResolveDosName(drives, "C:PMF3.001"), dir / "C" / "PMF3.001");
    // No file matches in either letter case, so the capitals name is returned for a file that does
    // not exist.
    EXPECT_EQ(ResolveDosName(drives, "c:PMF1.001"), dir / "C" / "PMF1.001");
}

TEST(ResolveDosName, MissingDriveAndMalformedNamesAreGeneralErrors) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir / "C");
    const DriveMap drives{dir.Path(), {}};
    // Code 71 is for a well-formed name whose drive has no directory, 64 for a malformed name.
    // "1:PMF1.001" gets 64 although no directory 1 exists either. The rows with C use a drive that
    // is ready, so only the rest of the name can be at fault.
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"A:PMF1.001", 71}, {"PMF1.001", 64},       {"C:", 64},          {"1:PMF1.001", 64},
        {"C:../x", 64},     {"C:SUB/PMF1.001", 64}, {"C:SUB\\PMF1", 64}, {"C:..", 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectGeneralError([&] { ResolveDosName(drives, c.name); }, c.code, c.name);
    }
}

TEST(ResolveDosName, ADriveThatIsNotReadyNamesTheDirectoryLookedFor) {
    ScratchDirectory dir;
    // A lower-case folder does not serve as drive C; it only adds a hint to the detail.
    std::filesystem::create_directory(dir / "c");
    std::filesystem::create_directory(dir / "elsewhere");
    // E is set to a directory that does not exist, and the detail must name that one, not a folder
    // E in the program directory.
    const DriveMap drives{dir.Path(), {{'E', dir / "elsewhere" / "E"}}};
    const struct {
        const char* name;
        std::string detail;
    } cases[] = {
        {"D:CODETS.001", "no directory " + (dir / "D").string()},
        {"C:CODETS.001",
         "no directory " + (dir / "C").string() + "; " + (dir / "c").string() + " differs in letter case"},
        {"E:PMF1.001", "no directory " + (dir / "elsewhere" / "E").string()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpectGeneralError([&] { ResolveDosName(drives, c.name); }, 71, c.name), c.detail);
}

}  // namespace
}  // namespace wh
