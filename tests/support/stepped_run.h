// A run of the binary whose keys are given in steps, so that a test can look at the screen that waited
// for the next key after each step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/suite_run.h"

namespace wh::test {

struct SteppedRun {
    SuiteRun run;
    std::vector<std::size_t> stepEnds;  // keys taken after each step
    // The screen that waited for the next key once the keys of steps 0 to `step` had been taken.
    const Snapshot& After(std::size_t step) const;
    // True when some screen of the run shows `text` anywhere.
    bool EverShows(const std::string& text) const;
};

// Runs `run` with the keys of all the steps joined.
SteppedRun RunInSteps(const std::function<SuiteRun(const std::string& keys)>& run,
                      const std::vector<std::string>& steps);

// The text of the message line (row 25) without the blanks around it.
std::string MessageText(const Snapshot& s);

}  // namespace wh::test
