// A random-access data file of fixed-length records numbered from 1.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/data_file_set.h"
#include "framework/file_handle.h"
#include "framework/open_mode.h"
#include "framework/records.h"

namespace wh {

using RecordBytes = std::vector<Byte>;

class RandomFile {
  public:
    // Opens the file as `mode` says. `displayName` is the name the general error report gives
    // (B:PMF1.001). OS failures throw GeneralError: a missing file is error 53 unless `mode` is Create, a
    // file that may not be written is error 70 when opened for writing.
    RandomFile(const std::filesystem::path& path, std::size_t recordLength, std::string displayName,
               OpenMode mode);

    // A record past the end of the file reads as all zero bytes.
    RecordBytes Read(long number) const;
    // Records from `first` on into `records` (whole records) in one read; those past the end read as zeros.
    void ReadRecords(long first, ByteSpan records) const;
    // Writes the record (exactly RecordLength() bytes); a file grows as needed. Writing a file opened
    // ReadOnly is a programming error (std::logic_error).
    void Write(long number, ConstByteSpan record);
    // Whole records in the file.
    long RecordCount() const;
    std::size_t RecordLength() const { return recordLength_; }
    const std::string& DisplayName() const { return file_.DisplayName(); }
    const std::filesystem::path& Path() const { return file_.Path(); }

  private:
    FileHandle file_;
    bool writable_ = false;
    std::size_t recordLength_;
};

// Records `first` to `last` of a file read in one go, for a run that goes through them all.
class RecordBlock {
  public:
    RecordBlock(const RandomFile& file, long first, long last);
    long First() const { return first_; }
    long Last() const { return last_; }
    // The bytes of record `number` (First() to Last()).
    ConstByteSpan Record(long number) const;

  private:
    long first_;
    long last_;
    std::size_t recordLength_;
    std::unique_ptr<Byte[]> bytes_;  // filled by the read alone
};

// Opens one random-access data file of a payroll by its drive setting, name and extension.
RandomFile OpenDataFile(const SharedState& state, const DriveMap& drives, DataFile file, OpenMode mode);

}  // namespace wh
