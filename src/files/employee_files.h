// The employee files of a payroll opened together, the EmployeeRecordSet of one employee, and the rules
// on the records: the free-record test, the standard payments and deductions (compaction, count, code
// descriptions) and the standard amount of basic pay.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/employee_records.h"
#include "files/pension_file.h"
#include "files/ssp_smp_file.h"
#include "framework/data_file_set.h"
#include "framework/random_file.h"
#include "framework/shared_state.h"

namespace wh {

// PMF1 to PMF4 and PMF6 are always opened; PMF5 and PMF7 on request.
struct EmployeeFileChoice {
    bool SspSmp = false;
    bool Pension = false;
};

struct EmployeeFiles {
    RandomFile Pmf1;
    RandomFile Pmf2;
    RandomFile Pmf3;
    RandomFile Pmf4;
    RandomFile Pmf6;
    std::optional<RandomFile> Pmf5;
    std::optional<RandomFile> Pmf7;
    EmployeeFileHeader Header;  // read when the files are opened
};

// Opens the files as `mode` says and reads the header. OS failures throw GeneralError (a missing file is
// error 53 unless `mode` is Create).
EmployeeFiles OpenEmployeeFiles(const SharedState& state, const DriveMap& drives, OpenMode mode,
                                EmployeeFileChoice extra = {});

EmployeeFileHeader ReadHeader(const RandomFile& pmf1);
void WriteHeader(RandomFile& pmf1, const EmployeeFileHeader& header);

// Employee numbers run from 2: number 1 is the header and reads as a free record, and writing it
// throws std::out_of_range.
EmployeeMainRecord ReadMainRecord(const RandomFile& pmf1, long number);
void WriteMainRecord(RandomFile& pmf1, long number, const EmployeeMainRecord& record);
// The other records are read and written with ReadRecord<R> and WriteRecord<R> (record_image.h). Every
// write throws GeneralError 6 (Overflow) naming the file and field when a value cannot be held, and
// then writes nothing.

// All that is held for one employee under one record number. SspSmp and Pension are present when their
// files are open.
struct EmployeeRecordSet {
    EmployeeMainRecord Main;
    EmployeeRatesRecord Rates;
    EmployeeYearToDateRecord YearToDate;
    StandardInclusionsRecord Inclusions;
    EmployeeAddressRecord Address;
    std::optional<SspSmpRecord> SspSmp;
    std::optional<PensionPollTaxRecord> Pension;
};

// The free records a new employee starts from.
EmployeeRecordSet FreeEmployeeRecordSet();

EmployeeRecordSet ReadEmployeeRecordSet(const EmployeeFiles& files, long number);

// Which records besides the main one a run through the payroll takes. A record not taken stays empty (no
// fields, no bytes): such a set is for reading what was taken, never for writing back.
struct EmployeeRecordsTaken {
    bool Rates = true;
    bool YearToDate = true;
    bool Inclusions = true;
    bool Address = true;
    bool SspSmp = true;   // when PMF5 is open
    bool Pension = true;  // when PMF7 is open
};

// Records `first` to `last` of PMF1 and of every open employee file `taken` names, each file read in one
// go: for a run that goes through the payroll. The records read as ReadMainRecord and
// ReadEmployeeRecordSet read them.
class EmployeeFileBlocks {
  public:
    EmployeeFileBlocks(const EmployeeFiles& files, long first, long last, const EmployeeRecordsTaken& taken = {});
    // Numbers from `first` to `last`.
    EmployeeRecordSet RecordSet(long number) const;
    // The bytes of record `number` of PMF1 or of a file read (a file not read throws std::logic_error):
    // for a run that looks at a few fields of each employee and decodes nothing else.
    ConstByteSpan Bytes(DataFile file, long number) const;

  private:
    EmployeeMainRecord Main(long number) const;

    RecordBlock pmf1_;
    std::optional<RecordBlock> pmf2_;
    std::optional<RecordBlock> pmf3_;
    std::optional<RecordBlock> pmf4_;
    std::optional<RecordBlock> pmf6_;
    std::optional<RecordBlock> pmf5_;
    std::optional<RecordBlock> pmf7_;
};
// One record's bytes and the file they go to.
struct EncodedRecord {
    RandomFile* file;
    RecordBytes bytes;
};
// Compacts the inclusions, then encodes the records in the order they are written: PMF1, PMF2, PMF3,
// PMF4, PMF6 (and PMF5, PMF7 when present and open). An overflow throws before anything is written.
std::vector<EncodedRecord> EncodeEmployeeRecordSet(EmployeeFiles& files, long number, EmployeeRecordSet& set);
// Writes what EncodeEmployeeRecordSet gives, record by record (see employee_save.h for a save that a
// crash cannot tear).
void WriteEmployeeRecordSet(EmployeeFiles& files, long number, EmployeeRecordSet& set);

// A newly created employee above HighestInUse raises it and dates the header (DD.MM.YY); true when the
// header changed and is to be written after the records.
bool NoteEmployeeCreated(EmployeeFileHeader& header, long number, const std::string& currentDate);

// Standard payments and deductions

// "  " (or any all-blank text) is an empty entry.
bool IsEmptyCode(std::string_view code);
// Drops entries with no amounts (except basic pay "01"), sorts the rest by code with the empty entries
// last and sets InclusionCount.
void CompactInclusions(StandardInclusionsRecord& record);
// Non-empty entries from entry 1 up to the first empty code.
int CountInclusions(const StandardInclusionsRecord& record);

// InclusionStandard 1 in whole pence from RateOfPay, HoursWorked, PayFrequency and RateIndicator.
double BasicPayStandard(const EmployeeMainRecord& main);
// Sets entry 1's standard amount; for a new employee also makes entry 1 basic pay and the count 1.
void ApplyBasicPayStandard(const EmployeeMainRecord& main, StandardInclusionsRecord& inclusions,
                           bool newEmployee);

// The code as looked up: a one-character code gets a leading "0".
std::string LookupCode(std::string_view code);
// The fixed descriptions: "01" basic pay, "02" SSP, "06" SMP.
std::optional<std::string> FixedCodeDescription(std::string_view code);

// The description of a payment/deduction code, from the fixed ones or the company's pay elements (any
// range of elements with ElementCode and ElementDescription, in ascending code order, unused ones last):
// the search stops at the first blank code or the first code above the one sought. Nothing when the
// code is found nowhere.
template <class Elements>
std::optional<std::string> FindCodeDescription(std::string_view code, const Elements& elements) {
    const std::string sought = LookupCode(code);
    if (auto fixed = FixedCodeDescription(sought)) return fixed;
    for (const auto& element : elements) {
        if (IsEmptyCode(element.ElementCode) || element.ElementCode > sought) break;
        if (element.ElementCode == sought) return element.ElementDescription;
    }
    return std::nullopt;
}

// As FindCodeDescription, "Undefined" for a code found nowhere.
template <class Elements>
std::string DescribeInclusionCode(std::string_view code, const Elements& elements) {
    return FindCodeDescription(code, elements).value_or("Undefined");
}

}  // namespace wh
