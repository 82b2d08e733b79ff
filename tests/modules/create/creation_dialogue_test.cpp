// WHCREATE's questions: their checks and messages, leaving at each of them, the warning, the answer to
// "use the new files now", and a creation that fails part way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/session_lock.h"
#include "modules/create/create_support.h"
#include "modules/create/expected_payroll.h"
#include "support/suite_run.h"

namespace wh::test {

namespace {

// The files of the payroll and STATUS.PAY: not what the runs leave beside them (the key script, the screens,
// the state handed over and the session's lock file).
std::map<std::string, std::string> SuiteFiles(const ScratchDirectory& home) {
    // Paths are relative to the home and map to the contents, so two results are equal when the
    // same files exist with the same bytes. Empty folders do not show up in it, and tests that
    // care about folders look for them separately.
    std::map<std::string, std::string> files = HomeFiles(home);
    std::erase_if(files, [](const auto& file) {
        return file.first.rfind("test.", 0) == 0 || file.first == "caller.state" ||
               file.first == kLockFileName;
    });
    return files;
}

// A home with a payroll of 3 employees on drive C, started from the utilities menu.
class FromSuite : public ::testing::Test {
  protected:
    // Drive D exists but is empty, so a test can create a payroll beside the one in use. No PMFKEY
    // is laid: tests that want to see the key index kept add it themselves.
    void SetUp() override {
        std::filesystem::create_directories(home.Path() / "C");
        std::filesystem::create_directories(home.Path() / "D");
        for (const auto& [name, bytes] : ExpectedPayroll("OLD COMPANY", 3, ""))
            PutFileBytes(home / ("C/" + name + kExtension), bytes);
        PutFileBytes(home / "STATUS.PAY", "\" C12 \"\r\n");
    }
    // Starts WHCREATE with the state a calling menu hands over, naming drive C. `stateFlags` is
    // that state's own copy of the flags; STATUS.PAY on disk is separate, and a test can make the
    // two differ.
    SuiteRun Run(const std::string& keys, const std::string& stateFlags = " C12 ") {
        return RunSuiteBinary(home.Path(), keys,
                              {"--state", WriteCallerState(home, 'C', stateFlags).string(), "WHCREATE"});
    }
    // GoogleTest builds a new fixture for each test, so each one has a home of its own.
    ScratchDirectory home;
};

// One way out of the dialogue, with the keys that lead to it.
struct Leaving {
    const char* where;  // a test name
    const char* keys;
};

// TEST_P needs the parameter interface, and the other base brings the home with the old payroll.
class LeavingAQuestion : public FromSuite, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingAQuestion, ChangesNothingOnDisk) {
    // Taken after SetUp and before the run, so it holds the old payroll and STATUS.PAY as the
    // program finds them.
    const auto before = SuiteFiles(home);
    const SuiteRun run = Run(GetParam().keys);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(SuiteFiles(home), before);
    // Back at the main menu with the drives and name as they were.
    EXPECT_NE(run.screens.back().Row(3).find("OLD COMPANY"), std::string::npos);
    // Row 3 of the last screen shows both the company and the menu title, so the program went back
    // to the menu and not on into a creation.
    EXPECT_NE(run.screens.back().Row(3).find("MAIN MENU"), std::string::npos);
}

// The keys answer the questions before the one under test with valid entries: a name, drive d, 5
// employees. The last entry then leaves, by [Esc] or by the letter that question accepts for it.
INSTANTIATE_TEST_SUITE_P(EachQuestion, LeavingAQuestion,
                         ::testing::Values(Leaving{"CompanyNameEsc", "{Esc}"},
                                           Leaving{"CompanyNameE", "e{Enter}"},
                                           Leaving{"DataDriveEsc", "New Co{Enter}{Esc}"},
                                           Leaving{"MaxEmployeesEsc", "New Co{Enter}d{Enter}{Esc}"},
                                           Leaving{"MaxEmployeesC", "New Co{Enter}d{Enter}c{Enter}"},
                                           Leaving{"ConfirmationN", "New Co{Enter}d{Enter}5{Enter}n{Enter}"},
                                           Leaving{"ConfirmationEsc", "New Co{Enter}d{Enter}5{Enter}{Esc}"},
                                           Leaving{"ConfirmationE", "New Co{Enter}d{Enter}5{Enter}e{Enter}"}),
                         [](const ::testing::TestParamInfo<Leaving>& param) {
                             // GoogleTest takes letters, digits and underscores in a parameter's
                             // name, so `where` must hold no blanks, and each one must be unique.
                             return std::string(param.param.where);
                         });

// The n at the end declines, so the old payroll on C stays. The question itself shows which drive
// was chosen.
TEST_F(FromSuite, ATypedCAtTheDataDriveChoosesDriveC) {
    // The drive offered is D, so only the typed letter can make it C.
    const SuiteRun run =
        RunSuiteBinary(home.Path(), "New Co{Enter}c{Enter}5{Enter}n{Enter}",
                       {"--state", WriteCallerState(home, 'D', " D12 ").string(), "WHCREATE"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_NE(FindScreen(run, "Is it OK to create payroll data on drive C ?"), nullptr);
}

TEST_F(FromSuite, DecliningNamesTheRestoredDriveInStatusPay) {
    // STATUS.PAY names B here while the state handed over names C. Only with the two different can
    // the test tell a rewritten file from one left alone.
    PutFileBytes(home / "STATUS.PAY", "\" B12 \"\r\n");
    const SuiteRun run = Run("New Co{Enter}d{Enter}5{Enter}n{Enter}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\" C12 \"\r\n");
    // Drive d was typed but the confirmation declined, so nothing may have been written there.
    EXPECT_TRUE(DriveFiles(home, 'D').empty());
}

TEST_F(FromSuite, NotUsingTheNewFilesKeepsTheOldDriveAndName) {
    // y with [Enter] confirms the creation. The n after it is a single key that answers the
    // question about using the new files.
    const SuiteRun run = Run("New Co{Enter}d{Enter}5{Enter}y{Enter}n");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Snapshot* asked = FindScreen(run, "Would you like to use the NEW data files now ?");
    ASSERT_NE(asked, nullptr);
    EXPECT_NE(asked->Row(13).find("The new payroll data files have been created"), std::string::npos);
    EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\" C12 \"\r\n");
    // The new payroll is complete on D although it is not used: 17 files, without the key index.
    EXPECT_EQ(DriveFiles(home, 'D').size(), 17u);
    EXPECT_NE(run.screens.back().Row(3).find("OLD COMPANY"), std::string::npos);
}

TEST_F(FromSuite, InTheFirstUseStateTheNewFilesAreUsedWithoutAsking) {
    // The Y in the last place of the flags marks the first-use state. The file and the state
    // handed over both carry it.
    PutFileBytes(home / "STATUS.PAY", "\" C12Y\"\r\n");
    // The keys end with the confirmation, since no further question is expected. The final screen
    // is the main menu.
    const SuiteRun run = Run("New Co{Enter}d{Enter}2{Enter}y{Enter}", " C12Y");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(FindScreen(run, "Would you like to use the NEW data files now ?"), nullptr);
    // The drive letter changes to D and the Y stays, unlike a creation started from the operating
    // system, which blanks it.
    EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\" D12Y\"\r\n");
    EXPECT_NE(run.screens.back().Row(3).find("MAIN MENU"), std::string::npos);
}

TEST_F(FromSuite, WithoutAPayrollInUseThereIsNothingToCarryOver) {
    // CODETS of the old payroll is taken away, so the new one must equal that of a payroll made
    // from nothing but the typed name and number.
    std::filesystem::remove(home.Path() / "C" / "CODETS.001");
    const SuiteRun run = Run("New Co{Enter}d{Enter}2{Enter}y{Enter}y");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(DriveFiles(home, 'D').at("CODETS"), ExpectedPayroll("New Co", 2, "").at("CODETS"));
}

TEST_F(FromSuite, WarningHasEightLinesExceptOnDriveC) {
    // Text takes a row, a column and a length, counted from 1. The frame's top is at row 11 and
    // its bottom at row 20, which leaves rows 12 to 19 for the eight lines.
    const SuiteRun onD = Run("New Co{Enter}d{Enter}5{Enter}n{Enter}");
    const Snapshot* warning = FindScreen(onD, "W A R N I N G");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Text(11, 24, 31), "┌─────────────────────────────┐");
    EXPECT_EQ(warning->Text(15, 26, 27), "ON DRIVE D WILL BE DELETED ");
    EXPECT_EQ(warning->Text(19, 25, 29), " (or press [Esc] to abandon) ");
    EXPECT_EQ(warning->Text(20, 24, 1), "└");
    // find counts from 0, so 15 is column 16.
    EXPECT_EQ(warning->Text(25, 1, 80).find("Is it OK to create payroll data on drive D ?"), 15u)
        << "column 16";
    EXPECT_EQ(warning->beeps, 1);

