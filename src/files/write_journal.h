// The write journal: a change to several data files that a crash or a kill cannot tear. The change is
// first written whole to `wageharbour.journal` in the program directory (checksummed, flushed and
// renamed into place), then carried out step by step, each step flushed; the journal is removed when
// all are done. A start that finds a complete journal carries it out again; a journal that is torn or
// damaged was never in place when a step was made, and is discarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/general_error.h"
#include "framework/random_file.h"
#include "framework/records.h"
#include "framework/termination_deferred.h"

namespace wh {

constexpr const char* kJournalFileName = "wageharbour.journal";
// Where the journal is written before it is renamed into place.
constexpr const char* kJournalTemporaryName = "wageharbour.journal.tmp";

// `bytes` written at `offset` of an existing file (a write creates no file). Writing them again gives the
// same file, so a write carried out a second time is no harm.
struct JournalWrite {
    std::filesystem::path file;
    std::uint64_t offset = 0;
    std::string bytes;
    std::string displayName;  // the name the general error report gives (B:PMF1.001)

    bool operator==(const JournalWrite&) const = default;
};

// `from` takes the name `to`. A rename whose source is gone counts as done. With `intoFreeName` the
// name `to` must not exist yet (a file moved aside, or put back where nothing is): the rename never
// replaces a file, and one whose destination exists counts as done, so that a later step may give the
// source's name to another file.
struct JournalRename {
    std::filesystem::path from;
    std::filesystem::path to;
    std::string displayName;
    bool intoFreeName = false;

    bool operator==(const JournalRename&) const = default;
};

using JournalStep = std::variant<JournalWrite, JournalRename>;

// The failure of a step of a journaled change: the general error report, and how many steps were
// carried out before it (for a caller that puts them back).
class JournalStepFailed : public GeneralError {
  public:
    JournalStepFailed(const GeneralError& error, std::size_t stepsDone)
        : GeneralError(error), stepsDone_(stepsDone) {}
    std::size_t StepsDone() const { return stepsDone_; }

  private:
    std::size_t stepsDone_;
};

// The bytes of record `number` of a random file, as a journal step.
JournalWrite RecordWrite(const RandomFile& file, long number, ConstByteSpan record);

// Writes the journal (replacing any journal there), carries out every step in order (each file flushed,
// directories synced after renames), then removes it. A signal to end the program takes effect only when
// the change is complete. Paths are kept absolute. A failure to write the
// journal throws GeneralError and changes nothing; a failed step throws JournalStepFailed naming the
// step's displayName, and the journal is left for the next start (or for a caller that undoes the steps
// done with a journaled change of its own, which takes the journal's place).
void CommitJournaled(const std::filesystem::path& programDirectory, std::span<const JournalStep> steps);

// Run at every module start before any data file is read: a complete journal is carried out again and
// removed; a torn or damaged one (and a journal temporary) is discarded. True when one was carried out.
// A step that fails again throws JournalStepFailed and the journal stays.
bool RecoverWriteJournal(const std::filesystem::path& programDirectory);

// The journal's file format, for the reader's own tests and fuzzing: EncodeJournal gives the bytes of a
// journal; ParseJournal gives its steps, or nothing when the bytes are not a whole, undamaged journal.
std::string EncodeJournal(std::span<const JournalStep> steps);
std::optional<std::vector<JournalStep>> ParseJournal(std::string_view bytes);

#ifdef WH_FAULT_INJECTION
// Test builds only: a change stopped as a crash would stop it, everything left as it is on disk. Not an
// std::exception, so that no handler of the program takes it for a failure it can report.
struct SimulatedCrash {};

struct JournalFaults {
    // Stop before step k (0-based) is carried out; k == the number of steps stops before the journal is
    // removed.
    std::optional<std::size_t> crashBeforeStep = std::nullopt;
    // Stop when this many bytes of the journal have been written to its temporary.
    std::optional<std::size_t> crashInJournalAfter = std::nullopt;
    // Step k fails as the operating system would fail it, with `failError` (an errno value).
    std::optional<std::size_t> failStep = std::nullopt;
    int failError = 0;
};

// The faults of the next CommitJournaled or RecoverWriteJournal; they are disarmed as that starts. The
// environment variable WH_JOURNAL_CRASH_BEFORE_STEP=k makes a whole program stop (_exit) before step k;
// WH_JOURNAL_SIGTERM_BEFORE_STEP=k sends the program SIGTERM before step k.
void ArmJournalFaults(const JournalFaults& faults);
// The faults of the next changes (or recoveries) in turn, one each.
void ArmJournalFaults(std::initializer_list<JournalFaults> faults);
// The exit status of a program stopped by WH_JOURNAL_CRASH_BEFORE_STEP.
constexpr int kSimulatedCrashStatus = 86;
#endif

}  // namespace wh
