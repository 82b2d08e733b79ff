#include "modules/create/staged_payroll.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/general_error.h"

namespace wh {

namespace {

// Records are gathered up to this many bytes before they are written.
constexpr std::size_t kWriteSize = 64 * 1024;

void SyncDirectory(const std::filesystem::path& directory, const std::string& displayName) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) RaiseLastSystemError(displayName);
    // File systems that cannot flush a directory say EINVAL.
    const bool failed = ::fsync(fd) != 0 && errno != EINVAL;
    const int error = errno;
    ::close(fd);
    if (failed) RaiseSystemError({error, std::generic_category()}, displayName);
}

}  // namespace

StagedPayroll::StagedPayroll(const SharedState& state, const DriveMap& drives)
    : state_(state), drives_(drives) {}

StagedPayroll::~StagedPayroll() {
    for (const StagedFile& staged : staged_)
        ::unlink(staged.temporary.c_str());
}

StagedFile StagedPayroll::Stage(DataFile file) {
    StagedFile staged{file, DataFileName(state_, file), {}, {}};
    staged.target = ResolveDosName(drives_, staged.displayName);
    const std::filesystem::path directory = staged.target.parent_path();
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
        staged_.erase(staged_.begin());
    }
    const std::string keyIndexName = DataFileName(state_, DataFile::PMFKEY);
    const std::filesystem::path keyIndex = ResolveDosName(drives_, keyIndexName);
    std::error_code error;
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
    pending_.reserve(kWriteSize + recordLength_);
}

RecordStream::~RecordStream() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordStream::Append(ConstByteSpan record) {
    if (record.size() != recordLength_)
        throw std::invalid_argument("record of the wrong length for " + displayName_);
    pending_.insert(pending_.end(), record.begin(), record.end());
    ++written_;
    if (pending_.size() >= kWriteSize) WritePending();
}

void RecordStream::WritePending() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t put = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) RaiseLastSystemError(displayName_);
        if (put == 0) RaiseSystemError(std::make_error_code(std::errc::no_space_on_device), displayName_);
        done += static_cast<std::size_t>(put);
    }
    pending_.clear();
}

void RecordStream::Finish() {
    WritePending();
    if (::fsync(fd_) != 0) RaiseLastSystemError(displayName_);
    if (::close(std::exchange(fd_, -1)) != 0) RaiseLastSystemError(displayName_);
}

}  // namespace wh
