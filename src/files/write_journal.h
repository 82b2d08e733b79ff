// The write journal: a change to several data files that a crash, a kill or a failing disk cannot tear.
// It is a rollback journal. Before any file is touched, what the change would destroy is written to
// `wageharbour.journal` in the program directory (the old bytes of every place to be written, with the
// old length of each file, and every rename), checksummed, flushed and renamed into place. Then the
// change is carried out and made durable, and the journal is removed: that removal is the moment the
// change is made. A change that fails before it is put back from the journal at once; a start that finds
// a journal (a crash came between) puts the old state back from it. Either way the whole old state or
// the whole new one is left, never a mixture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/general_error.h"
#include "framework/random_file.h"
#include "framework/records.h"

namespace wh {

constexpr const char* kJournalFileName = "wageharbour.journal";
// Where the journal is written before it is renamed into place.
constexpr const char* kJournalTemporaryName = "wageharbour.journal.tmp";

// `bytes` written at `offset` of an existing file (a write creates no file).
struct JournalWrite {
    std::filesystem::path file;
    std::uint64_t offset = 0;
    std::string bytes;
    std::string displayName;  // the name the general error report gives (B:PMF1.001)

    bool operator==(const JournalWrite&) const = default;
};

// `from` takes the name `to`, which must not exist yet (a file moved aside, or a new one put where
// nothing is): a rename never replaces a file, so that each can be taken back by the rename the other
// way.
struct JournalRename {
    std::filesystem::path from;
    std::filesystem::path to;
    std::string displayName;

    bool operator==(const JournalRename&) const = default;
};

using JournalStep = std::variant<JournalWrite, JournalRename>;

// What the journal keeps of a write: the bytes at `offset` before the change (as far as the file
// reached), and the length `size` the file had then.
struct JournalImage {
    std::filesystem::path file;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
    std::string bytes;
    std::string displayName;

    bool operator==(const JournalImage&) const = default;
};

using JournalEntry = std::variant<JournalImage, JournalRename>;

// A change that failed and could not be put back at once either (the disk refuses every write): its
// journal stays, and the next start undoes it. The report says so; the files are not to be trusted
// until then.
class ChangeIncomplete : public GeneralError {
  public:
    explicit ChangeIncomplete(const GeneralError& cause);
};

// A journal in place whose checksum fails: damaged media, for it is flushed before it takes its name.
// Nothing may start on the payroll until someone has looked; what() says what to do.
class JournalDamaged : public std::runtime_error {
  public:
    explicit JournalDamaged(const std::filesystem::path& journal);
};

// The bytes of record `number` of a random file, as a journal step.
JournalWrite RecordWrite(const RandomFile& file, long number, ConstByteSpan record);

// Carries out the steps as one change. A signal to end the program takes effect only when the change is
// made or put back. Returns when the change is made; otherwise throws the GeneralError of the failure
// with nothing changed, or ChangeIncomplete when the putting back failed too.
void CommitJournaled(const std::filesystem::path& programDirectory, std::span<const JournalStep> steps);

// Run at every start before any data file is read: a journal in place is a change that was under way,
// and its old state is put back; a journal temporary never renamed into place is discarded. True when a
// change was put back. An OS failure throws GeneralError and the journal stays; a damaged journal
// throws JournalDamaged and stays.
bool RecoverWriteJournal(const std::filesystem::path& programDirectory);

// The journal's file format, for the reader's own tests and fuzzing: EncodeJournal gives the bytes of a
// journal; ParseJournal gives its entries, or nothing when the bytes are not a whole, undamaged journal.
std::string EncodeJournal(std::span<const JournalEntry> entries);
std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view bytes);

}  // namespace wh
