// The command line of the real binary: how it starts, and how it refuses to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/company_files.h"
#include "framework/scratch_directory.h"
#include "framework/status_file.h"
#include "support/suite_run.h"

namespace wh {
namespace {

using test::RunBinary;

// The match is a plain case-sensitive search at any position. An empty part is found in every
// text, so an expected message must hold some words for its check to mean anything.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The version is read from two runs of the same binary, once off the menu's screen and once off
// standard output, so no version number is written here that would need changing at each release.
TEST(CommandLine, VersionAndHelp) {
    // --version gives the version text that the screens show ("V" at the main menu).
    ScratchDirectory home;
    WriteStatusFile(home.Path(), " C 1 ");
    const test::SuiteRun menu = test::RunSuiteBinary(home.Path(), "V{Enter}", {"WHMAIN"});
    ASSERT_FALSE(menu.screens.empty()) << menu.errors;
    // The notice stands on row 25 of the last screen captured, the one reached after V and Enter
    // were taken.
    const std::string notice = menu.screens.back().Row(25);
    const std::string lead = "You are using WAGEHARBOUR version ";
    const std::size_t at = notice.find(lead);
    ASSERT_NE(at, std::string::npos) << notice;
    // The version is the word between the lead and the next space. For "You are using WAGEHARBOUR
    // version 1.2 now" the lead is 34 characters long, the next space is at 37, and the 3
    // characters between give "1.2". With no space after it, the count becomes very large and
    // substr takes the rest of the row.
    const std::string shown =
        notice.substr(at + lead.size(), notice.find(' ', at + lead.size()) - at - lead.size());
    std::string output;
    EXPECT_EQ(RunBinary({"--version"}, nullptr, &output), 0);
    // The whole output is compared, so an extra line on standard output fails the test as a wrong
    // version does.
    EXPECT_EQ(output, "wageharbour v" + shown + "\n");
    EXPECT_EQ(RunBinary({"--help"}, nullptr, &output), 0);
    for (const char* option :
         {"--home", "--set", "--keys", "--screens", "--screen-colours", "--state", "MODULE"})
        EXPECT_TRUE(Contains(output, option)) << option;
    // Each option and its description on one line: what an option needs is said in the description.
    for (const char* line : {"  --screens FILE              with --keys: write every screen waited on to FILE\n",
                             "  --screen-colours            with --screens: add the colours of each cell"})
        EXPECT_TRUE(Contains(output, line)) << output;
    EXPECT_FALSE(Contains(output, "Needs:")) << output;
    EXPECT_FALSE(Contains(output, "Excludes:")) << output;
    // A command's positionals: each named once, its description on the same line.
    EXPECT_EQ(RunBinary({"export", "--help"}, nullptr, &output), 0);
    // The line break at the front of each text ties the positional to the start of its line, and
    // the one at the end lets nothing follow the description.
    for (const char* line : {"\n  employees|tables            what to export: employees or tables\n",
                             "\n  FILE                        the CSV file (default: standard output)\n"})
        EXPECT_TRUE(Contains(output, line)) << output;
    EXPECT_FALSE(Contains(output, "FILE FILE")) << output;
}

TEST(CommandLine, CannotStartWithAClearMessage) {
    ScratchDirectory home;
    WriteStatusFile(home.Path(), " C 1 ");
    PutFileBytes(home / "bad.keys", "{Bogus}");
    PutFileBytes(home / "bad.state", "WAGEHARBOUR STATE 1\nNewPageCode=\n");
    const std::string h = home.Path().string();
    // Each case gives the arguments and a part of the message expected. In "--set a=1 b=2" the
    // option takes one value only, so b=2 falls to the MODULE positional and comes back in
    // capitals as "B=2 is not one of".
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "Usage: wageharbour"},
        {{"--home", h, "--screens", h + "/s"}, "--screens requires --keys"},
        {{"--home", h, "NOPE"}, "wageharbour: MODULE: NOPE is not one of WHMAIN, WHTABLES"},
        {{"--home", h, "--set", "suite.colour=1", "--keys", "-"},
         "--set suite.colour=1: unknown key suite.colour"},
        {{"--home", h, "--set", "a=1", "b=2"}, "B=2 is not one of"},
        {{"--home", h + "/none", "--keys", "-"}, "the program directory " + h + "/none does not exist"},
        {{"--home", h, "--keys", h + "/bad.keys"},
         "wageharbour: key script " + h + "/bad.keys: unknown key name {Bogus}"},
        {{"--home", h, "--keys", h + "/missing.keys"}, "key script " + h + "/missing.keys: cannot be read"},
        {{"--home", h, "--keys", h}, "key script " + h + ": cannot be read"},
        {{"--home", h, "--keys", "-", "--state", h + "/bad.state"},
         "state file " + h + "/bad.state: ends after line 2, without PrinterCodeOn"},
        {{"--home", h}, "no terminal to run on"},  // stdin is not a terminal here
        {{"export", "foo", "--home", h}, "wageharbour: employees|tables: foo not in {employees,tables}"},
        {{"import", "foo", "--home", h, "x.csv"}, "wageharbour: employees: foo not in {employees}"},
        {{"backup", "--home", h}, "DEST is required"},
        {{"restore", "--home", h}, "SRC is required"},
        {{"backup", "--home", h + "/none", h + "/backups"},
         "the program directory " + h + "/none does not exist"},
        {{"backup", h + "/backups", "--home", h, "--set", "suite.colour=1"}, "unknown key suite.colour"},
    };
    // All cases share one directory, so a refused start must leave it fit for the next. Status 2
    // marks a start refused for its arguments or input files, against 1 for a failure of the
    // operating system.
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_EQ(RunBinary(c.arguments, &errors), 2) << c.message;
        EXPECT_TRUE(Contains(errors, c.message)) << errors << "\nexpected: " << c.message;
    }
}

