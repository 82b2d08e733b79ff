/*
 * Runs the binary as a child process on a key script and turns the screens it dumped into
 * snapshots that tests can query. A run writes the keys to a file in the home folder, starts the
 * child, waits for its end and only then parses the dump. The environment variable WH_TEST_FAULT,
 * read at each start, decides which of two binaries is run. The stepped runs join their keys into
 * one such run and find their screens afterwards by counting key reads.
 */
#include "support/suite_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "framework/consoles.h"
#include "framework/scratch_directory.h"
#include "support/unprivileged.h"

namespace wh::test {

// Each cell holds one whole UTF-8 character, so the length counts columns and not bytes. A
// position outside the screen throws through at().
std::string Snapshot::Text(int row, int column, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c)
        text += cells.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(c - 1));
    return text;
}

namespace {

// Takes 0 to 9 and capital A to F only, unchecked: 'C' gives 12.
int Hex(char digit) {
    return digit <= '9' ? digit - '0' : digit - 'A' + 10;
}

std::vector<std::string> SplitCharacters(const std::string& line) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // The lead byte alone tells the length of the character: 0xE2 lies below 0xF0 and gives 3
        // bytes. The line must therefore be valid UTF-8 and start at a character.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.push_back(line.substr(i, length));
        i += length;
    }
    return characters;
}

}  // namespace

int Snapshot::Foreground(int row, int column) const {
    // Two digits belong to each cell, foreground first: column 3 has its foreground at index 4 and
    // its background at index 5. A snapshot taken without colours has no rows here, and at()
    // throws.
    return Hex(colours.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(2 * (column - 1))));
}

int Snapshot::Background(int row, int column) const {
    return Hex(
        colours.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(2 * (column - 1) + 1)));
}

std::vector<Snapshot> ParseScreens(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<Snapshot> screens;
    for (std::size_t i = 0; i < lines.size();) {
        Snapshot snapshot;
        char visibility[16] = {};
        int number = 0;
        // A header reads like "--- screen 3 cursor 22,47 visible beeps 0", and all five fields
        // must be found. The width 15 leaves room for the terminating zero in the buffer of 16.
        if (std::sscanf(lines[i].c_str(), "--- screen %d cursor %d,%d %15s beeps %d", &number,
                        &snapshot.cursorRow, &snapshot.cursorColumn, visibility, &snapshot.beeps) != 5)
            throw std::runtime_error("not a snapshot header: " + lines[i]);
        snapshot.cursorVisible = std::string(visibility) == "visible";
        constexpr std::string_view kFlushed = " flushed";
        snapshot.flushed = lines[i].ends_with(kFlushed);
        ++i;
        for (int row = 0; row < 25; ++row)
            snapshot.cells.push_back(SplitCharacters(lines.at(i++)));
        // Nothing in the header announces colours; they are there when the line after the 25 text
        // rows is not the next header. A dump cut short in the middle of a screen throws through
        // at().
        if (i < lines.size() && lines[i].rfind("---", 0) != 0)
            for (int row = 0; row < 25; ++row)
                snapshot.colours.push_back(lines.at(i++));
        screens.push_back(std::move(snapshot));
    }
    return screens;
}

