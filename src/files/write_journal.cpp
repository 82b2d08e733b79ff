#include "files/write_journal.h"

#include <fcntl.h>
#include <zlib.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <system_error>
#include <utility>

#include "framework/file_handle.h"
#include "framework/file_replace.h"
#include "framework/termination_deferred.h"

namespace wh {

namespace {

// The journal: the magic text, the length of the body and its CRC-32, then the body: the number of
// entries and each entry. Numbers are little-endian; a text is its length (4 bytes) and its bytes.
constexpr std::string_view kMagic = "WHJRNL02";
constexpr std::size_t kHeaderLength = kMagic.size() + 8 + 4;
constexpr std::uint8_t kImageKind = 1;
constexpr std::uint8_t kRenameKind = 2;

// Appends the lowest byte first: 300 in 4 bytes becomes 2C 01 00 00 in hexadecimal.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, std::string_view text) {
    PutNumber(out, text.size(), 4);
    out.append(text);
}

// zlib takes the length as a uInt, which can be narrower than size_t, so a long text is fed in
// pieces of at most 1 GiB with the running value carried over.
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
        // After a failed read the result is 0 and good_ stays false, so a caller can read several
        // items in a row and test Good() once.
        if (!Take(static_cast<std::size_t>(bytes))) return 0;
        std::uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(taken_[static_cast<std::size_t>(i)]);
        return value;
    }

    std::string Text() {
        const std::uint64_t length = Number(4);
        // The length is checked against the bytes left before a string is made, so a damaged
        // length cannot cause a huge allocation.
        if (!Take(length)) return {};
        return std::string(taken_);
    }

    // A path as the journal keeps it: absolute, with no NUL that would cut it short.
    std::filesystem::path Path() {
        const std::string text = Text();
        // A bad path is still returned; it is the cleared good_ that makes ParseJournal refuse the
        // journal.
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

    // Both views point into the caller's bytes, which must outlive the reader.
    std::string_view rest_;
    std::string_view taken_;
    bool good_ = true;
};

std::string JournalBody(std::span<const JournalEntry> entries) {
    std::string body;
    PutNumber(body, entries.size(), 4);
    for (const JournalEntry& entry : entries) {
        if (const auto* image = std::get_if<JournalImage>(&entry)) {
            body.push_back(static_cast<char>(kImageKind));
            PutText(body, image->file.string());
            PutNumber(body, image->size, 8);
            PutNumber(body, image->offset, 8);
            PutText(body, image->bytes);
            PutText(body, image->displayName);
        } else {
            const auto& rename = std::get<JournalRename>(entry);
            body.push_back(static_cast<char>(kRenameKind));
            PutText(body, rename.from.string());
            PutText(body, rename.to.string());
            PutText(body, rename.displayName);
        }
    }
    return body;
}

// Flushes and closes every file written, then every folder a rename changed.
void MakeDurable(std::map<std::filesystem::path, FileHandle>& files,
                 const std::map<std::filesystem::path, std::string>& folders) {
    for (auto& [path, file] : files) {
        file.Flush();
        file.Close();
    }
    for (const auto& [folder, displayName] : folders)
        SyncDirectory(folder, displayName);
}

void RemoveJournal(const std::filesystem::path& programDirectory) {
    RemoveFile(programDirectory / kJournalFileName, kJournalFileName);
    SyncDirectory(programDirectory, kJournalFileName);
}

// Puts back the old state that `entries` keep, last entry first: old bytes are written again and each
// file cut back to its old length; a rename that was made (its new name there, its old one free) is
// taken back. Whatever of the change was never made is left as it is, so undoing twice is no harm. Then
// the journal goes.
void Undo(const std::filesystem::path& programDirectory, std::span<const JournalEntry> entries) {
    std::map<std::filesystem::path, FileHandle> files;
    std::map<std::filesystem::path, std::uint64_t> sizes;
    std::map<std::filesystem::path, std::string> folders;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (const auto* image = std::get_if<JournalImage>(&*entry)) {
            auto found = files.find(image->file);
            if (found == files.end())
                found =
                    files.emplace(image->file, FileHandle(image->file, O_WRONLY, image->displayName)).first;
            found->second.WriteAt(image->bytes.data(), image->bytes.size(),
                                  static_cast<off_t>(image->offset));
            sizes[image->file] = image->size;
            continue;
        }
        const auto& rename = std::get<JournalRename>(*entry);
        if (!PathExists(rename.to, rename.displayName) || PathExists(rename.from, rename.displayName))
            continue;
        RenameIntoFreeName(rename.to, rename.from, rename.displayName);
        folders.emplace(rename.from.parent_path(), rename.displayName);
        folders.emplace(rename.to.parent_path(), rename.displayName);
    }
    for (auto& [path, file] : files)
        if (file.Size() != static_cast<off_t>(sizes.at(path)))
            file.Truncate(static_cast<off_t>(sizes.at(path)));
    MakeDurable(files, folders);
    RemoveJournal(programDirectory);
}

