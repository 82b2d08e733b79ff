#include "files/write_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/file_handle.h"
#include "framework/file_replace.h"

namespace wh {

namespace {

// The journal: the magic text, the length of the body and its CRC-32, then the body: the number of
// steps and each step. Numbers are little-endian; a text is its length (4 bytes) and its bytes.
constexpr std::string_view kMagic = "WHJRNL01";
constexpr std::size_t kHeaderLength = kMagic.size() + 8 + 4;
constexpr std::uint8_t kWriteKind = 1;
constexpr std::uint8_t kRenameKind = 2;

void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, std::string_view text) {
    PutNumber(out, text.size(), 4);
    out.append(text);
}

std::uint32_t Checksum(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
        bytes.remove_prefix(piece);
    }
    return static_cast<std::uint32_t>(crc);
}

// Reads the body; any shortfall or malformed item makes the whole journal unusable.
class BodyReader {
  public:
    explicit BodyReader(std::string_view bytes) : rest_(bytes) {}

    bool Good() const { return good_; }
    bool AtEnd() const { return rest_.empty(); }

    std::uint64_t Number(int bytes) {
        if (!Take(static_cast<std::size_t>(bytes))) return 0;
        std::uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(taken_[static_cast<std::size_t>(i)]);
        return value;
    }

    std::string Text() {
        const std::uint64_t length = Number(4);
        if (!Take(length)) return {};
        return std::string(taken_);
    }

    // A path as the journal keeps it: absolute, with no NUL that would cut it short.
    std::filesystem::path Path() {
        const std::string text = Text();
        if (text.empty() || text.front() != '/' || text.find('\0') != std::string::npos) good_ = false;
        return text;
    }

  private:
    bool Take(std::uint64_t length) {
        if (!good_ || length > rest_.size()) {
            good_ = false;
            return false;
        }
        taken_ = rest_.substr(0, static_cast<std::size_t>(length));
        rest_.remove_prefix(static_cast<std::size_t>(length));
        return true;
    }

    std::string_view rest_;
    std::string_view taken_;
    bool good_ = true;
};

std::string JournalBody(std::span<const JournalStep> steps) {
    std::string body;
    PutNumber(body, steps.size(), 4);
    for (const JournalStep& step : steps) {
        if (const auto* write = std::get_if<JournalWrite>(&step)) {
            body.push_back(static_cast<char>(kWriteKind));
            PutText(body, write->file.string());
            PutNumber(body, write->offset, 8);
            PutText(body, write->bytes);
            PutText(body, write->displayName);
        } else {
            const auto& rename = std::get<JournalRename>(step);
            body.push_back(static_cast<char>(kRenameKind));
            PutText(body, rename.from.string());
            PutText(body, rename.to.string());
            PutText(body, rename.displayName);
            body.push_back(rename.intoFreeName ? '\1' : '\0');
        }
    }
    return body;
}

#ifdef WH_FAULT_INJECTION
// The faults of the next changes, the first for the next one.
std::deque<JournalFaults> armedFaults;

JournalFaults TakeFaults() {
    if (armedFaults.empty()) return {};
    const JournalFaults faults = armedFaults.front();
    armedFaults.pop_front();
    return faults;
}

void CrashPoint(const JournalFaults& faults, std::size_t step) {
    if (const char* text = std::getenv("WH_JOURNAL_CRASH_BEFORE_STEP");
        text != nullptr && std::to_string(step) == text)
        ::_exit(kSimulatedCrashStatus);
    if (const char* text = std::getenv("WH_JOURNAL_SIGTERM_BEFORE_STEP");
        text != nullptr && std::to_string(step) == text)
        ::kill(::getpid(), SIGTERM);
    if (faults.crashBeforeStep == step) throw SimulatedCrash{};
}
#else
struct JournalFaults {};
JournalFaults TakeFaults() {
    return {};
}
void CrashPoint(const JournalFaults&, std::size_t) {}
#endif

