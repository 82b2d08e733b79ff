// What a module of the suite is: a routine that runs from its beginning with the shared state and
// returns what comes next. The table of the suite's modules is data given to the runner.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/console.h"
#include "framework/data_file_set.h"
#include "framework/settings.h"
#include "framework/shared_state.h"

namespace wh {

struct ModuleEntry;

// Everything a running module has. Only `state` survives a hand-over; the module's data files are
// objects of its own that close when it returns.
struct ModuleContext {
    Console& console;
    SharedState& state;
    const Settings& settings;
    const DriveMap& drives;
    std::span<const ModuleEntry> modules;
    // Columns a character of a printed title takes: 2 when PrinterCodeOn switches to enlarged print.
    int printTitleFactor;
};

// What a module hands back when it finishes.
class NextModule {
  public:
    enum class Kind { HandOver, ExitToParent, EndSystem };

    static NextModule HandOver(std::string module) { return {Kind::HandOver, std::move(module), 0}; }
    static NextModule ExitToParent() { return {Kind::ExitToParent, {}, 0}; }
    // `exitStatus` is what the operating system is told; not 0 after a failure the module reported.
    static NextModule EndSystem(int exitStatus = 0) { return {Kind::EndSystem, {}, exitStatus}; }

    Kind GetKind() const { return kind_; }
    const std::string& Module() const { return module_; }
    int ExitStatus() const { return exitStatus_; }

  private:
    NextModule(Kind kind, std::string module, int exitStatus)
        : kind_(kind), module_(std::move(module)), exitStatus_(exitStatus) {}
    Kind kind_;
    std::string module_;
    int exitStatus_;
};

using ModuleFunction = NextModule (*)(ModuleContext&);

struct ModuleEntry {
    std::string_view name;
    std::string_view parent;       // where ExitToParent goes; empty: leaving the module ends the system
    std::string_view startedFrom;  // the routes into the module, for whoever maintains the table
    // The disk named when the program file is missing; empty: the program file is not checked.
    std::string_view diskLabel;
    bool outside;        // a program of the suite that runs apart from this one (<name>.EXE)
    ModuleFunction run;  // empty for an outside module, and for a module not built yet
};

}  // namespace wh