// The next start may have another working directory, and BodyReader::Path refuses a relative path.
std::filesystem::path AbsolutePath(const std::filesystem::path& path, const std::string& displayName) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) RaiseSystemError(error, displayName);
    return absolute;
}

// One change under way: the files it writes, open from the first look at their old bytes to the flush.
class Change {
  public:
    Change(const std::filesystem::path& programDirectory, std::span<const JournalStep> steps)
        : programDirectory_(programDirectory), steps_(steps.begin(), steps.end()) {
        for (JournalStep& step : steps_) {
            if (auto* write = std::get_if<JournalWrite>(&step)) {
                write->file = AbsolutePath(write->file, write->displayName);
                if (write->offset >
                    static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - write->bytes.size())
                    RaiseSystemError(std::make_error_code(std::errc::file_too_large), write->displayName);
            } else {
                auto& rename = std::get<JournalRename>(step);
                rename.from = AbsolutePath(rename.from, rename.displayName);
                rename.to = AbsolutePath(rename.to, rename.displayName);
            }
        }
    }

    // The old bytes of every place to be written, each file read once over the stretch its writes cover.
    std::vector<JournalEntry> OldState() {
        struct Stretch {
            std::uint64_t begin = std::numeric_limits<std::uint64_t>::max();
            std::uint64_t end = 0;
        };
        std::map<std::filesystem::path, Stretch> stretches;
        for (const JournalStep& step : steps_) {
            const auto* write = std::get_if<JournalWrite>(&step);
            if (write == nullptr) continue;
            if (!files_.contains(write->file))
                files_.emplace(write->file, FileHandle(write->file, O_RDWR, write->displayName));
            Stretch& stretch = stretches[write->file];
            stretch.begin = std::min(stretch.begin, write->offset);
            stretch.end = std::max(stretch.end, write->offset + write->bytes.size());
        }
        std::map<std::filesystem::path, std::pair<std::uint64_t, std::string>>
            old;  // size, bytes of the stretch
        for (auto& [path, stretch] : stretches) {
            const FileHandle& file = files_.at(path);
            const auto size = static_cast<std::uint64_t>(file.Size());
            std::string bytes(stretch.end > stretch.begin ? stretch.end - stretch.begin : 0, '\0');
            bytes.resize(file.ReadAt(bytes.data(), bytes.size(), static_cast<off_t>(stretch.begin)));
            old.emplace(path, std::pair{size, std::move(bytes)});
        }
        std::vector<JournalEntry> entries;
        for (const JournalStep& step : steps_) {
            if (const auto* write = std::get_if<JournalWrite>(&step)) {
                const auto& [size, bytes] = old.at(write->file);
                const std::uint64_t from = write->offset - stretches.at(write->file).begin;
                const std::string kept =
                    from < bytes.size() ? bytes.substr(from, write->bytes.size()) : std::string();
                entries.emplace_back(
                    JournalImage{write->file, size, write->offset, kept, write->displayName});
            } else {
                entries.emplace_back(std::get<JournalRename>(step));
            }
        }
        return entries;
    }

    // Writes the journal to its temporary, flushed, and gives it its name; a failure before the name is
    // given leaves no journal.
    void PutJournal(const std::vector<JournalEntry>& entries) {
        const std::filesystem::path temporary = programDirectory_ / kJournalTemporaryName;
        try {
            FileHandle file(temporary, O_WRONLY | O_CREAT | O_TRUNC, kJournalFileName);
            file.Write(EncodeJournal(entries));
            file.Flush();
            file.Close();
            RenameFile(temporary, programDirectory_ / kJournalFileName, kJournalFileName);
        } catch (const GeneralError&) {
            RemoveFileQuietly(temporary);
            throw;
        }
        journalInPlace_ = true;
        SyncDirectory(programDirectory_, kJournalFileName);
    }

    // Every step, then every file and folder flushed.
    void CarryOut() {
        std::map<std::filesystem::path, std::string> folders;
        for (const JournalStep& step : steps_) {
            if (const auto* write = std::get_if<JournalWrite>(&step)) {
                files_.at(write->file)
                    .WriteAt(write->bytes.data(), write->bytes.size(), static_cast<off_t>(write->offset));
            } else {
                const auto& rename = std::get<JournalRename>(step);
                RenameIntoFreeName(rename.from, rename.to, rename.displayName);
                folders.emplace(rename.from.parent_path(), rename.displayName);
                folders.emplace(rename.to.parent_path(), rename.displayName);
            }
        }
        MakeDurable(files_, folders);
    }

    // The journal's removal makes the change. Should the flush of the program directory fail after it,
    // the change is made all the same (a power cut before the folder reaches the disk could bring the
    // journal back, and the next start would then undo the whole change, never part of it).
    void Finish() {
        RemoveFile(programDirectory_ / kJournalFileName, kJournalFileName);
        try {
            SyncDirectory(programDirectory_, kJournalFileName);
        } catch (const GeneralError&) {
        }
    }

