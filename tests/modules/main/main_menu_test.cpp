// The main menu through the real binary: scripted keys in, the screens it waited on out.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/colour_schemes.h"
#include "framework/consoles.h"
#include "framework/scratch_directory.h"
#include "framework/state_file.h"
#include "framework/status_file.h"
#include "modules/create/new_payroll.h"
#include "modules/module_table.h"
#include "shared/module_runner.h"
#include "support/expected_colours.h"
#include "support/suite_run.h"

namespace wh {

namespace {

using test::Snapshot;
using test::SuiteRun;

// The position gives the option number: entry 0 is option 1. ExpectMenu compares exactly the
// length of each text, so a longer or shorter wording in the menu needs the same change here.
const std::vector<std::string> kOptionTexts = {
    "Tables & Company Details",         "Employee File Maintenance", "Routine Payroll Processing",
    "Pension Fund/Poll Tax Management", "Year-End Processing",       "Utilities",
};

// Turns a role into the colour number the scheme holds for it, which can then be compared with
// what Snapshot gives for a cell.
int Role(const ColourScheme& scheme, ColourRole role) {
    return scheme[static_cast<std::size_t>(role)];
}

// A line of 80 characters with `text` centred as the message line centres it.
std::string Centred(const std::string& text, int column) {
    // Columns count from 1, so column - 1 blanks go before the text and 81 - column - size after
    // it. The 50 characters of kOptionError at column 15 give 14 + 50 + 16 = 80. A text longer
    // than 81 - column would make the unsigned count wrap round, so the caller must choose a
    // column that leaves room.
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text +
           std::string(static_cast<std::size_t>(81 - column) - text.size(), ' ');
}

// What row 25 must hold once a message or question has been taken away: blanks over the full
// width, not an empty string.
const std::string kBlankRow(80, ' ');
const std::string kOptionError = Centred("Enter an option number or [Esc] to leave this menu", 15);
// The text has 36 characters and ends in the offered answer, so the N stands at column 22 + 35 =
// 57. The finish question test expects the cursor there.
const std::string kFinishQuestion = Centred("Have you finished using Payroll ?  N", 22);

// Each test gets a scratch directory of its own as the program directory. Runs within one test
// share it, so files written for one run are still there for the next.
class MainMenu : public ::testing::Test {
  protected:
    // The second character is the data drive and the fourth the colour scheme, so the tests start
    // on drive C with scheme 1 unless they write the status file again.
    void SetUp() override { WriteStatusFile(home.Path(), " C 1 "); }
    SuiteRun Run(const std::string& keys, const std::vector<std::string>& arguments = {},
                 bool colours = false) {
        return test::RunSuiteBinary(home.Path(), keys, arguments, colours);
    }
    ScratchDirectory home;
};

// Checks the parts of the menu that don't depend on the colour scheme or title style, so that
// tests can also use it to prove that a message or question left the menu standing.
void ExpectMenu(const Snapshot& s) {
    for (std::size_t i = 0; i < kOptionTexts.size(); ++i) {
        // Options stand on every other row: option 1 on row 8 + 0 = 8, option 6 on row 8 + 10 =
        // 18.
        const int row = 8 + 2 * static_cast<int>(i);
        EXPECT_EQ(s.Text(row, 23, 2), std::to_string(i + 1) + ":");
        EXPECT_EQ(s.Text(row, 27, static_cast<int>(kOptionTexts[i].size())), kOptionTexts[i]);
    }
    EXPECT_EQ(s.Text(22, 33, 14), "Your Choice : ");
}

// Scheme and title style come by different ways: the scheme from the status file, the style from a
// setting on the command line. Only -1 gives capitals; 0 and 1 both give the mixed title.
TEST_F(MainMenu, MenuInEachColourSchemeAndTitleStyle) {
    const struct {
        char scheme;
        std::string capitalTitles;
        std::string title;
    } cases[] = {
        {'1', "-1", "MAIN MENU"}, {'2', "0", "Main Menu"}, {'3', "1", "Main Menu"},
        {'4', "-1", "MAIN MENU"}, {'5', "0", "Main Menu"},
    };
    for (const auto& c : cases) {
        WriteStatusFile(home.Path(), std::string(" C ") + c.scheme + " ");
        // With no keys in the script the program waits once, at the menu, so exactly one screen is
        // expected.
        const SuiteRun run = Run("", {"--set", "suite.capital_titles=" + c.capitalTitles}, true);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        ASSERT_EQ(run.screens.size(), 1u);
        const Snapshot& s = run.screens[0];
        const ColourScheme& scheme = test::ExpectedColours(c.scheme - '0');
        SCOPED_TRACE(std::string("scheme ") + c.scheme);
        ExpectMenu(s);
        EXPECT_EQ(s.Text(3, 58, 9), c.title);
        EXPECT_EQ(s.cursorRow, 22);
        EXPECT_EQ(s.cursorColumn, 47);
        EXPECT_TRUE(s.cursorVisible);
        // One cell for each part of the screen, with the roles it must be drawn in. The roles are
        // looked up in the scheme of the case, so the same table serves all five schemes.
        const struct {
            int row, column;
            ColourRole foreground, background;
        } cells[] = {
            {1, 1, ColourRole::Label, ColourRole::Background},  // cleared by the title bar
            {3, 58, ColourRole::TitleText, ColourRole::TitleBack},
            {7, 20, ColourRole::MenuText, ColourRole::MenuBack},  // the blank panel
            {8, 23, ColourRole::MenuNumber, ColourRole::MenuBack},
            {8, 27, ColourRole::MenuText, ColourRole::MenuBack},
            {18, 27, ColourRole::MenuText, ColourRole::MenuBack},
            {7, 62, ColourRole::Shadow, ColourRole::Background},
            {20, 21, ColourRole::Shadow, ColourRole::Background},
            {22, 33, ColourRole::Question, ColourRole::Background},
        };
        for (const auto& cell : cells) {
            EXPECT_EQ(s.Background(cell.row, cell.column), Role(scheme, cell.background))
                << cell.row << "," << cell.column;
            // A blank shows no foreground, so for such a cell the background alone is compared.
            if (s.Text(cell.row, cell.column, 1) != " ") {
                EXPECT_EQ(s.Foreground(cell.row, cell.column), Role(scheme, cell.foreground))
                    << cell.row << "," << cell.column;
            }
        }
    }
}

TEST_F(MainMenu, WrongChoicesGiveTheOptionErrorWithTheBeep) {
    // The empty entry is [Enter] alone, and 0 and 7 lie just outside the options 1 to 6. The
    // refused entry must also be wiped from the choice, which is why column 47 is read as a blank
    // further down.
    for (const std::string wrong : {"x", "", "7", "0", " ", "?", "{Tab}"}) {
        const SuiteRun run = Run(wrong + "{Enter}", {}, true);
        ASSERT_EQ(run.exitStatus, 0) << run.errors;
        const Snapshot& s = run.screens.back();
        SCOPED_TRACE("choice " + wrong);
        EXPECT_EQ(s.Row(25), kOptionError);
        EXPECT_EQ(s.beeps, 1);
        EXPECT_EQ(s.Background(25, 1), 4);  // message back of scheme 1
        EXPECT_EQ(s.Text(22, 47, 1), " ");  // the choice is asked again
        EXPECT_EQ(s.cursorColumn, 47);
        ExpectMenu(s);
    }
}

TEST_F(MainMenu, VersionNotice) {
    // There is one screen before the first key and one after each key, so five keys give six
    // screens, and screens[i] is what stood there after i keys.
    const SuiteRun run = Run("v{Enter}xV{Enter}");
    ASSERT_EQ(run.screens.size(), 6u);
    const std::string notice =
        Centred("You are using WAGEHARBOUR version 1.00   -   press any key to continue", 5);
    // Screen 2 follows v and [Enter], screen 5 follows V and [Enter]: both cases of the letter
    // bring up the notice.
    for (const Snapshot& s : {run.screens[2], run.screens[5]}) {
        EXPECT_EQ(s.Row(25), notice);
        EXPECT_FALSE(s.cursorVisible);
        EXPECT_EQ(s.beeps, 0);
    }
    // The x only dismisses the notice: row 25 is blank again and the cursor is back at column 47,
    // where a choice is typed.
    EXPECT_EQ(run.screens[3].Row(25), kBlankRow);
    EXPECT_EQ(run.screens[3].cursorRow, 22);
    EXPECT_EQ(run.screens[3].cursorColumn, 47);
}

TEST_F(MainMenu, FinishQuestionTakesOnlyYesOrNoAndEnterMeansNo) {
    // [Esc], then x (refused), [Enter] (no); e, then n; c, then N; E, then y ends.
    const SuiteRun run = Run("{Esc}x{Enter}e{Enter}nc{Enter}NE{Enter}y", {}, true);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::vector<Snapshot>& s = run.screens;
    ASSERT_EQ(s.size(), 13u);
    // Screens 1, 5, 8 and 11 are the question just put, after [Esc], e, c and E. Screen 2 is the
    // same question still standing after x was refused.
    for (std::size_t i : {1u, 2u, 5u, 8u, 11u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].Row(25), kFinishQuestion);
        EXPECT_EQ(s[i].cursorRow, 25);
        EXPECT_EQ(s[i].cursorColumn, 57);
    }
    EXPECT_EQ(s[1].Text(22, 47, 1), "E");  // [Esc] shows E
    // Question and answer in the prompt colours of scheme 1 (15 on 4).
    for (const int column : {1, 22, 57}) {
        EXPECT_EQ(s[1].Foreground(25, column), 15) << column;
        EXPECT_EQ(s[1].Background(25, column), 4) << column;
    }
    EXPECT_EQ(s[2].beeps, 1);              // x refused
    EXPECT_EQ(s[8].Text(22, 47, 1), "E");  // c, taken as C, too
    // The screens after [Enter], n and N: each answers no, which takes the question away and asks
    // for the choice again.
    for (std::size_t i : {3u, 6u, 9u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].Row(25), kBlankRow);
        EXPECT_EQ(s[i].cursorColumn, 47);
        ExpectMenu(s[i]);
    }
    EXPECT_EQ(s[12].Text(7, 23, 34), "BACKING UP YOUR PAYROLL DATA FILES");
    // The notice with the texts the suite keeps.
    EXPECT_EQ(s[12].Text(20, 12, 56), "The Harbour Payroll system is being enhanced constantly.");
    // The text is centred in the 58 columns inside the box, from column 11: 54 characters leave 2
    // blanks in front, hence column 13. The contact in EndScreenShowsBothBoxes makes it 53
    // characters, with 3 blanks in front.
    EXPECT_EQ(s[12].Text(22, 13, 54), "For details of any recent upgrades, phone your dealer.");
}

