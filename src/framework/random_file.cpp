#include "framework/random_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/general_error.h"

namespace wh {

namespace {

// The byte position of record `number`; numbers from 1 up to what the file system can address.
off_t RecordOffset(long number, std::size_t recordLength) {
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<off_t>::max()) / recordLength;
    if (number < 1 || static_cast<unsigned long long>(number) > limit) {
        throw std::out_of_range("record number " + std::to_string(number));
    }
    return static_cast<off_t>(static_cast<unsigned long long>(number - 1) * recordLength);
}

}  // namespace

RandomFile::RandomFile(const std::filesystem::path& path, std::size_t recordLength, std::string displayName,
                       OpenMode mode)
    : writable_(mode != OpenMode::ReadOnly),
      recordLength_(recordLength),
      displayName_(std::move(displayName)),
      path_(path) {
    if (recordLength_ == 0) throw std::invalid_argument("a random-access file needs a record length");
    int flags = O_CLOEXEC;
    if (mode == OpenMode::ReadOnly) flags |= O_RDONLY;
    if (mode == OpenMode::ReadWrite) flags |= O_RDWR;
    if (mode == OpenMode::Create) flags |= O_RDWR | O_CREAT;
    do {
        fd_ = ::open(path.c_str(), flags, S_IRUSR | S_IWUSR);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) RaiseLastSystemError(displayName_);
}

RandomFile::RandomFile(RandomFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      writable_(other.writable_),
      recordLength_(other.recordLength_),
      displayName_(std::move(other.displayName_)),
      path_(std::move(other.path_)) {}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        writable_ = other.writable_;
        recordLength_ = other.recordLength_;
        displayName_ = std::move(other.displayName_);
        path_ = std::move(other.path_);
    }
    return *this;
}

RandomFile::~RandomFile() {
    if (fd_ >= 0) ::close(fd_);
}

RecordBytes RandomFile::Read(long number) const {
    RecordBytes record(recordLength_);
    ReadRecords(number, record);
    return record;
}

void RandomFile::ReadRecords(long first, ByteSpan records) const {
    if (records.size() % recordLength_ != 0) throw std::invalid_argument("part of a record of " + displayName_);
    const off_t offset = RecordOffset(first, recordLength_);
    if (records.empty()) return;
    (void)RecordOffset(first + static_cast<long>(records.size() / recordLength_) - 1, recordLength_);
    std::size_t done = 0;
    while (done < records.size()) {
        const ssize_t got =
            ::pread(fd_, records.data() + done, records.size() - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) RaiseLastSystemError(displayName_);
        if (got == 0) break;  // past the end
        done += static_cast<std::size_t>(got);
    }
    std::fill(records.begin() + static_cast<std::ptrdiff_t>(done), records.end(), Byte{0});
}

void RandomFile::Write(long number, ConstByteSpan record) {
    if (!writable_) throw std::logic_error(displayName_ + " was opened read-only");
    if (record.size() != recordLength_)
        throw std::invalid_argument("record of the wrong length for " + displayName_);
    const off_t offset = RecordOffset(number, recordLength_);
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t put =
            ::pwrite(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) RaiseLastSystemError(displayName_);
        if (put == 0) RaiseSystemError(std::make_error_code(std::errc::no_space_on_device), displayName_);
        done += static_cast<std::size_t>(put);
    }
}

long RandomFile::RecordCount() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) RaiseLastSystemError(displayName_);
    return static_cast<long>(static_cast<std::size_t>(status.st_size) / recordLength_);
}

RecordBlock::RecordBlock(const RandomFile& file, long first, long last)
    : first_(first), last_(std::max(last, first - 1)), recordLength_(file.RecordLength()) {
    const std::size_t size = static_cast<std::size_t>(last_ - first_ + 1) * recordLength_;
    bytes_ = std::make_unique_for_overwrite<Byte[]>(size);
    file.ReadRecords(first_, ByteSpan(bytes_.get(), size));
}

ConstByteSpan RecordBlock::Record(long number) const {
    if (number < first_ || number > last_) throw std::out_of_range("record number " + std::to_string(number));
    return ConstByteSpan(bytes_.get() + static_cast<std::size_t>(number - first_) * recordLength_, recordLength_);
}

RandomFile OpenDataFile(const SharedState& state, const DriveMap& drives, DataFile file, OpenMode mode) {
    const DataFileInfo& info = Info(file);
    if (info.kind != FileKind::Random)
        throw std::invalid_argument(std::string(info.name) + " is a text file");
    const std::string name = DataFileName(state, file);
    return RandomFile(ResolveDosName(drives, name), info.recordLength, name, mode);
}

}  // namespace wh
