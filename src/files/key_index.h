// PMFKEY: the record numbers of the employees in use in department and surname order, one bare number a
// line. Rebuilt whole from PMF1 by the employee maintenance module; read by the modules that go through
// the payroll in that order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/employee_records.h"
#include "framework/data_file_set.h"
#include "framework/random_file.h"
#include "framework/shared_state.h"

namespace wh {

// The 6-character sort key: the department as two digits ("05" for "5 ", "00" for a blank department,
// the code as it stands from 10 up), then the first 4 characters of the surname, in upper case.
std::string IndexSortKey(std::string_view deptCode, std::string_view surname);
std::string IndexSortKey(const EmployeeMainRecord& record);

// Gathers the records in use and sorts them once: by key, equal keys in descending record number. Free
// records are left out.
class KeyIndexBuilder {
  public:
    // Room for records 2 to `last`, so that the gathering does not move them.
    explicit KeyIndexBuilder(long last = 0) {
        entries_.reserve(static_cast<std::size_t>(std::max(last - kFirstEmployee + 1, 0L)));
    }
    void Add(long number, const EmployeeMainRecord& record);
    void Add(long number, const EmployeeNameFields& fields);
    std::vector<long> Order() const;

  private:
    std::vector<std::uint64_t> entries_;  // the key and the record packed in one number
};

// The order of records 2..HighestInUse of `header` as far as `recordCount` records exist, record n given
// by `read(n)` (its EmployeeNameFields).
template <class Read>
std::vector<long> KeyIndexOrder(const EmployeeFileHeader& header, long recordCount, Read read) {
    // Records past the end of the file do not exist and are not listed.
    const long last = std::min<long>(header.HighestInUse, recordCount);
    KeyIndexBuilder builder(last);
    for (long number = kFirstEmployee; number <= last; ++number)
        builder.Add(number, read(number));
    return builder.Order();
}

// The order of PMF1's records 2..HighestInUse (as far as the file holds records), header read afresh.
std::vector<long> KeyIndexOrder(const RandomFile& pmf1);
// The employees of a save: record number -> the main record as it is saved.
using SavedMainRecords = std::map<long, const EmployeeMainRecord*>;
// The order PMF1 will have once the employees `saved` are saved with the header `header`; a saved
// employee may lie past the records the file holds yet, other records past them are not listed.
std::vector<long> KeyIndexOrderWith(const RandomFile& pmf1, const EmployeeFileHeader& header,
                                    const SavedMainRecords& saved);

// Where PMFKEY is, and its name for the general error report.
struct KeyIndexFile {
    std::filesystem::path path;
    std::string displayName;
};
KeyIndexFile KeyIndexLocation(const SharedState& state, const DriveMap& drives);
// PMFKEY's bytes for the order.
std::string KeyIndexContents(std::span<const long> order);

// Replaces PMFKEY whole (through a temporary renamed into place), making it when it is missing.
void WriteKeyIndex(const SharedState& state, const DriveMap& drives, std::span<const long> order);
// The record numbers of PMFKEY in order; nothing when the file does not exist yet (before the first
// rebuild). A line that is not a record number (a whole number 1..32767) throws GeneralError 13.
std::optional<std::vector<long>> ReadKeyIndex(const SharedState& state, const DriveMap& drives);
// The same over PMFKEY's bytes already read whole, `displayName` named in the errors.
std::vector<long> ReadKeyIndex(std::string contents, const std::string& displayName);

// The record numbers in PMFKEY order for the modules that go through the payroll in that order. While
// PMFKEY does not exist yet, the order a rebuild would write, worked out from PMF1 and not written (only
// the employee maintenance module writes PMFKEY). A number outside 2..HighestInUse of PMF1's header (or
// past the end of PMF1) is passed over as a free record would be.
std::vector<long> EmployeeKeyOrder(const SharedState& state, const DriveMap& drives, const RandomFile& pmf1);
// PMFKEY's record numbers of 2..`last`, others passed over.
std::vector<long> KeyIndexWithin(std::vector<long> order, long last);
// The same for a run that holds PMF1's records already: PMF1's header `header` and `recordCount` records,
// record n given by `read(n)` (its EmployeeNameFields), so that PMF1 is not read again when PMFKEY is
// missing.
template <class Read>
std::vector<long> EmployeeKeyOrder(const SharedState& state, const DriveMap& drives,
                                   const EmployeeFileHeader& header, long recordCount, Read read) {
    std::optional<std::vector<long>> order = ReadKeyIndex(state, drives);
    if (!order) return KeyIndexOrder(header, recordCount, read);
    return KeyIndexWithin(*std::move(order), std::min<long>(header.HighestInUse, recordCount));
}

// Reads PMF1, replaces PMFKEY and sets the IndexFlag to "N".
void RebuildEmployeeIndex(SharedState& state, const DriveMap& drives);

}  // namespace wh
