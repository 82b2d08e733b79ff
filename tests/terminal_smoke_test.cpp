// One run of the suite on a real terminal: tmux gives it an 80x25 pane, the test reads the pane and types.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "framework/scratch_directory.h"
#include "framework/status_file.h"

namespace wh {
namespace {

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// The standard output of a shell command.
std::string Output(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

class Tmux {
  public:
    explicit Tmux(const ScratchDirectory& home)
        : socket_("wh-smoke-" + std::to_string(::getpid())), config_((home.Path() / "tmux.conf").string()) {
        // The pane stays readable after the run, and no status line takes a row from it.
        PutFileBytes(home / "tmux.conf", "set -g status off\nset -g remain-on-exit on\n");
    }
    ~Tmux() { Run("kill-server"); }
    std::string Run(const std::string& arguments) const {
        return Output("tmux -L " + socket_ + " -f " + Quoted(config_) + " " + arguments + " 2>&1");
    }
    std::string Pane() const { return Run("capture-pane -p -J -S -100 -t wh"); }
    // Waits until the pane shows `text`; false after the time is up.
    bool WaitFor(const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Pane().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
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
    const std::string end = tmux.Pane();
    for (const char* text :
         {"BACKING UP YOUR PAYROLL DATA FILES", "Payroll system is being enhanced constantly.",
          "TERMINAL RESTORED", "EXIT STATUS 0"})
        EXPECT_NE(end.find(text), std::string::npos) << text << "\n" << end;
}

TEST(Terminal, SigtermDuringCreationFinishesTheNewFilesAndRestoresTheTerminal) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    ScratchDirectory home;
    WriteStatusFile(home.Path(), " C 1 ");
    std::filesystem::create_directories(home / "C");
    // A test build sends itself SIGTERM while the new files take their names.
    PutFileBytes(home / "run.sh",
                 "before=$(stty -g)\nWH_JOURNAL_SIGTERM_BEFORE_STEP=5 " + Quoted(WH_BINARY) + " --home " +
                     Quoted(home.Path().string()) +
                     " WHCREATE\nstatus=$?\n[ \"$before\" = \"$(stty -g)\" ] && echo TERMINAL RESTORED\n"
                     "echo EXIT STATUS $status\n");
    Tmux tmux(home);
    tmux.Run("new-session -d -s wh -x 80 -y 25 " + Quoted("sh " + (home.Path() / "run.sh").string()));
    ASSERT_TRUE(tmux.WaitFor("Company Name")) << tmux.Pane();
    tmux.Run("send-keys -t wh 'New Co' Enter Enter");
    ASSERT_TRUE(tmux.WaitFor("Max Employees")) << tmux.Pane();
    tmux.Run("send-keys -t wh 5 Enter");
    ASSERT_TRUE(tmux.WaitFor("Is it OK to create payroll data on drive C ?")) << tmux.Pane();
    tmux.Run("send-keys -t wh y Enter");
    ASSERT_TRUE(tmux.WaitFor("EXIT STATUS")) << tmux.Pane();
    const std::string end = tmux.Pane();
    EXPECT_NE(end.find("TERMINAL RESTORED"), std::string::npos) << end;
    EXPECT_NE(end.find("EXIT STATUS 143"), std::string::npos) << end;
    EXPECT_FALSE(std::filesystem::exists(home / "wageharbour.journal"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home / "C")) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary left: " << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 17u);
}

}  // namespace
}  // namespace wh
