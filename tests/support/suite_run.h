// Runs the real wageharbour binary headless in a temporary program directory and reads back the screens
// it waited on.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wh::test {

// One screen of a --screens file. Rows and columns count from 1.
struct Snapshot {
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorVisible = false;
    int beeps = 0;
    bool flushed = false;  // taken when the screen was handed on between keys, not at a key read
    std::vector<std::vector<std::string>> cells;  // 25 rows of 80 UTF-8 characters
    std::vector<std::string> colours;             // 25 rows of 160 hex digits, when asked for

    std::string Text(int row, int column, int length) const;
    std::string Row(int row) const { return Text(row, 1, 80); }
    int Foreground(int row, int column) const;
    int Background(int row, int column) const;
};

std::vector<Snapshot> ParseScreens(const std::string& text);

struct SuiteRun {
    int exitStatus = -1;
    std::string errors;  // what the binary wrote to stderr
    std::vector<Snapshot> screens;
};

// What `run` gives, run with WH_TEST_FAULT set to `fault`: the binaries it starts are the test binary,
// which makes the disk call named fail or stops there. Only that run: the next start sees a sound disk.
template <typename Run>
auto WithTestFault(const std::string& fault, Run run) -> decltype(run()) {
    ::setenv("WH_TEST_FAULT", fault.c_str(), 1);
    struct Unset {
        ~Unset() { ::unsetenv("WH_TEST_FAULT"); }
    } unset;
    return run();
}

// Runs `wageharbour --home HOME --keys K --screens S [--screen-colours] ARGS...` with the key script `keys`
// (the test binary of fault_binary/ when WH_TEST_FAULT is set, which it then heeds).
SuiteRun RunSuiteBinary(const std::filesystem::path& home, const std::string& keys,
                        const std::vector<std::string>& arguments = {}, bool withColours = false);
// The same run without the capabilities by which root passes file permissions (when the tests run as
// root), so that file permissions hold.
SuiteRun RunSuiteBinaryUnprivileged(const std::filesystem::path& home, const std::string& keys,
                                    const std::vector<std::string>& arguments = {});
// Runs the binary with exactly these arguments; returns the exit status, stderr into `errors` and stdout into
// `output` when given.
int RunBinary(const std::vector<std::string>& arguments, std::string* errors = nullptr,
              std::string* output = nullptr);

// A run whose keys are given in steps: After(i) is the screen that waited for the next key once the keys of
// steps 0 to i had been taken.
struct SteppedRun {
    SuiteRun run;
    std::vector<std::size_t> stepEnds;  // keys taken after each step
    const Snapshot& After(std::size_t step) const;
    // True when some screen of the run shows `text` anywhere.
    bool EverShows(const std::string& text) const;
};
// Runs the keys of all the steps at once through `run`.
SteppedRun RunSteps(const std::vector<std::string>& steps,
                    const std::function<SuiteRun(const std::string& keys)>& run);

// `text` on the message line (row 25).
bool MessageIs(const Snapshot& s, const std::string& text);

// True when some screen of the run shows `message` on the message line.
bool EverSaid(const SuiteRun& run, const std::string& message);

// The run ended with the employee file maintenance menu waiting at its choice: where the printouts, the
// SSP/SMP details and the pension details hand back to.
bool AtEmployeeMaintenanceMenu(const SuiteRun& run);

}  // namespace wh::test
