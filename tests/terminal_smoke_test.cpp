// One run of the suite on a real terminal: tmux gives it an 80x25 pane, the test reads the pane and types.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/employee_files.h"
#include "files/write_journal.h"
#include "framework/scratch_directory.h"
#include "framework/status_file.h"
#include "modules/create/new_payroll.h"
#include "modules/employees/employees_fixture.h"

namespace wh {
namespace {

// The text must hold no single quote itself. When a command with quoted parts is quoted again, the
// inner quotes close and reopen the outer ones, so the inner text ends up unquoted; paths used
// that way must hold no blanks or other characters special to the shell.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// The standard output of a shell command.
std::string Output(const std::string& command) {
    std::string output;
    // A command that cannot be started gives an empty string, the same as one that prints nothing.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// One tmux server with a single session named "wh", driven through shell commands. The server
// starts with the first new-session and is killed by the destructor. The scratch folder holds its
// configuration, so tests declare the folder first and it outlives the server.
class Tmux {
  public:
    // The configuration must be on disk before the first command is run, because tmux reads it
    // when the server starts.
    explicit Tmux(const ScratchDirectory& home)
        : socket_(SocketName()), config_((home.Path() / "tmux.conf").string()) {
        // The pane stays readable after the run, and no status line takes a row from it.
        PutFileBytes(home / "tmux.conf", "set -g status off\nset -g remain-on-exit on\n");
    }
    ~Tmux() { Run("kill-server"); }
    std::string Run(const std::string& arguments) const {
        // Error output is joined in, so that a complaint of tmux itself shows up in the text a
        // failing test prints.
        return Output("tmux -L " + socket_ + " -f " + Quoted(config_) + " " + arguments + " 2>&1");
    }
    // -S -100 begins up to 100 lines back in the history, so lines that have scrolled off the pane
    // are still found. -J joins wrapped lines and keeps blanks at the end of a line, which a
    // search for text with a trailing blank needs.
    std::string Pane() const { return Run("capture-pane -p -J -S -100 -t wh"); }
    // The visible pane with its attributes as escape sequences, one string per row.
    std::vector<std::string> PaneWithAttributes() const {
        // Without -S only the visible rows come back, so that index 0 is row 1 of the screen.
        std::vector<std::string> rows;
        std::istringstream lines(Run("capture-pane -p -e -t wh"));
        for (std::string line; std::getline(lines, line);)
            rows.push_back(line);
        return rows;
    }
    // Starts `command` (a shell command line) in a pane of 80x25.
    void Start(const std::string& command) const {
        // The single quotes keep $? from the shell that runs tmux; the shell in the pane expands
        // it, once the command has ended.
        Run("new-session -d -s wh -x 80 -y 25 " + Quoted(command + "; echo EXIT STATUS $?"));
    }
    // Waits until the pane shows `text`; false after the time is up.
    bool WaitFor(const std::string& text) const {
        // The pane is read every 50 ms for up to 20 seconds. Text left there by an earlier step,
        // or still in the history, satisfies the wait at once, so a step should wait for something
        // that was not shown before.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Pane().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
    // A server of its own for every session of the test, so that one shutting down is never asked to start
    // the next.
    static std::string SocketName() {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // apart the sessions within one process: the first ends in -1, the second in -2.
        static int sessions = 0;
        return "wh-smoke-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions);
    }
    std::string socket_;
    std::string config_;
};

TEST(Terminal, MainMenuOnARealTerminalAndTheTerminalRestoredAfterwards) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    ScratchDirectory home;
    WriteStatusFile(home.Path(), " C 1 ");
    // The terminal settings before and after the run are compared by the shell that starts it.
    PutFileBytes(home / "run.sh",
                 "before=$(stty -g)\n" + Quoted(WH_BINARY) + " --home " + Quoted(home.Path().string()) +
                     "\nstatus=$?\n[ \"$before\" = \"$(stty -g)\" ] && echo TERMINAL RESTORED\n"
                     "echo EXIT STATUS $status\n");
    Tmux tmux(home);
    // The script is started directly and not through Start, because it prints the status itself.
    // It saves the status first, since the comparison of the terminal settings overwrites $?; an
    // echo added by Start would report the script's last command instead.
    tmux.Run("new-session -d -s wh -x 80 -y 25 " + Quoted("sh " + (home.Path() / "run.sh").string()));

    ASSERT_TRUE(tmux.WaitFor("Your Choice :")) << tmux.Pane();
    const std::string menu = tmux.Pane();
    for (const char* text : {"WAGEHARBOUR", "MAIN MENU", "1:  Tables & Company Details",
                             "4:  Pension Fund/Poll Tax Management", "6:  Utilities"})
        EXPECT_NE(menu.find(text), std::string::npos) << text << "\n" << menu;

    tmux.Run("send-keys -t wh Escape");
    ASSERT_TRUE(tmux.WaitFor("Have you finished using Payroll ?")) << tmux.Pane();
    tmux.Run("send-keys -t wh y");
    ASSERT_TRUE(tmux.WaitFor("EXIT STATUS")) << tmux.Pane();
    // The script prints the status last, so once that line is there the lines before it are in the
    // pane too, and one reading serves all the checks.
    const std::string end = tmux.Pane();
    for (const char* text :
         {"BACKING UP YOUR PAYROLL DATA FILES", "Payroll system is being enhanced constantly.",
          "TERMINAL RESTORED", "EXIT STATUS 0"})
        EXPECT_NE(end.find(text), std::string::npos) << text << "\n" << end;
}

bool HasTmux() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// Covers a terminal type without cursor movement, no terminal type at all and an unknown one. In
// each case the program must name the reason and end with status 2.
TEST(Terminal, OneThatCannotPlaceTheCursorIsRefusedAtTheStart) {
    if (!HasTmux()) GTEST_SKIP() << "tmux is not installed";
    const struct {
        const char* environment;
        const char* message;
    } cases[] = {
        {"env TERM=dumb", "the terminal TERM=dumb cannot place the cursor"},
        {"env -u TERM", "TERM is not set"},
        {"env TERM=no-such-terminal", "the terminal TERM=no-such-terminal is not known on this machine"},
    };
    // Each case has its own folder and server, so neither a message nor a status file of the case
    // before can affect the result.
    for (const auto& c : cases) {
        ScratchDirectory home;
        Tmux tmux(home);
        tmux.Start(std::string(c.environment) + " " + Quoted(WH_BINARY) + " --home " +
                   Quoted(home.Path().string()));
        ASSERT_TRUE(tmux.WaitFor("EXIT STATUS")) << tmux.Pane();
        const std::string pane = tmux.Pane();
        EXPECT_NE(pane.find(c.message), std::string::npos) << pane;
        EXPECT_NE(pane.find("EXIT STATUS 2"), std::string::npos) << pane;
        // Refused before the entry step: not even STATUS.PAY is written.
        EXPECT_FALSE(std::filesystem::exists(home / "STATUS.PAY"));
    }
}

TEST(Terminal, WithoutColoursTheEntryAndTitleBarAreInReverseVideoAndNothingElse) {
    if (!HasTmux()) GTEST_SKIP() << "tmux is not installed";
    ScratchDirectory home;
    Tmux tmux(home);
    // vt100 has no colours; the sample payroll's company details, field 4 being typed into.
    tmux.Start("env TERM=vt100 " + Quoted(WH_BINARY) + " --demo " + Quoted((home.Path() / "demo").string()));
    ASSERT_TRUE(tmux.WaitFor("Your Choice :")) << tmux.Pane();
    tmux.Run("send-keys -t wh 1 Enter");
    ASSERT_TRUE(tmux.WaitFor("7:  Amend Company Details")) << tmux.Pane();
    tmux.Run("send-keys -t wh 7 Enter");
    ASSERT_TRUE(tmux.WaitFor("Field No :")) << tmux.Pane();
    // No Enter follows the X, so the field is still open for typing when the pane is read.
    tmux.Run("send-keys -t wh 4 Enter X");
    ASSERT_TRUE(tmux.WaitFor("Bank Name          :   X ")) << tmux.Pane();
    const std::vector<std::string> rows = tmux.PaneWithAttributes();
    // Stops the test here if the pane is short, because the checks below index up to rows[15] only
    // on the strength of a full capture of 25 rows, and rows[14] directly.
    ASSERT_GE(rows.size(), 15u);
    const std::string reverse = "\x1b[7m";
    // Takes a row number counted from 1 and is true when reverse video is switched on anywhere in
    // that row.
    const auto reversed = [&](std::size_t row) { return rows[row - 1].find(reverse) != std::string::npos; };
    EXPECT_TRUE(reversed(3)) << "title bar: " << rows[2];
    // rows[14] is row 15. The sequence must stand directly before the typed X, so the reversed
    // part starts at the entry and not at its label.
    EXPECT_NE(rows[14].find(reverse + "X "), std::string::npos) << "entry: " << rows[14];
    // Rows 14 and 16 enclose the entry row: reverse video that spread beyond the field would show
    // there.
    for (std::size_t row : {5u, 7u, 13u, 14u, 16u})
        EXPECT_FALSE(reversed(row)) << row << ": " << rows[row - 1];
    tmux.Run("send-keys -t wh Escape Escape y Escape Escape y");
}

// The signal arrives at a rename in the middle of creation. The program is expected to complete
// the set of files before it ends, to leave neither journal nor temporaries, and to put the
// terminal settings back.
TEST(Terminal, SigtermDuringCreationFinishesTheNewFilesAndRestoresTheTerminal) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    ScratchDirectory home;
    WriteStatusFile(home.Path(), " C 1 ");
    std::filesystem::create_directories(home / "C");
    // The test binary sends itself SIGTERM while the old files move aside.
    PutFileBytes(home / "run.sh",
                 "before=$(stty -g)\nWH_TEST_FAULT=\"sigterm rename 1 PMF5.001\" " + Quoted(WH_FAULT_BINARY) +
                     " --home " +
                     Quoted(home.Path().string()) +
                     " WHCREATE\nstatus=$?\n[ \"$before\" = \"$(stty -g)\" ] && echo TERMINAL RESTORED\n"
                     "echo EXIT STATUS $status\n");
    Tmux tmux(home);
    tmux.Run("new-session -d -s wh -x 80 -y 25 " + Quoted("sh " + (home.Path() / "run.sh").string()));
    ASSERT_TRUE(tmux.WaitFor("Company Name")) << tmux.Pane();
    // The quotes make the name one argument, typed with its blank; as two arguments it would
    // arrive as NewCo.
    tmux.Run("send-keys -t wh 'New Co' Enter Enter");
    ASSERT_TRUE(tmux.WaitFor("Max Employees")) << tmux.Pane();
    tmux.Run("send-keys -t wh 5 Enter");
    ASSERT_TRUE(tmux.WaitFor("Is it OK to create payroll data on drive C ?")) << tmux.Pane();
    tmux.Run("send-keys -t wh y Enter");
    ASSERT_TRUE(tmux.WaitFor("EXIT STATUS")) << tmux.Pane();
    const std::string end = tmux.Pane();
    EXPECT_NE(end.find("TERMINAL RESTORED"), std::string::npos) << end;
    // 143 is 128 + 15, the status a shell reports for an end by SIGTERM.
    EXPECT_NE(end.find("EXIT STATUS 143"), std::string::npos) << end;
    EXPECT_FALSE(std::filesystem::exists(home / "wageharbour.journal"));
    // The exact count catches a file that was not made as well as one left over; the check of the
    // first character tells which leftovers are temporaries.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home / "C")) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary left: " << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 17u);
}

// Employee maintenance from the main menu on a real terminal: 2 and 1 reach create mode, and an employee
// typed in there is saved and indexed when the operator leaves.
TEST(Terminal, AnEmployeeCreatedFromTheMainMenu) {
    if (!HasTmux()) GTEST_SKIP() << "tmux is not installed";
    ScratchDirectory home;
    WriteStatusFile(home.Path(), " C 1 ");
    std::filesystem::create_directory(home / "C");
    // The payroll is made within the test process, with room for 5 employees. The drive and the
    // extension set here decide where its files lie, and the same state opens them again at the
    // end of the test.
    SharedState state;
    state.DataDrive = {"C", "C", "C", "C", "C"};
    state.DataExtension = ".001";
    DriveMap drives;
    drives.programDirectory = home.Path();
    create::NoProgress quiet;
    create::CreatePayroll(state, drives, {"SMOKE LTD", 5, "SECRET", std::nullopt}, quiet);
    Tmux tmux(home);
    // The date is given on the command line, so the run does not depend on the day it takes place.
    tmux.Start(Quoted(WH_BINARY) + " --home " + Quoted(home.Path().string()) +
               " --set suite.current_date=31.12.91");
    const auto keys = [&](const std::string& names) { tmux.Run("send-keys -t wh " + names); };

    ASSERT_TRUE(tmux.WaitFor("Your Choice :")) << tmux.Pane();
    keys("2 Enter");
    ASSERT_TRUE(tmux.WaitFor("EMPLOYEE FILE MAINTENANCE")) << tmux.Pane();
    keys("1 Enter");
    ASSERT_TRUE(tmux.WaitFor("Input number, or ENTER for next")) << tmux.Pane();
    // The first Enter accepts the next number offered, which is 2 in this new payroll, as the
    // checks at the end show.
    keys("Enter SMITH Enter J Enter Mr Enter");
    // NI number to withhold pay keep their defaults; cash, weekly, hourly.
    keys("Enter Enter Enter Enter Enter Enter Enter Enter Enter C Enter W Enter H Enter");
    keys("4.125 Enter 39.50 Enter");
    ASSERT_TRUE(tmux.WaitFor("Are the details correct")) << tmux.Pane();
    keys("E Enter");
    ASSERT_TRUE(tmux.WaitFor("The new employee has been added to the file")) << tmux.Pane();
    keys("x");
    ASSERT_TRUE(tmux.WaitFor("Input number, or ENTER for next")) << tmux.Pane();
    keys("Escape");
    ASSERT_TRUE(tmux.WaitFor("Reindexing is complete")) << tmux.Pane();
    keys("x");
    ASSERT_TRUE(tmux.WaitFor("MAIN MENU")) << tmux.Pane();
    keys("Escape");
    ASSERT_TRUE(tmux.WaitFor("Have you finished using Payroll ?")) << tmux.Pane();
    keys("y");
    ASSERT_TRUE(tmux.WaitFor("EXIT STATUS 0")) << tmux.Pane();

    // The files are opened only after the exit status has been seen, when the program has finished
    // with them.
    const EmployeeFiles files = OpenEmployeeFiles(state, drives, OpenMode::ReadOnly);
    EXPECT_EQ(files.Header.HighestInUse, 2);
    const EmployeeMainRecord main = ReadMainRecord(files.Pmf1, 2);
    EXPECT_EQ(main.Surname, "SMITH          ");
    // The rate is held in thousandths: 4.125 as typed becomes 4125.
    EXPECT_EQ(main.RateOfPay, 4125);
    // The index holds a single entry, the number of the new employee.
    EXPECT_EQ(FileBytes(home / "C" / "PMFKEY.001"), " 2 \r\n");
}

// The signal arrives at a write in the middle of a save. Two payrolls made alike get the same
// entries, one headless without a signal and one in the pane with it, and must end with the same
// bytes.
TEST(Terminal, SigtermDuringAnEmployeeSaveFinishesTheSaveAndRestoresTheTerminal) {
    if (!HasTmux()) GTEST_SKIP() << "tmux is not installed";
    // The same new employee saved without interruption on a twin payroll: what the files must hold.
    test::EmployeePayroll twin(5);
    ASSERT_EQ(twin.Run("1{Enter}{Enter}JONES{Enter}K{Enter}Mr{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{"
                       "Enter}{Enter}"
                       "{Enter}{Enter}C{Enter}W{Enter}H{Enter}4.125{Enter}39.50{Enter}E{Enter}")
                  .exitStatus,
              0);
    test::EmployeePayroll payroll(5);
    // Start puts the whole command in single quotes, so the command below uses double quotes
    // inside, and its variables are expanded only in the pane. The closing (exit $status) sets $?
    // again after the echo, so that the line Start adds prints the status of the program.
    Tmux tmux(payroll.Home());
    // The test binary sends itself SIGTERM between the writes of the save.
    tmux.Start("before=$(stty -g); WH_TEST_FAULT=\"sigterm write 1 PMF3.001\" " + std::string(WH_FAULT_BINARY) +
               " --home " +
               payroll.Home().Path().string() + " --set suite.current_date=" + test::kEmployeesDate +
               " --set \"suite.company_name=" + test::kEmployeesCompany +
               "\" WHEMPL; status=$?; [ \"$before\" = " +
               "\"$(stty -g)\" ] && echo TERMINAL RESTORED; (exit $status)");
    const auto keys = [&](const std::string& names) { tmux.Run("send-keys -t wh " + names); };
    ASSERT_TRUE(tmux.WaitFor("Your Choice")) << tmux.Pane();
    keys("1 Enter");
    ASSERT_TRUE(tmux.WaitFor("Input number, or ENTER for next")) << tmux.Pane();
    // These keys must stay in step with the script given to the twin above, down to the nine
    // Enters that accept defaults; any difference would show up as differing files.
    keys("Enter JONES Enter K Enter Mr Enter");
    keys("Enter Enter Enter Enter Enter Enter Enter Enter Enter C Enter W Enter H Enter");
    keys("4.125 Enter 39.50 Enter");
    ASSERT_TRUE(tmux.WaitFor("Are the details correct")) << tmux.Pane();
    keys("E Enter");
    ASSERT_TRUE(tmux.WaitFor("EXIT STATUS")) << tmux.Pane();
    const std::string end = tmux.Pane();
    EXPECT_NE(end.find("TERMINAL RESTORED"), std::string::npos) << end;
    EXPECT_NE(end.find("EXIT STATUS 143"), std::string::npos) << end;
    // A journal still there would mean that the save was left for the next start to deal with.
    EXPECT_FALSE(std::filesystem::exists(payroll.Home() / kJournalFileName)) << "finished, not left";
    for (const char* file : {"PMF1", "PMF2", "PMF3", "PMF4", "PMF5", "PMF6", "PMF7"})
        EXPECT_TRUE(payroll.Bytes(file) == twin.Bytes(file))
            << file << " differs from the save not interrupted";
    // Equal files alone would also result if neither run had saved anything; the name shows that
    // the employee is really there.
    EXPECT_NE(payroll.Bytes("PMF1").find("JONES"), std::string::npos);
}

}  // namespace
}  // namespace wh