TEST_F(MainMenu, EndScreenShowsBothBoxes) {
    // The version name and contact are set to prove that they reach the lower box. The extension
    // is set to .002, while the upper box is expected to go on naming *.001.
    const SuiteRun run = Run("{Esc}y",
                             {"--set", "suite.data_extension=.002", "--set", "suite.version_name=Ledgers",
                              "--set", "suite.version_contact=01234 5678"},
                             true);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Snapshot& s = run.screens.back();
    // Entry 0 is screen row 1, and all 25 rows are listed, so a box that moves by a row or leaves
    // something outside its frame is noticed.
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "",
        "",
        "       ┌───────────────────────────────────────────────────────────────┐▄",
        "       │              BACKING UP YOUR PAYROLL DATA FILES               │█",
        "       │                                                               │█",
        "       │  Don't forget to take a regular back up copy of your payroll  │█",
        "       │  data - especially before running the period close & update.  │█",
        "       │                                                               │█",
        "       │             [ The files to be copied are *.001 ]              │█",
        "       │             [       e.g.  COPY *.001  A:       ]              │█",
        "       │                                                               │█",
        "       │              There should be a total of 18 files              │█",
        "       └───────────────────────────────────────────────────────────────┘█",
        "        ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
        "",
        "         ┌──────────────────────────────────────────────────────────┐▄",
        "         │ The Ledgers Payroll system is being enhanced constantly. │█",
        "         │   Are you sure that you are using the latest version ?   │█",
        "         │   For details of any recent upgrades, phone 01234 5678.  │█",
        "         └──────────────────────────────────────────────────────────┘█",
        "          ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
        "",
    };
    for (int row = 1; row <= 25; ++row) {
        std::string text = s.Row(row);
        // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text
        // is erased and equals the empty entry in the list.
        text.erase(text.find_last_not_of(' ') + 1);
        EXPECT_EQ(text, expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
    }
    EXPECT_EQ(s.cursorRow, 25);
    EXPECT_EQ(s.cursorColumn, 1);
    // Frames and texts in the message colours of scheme 1 (14 on 4), shadows in the shadow colour.
    for (const auto& [row, column] : {std::pair{6, 8}, {7, 30}, {19, 10}, {20, 20}, {23, 69}}) {
        EXPECT_EQ(s.Foreground(row, column), 14) << row << "," << column;
        EXPECT_EQ(s.Background(row, column), 4) << row << "," << column;
    }
    // Row 17, column 9 is the first ▀ of the shadow under the upper box: the shadow colour is its
    // foreground, and the background of the screen shows through below it.
    EXPECT_EQ(s.Foreground(17, 9), 0);
    EXPECT_EQ(s.Background(17, 9), 3);
}

