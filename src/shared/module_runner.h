// The runner: one module at a time, each started from its beginning with the shared state as the one
// before left it, until the system ends or a program of the suite that runs apart takes over.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/module.h"

namespace wh {

struct SuiteEnd {
    enum class Kind {
        Ended,     // the system ended; exitStatus tells how
        Outside,   // `module` is to be started as its own program
        NotBuilt,  // `module` is part of the suite but not of this build
    };
    Kind kind;
    std::string module;
    int exitStatus = 0;
};

// The module of that name among `modules`; nothing when there is none.
const ModuleEntry* FindModule(std::span<const ModuleEntry> modules, std::string_view name);

// Runs `first` and every module it hands over to. The console shows its last screen before this returns.
// A name missing from `modules` is a fault of the caller (std::invalid_argument).
SuiteEnd RunSuite(std::span<const ModuleEntry> modules, const std::string& first, Console& console,
                  SharedState& state, const Settings& settings, const DriveMap& drives);

}  // namespace wh
