/*
 * Fixed-length records are addressed by number here and moved to and from a file at computed byte
 * offsets. RandomFile checks numbers and lengths before it hands a transfer to its FileHandle, and
 * RecordBlock uses it to load a run of records once and then serve them from memory. Because
 * reading past the end gives zeros instead of an error, a caller that must tell an absent record
 * from a zero one has to compare with RecordCount.
 */
#include "framework/random_file.h"

#include <fcntl.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace wh {

namespace {

// The byte position of record `number`; numbers from 1 up to what the file system can address.
off_t RecordOffset(long number, std::size_t recordLength) {
    // Dividing first avoids an overflow in the product below, and the limit covers the record's
    // end as well as its start. With 128-byte records, record 3 starts at 2 * 128 = 256.
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<off_t>::max()) / recordLength;
    if (number < 1 || static_cast<unsigned long long>(number) > limit) {
        throw std::out_of_range("record number " + std::to_string(number));
    }
    return static_cast<off_t>(static_cast<unsigned long long>(number - 1) * recordLength);
}

// Only Create may make a file, and it does not truncate one that exists. Staged opens like
// ReadWrite.
int OpenFlags(OpenMode mode) {
    switch (mode) {
        case OpenMode::ReadOnly:
            return O_RDONLY;
        case OpenMode::ReadWrite:
        case OpenMode::Staged:
            return O_RDWR;
        case OpenMode::Create:
            return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

}  // namespace

RandomFile::RandomFile(const std::filesystem::path& path, std::size_t recordLength, std::string displayName,
                       OpenMode mode)
    : writable_(mode != OpenMode::ReadOnly), recordLength_(recordLength) {
    // Checked before opening, so a bad length never creates a file; later methods divide by this
    // length.
    if (recordLength_ == 0) throw std::invalid_argument("a random-access file needs a record length");
    file_ = FileHandle(path, OpenFlags(mode), std::move(displayName));
}

RecordBytes RandomFile::Read(long number) const {
    RecordBytes record(recordLength_);
    ReadRecords(number, record);
    return record;
}

void RandomFile::ReadRecords(long first, ByteSpan records) const {
    if (records.size() % recordLength_ != 0)
        throw std::invalid_argument("part of a record of " + DisplayName());
    // The first number is checked even for an empty span, so it must be at least 1 in that case
    // too.
    const off_t offset = RecordOffset(first, recordLength_);
    if (records.empty()) return;
    (void)RecordOffset(first + static_cast<long>(records.size() / recordLength_) - 1, recordLength_);
    const std::size_t done = file_.ReadAt(records.data(), records.size(), offset);
    // With 100-byte records and a 250-byte file, reading record 3 gets 50 bytes and 50 zeros,
    // although RecordCount gives 2.
    std::fill(records.begin() + static_cast<std::ptrdiff_t>(done), records.end(), Byte{0});  // past the end
}

void RandomFile::Write(long number, ConstByteSpan record) {
    if (!writable_) throw std::logic_error(DisplayName() + " was opened read-only");
    if (record.size() != recordLength_)
        throw std::invalid_argument("record of the wrong length for " + DisplayName());
    file_.WriteAt(record.data(), record.size(), RecordOffset(number, recordLength_));
}

long RandomFile::RecordCount() const {
    return static_cast<long>(static_cast<std::size_t>(file_.Size()) / recordLength_);
}

// A `last` below `first` gives an empty block: first 5 and last 2 store last_ as 4, so the size is
// 0 and Record refuses each number.
RecordBlock::RecordBlock(const RandomFile& file, long first, long last)
    : first_(first), last_(std::max(last, first - 1)), recordLength_(file.RecordLength()) {
    const std::size_t size = static_cast<std::size_t>(last_ - first_ + 1) * recordLength_;
    // The buffer starts uninitialised, which is sound only because ReadRecords fills the whole
    // span, zeros included, or throws.
    bytes_ = std::make_unique_for_overwrite<Byte[]>(size);
    file.ReadRecords(first_, ByteSpan(bytes_.get(), size));
}

// The span points into this block's own buffer, so it must not outlive the block. Later writes to
// the file do not show in it.
ConstByteSpan RecordBlock::Record(long number) const {
    if (number < first_ || number > last_) throw std::out_of_range("record number " + std::to_string(number));
    return ConstByteSpan(bytes_.get() + static_cast<std::size_t>(number - first_) * recordLength_,
                         recordLength_);
}

// Text files are refused before anything is opened. The one name serves both to find the path and
// to label errors.
RandomFile OpenDataFile(const SharedState& state, const DriveMap& drives, DataFile file, OpenMode mode) {
    const DataFileInfo& info = Info(file);
    if (info.kind != FileKind::Random)
        throw std::invalid_argument(std::string(info.name) + " is a text file");
    const std::string name = DataFileName(state, file);
    return RandomFile(ResolveDosName(drives, name), info.recordLength, name, mode);
}

}  // namespace wh