TEST(CommandLine, SettingsFileFaultNamesFileAndLine) {
    ScratchDirectory home;
    WriteStatusFile(home.Path(), " C 1 ");
    // The faulty value is on the third line, counting the [suite] heading as the first, and is a
    // quoted text where a number is wanted.
    PutFileBytes(home / "wageharbour.toml", "[suite]\ncompany_name = \"ACME\"\ncapital_titles = \"no\"\n");
    std::string errors;
    EXPECT_EQ(RunBinary({"--home", home.Path().string(), "--keys", "-"}, &errors), 2);
    EXPECT_EQ(errors, "wageharbour: " + (home.Path() / "wageharbour.toml").string() +
                          " line 3: suite.capital_titles must be a whole number\n");
}

TEST(CommandLine, NewInstallationWritesStatusPayAndStartsDataFileCreation) {
    ScratchDirectory home;
    // Nothing is written while the suite cannot start.
    EXPECT_EQ(test::RunSuiteBinary(home.Path(), "{Bogus}").exitStatus, 2);
    // The next run uses the same directory, and is a new installation only because the refused one
    // left no STATUS.PAY behind.
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "STATUS.PAY"));

    // An empty key script ends the run at the first screen that waits for a key, so exactly one
    // screen is captured and the status is 0.
    const test::SuiteRun run = test::RunSuiteBinary(home.Path(), "");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].Text(3, 54, 18), "DATA FILE CREATION");
    EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\" C 1Y\"\r\n");
}

TEST(CommandLine, AnInstallationLeftBeforeTheFilesWereMadeStartsAgain) {
    ScratchDirectory home;
    std::filesystem::create_directory(home / "C");
    // [Esc] at the company name: the installation is abandoned after STATUS.PAY was written.
    EXPECT_EQ(test::RunSuiteBinary(home.Path(), "{Esc}").exitStatus, 0);
    // The second start proves something only if the first left the flags with their closing Y.
    ASSERT_EQ(FileBytes(home / "STATUS.PAY"), "\" C 1Y\"\r\n");
    const test::SuiteRun again = test::RunSuiteBinary(home.Path(), "");
    ASSERT_EQ(again.screens.size(), 1u) << again.errors;
    EXPECT_EQ(again.screens[0].Text(3, 54, 18), "DATA FILE CREATION");

    // Only the first-use state without the payroll's CODETS does so, and a module named is started as
    // it stands.
    const struct {
        // The last of the five characters is what matters here: Y marks first use, a blank does
        // not.
        const char* flags;
        bool companyDetails;
        std::vector<std::string> module;
        // True only when the flags end in Y, no company details exist and no module is named. The
        // last three cases each break one of these conditions.
        bool creation;
    } cases[] = {
        {" C 1Y", false, {}, true},  {" D 1Y", false, {}, true},          {" C 1Y", true, {}, false},
        {" C 1 ", false, {}, false}, {" C 1Y", false, {"WHMAIN"}, false},
    };
    for (const auto& c : cases) {
        ScratchDirectory program;
        WriteStatusFile(program.Path(), c.flags);
        std::filesystem::create_directory(program / "C");
        // The directory C under the program directory stands for drive C, so this is the file that
        // the suite knows as C:CODETS.001.
        if (c.companyDetails)
            WriteCompanyDetails(program / "C" / "CODETS.001", "C:CODETS.001",
                                InitialCompanyDetails("HARBOUR FOODS", "", nullptr), OpenMode::Create);
        const test::SuiteRun run = test::RunSuiteBinary(program.Path(), "", c.module);
        ASSERT_FALSE(run.screens.empty()) << c.flags << run.errors;
        // Both sides are truth values, so a creation screen that appears unasked fails just as a
        // missing one does.
        EXPECT_EQ(run.screens[0].Text(3, 54, 18) == "DATA FILE CREATION", c.creation) << c.flags;
    }
}

