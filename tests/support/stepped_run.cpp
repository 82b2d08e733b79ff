/*
 * Feeds a program one joined key script and maps each step back to a screen by counting parsed
 * keys, so a single run can be inspected step by step.
 */
#include "support/stepped_run.h"

#include "framework/consoles.h"

namespace wh::test {

const Snapshot& SteppedRun::After(std::size_t step) const {
    return run.screens.at(stepEnds.at(step));
}

bool SteppedRun::EverShows(const std::string& text) const {
    for (const Snapshot& s : run.screens)
        for (int row = 1; row <= 25; ++row)
            if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
}

SteppedRun RunInSteps(const std::function<SuiteRun(const std::string& keys)>& run,
                      const std::vector<std::string>& steps) {
    SteppedRun stepped;
    std::string keys;
    for (const std::string& step : steps) {
        keys += step;
        // The whole prefix is parsed again, so this is a running total: steps of 2 and 3 keys
        // store 2 and 5, and After(1) reads screens[5].
        stepped.stepEnds.push_back(ParseKeyScript(keys).size());
    }
    stepped.run = run(keys);
    return stepped;
}

std::string MessageText(const Snapshot& s) {
    const std::string row = s.Row(25);
    const std::size_t start = row.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return row.substr(start, row.find_last_not_of(' ') + 1 - start);
}

}  // namespace wh::test
