/*
 * Runs modules in a loop in which the answer of each one picks what follows: a named module, the
 * parent of the current one, or the end with an exit status. All of them work on the same shared
 * state object, so changes carry over. The loop also stops, without running anything, at an entry
 * that is marked outside or has no run function.
 */
#include "shared/module_runner.h"

#include <stdexcept>

#include "files/write_journal.h"
#include "framework/module_halted.h"
#include "framework/module_start.h"

namespace wh {

// The pointer leads into the caller's table and is good only as long as that table is.
const ModuleEntry* FindModule(std::span<const ModuleEntry> modules, std::string_view name) {
    for (const ModuleEntry& entry : modules)
        if (entry.name == name) return &entry;
    return nullptr;
}

namespace {

// First modules, hand-overs and parents all go through here, so a misspelt name in the table
// throws instead of ending the run quietly.
const ModuleEntry& Known(std::span<const ModuleEntry> modules, std::string_view name) {
    const ModuleEntry* entry = FindModule(modules, name);
    if (entry == nullptr) throw std::invalid_argument("no module of the suite is named " + std::string(name));
    return *entry;
}

// Runs one module from its beginning; its files close as it returns or unwinds. A change that a crash
// interrupted is finished before the module reads any data file.
NextModule RunModule(const ModuleEntry& entry, std::span<const ModuleEntry> modules, Console& console,
                     SharedState& state, const Settings& settings, const DriveMap& drives) {
    RecoverWriteJournal(drives.programDirectory);
    const int printTitleFactor = ModuleStart(console, state);
    ModuleContext context{console, state, settings, drives, modules, printTitleFactor};
    return entry.run(context);
}

SuiteEnd RunUntilEnd(std::span<const ModuleEntry> modules, const std::string& first, Console& console,
                     SharedState& state, const Settings& settings, const DriveMap& drives) {
    const ModuleEntry* current = &Known(modules, first);
    for (;;) {
        // Tested before the run function, so an outside entry without one is not reported as
        // NotBuilt.
        if (current->outside) {
            return {SuiteEnd::Kind::Outside, std::string(current->name)};
        }
        if (current->run == nullptr) {
            return {SuiteEnd::Kind::NotBuilt, std::string(current->name)};
        }
        // Only a starting value: it is replaced when the module returns, and a halt leaves the
        // function.
        NextModule next = NextModule::EndSystem();
        try {
            next = RunModule(*current, modules, console, state, settings, drives);
        } catch (const ModuleHalted&) {
            // The module has shown why it stopped.
            return {SuiteEnd::Kind::Ended, {}, 1};
        }
        switch (next.GetKind()) {
            case NextModule::Kind::HandOver:
                current = &Known(modules, next.Module());
                break;
            case NextModule::Kind::ExitToParent:
                // A module without a parent is the top one, and leaving it ends the system with
                // status 0.
                if (current->parent.empty()) {
                    return {SuiteEnd::Kind::Ended, {}, 0};
                }
                current = &Known(modules, current->parent);
                break;
            case NextModule::Kind::EndSystem:
                return {SuiteEnd::Kind::Ended, {}, next.ExitStatus()};
        }
    }
}

}  // namespace

SuiteEnd RunSuite(std::span<const ModuleEntry> modules, const std::string& first, Console& console,
                  SharedState& state, const Settings& settings, const DriveMap& drives) {
    console.FollowColourScheme(state.Colours);
    SuiteEnd end = RunUntilEnd(modules, first, console, state, settings, drives);
    // An exception from a module other than ModuleHalted passes by this flush.
    console.Flush();
    return end;
}

}  // namespace wh