    // After a failure: the old state back, and the failure thrown; ChangeIncomplete when that fails too.
    [[noreturn]] void PutBack(const GeneralError& failure, const std::vector<JournalEntry>& entries) {
        const std::exception_ptr cause = std::current_exception();
        files_.clear();
        if (journalInPlace_) {
            try {
                Undo(programDirectory_, entries);
            } catch (const GeneralError&) {
                throw ChangeIncomplete(failure);
            }
        }
        std::rethrow_exception(cause);
    }

  private:
    std::filesystem::path programDirectory_;
    std::vector<JournalStep> steps_;
    std::map<std::filesystem::path, FileHandle> files_;
    bool journalInPlace_ = false;
};

}  // namespace

ChangeIncomplete::ChangeIncomplete(const GeneralError& cause)
    : GeneralError(WithNote(cause, "the change is incomplete: the next start of the system undoes it")) {}

JournalDamaged::JournalDamaged(const std::filesystem::path& journal)
    : std::runtime_error("the write journal " + journal.string() +
                         " is damaged (its checksum fails), so a change to the payroll may be half made. "
                         "Keep the journal: move it out of the program directory, then restore the "
                         "payroll from a backup (wageharbour restore). Nothing was changed") {}

// Only describes the write; nothing reaches the file until the step is committed. Records count
// from 1, so record 3 of a file with 160-byte records lies at offset 320.
JournalWrite RecordWrite(const RandomFile& file, long number, ConstByteSpan record) {
    if (record.size() != file.RecordLength())
        throw std::invalid_argument("record of the wrong length for " + file.DisplayName());
    if (number < 1) throw std::out_of_range("record number " + std::to_string(number));
    return JournalWrite{file.Path(), static_cast<std::uint64_t>(number - 1) * file.RecordLength(),
                        std::string(reinterpret_cast<const char*>(record.data()), record.size()),
                        file.DisplayName()};
}

std::string EncodeJournal(std::span<const JournalEntry> entries) {
    const std::string body = JournalBody(entries);
    std::string bytes(kMagic);
    PutNumber(bytes, body.size(), 8);
    PutNumber(bytes, Checksum(body), 4);
    return bytes + body;
}

std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view bytes) {
    if (bytes.size() < kHeaderLength || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    BodyReader header(bytes.substr(kMagic.size(), 12));
    const std::uint64_t length = header.Number(8);
    const auto checksum = static_cast<std::uint32_t>(header.Number(4));
    const std::string_view body = bytes.substr(kHeaderLength);
    if (length != body.size() || checksum != Checksum(body)) return std::nullopt;

    BodyReader reader(body);
    const std::uint64_t count = reader.Number(4);
    std::vector<JournalEntry> entries;
    for (std::uint64_t i = 0; i < count && reader.Good(); ++i) {
        const auto kind = static_cast<std::uint8_t>(reader.Number(1));
        if (kind == kImageKind) {
            JournalImage image;
            image.file = reader.Path();
            image.size = reader.Number(8);
            image.offset = reader.Number(8);
            image.bytes = reader.Text();
            image.displayName = reader.Text();
            entries.emplace_back(std::move(image));
        } else if (kind == kRenameKind) {
            JournalRename rename;
            rename.from = reader.Path();
            rename.to = reader.Path();
            rename.displayName = reader.Text();
            entries.emplace_back(std::move(rename));
        } else {
            return std::nullopt;
        }
    }
    if (!reader.Good() || !reader.AtEnd()) return std::nullopt;
    return entries;
}

void CommitJournaled(const std::filesystem::path& programDirectory, std::span<const JournalStep> steps) {
    if (steps.empty()) return;
    const TerminationDeferred deferred;
    Change change(programDirectory, steps);
    const std::vector<JournalEntry> entries = change.OldState();
    try {
        change.PutJournal(entries);
        change.CarryOut();
        change.Finish();
    } catch (const GeneralError& failure) {
        change.PutBack(failure, entries);
    }
}

bool RecoverWriteJournal(const std::filesystem::path& programDirectory) {
    const TerminationDeferred deferred;
    // Looked for first: removing a missing file fails on a read-only mount.
    const std::filesystem::path temporary = programDirectory / kJournalTemporaryName;
    if (PathExists(temporary, kJournalFileName)) RemoveFile(temporary, kJournalFileName);
    const std::filesystem::path journal = programDirectory / kJournalFileName;
    if (!PathExists(journal, kJournalFileName)) return false;
    const std::optional<std::vector<JournalEntry>> entries =
        ParseJournal(ReadWholeFile(journal, kJournalFileName));
    if (!entries) throw JournalDamaged(journal);
    Undo(programDirectory, *entries);
    return true;
}

}  // namespace wh
