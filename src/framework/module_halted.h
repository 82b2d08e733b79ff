// A module that stops itself: it has already shown its halt text on the screen and sounded the beep;
// the runner ends the system with a failure status.
#pragma once

#include <stdexcept>
#include <string>

namespace wh {

struct ModuleHalted : std::runtime_error {
    explicit ModuleHalted(const std::string& module)
        : std::runtime_error("program halted in module " + module) {}
};

}  // namespace wh