TEST_F(MainMenu, EndOfTheSystemLeavesWhiteOnBlack) {
    // Runs inside the test process, not through the binary, because the colours, border and cursor
    // left behind are read from the console after RunSuite has returned.
    auto console = MakeHeadlessConsole(ParseKeyScript("{Esc}y"), std::nullopt, false);
    SharedState state;
    ApplyColourScheme(state, 2);
    const Settings settings;
    const DriveMap drives{home.Path(), {}};
    const SuiteEnd end = RunSuite(SuiteModules(), "WHMAIN", *console, state, settings, drives);
    EXPECT_EQ(end.kind, SuiteEnd::Kind::Ended);
    EXPECT_EQ(end.exitStatus, 0);
    const Screen& screen = console->GetScreen();
    EXPECT_EQ(screen.Foreground(), 7);
    EXPECT_EQ(screen.Background(), 0);
    EXPECT_EQ(screen.Border(), 0);
    EXPECT_EQ(screen.CursorRow(), 25);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(MainMenu, OptionTwoStartsEmployeeMaintenance) {
    // The folder C under the program directory serves as drive C, the drive named in the status
    // file of SetUp. The payroll is laid out there first, so that option 2 has data files to open.
    std::filesystem::create_directory(home / "C");
    SharedState state;
    state.DataDrive = {"C", "C", "C", "C", "C"};
    state.DataExtension = ".001";
    create::NoProgress quiet;
    create::CreatePayroll(state, DriveMap{home.Path(), {}}, {"ACME", 5, "SECRET", std::nullopt}, quiet);
    const SuiteRun run = Run("2{Enter}");
    ASSERT_FALSE(run.screens.empty()) << run.errors;
    const Snapshot& s = run.screens.back();
    EXPECT_NE(s.Row(3).find("EMPLOYEE FILE MAINTENANCE"), std::string::npos);
    EXPECT_EQ(s.Text(8, 20, 2), "1:");
    EXPECT_EQ(s.Text(22, 33, 14), "Your Choice : ");
}

// The spelling Progam is that of the disk label in the module table, so both must change together.
const std::string kDiskPrompt = Centred(" Insert Progam Disk 2 then press any key to continue ", 14);

TEST_F(MainMenu, DiskPromptRetriesWithLowerCaseCAndCancelsWithCapitalCOrEsc) {
    // None of the program files exists in the scratch directory, so options 3, 4 and 5 each bring
    // up the prompt. After 3, c tries again and finds the file still missing, x does the same, and
    // C gives up; the other two are left with [Esc].
    const SuiteRun run = Run("3{Enter}cxC4{Enter}{Esc}5{Enter}{Esc}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::vector<Snapshot>& s = run.screens;
    ASSERT_EQ(s.size(), 12u);
    // Screens 2, 7 and 10 are the first prompt of each option; 3 and 4 are the prompt put again,
    // with a new beep, after c and x.
    for (std::size_t i : {2u, 3u, 4u, 7u, 10u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].Row(25), kDiskPrompt);
        EXPECT_EQ(s[i].beeps, 1);
    }
    for (std::size_t i : {5u, 8u, 11u}) {  // back at the choice
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].Row(25), kBlankRow);
        EXPECT_EQ(s[i].cursorRow, 22);
        EXPECT_EQ(s[i].cursorColumn, 47);
        ExpectMenu(s[i]);
    }
}

