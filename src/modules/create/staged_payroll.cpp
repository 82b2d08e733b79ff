/*
 * Writes a set of data files beside the ones they replace and renames them into place together.
 * Stage reserves a temporary file, a RecordStream fills it, and Commit renames what was staged.
 * Finish must have been called on each stream before Commit, since it writes the last records and
 * syncs them to disk.
 */
#include "modules/create/staged_payroll.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/file_replace.h"
#include "framework/general_error.h"

namespace wh {

namespace {

// Records are gathered up to this many bytes before they are written.
constexpr std::size_t kWriteSize = 64 * 1024;

}  // namespace

StagedPayroll::StagedPayroll(const SharedState& state, const DriveMap& drives)
    : state_(state), drives_(drives) {}

StagedPayroll::~StagedPayroll() {
    // Commit takes each renamed file off the list, so only files that were never put in place are
    // removed here.
    for (const StagedFile& staged : staged_)
        ::unlink(staged.temporary.c_str());
}

StagedFile StagedPayroll::Stage(DataFile file) {
    StagedFile staged{file, DataFileName(state_, file), {}, {}};
    staged.target = ResolveDosName(drives_, staged.displayName);
    const std::filesystem::path directory = staged.target.parent_path();
    // The temporary file lies in the target's own directory because rename cannot cross file
    // systems. mkostemp overwrites the six X's in this string with a unique ending.
    std::string temporary = (directory / ("." + staged.target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) RaiseLastSystemError(staged.displayName);
    ::close(fd);
    staged.temporary = temporary;
    staged_.push_back(std::move(staged));
    return staged_.back();
}

void StagedPayroll::Commit() {
    std::set<std::filesystem::path> directories;
    while (!staged_.empty()) {
        const StagedFile& staged = staged_.front();
        if (::rename(staged.temporary.c_str(), staged.target.c_str()) != 0)
            RaiseLastSystemError(staged.displayName);
        directories.insert(staged.target.parent_path());
        // Dropped only after its rename succeeded: if a later one fails, the destructor still
        // finds the rest.
        staged_.erase(staged_.begin());
    }
    const std::string keyIndexName = DataFileName(state_, DataFile::PMFKEY);
    const std::filesystem::path keyIndex = ResolveDosName(drives_, keyIndexName);
    std::error_code error;
    // An index that does not exist is no error: remove then returns false and leaves `error`
    // clear.
    if (std::filesystem::remove(keyIndex, error)) directories.insert(keyIndex.parent_path());
    if (error) RaiseSystemError(error, keyIndexName);
    for (const std::filesystem::path& directory : directories)
        SyncDirectory(directory, keyIndexName);
}

RecordStream::RecordStream(const StagedFile& staged, std::size_t recordLength)
    : displayName_(staged.displayName), recordLength_(recordLength) {
    do {
        fd_ = ::open(staged.temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) RaiseLastSystemError(displayName_);
    // One record of headroom avoids reallocation. With records of 100 bytes the buffer is written
    // out at the 656th, when it holds 65,600 bytes.
    pending_.reserve(kWriteSize + recordLength_);
}

RecordStream::~RecordStream() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordStream::Append(ConstByteSpan record) {
    // A record is found by its number times the length, so one of another size would shift all
    // that follow.
    if (record.size() != recordLength_)
        throw std::invalid_argument("record of the wrong length for " + displayName_);
    pending_.insert(pending_.end(), record.begin(), record.end());
    ++written_;
    if (pending_.size() >= kWriteSize) WritePending();
}

void RecordStream::WritePending() {
    WriteAllBytes(fd_, std::string_view(reinterpret_cast<const char*>(pending_.data()), pending_.size()),
                  displayName_);
    pending_.clear();
}

void RecordStream::Finish() {
    WritePending();
    if (::fsync(fd_) != 0) RaiseLastSystemError(displayName_);
    // The descriptor is given up before the result is checked, so the destructor cannot close it a
    // second time.
    if (::close(std::exchange(fd_, -1)) != 0) RaiseLastSystemError(displayName_);
}

}  // namespace wh
