// A journaled change stopped as a crash would stop it just before its journal is removed: every step
// made, the journal still in place, so that the next start puts the old state back.
#pragma once

#include <filesystem>
#include <span>

#include "files/write_journal.h"
#include "support/faulty_file_system.h"

namespace wh::test {

inline void CommitStoppedBeforeRemoval(const std::filesystem::path& programDirectory,
                                       std::span<const JournalStep> steps) {
    const FaultyFileSystem crashing(
        {.kind = Fault::Kind::Crash, .at = 1, .only = Call::Unlink, .fileName = kJournalFileName});
    try {
        CommitJournaled(programDirectory, steps);
    } catch (const GeneralError&) {
        // the report a stopped program never gives
    }
}

}  // namespace wh::test