TEST_F(MainMenu, OutsideModuleGetsTheSharedStateAndHandsBack) {
    const std::filesystem::path stub = home.Path() / "WHPROC.EXE";
    const std::string out = home.Path().string();
    // A shell script plays the outside program. It records its own path and arguments, its working
    // directory and two environment variables, and copies the file named by its second argument,
    // the path after --state, as it stood at the hand-over. It ends with 0, after which the menu
    // carries on.
    PutFileBytes(home / "WHPROC.EXE",
                 "#!/bin/sh\n"
                 "printf '%s\\n' \"$0\" \"$@\" > '" +
                     out +
                     "/stub.args'\n"
                     "cp \"$2\" '" +
                     out +
                     "/stub.state'\n"
                     "pwd > '" +
                     out +
                     "/stub.cwd'\n"
                     "printf '%s\\n' \"$WAGEHARBOUR\" \"$WAGEHARBOUR_HOME\" > '" +
                     out +
                     "/stub.env'\n"
                     "exit 0\n");
    // The script must be executable: a program file without that permission ends the run with
    // Error 70, as a later test shows.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    WriteStatusFile(home.Path(), "xD 3Y");
    PutFileBytes(home / "wageharbour.toml",
                 "[suite]\ncompany_name = \"ACME LTD\"\nbanner_text = \"Payroll 1991/92\"\n"
                 "current_date = \"18.05.91\"\ndata_extension = \".002\"\ncapital_titles = 0\n"
                 "[printer]\nnew_page = \"NP\"\nenlarged_on = \"\\u001BW1\"\nenlarged_off = \"\\u001BW0\"\n");

    // Named, since in the first-use state without a payroll on drive D the installation would start.
    const SuiteRun run = Run("3{Enter}", {"WHMAIN"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const std::filesystem::path stateFile = home.Path() / "wageharbour.state";
    EXPECT_EQ(FileBytes(home / "stub.args"), stub.string() + "\n--state\n" + stateFile.string() + "\n");
    EXPECT_EQ(FileBytes(home / "stub.cwd"), out + "\n");
    // WAGEHARBOUR names the suite's own binary with links resolved, hence canonical here, and
    // WAGEHARBOUR_HOME the program directory.
    EXPECT_EQ(FileBytes(home / "stub.env"),
              std::filesystem::canonical(WH_BINARY).string() + "\n" + out + "\n");
    // The hand-over file may be read and written by its owner only.
    EXPECT_EQ(FileMode(stateFile), 0600u);

    const SharedState s = ParseStateFile(FileBytes(home / "stub.state"), "stub.state");
    EXPECT_EQ(s.NewPageCode, "NP");
    EXPECT_EQ(s.PrinterCodeOn, "\x1bW1");
    EXPECT_EQ(s.PrinterCodeOff, "\x1bW0");
    EXPECT_EQ(s.UnusedText1, "");
    EXPECT_EQ(s.UnusedText2, "");
    EXPECT_EQ(s.BannerText, "Payroll 1991/92");
    EXPECT_EQ(s.CompanyName, "ACME LTD");
    EXPECT_EQ(s.CurrentDate, "18.05.91");
    // The date turned round to year, month, day: 18.05.91 gives 91 * 10000 + 5 * 100 + 18 =
    // 910518, which a float still holds exactly.
    EXPECT_EQ(s.CurrentDateNumber, 910518.0f);
    EXPECT_EQ(s.IndexFlag, "N");
    EXPECT_EQ(s.StatusText, "xD 3Y");
    EXPECT_EQ(s.DataDrive, (std::array<std::string, 5>{"D", "D", "D", "D", "D"}));
    EXPECT_EQ(s.DataExtension, ".002");
    EXPECT_EQ(s.CapitalTitles, 0);
    EXPECT_EQ(s.Colours, test::ExpectedColours(3));
    EXPECT_EQ(s.FillCharacter, "");

    // The program hands back with a state of its own: the menu is drawn with it, not with the settings.
    SharedState back = s;
    // The name, title style and scheme all differ from what wageharbour.toml and the status file
    // give (ACME LTD, 0, scheme 3), and both files are still in place, so the menu shows which
    // source was used.
    back.CompanyName = "HANDED BACK";
    back.CapitalTitles = -1;
    ApplyColourScheme(back, 5);
    WriteStateFile(home.Path() / "back.state", back);
    const SuiteRun again = Run("", {"--state", (home.Path() / "back.state").string(), "WHMAIN"}, true);
    ASSERT_EQ(again.exitStatus, 0) << again.errors;
    const Snapshot& menu = again.screens.back();
    EXPECT_EQ(menu.Text(3, 12, 11), "HANDED BACK");
    EXPECT_EQ(menu.Text(3, 58, 9), "MAIN MENU");
    EXPECT_EQ(menu.Background(8, 27), Role(test::ExpectedColours(5), ColourRole::MenuBack));
}

TEST_F(MainMenu, ProgramFileThatCannotRunGivesTheGeneralErrorReport) {
    PutFileBytes(home / "WHPFUND.EXE", "not a program\n");
    // The file is there, so no disk prompt comes, but it cannot be started. With no execute
    // permission for anyone, even root is refused.
    std::filesystem::permissions(home / "WHPFUND.EXE", std::filesystem::perms::owner_read);
    const SuiteRun run = Run("4{Enter}");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find("Error 70: Permission denied - WHPFUND.EXE"), std::string::npos) << run.errors;
}

TEST_F(MainMenu, FailingProgramFileTestIsReportedAsAProgramError) {
    // The link names itself, so looking the file up fails with an error instead of answering that
    // it is missing. That is why the program error screen is expected and not the disk prompt.
    std::filesystem::create_symlink("WHYREND.EXE", home.Path() / "WHYREND.EXE");  // a loop
    const SuiteRun run = Run("5{Enter}");
    EXPECT_EQ(run.exitStatus, 1);
    const Snapshot& s = run.screens.back();
    EXPECT_EQ(s.Text(23, 1, 26), "PROGRAM ERROR - CODE = 76 ");
    EXPECT_EQ(s.Text(24, 1, 8), "LINE NO ");
    // Only the first character after LINE NO is tested, and only for being a digit, so the number
    // itself is left open.
    EXPECT_NE(std::string("0123456789").find(s.Text(24, 9, 1)), std::string::npos);
}

}  // namespace
}  // namespace wh