TEST(CommandLine, NamedModuleStartsEvenAtANewInstallation) {
    ScratchDirectory home;
    // The module is given in small letters and is still found.
    const test::SuiteRun run = test::RunSuiteBinary(home.Path(), "", {"whmain"});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].Text(8, 27, 24), "Tables & Company Details");
    // Naming a module skips the creation of the data files, but STATUS.PAY is still written with
    // its first-use flag.
    EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\" C 1Y\"\r\n");
}

TEST(CommandLine, FailureOfTheOperatingSystemGivesTheGeneralErrorReport) {
    ScratchDirectory home;
    // A directory under the name of the status file makes the file operation itself fail, whatever
    // rights the user running the test has.
    std::filesystem::create_directory(home.Path() / "STATUS.PAY");
    std::string errors;
    EXPECT_EQ(RunBinary({"--home", home.Path().string(), "--keys", "-"}, &errors), 1);
    EXPECT_TRUE(Contains(errors, "Error ") && Contains(errors, "STATUS.PAY")) << errors;
}

TEST(CommandLine, DumpPrintsTheRecordsOfOneDataFileAndRefusesOthers) {
    ScratchDirectory dir;
    // The four lines are the fields of one record in order: the second, 44.5, comes out as
    // SmpLowerRate and the fourth, 910406, as SmpEffectiveFrom. The small letters of the file name
    // do not stop it being recognised.
    PutFileBytes(dir / "smprates.001", "90\r\n44.5\r\n4.5\r\n910406\r\n");
    PutFileBytes(dir / "NOTES.TXT", "x");
    std::string output;
    std::string errors;
    EXPECT_EQ(RunBinary({"dump", (dir / "smprates.001").string()}, &errors, &output), 0) << errors;
    EXPECT_TRUE(Contains(output, "\"SmpLowerRate\":44.5")) << output;
    EXPECT_TRUE(Contains(output, "\"SmpEffectiveFrom\":910406")) << output;
    EXPECT_NE(RunBinary({"dump", (dir / "NOTES.TXT").string()}, &errors, &output), 0);
    EXPECT_TRUE(Contains(errors, "NOTES.TXT")) << errors;
    // Without a file the command line itself is at fault, hence exactly 2, while the refused file
    // above need only give some status other than 0.
    EXPECT_EQ(RunBinary({"dump"}, &errors), 2);
}

TEST(CommandLine, TitleBarNamesTheCompanyOfThePayrollUnlessASettingDoes) {
    ScratchDirectory home;
    WriteStatusFile(home.Path(), " C 1 ");
    std::filesystem::create_directory(home / "C");
    WriteCompanyDetails(home / "C" / "CODETS.001", "C:CODETS.001",
                        InitialCompanyDetails("HARBOUR FOODS", "", nullptr), OpenMode::Create);
    const test::SuiteRun fromPayroll = test::RunSuiteBinary(home.Path(), "");
    ASSERT_FALSE(fromPayroll.screens.empty()) << fromPayroll.errors;
    EXPECT_EQ(fromPayroll.screens[0].Text(3, 11, 13), "HARBOUR FOODS");
    // The company details are still in place, so this run shows that the setting wins over them.
    // The shorter name starts at column 14 instead of 11, as the title is centred.
    const test::SuiteRun fromSetting =
        test::RunSuiteBinary(home.Path(), "", {"--set", "suite.company_name=ACME LTD"});
    ASSERT_FALSE(fromSetting.screens.empty()) << fromSetting.errors;
    EXPECT_EQ(fromSetting.screens[0].Text(3, 14, 8), "ACME LTD");
}

}  // namespace
}  // namespace wh