    // The first run was declined, so the payroll on C is still there for the second. On C the
    // bottom of the frame is already at row 16, and the line about [Esc] is missing.
    const SuiteRun onC = Run("New Co{Enter}c{Enter}5{Enter}n{Enter}");
    warning = FindScreen(onC, "W A R N I N G");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Text(15, 27, 26), "ON DRIVE C WILL BE DELETED");
    EXPECT_EQ(warning->Text(16, 25, 1), "└");
    EXPECT_EQ(FindScreen(onC, "(or press [Esc] to abandon)"), nullptr);
}

// Without a state handed over, the program runs on its own and ends after the creation instead of
// going back to a menu.
TEST(FromTheOperatingSystem, MarksTheInstallationCreatedAndEndsTheSystem) {
    ScratchDirectory home;
    std::filesystem::create_directories(home.Path() / "E");
    PutFileBytes(home / "STATUS.PAY", "\"xC22Y\"\r\n");
    const SuiteRun run = RunSuiteBinary(home.Path(), "Acme{Enter}e{Enter}1{Enter}y{Enter}",
                                        {"--set", "suite.capital_titles=0", "WHCREATE"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.screens.front().Text(3, 54, 18), "Data File Creation");
    // Of the five flags the x and the fourth stay as they were. The drive becomes E, the third
    // flag goes from 2 to 1 and the Y is blanked.
    EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\"xE12 \"\r\n");
    EXPECT_EQ(DriveFiles(home, 'E').size(), 17u);
    EXPECT_NE(run.screens.back().Row(12).find("PAYROLL DATA FILES HAVE BEEN CREATED"), std::string::npos);
}

