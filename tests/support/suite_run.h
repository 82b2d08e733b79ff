// Runs the real wageharbour binary headless in a temporary program directory and reads back the screens
// it waited on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wh::test {

// One screen of a --screens file. Rows and columns count from 1.
struct Snapshot {
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorVisible = false;
    int beeps = 0;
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

// Runs `wageharbour --home HOME --keys K --screens S [--screen-colours] ARGS...` with the key script `keys`.
SuiteRun RunSuiteBinary(const std::filesystem::path& home, const std::string& keys,
                        const std::vector<std::string>& arguments = {}, bool withColours = false);
// The same run without root's privileges (as the user nobody when the tests run as root), so that file
// permissions hold: HOME must be open to that user.
SuiteRun RunSuiteBinaryUnprivileged(const std::filesystem::path& home, const std::string& keys,
                                    const std::vector<std::string>& arguments = {});
// Runs the binary with exactly these arguments; returns the exit status, stderr into `errors` and stdout into
// `output` when given.
int RunBinary(const std::vector<std::string>& arguments, std::string* errors = nullptr,
              std::string* output = nullptr);

}  // namespace wh::test