// Carries out steps. Files written stay open until a rename or the end, and are flushed then, so that a
// change of many records in one file costs one flush. When recovering, steps found done are passed over.
class StepRunner {
  public:
    StepRunner(bool recovering, JournalFaults faults) : recovering_(recovering), faults_(faults) {}
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    void Run(std::span<const JournalStep> steps) {
        for (std::size_t index = 0; index < steps.size(); ++index) {
            CrashPoint(faults_, index);
            try {
#ifdef WH_FAULT_INJECTION
                if (faults_.failStep == index)
                    RaiseSystemError({faults_.failError, std::generic_category()}, DisplayName(steps[index]));
#endif
                if (const auto* write = std::get_if<JournalWrite>(&steps[index])) {
                    Write(*write);
                } else {
                    FlushFiles();
                    Rename(std::get<JournalRename>(steps[index]));
                }
            } catch (const GeneralError& error) {
                throw JournalStepFailed(error, index);
            }
        }
        try {
            FlushFiles();
        } catch (const GeneralError& error) {
            throw JournalStepFailed(error, steps.size());
        }
        CrashPoint(faults_, steps.size());
    }

  private:
    static const std::string& DisplayName(const JournalStep& step) {
        return std::visit([](const auto& s) -> const std::string& { return s.displayName; }, step);
    }

    void Write(const JournalWrite& write) {
        auto found = open_.find(write.file);
        if (found == open_.end())
            found = open_.emplace(write.file, FileHandle(write.file, O_WRONLY, write.displayName)).first;
        if (write.offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - write.bytes.size())
            RaiseSystemError(std::make_error_code(std::errc::file_too_large), write.displayName);
        found->second.WriteAt(write.bytes.data(), write.bytes.size(), static_cast<off_t>(write.offset));
    }

    void FlushFiles() {
        while (!open_.empty()) {
            FileHandle file = std::move(open_.extract(open_.begin()).mapped());
            file.Flush();
            file.Close();
        }
    }

    void Rename(const JournalRename& rename) {
        if (recovering_ && (!PathExists(rename.from, rename.displayName) ||
                            (rename.intoFreeName && PathExists(rename.to, rename.displayName))))
            return;
        if (rename.intoFreeName) {
            RenameIntoFreeName(rename.from, rename.to, rename.displayName);
        } else {
            RenameFile(rename.from, rename.to, rename.displayName);
        }
        SyncDirectory(rename.to.parent_path(), rename.displayName);
        if (rename.from.parent_path() != rename.to.parent_path())
            SyncDirectory(rename.from.parent_path(), rename.displayName);
    }

    bool recovering_;
    JournalFaults faults_;
    std::map<std::filesystem::path, FileHandle> open_;
};

void WriteJournalFile(const std::filesystem::path& programDirectory, std::string_view bytes,
                      [[maybe_unused]] const JournalFaults& faults) {
    const std::filesystem::path temporary = programDirectory / kJournalTemporaryName;
    try {
        FileHandle file(temporary, O_WRONLY | O_CREAT | O_TRUNC, kJournalFileName);
#ifdef WH_FAULT_INJECTION
        if (faults.crashInJournalAfter && *faults.crashInJournalAfter < bytes.size()) {
            file.Write(bytes.substr(0, *faults.crashInJournalAfter));
            file.Close();
            throw SimulatedCrash{};
        }
#endif
        file.Write(bytes);
        file.Flush();
        file.Close();
        RenameFile(temporary, programDirectory / kJournalFileName, kJournalFileName);
    } catch (const GeneralError&) {
        RemoveFileQuietly(temporary);
        throw;
    }
    SyncDirectory(programDirectory, kJournalFileName);
}

void RemoveJournalFile(const std::filesystem::path& programDirectory) {
    RemoveFile(programDirectory / kJournalFileName, kJournalFileName);
    SyncDirectory(programDirectory, kJournalFileName);
}

std::filesystem::path AbsolutePath(const std::filesystem::path& path, const std::string& displayName) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) RaiseSystemError(error, displayName);
    return absolute;
}

}  // namespace