TEST(Questions, RefuseWrongEntriesWithTheirMessages) {
    ScratchDirectory home;
    std::filesystem::create_directories(home.Path() / "B");
    // The keys in order: an empty name, a name of one quote, v for the version, then the name. The
    // x is used up at the version display, as the name stored at the end is Acme. Drive 1 is
    // refused and b taken; 0, 101, 1A and an empty entry are refused as numbers before 100 is
    // accepted.
    const SuiteRun run =
        RunSuiteBinary(home.Path(),
                       "{Enter}\"{Enter}v{Enter}xAcme{Enter}"
                       "1{Enter}b{Enter}0{Enter}101{Enter}1A{Enter}{Enter}100{Enter}y{Enter}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    // Screen 1 asks for the name; [Enter] alone and a lone quote beep and ask again.
    ASSERT_GE(run.screens.size(), 4u);
    EXPECT_EQ(run.screens[1].beeps, 1);
    EXPECT_EQ(run.screens[3].beeps, 1);
    EXPECT_EQ(run.screens[3].Text(8, 28, 16), "Company Name  : ");
    EXPECT_EQ(run.screens[0].Text(12, 10, 59), "will be  prompted to  insert a new data disk when required.");
    // V shows the version and asks for the name again.
    const Snapshot* version = FindScreen(run, "You are using WAGEHARBOUR version 1.00");
    // The pointer is null when no screen matches, so it is asserted before it is used, here and
    // below.
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->Text(8, 28, 16), "Company Name  : ");

    const Snapshot* drive = FindScreen(run, "Data Drive    : ");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->Text(9, 44, 1), "C") << "the current drive is offered";
    EXPECT_EQ(drive->Text(11, 16, 1), "┌");
    EXPECT_EQ(drive->Text(12, 18, 43), "On most hard disk computers, the hard disk ");
    EXPECT_EQ(drive->Text(19, 19, 41), "the  documentation  provided  with it  or");
    EXPECT_EQ(drive->Text(21, 62, 1), "┘");
    EXPECT_NE(FindScreen(run, "The data drive must be a letter - A to Z"), nullptr);

    const Snapshot* max = FindScreen(run, "Max Employees : ");
    ASSERT_NE(max, nullptr);
    EXPECT_NE(max->Row(25).find("Enter a number up to 100, allowing for leavers during the PAYE year"),
              std::string::npos);
    // A screen counts when it shows the message and also beeped once, so one that merely still
    // shows the message is left out.
    int refusals = 0;
    for (const Snapshot& screen : run.screens)
        if (screen.Row(25).find("Must be a number from 1 to 100") != std::string::npos && screen.beeps == 1)
            ++refusals;
    EXPECT_EQ(refusals, 4) << "0, 101 and 1A, then [Enter] alone beeps under the last message";

    // 100 employees: employee records 2 to 101.
    const std::string header = DriveFiles(home, 'B').at("PMF1").substr(8, 2);
    // Bytes 8 and 9 of the header hold the last record number, low byte first: 65 hex is 101, one
    // more than the 100 employees because record 1 is the header. The length 2 is given because
    // the second byte is zero, where a plain literal would end.
    EXPECT_EQ(header, std::string("\x65\x00", 2));
    EXPECT_EQ(DriveFiles(home, 'B').at("PMF1").size(), 101u * 128);
    EXPECT_EQ(DriveFiles(home, 'B').at("CODETS").substr(0, 7), "\"Acme\",");
}

