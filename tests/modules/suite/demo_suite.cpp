/*
 * Drives the suite binary against a sample payroll kept in a scratch directory, and reads results
 * off the captured screens. The constructor makes the first run, which builds the sample, so later
 * runs on the same object meet the files that earlier ones left. Run and Steps enter with --demo,
 * while StepsFrom starts a named module from a state file written beforehand. The helpers at the
 * end pick the title, the menu prompt and listed numbers out of fixed screen positions.
 */
#include "modules/suite/demo_suite.h"

#include <stdexcept>

#include "framework/settings.h"
#include "framework/state_file.h"
#include "framework/suite_entry.h"

namespace wh::test {

DemoSuite::DemoSuite() : home_(scratch_.Path() / "payroll") {
    // With no keys the sample is built and the main menu waits for the first one.
    const SuiteRun built = Run("");
    // Throwing here stops a test at its setup, before it compares screens of a payroll that does
    // not exist.
    if (built.exitStatus != 0 || !std::filesystem::exists(DataFile("PMFKEY")))
        throw std::runtime_error("the sample payroll was not built: " + built.errors);
}

SuiteRun DemoSuite::Run(const std::string& keys, bool withColours,
                        const std::vector<std::string>& assignments) const {
    std::vector<std::string> arguments = {"--demo", home_.string(), "--set",
                                          std::string("suite.current_date=") + kDemoDate};
    for (const std::string& assignment : assignments)
        arguments.insert(arguments.end(), {"--set", assignment});
    return RunSuiteBinary(scratch_.Path(), keys, arguments, withColours);
}

SteppedRun DemoSuite::Steps(const std::vector<std::string>& steps, bool withColours,
                            const std::vector<std::string>& assignments) const {
    return RunSteps(steps, [&](const std::string& keys) { return Run(keys, withColours, assignments); });
}

SteppedRun DemoSuite::StepsFrom(const std::string& module, const std::string& indexFlag,
                                const std::vector<std::string>& steps) const {
    const std::string date = std::string("suite.current_date=") + kDemoDate;
    // The same date goes into this state and into the run below, so the two agree.
    SharedState state =
        EnterSuite(LoadSettings(home_, std::vector<std::string>{date}), home_, kDemoDate).state;
    state.IndexFlag = indexFlag;
    const std::filesystem::path file = scratch_.Path() / "handed-back.state";
    WriteStateFile(file, state);
    return RunSteps(steps, [&](const std::string& keys) {
        return RunSuiteBinary(home_, keys, {"--set", date, "--state", file.string(), module});
    });
}

std::string ScreenTitle(const Snapshot& s) {
    // Columns 48 to 78 hold the title, centred.
    const std::string text = s.Text(3, 48, 31);
    const std::size_t start = text.find_first_not_of(' ');
    // A blank title has to leave here, as substr would throw on npos.
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(' ') + 1 - start);
}

bool AtChoice(const Snapshot& s) {
    // The prompt text alone is not enough: the cursor must be on its row too.
    return s.Text(22, 33, 14) == "Your Choice : " && s.cursorRow == 22;
}

std::vector<long> ListedEmployees(const Snapshot& s) {
    // The list scrolls in rows 7 to 23; the record number stands right-aligned in columns 7 to 10.
    std::vector<long> numbers;
    for (int row = 7; row <= 23; ++row) {
        const std::string number = s.Text(row, 7, 4);
        // Blank rows are skipped; "  14" gives 14, but text that does not start with a number
        // makes stol throw.
        if (number.find_first_not_of(' ') != std::string::npos) numbers.push_back(std::stol(number));
    }
    return numbers;
}

}  // namespace wh::test