JournalWrite RecordWrite(const RandomFile& file, long number, ConstByteSpan record) {
    if (record.size() != file.RecordLength())
        throw std::invalid_argument("record of the wrong length for " + file.DisplayName());
    if (number < 1) throw std::out_of_range("record number " + std::to_string(number));
    return JournalWrite{file.Path(), static_cast<std::uint64_t>(number - 1) * file.RecordLength(),
                        std::string(reinterpret_cast<const char*>(record.data()), record.size()),
                        file.DisplayName()};
}

std::string EncodeJournal(std::span<const JournalStep> steps) {
    const std::string body = JournalBody(steps);
    std::string bytes(kMagic);
    PutNumber(bytes, body.size(), 8);
    PutNumber(bytes, Checksum(body), 4);
    return bytes + body;
}

std::optional<std::vector<JournalStep>> ParseJournal(std::string_view bytes) {
    if (bytes.size() < kHeaderLength || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    BodyReader header(bytes.substr(kMagic.size(), 12));
    const std::uint64_t length = header.Number(8);
    const auto checksum = static_cast<std::uint32_t>(header.Number(4));
    const std::string_view body = bytes.substr(kHeaderLength);
    if (length != body.size() || checksum != Checksum(body)) return std::nullopt;

    BodyReader reader(body);
    const std::uint64_t count = reader.Number(4);
    std::vector<JournalStep> steps;
    for (std::uint64_t i = 0; i < count && reader.Good(); ++i) {
        const auto kind = static_cast<std::uint8_t>(reader.Number(1));
        if (kind == kWriteKind) {
            JournalWrite write;
            write.file = reader.Path();
            write.offset = reader.Number(8);
            write.bytes = reader.Text();
            write.displayName = reader.Text();
            steps.emplace_back(std::move(write));
        } else if (kind == kRenameKind) {
            JournalRename rename;
            rename.from = reader.Path();
            rename.to = reader.Path();
            rename.displayName = reader.Text();
            const std::uint64_t flag = reader.Number(1);
            if (flag > 1) return std::nullopt;
            rename.intoFreeName = flag == 1;
            steps.emplace_back(std::move(rename));
        } else {
            return std::nullopt;
        }
    }
    if (!reader.Good() || !reader.AtEnd()) return std::nullopt;
    return steps;
}

void CommitJournaled(const std::filesystem::path& programDirectory, std::span<const JournalStep> steps) {
    const JournalFaults faults = TakeFaults();
    std::vector<JournalStep> absolute(steps.begin(), steps.end());
    for (JournalStep& step : absolute) {
        if (auto* write = std::get_if<JournalWrite>(&step)) {
            write->file = AbsolutePath(write->file, write->displayName);
        } else {
            auto& rename = std::get<JournalRename>(step);
            rename.from = AbsolutePath(rename.from, rename.displayName);
            rename.to = AbsolutePath(rename.to, rename.displayName);
        }
    }
    const TerminationDeferred deferred;
    WriteJournalFile(programDirectory, EncodeJournal(absolute), faults);
    StepRunner(false, faults).Run(absolute);
    RemoveJournalFile(programDirectory);
}

bool RecoverWriteJournal(const std::filesystem::path& programDirectory) {
    const JournalFaults faults = TakeFaults();
    const TerminationDeferred deferred;
    // Looked for first: removing a missing file fails on a read-only mount.
    const std::filesystem::path temporary = programDirectory / kJournalTemporaryName;
    if (PathExists(temporary, kJournalFileName)) RemoveFile(temporary, kJournalFileName);
    const std::filesystem::path journal = programDirectory / kJournalFileName;
    if (!PathExists(journal, kJournalFileName)) return false;
    const std::optional<std::vector<JournalStep>> steps =
        ParseJournal(ReadWholeFile(journal, kJournalFileName));
    if (steps) StepRunner(true, faults).Run(*steps);
    RemoveJournalFile(programDirectory);
    return steps.has_value();
}

#ifdef WH_FAULT_INJECTION
void ArmJournalFaults(const JournalFaults& faults) {
    armedFaults = {faults};
}

void ArmJournalFaults(std::initializer_list<JournalFaults> faults) {
    armedFaults.assign(faults.begin(), faults.end());
}
#endif

}  // namespace wh