TEST(Questions, TheEmployeeLimitIsASetting) {
    ScratchDirectory home;
    std::filesystem::create_directories(home.Path() / "C");
    // The two numbers lie on either side of the limit: 251 is refused and 250 accepted. The lone
    // [Enter] before them takes the drive offered, C.
    const SuiteRun run = RunSuiteBinary(home.Path(), "Acme{Enter}{Enter}251{Enter}250{Enter}y{Enter}",
                                        {"--set", "install.max_employees=250"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_NE(FindScreen(run, "Enter a number up to 250, allowing for leavers during the PAYE year"),
              nullptr);
    EXPECT_NE(FindScreen(run, "Must be a number from 1 to 250"), nullptr);
    // 250 employee records and the header, 128 bytes each: 251 x 128 = 32128 bytes.
    EXPECT_EQ(DriveFiles(home, 'C').at("PMF1").size(), 251u * 128);
}

TEST(FromTheOperatingSystem, InstallsIntoAnEmptyDirectoryOnDriveC) {
    ScratchDirectory home;
    // No drive folder is laid out beforehand, so the program has to make C itself, open to its
    // owner alone.
    const SuiteRun run = RunSuiteBinary(home.Path(), "Acme{Enter}{Enter}5{Enter}y{Enter}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(FileMode(home / "C"), 0700u);
    const auto expected = ExpectedPayroll("Acme", 5, "");
    const auto files = DriveFiles(home, 'C');
    // The number of files is asserted first: together with the loop over the expected names it
    // rules out a surplus file as well as a missing one.
    ASSERT_EQ(files.size(), expected.size());
    for (const auto& [name, bytes] : expected)
        EXPECT_TRUE(files.at(name) == bytes) << name;
}

TEST(Questions, CompanyNameLosesItsDoubleQuotes) {
    ScratchDirectory home;
    std::filesystem::create_directories(home.Path() / "C");
    const SuiteRun run = RunSuiteBinary(home.Path(), "Smith \"& Sons\"{Enter}{Enter}2{Enter}y{Enter}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    // CODETS puts its texts between double quotes, so a quote within the name would end the field
    // early. The 17 characters are the 12 of Smith & Sons in quotes, a comma and an empty second
    // field.
    EXPECT_EQ(DriveFiles(home, 'C').at("CODETS").substr(0, 17), "\"Smith & Sons\",\"\"");
}

// Runs WHCREATE from the utilities menu with the written files limited to `fileSizeLimit` bytes each (a
// full disk, as root cannot be kept from writing by permissions), without screens.
int RunWithFileSizeLimit(const ScratchDirectory& home, const std::string& keys, rlim_t fileSizeLimit,
                         std::string& errors) {
    PutFileBytes(home / "test.keys", keys);
    const std::string state = WriteCallerState(home, 'C', " C12 ").string();
    // The strings have to stay alive and unchanged until the program is started, because the list
    // built next points into them.
    std::vector<std::string> argv{
        WH_BINARY, "--home",  home.Path().string(), "--keys", (home.Path() / "test.keys").string(), "--state",
        state,     "WHCREATE"};
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    // execv finds the end of the arguments by this null pointer.
    pointers.push_back(nullptr);
    const std::string errorsFile = (home.Path() / "test.errors").string();
    const pid_t child = ::fork();
    // A write past the limit raises SIGXFSZ, which would end the process. An ignored signal stays
    // ignored across execv, so in the program the write fails with an error it can handle.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit also survives execv. It is set in the child, so the test process can go on
        // writing files of any size.
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The error stream goes to a file in the home. Its name begins with test., so SuiteFiles
        // leaves it out of the comparison.
        const int fd = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Read after the child has ended, when its messages are complete.
    errors = FileBytes(home / "test.errors");
    // The exit status, or 128 plus the signal number as a shell gives it. 127 means that the
    // program could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(FromSuite, AFullDiskLeavesTheOldPayrollAsItWas) {
    // A key index is added so that the comparison shows it is neither removed nor moved when the
    // creation fails.
    PutFileBytes(home / "C/PMFKEY.001", " 2 \r\n 3 \r\n");
    // The new payroll is to replace the one on C, so any file swapped in before the failure would
    // show up as a difference.
    const auto before = SuiteFiles(home);
    std::string errors;
    // PFCO (47520 bytes) is the first file that does not fit.
    const int status = RunWithFileSizeLimit(home, "New Co{Enter}{Enter}5{Enter}y{Enter}y", 20000, errors);
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("C:PFCO.001"), std::string::npos) << errors;
    EXPECT_NE(errors.find("61"), std::string::npos) << errors;
    EXPECT_EQ(SuiteFiles(home), before) << "no file replaced, no temporary left";
}

TEST_F(FromSuite, ADriveTheSettingsDoNotPlaceGetsItsFolderOnConfirmation) {
    // Declined at the confirmation, so the folder for Q must not exist yet. The second run gives
    // the same answers but confirms.
    const SuiteRun left = Run("New Co{Enter}q{Enter}5{Enter}n{Enter}");
    ASSERT_EQ(left.exitStatus, 0) << left.errors;
    EXPECT_FALSE(std::filesystem::exists(home / "Q")) << "nothing made without the go-ahead";
    const SuiteRun run = Run("New Co{Enter}q{Enter}5{Enter}y{Enter}y");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(FileMode(home / "Q"), 0700u);
    EXPECT_EQ(DriveFiles(home, 'Q').size(), 17u);
    EXPECT_EQ(DriveFiles(home, 'Q').at("PMF1"), ExpectedPayroll("New Co", 5, "").at("PMF1"));
}

TEST_F(FromSuite, AMappedDriveThatIsNotThereIsRefusedAtTheQuestion) {
    const auto before = SuiteFiles(home);
    // A folder named longer than the message line holds, wherever the payroll lies: it is named from its
    // end, after "...", so that the message keeps its last words (80 columns: 11 + 3 + 44 + 22).
    const std::string missing = (home / "the-folder-the-settings-name-for-drive-q-that-nobody-has-made").string();
    // After q is refused, the c answers the repeated question, and [Esc] then leaves at the number
    // of employees.
    const SuiteRun run = RunSuiteBinary(home.Path(), "New Co{Enter}q{Enter}c{Enter}{Esc}",
                                        {"--set", "drives.Q=" + missing, "--state",
                                         WriteCallerState(home, 'C', " C12 ").string(), "WHCREATE"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Snapshot* refused = FindScreen(run, "which does not exist");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->Row(25), "Drive Q is ...ttings-name-for-drive-q-that-nobody-has-made, which does not exist");
    // Row 9 is where the data drive is asked for.
    EXPECT_EQ(refused->cursorRow, 9) << "asked again";
    EXPECT_EQ(FindScreen(run, "W A R N I N G"), nullptr) << "no warning, no confirmation";
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(SuiteFiles(home), before);
}

TEST_F(FromSuite, ReplacingThePayrollInUseKeepsItWholeInAReplacedFolder) {
    // With the index the old payroll has 18 files, and all of them must turn up in the folder of
    // replaced files.
    PutFileBytes(home / "C/PMFKEY.001", " 2 \r\n 3 \r\n");
    const auto old = DriveFiles(home, 'C');
    const SuiteRun run = Run("New Co{Enter}{Enter}5{Enter}y{Enter}y");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    std::vector<std::filesystem::path> folders;
    // The new files lie in the same folder, so directories are picked out. There must be exactly
    // one.
    for (const auto& entry : std::filesystem::directory_iterator(home / "C"))
        if (entry.is_directory()) folders.push_back(entry.path());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].filename().string().rfind("replaced-", 0), 0u) << folders[0];
    std::map<std::string, std::string> kept;
    // The extension is cut off here because DriveFiles names its files without it, and the two
    // maps are compared whole.
    for (const auto& entry : std::filesystem::directory_iterator(folders[0]))
        kept[entry.path().stem().string()] = FileBytes(entry.path());
    EXPECT_EQ(kept, old) << "the old payroll with its key index, byte for byte";
    const auto files = DriveFiles(home, 'C');
    EXPECT_EQ(files.size(), 17u);
    EXPECT_EQ(files.count("PMFKEY"), 0u) << "the key index follows with the first rebuild";
    EXPECT_EQ(files.at("PMF1"), ExpectedPayroll("New Co", 5, "").at("PMF1"));
}

TEST_F(FromSuite, ADirectoryInTheWayFailsTheCreationAndKeepsTheOldPayroll) {
    // A directory takes the name of one of the files to be replaced, so the creation has to fail
    // on it after the questions are answered.
    std::filesystem::remove(home / "C/SMPRATES.001");
    std::filesystem::create_directory(home / "C/SMPRATES.001");
    const auto before = SuiteFiles(home);
    const SuiteRun run = Run("New Co{Enter}{Enter}5{Enter}y{Enter}y");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find("Error 75: Path/File access error - C:SMPRATES.001 (Is a directory)"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(SuiteFiles(home), before) << "no new file, no temporary";
    // SuiteFiles sees files and no empty folders, so a folder for replaced files left behind would
    // escape it. Such a folder would make the count 2.
    std::size_t folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home / "C"))
        folders += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(folders, 1u) << "only the directory in the way";
}

TEST_F(FromSuite, WhatAnInterruptedCreationLeftIsRemovedAtTheNextStart) {
    // Taken before the leftovers are planted, so equality at the end means that they are gone and
    // nothing else is.
    const auto before = SuiteFiles(home);
    // A temporary is named by a dot, the file's name and six characters. The one on D is in small
    // letters and has to be recognised as well.
    PutFileBytes(home / "C/.PMF1.001.Ab12Cd", "half a file");
    PutFileBytes(home / "D/.codets.001.x9Y8z7", "half a file");
    std::filesystem::create_directory(home / "C/replaced-19910518-120000");
    // The same pattern around a name that is no payroll file, so the clean-up must leave it alone.
    PutFileBytes(home / "C/.notes.txt.Ab12Cd", "the operator's own");
    const SuiteRun run = Run("{Esc}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(home / "C/.PMF1.001.Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(home / "D/.codets.001.x9Y8z7"));
    EXPECT_FALSE(std::filesystem::exists(home / "C/replaced-19910518-120000")) << "empty, so nothing kept";
    // remove returns true when the file was there, which proves that it was kept. It also clears
    // it away for the comparison that follows.
    EXPECT_TRUE(std::filesystem::remove(home / "C/.notes.txt.Ab12Cd")) << "not a temporary of the suite";
    EXPECT_EQ(SuiteFiles(home), before);
}

// Stopping at once would leave some files old and some new, so the signal has to wait until the
// swap is complete.
TEST_F(FromSuite, SigtermDuringTheSwapTakesEffectWhenTheSwapIsDone) {
    // The test binary sends itself SIGTERM as the fifth file moves aside.
    const SuiteRun ended = WithTestFault("sigterm rename 1 PMF5.001",
                                         [&] { return Run("New Co{Enter}{Enter}5{Enter}y{Enter}y"); });
    // SIGTERM is 15, so the status is 143: the program does end by the signal, only later.
    EXPECT_EQ(ended.exitStatus, 128 + SIGTERM) << ended.errors;
    EXPECT_FALSE(std::filesystem::exists(home / "wageharbour.journal"))
        << "finished, not left to the next start";
    // The new payroll is in place with its 17 files, so the swap went forward and was not undone.
    const auto files = DriveFiles(home, 'C');
    EXPECT_EQ(files.size(), 17u) << "no temporary";
    EXPECT_EQ(files.at("PMF1"), ExpectedPayroll("New Co", 5, "").at("PMF1"));
}

// The error strikes the rename that puts the new STATUS.PAY in place, so the file on disk keeps
// its old contents whole.
TEST_F(FromSuite, AFailureToRecordTheNewDriveSaysThePayrollWasCreated) {
    // The new payroll is in place on drive D when STATUS.PAY is to name it: the report must not let the
    // operator think nothing was made.
    const SuiteRun run = WithTestFault("EIO rename 1 STATUS.PAY",
                                       [&] { return Run("New Co{Enter}d{Enter}5{Enter}y{Enter}"); });
    EXPECT_EQ(run.exitStatus, 1) << run.errors;
    EXPECT_NE(run.errors.find("STATUS.PAY"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("the new payroll data files have been created on drive D; STATUS.PAY was left as it was"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\" C12 \"\r\n");
    // The failure comes after the files are complete, and they must not be taken back: the message
    // tells the operator that they exist.
    const auto files = DriveFiles(home, 'D');
    EXPECT_EQ(files.size(), 17u) << "the new payroll whole, no temporary";
    EXPECT_EQ(files.at("PMF1"), ExpectedPayroll("New Co", 5, "").at("PMF1"));
}

// The first rename of PMF3.001 moves the old file aside and the second brings the new one in, so
// the fault strikes in the middle of the swap.
TEST_F(FromSuite, CreationKilledDuringTheSwapLeavesTheOldPayrollWhole) {
    const auto before = SuiteFiles(home);
    // The test binary stops the program as a crash would when the new PMF3 is to take its name, the old
    // files all aside and some of the new ones in.
    const SuiteRun killed = WithTestFault("crash rename 2 PMF3.001",
                                          [&] { return Run("New Co{Enter}{Enter}5{Enter}y{Enter}y"); });
    ASSERT_EQ(killed.exitStatus, 86) << killed.errors;
    // The journal must outlive the crash, as the next start needs it to put the old files back.
    EXPECT_TRUE(std::filesystem::exists(home / "wageharbour.journal"));
    // The next run leaves at the first question, so whatever is restored is restored by the start
    // itself.
    const SuiteRun next = Run("{Esc}");
    ASSERT_EQ(next.exitStatus, 0) << next.errors;
    EXPECT_FALSE(std::filesystem::exists(home / "wageharbour.journal"));
    EXPECT_EQ(SuiteFiles(home), before) << "every old file back, no temporary, no replaced folder";
}

}  // namespace
}  // namespace wh::test