namespace {

// The child's output goes to files rather than pipes, so it cannot block on a full pipe while the
// parent only polls for its end.
int RunBinaryAs(const std::vector<std::string>& arguments, std::string* errors, std::string* output,
                bool unprivileged) {
    char errorsName[] = "/tmp/wh-stderr-XXXXXX";
    char outputName[] = "/tmp/wh-stdout-XXXXXX";
    const int errorsFd = ::mkstemp(errorsName);
    const int outputFd = ::mkstemp(outputName);
    // A run that is to meet a fault of the disk (WH_TEST_FAULT) takes the test binary that makes it.
    std::vector<std::string> argv{std::getenv("WH_TEST_FAULT") != nullptr ? WH_FAULT_BINARY : WH_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers reach into the strings of argv, which must stay unchanged until execv; the
    // null pointer ends the list for it.
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        ::dup2(input, STDIN_FILENO);
        ::dup2(outputFd, STDOUT_FILENO);
        ::dup2(errorsFd, STDERR_FILENO);
        // Status 126 tells that the privileges could not be given up, 127 that the binary could
        // not be started. _exit keeps the child from flushing stdio buffers copied from the
        // parent.
        if (unprivileged && !DropRootPrivileges()) ::_exit(126);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    // A run that waits for ever is a fault of its own; it is stopped after a generous time.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG waitpid returns 0 as long as the child is still running.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto slurp = [](const char* name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    if (errors != nullptr) *errors = slurp(errorsName);
    if (output != nullptr) *output = slurp(outputName);
    ::close(errorsFd);
    ::close(outputFd);
    ::unlink(errorsName);
    ::unlink(outputName);
    // An end by a signal is reported the way a shell does it: a run stopped at the deadline by
    // SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

SuiteRun RunSuiteBinaryAs(const std::filesystem::path& home, const std::string& keys,
                          const std::vector<std::string>& arguments, bool withColours, bool unprivileged) {
    PutFileBytes(home / "test.keys", keys);
    std::vector<std::string> all{"--home",    home.string(),
                                 "--keys",    (home / "test.keys").string(),
                                 "--screens", (home / "test.screens").string()};
    if (withColours) all.push_back("--screen-colours");
    all.insert(all.end(), arguments.begin(), arguments.end());
    SuiteRun run;
    run.exitStatus = RunBinaryAs(all, &run.errors, nullptr, unprivileged);
    run.screens = ParseScreens(FileBytes(home / "test.screens"));
    return run;
}

}  // namespace

int RunBinary(const std::vector<std::string>& arguments, std::string* errors, std::string* output) {
    return RunBinaryAs(arguments, errors, output, false);
}

SuiteRun RunSuiteBinary(const std::filesystem::path& home, const std::string& keys,
                        const std::vector<std::string>& arguments, bool withColours) {
    return RunSuiteBinaryAs(home, keys, arguments, withColours, false);
}

SuiteRun RunSuiteBinaryUnprivileged(const std::filesystem::path& home, const std::string& keys,
                                    const std::vector<std::string>& arguments) {
    return RunSuiteBinaryAs(home, keys, arguments, false, true);
}

// The screen at the key read that follows the step; screens handed on between keys do not count.
const Snapshot& SteppedRun::After(std::size_t step) const {
    // Counts the key reads passed so far. If step 0 holds 3 keys, the screens of reads 0 to 2
    // waited for those keys, and the one at count 3 is returned. The flushed test comes first so
    // that such screens do not raise the count.
    std::size_t reads = 0;
    for (const Snapshot& s : run.screens)
        if (!s.flushed && reads++ == stepEnds.at(step)) return s;
    throw std::out_of_range("no screen after step " + std::to_string(step));
}

bool SteppedRun::EverShows(const std::string& text) const {
    for (const Snapshot& s : run.screens)
        for (int row = 1; row <= 25; ++row)
            if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
}

// The whole script so far is parsed again after each step, so the counts are running totals: steps
// of 2 and 1 keys give 2 and 3.
SteppedRun RunSteps(const std::vector<std::string>& steps,
                    const std::function<SuiteRun(const std::string& keys)>& run) {
    SteppedRun stepped;
    std::string keys;
    for (const std::string& step : steps) {
        keys += step;
        stepped.stepEnds.push_back(ParseKeyScript(keys).size());
    }
    stepped.run = run(keys);
    return stepped;
}

// The whole message must match once the blanks at both ends are gone; part of it is not enough. A
// blank row gives false even for an empty text.
bool MessageIs(const Snapshot& s, const std::string& text) {
    const std::string row = s.Row(25);
    const std::size_t start = row.find_first_not_of(' ');
    return start != std::string::npos && row.substr(start, row.find_last_not_of(' ') + 1 - start) == text;
}

bool EverSaid(const SuiteRun& run, const std::string& message) {
    for (const Snapshot& s : run.screens)
        if (MessageIs(s, message)) return true;
    return false;
}

bool AtEmployeeMaintenanceMenu(const SuiteRun& run) {
    // The test for no screens must come before back(), which needs at least one.
    if (run.exitStatus != 0 || !run.errors.empty() || run.screens.empty()) return false;
    const Snapshot& s = run.screens.back();
    return s.Row(3).find("EMPLOYEE FILE MAINTENANCE") != std::string::npos &&
           s.Text(22, 33, 14) == "Your Choice : " && s.cursorRow == 22;
}

}  // namespace wh::test
