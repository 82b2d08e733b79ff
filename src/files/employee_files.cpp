/*
 * Reads and writes the records that belong to one employee, which lie under the same number in
 * several files, and keeps his standard payments and deductions in order. Reading a set goes
 * through EmployeeFileBlocks, even for a single employee. Writing a set goes through
 * EncodeEmployeeRecordSet, which compacts the inclusions and encodes every record before the first
 * one is written. Record 1 of PMF1 holds the header, so the main-record functions treat numbers
 * below kFirstEmployee apart. NoteEmployeeCreated changes the header in memory only; the caller
 * stores it with WriteHeader after the records.
 */
#include "files/employee_files.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "framework/values.h"

namespace wh {
namespace {

bool IsBasicPay(std::string_view code) {
    return code == "01";
}

}  // namespace

// The initializers follow the member order of EmployeeFiles, in which PMF6 stands before PMF5 and
// PMF7. The header starts out empty because it can be read only once PMF1 is open.
EmployeeFiles OpenEmployeeFiles(const SharedState& state, const DriveMap& drives, OpenMode mode,
                                EmployeeFileChoice extra) {
    EmployeeFiles files{
        OpenDataFile(state, drives, DataFile::PMF1, mode),
        OpenDataFile(state, drives, DataFile::PMF2, mode),
        OpenDataFile(state, drives, DataFile::PMF3, mode),
        OpenDataFile(state, drives, DataFile::PMF4, mode),
        OpenDataFile(state, drives, DataFile::PMF6, mode),
        std::nullopt,
        std::nullopt,
        EmployeeFileHeader{},
    };
    if (extra.SspSmp) files.Pmf5.emplace(OpenDataFile(state, drives, DataFile::PMF5, mode));
    if (extra.Pension) files.Pmf7.emplace(OpenDataFile(state, drives, DataFile::PMF7, mode));
    files.Header = ReadHeader(files.Pmf1);
    return files;
}

EmployeeFileHeader ReadHeader(const RandomFile& pmf1) {
    return ReadRecord<EmployeeFileHeader>(pmf1, 1);
}

void WriteHeader(RandomFile& pmf1, const EmployeeFileHeader& header) {
    WriteRecord(pmf1, 1, header);
}

EmployeeMainRecord ReadMainRecord(const RandomFile& pmf1, long number) {
    if (number < kFirstEmployee) return RecordFormat<EmployeeMainRecord>::Form();
    return ReadRecord<EmployeeMainRecord>(pmf1, number);
}

void WriteMainRecord(RandomFile& pmf1, long number, const EmployeeMainRecord& record) {
    // Without this check an employee record would overwrite the header.
    if (number < kFirstEmployee) throw std::out_of_range("PMF1 record 1 is the header");
    WriteRecord(pmf1, number, record);
}

// SspSmp and Pension start absent. EncodeEmployeeRecordSet passes over an absent record even when
// its file is open, so a caller who wants PMF5 or PMF7 written must fill them first.
EmployeeRecordSet FreeEmployeeRecordSet() {
    return {RecordFormat<EmployeeMainRecord>::Form(),
            RecordFormat<EmployeeRatesRecord>::Form(),
            RecordFormat<EmployeeYearToDateRecord>::Form(),
            RecordFormat<StandardInclusionsRecord>::Form(),
            RecordFormat<EmployeeAddressRecord>::Form(),
            std::nullopt,
            std::nullopt};
}

namespace {

// An empty result stands both for a file that is not open and for a record the caller did not ask
// for; later code need not tell them apart.
std::optional<RecordBlock> OptionalBlock(const RandomFile* file, bool taken, long first, long last) {
    if (file == nullptr || !taken) return std::nullopt;
    return RecordBlock(*file, first, last);
}

const RandomFile* IfOpen(const std::optional<RandomFile>& file) {
    return file ? &*file : nullptr;
}

// A record of a block that was read; one not read is left as it is.
template <class R, class Held>
void DecodeTaken(const std::optional<RecordBlock>& block, long number, Held& record) {
    // R is named apart from Held because Held may be an optional of R: the assignment then makes
    // SspSmp or Pension present, and without a block they stay absent.
    if (block) record = DecodeRecord<R>(block->Record(number));
}

}  // namespace

// PMF1 is read whatever `taken` says, since every record set has a main record.
EmployeeFileBlocks::EmployeeFileBlocks(const EmployeeFiles& files, long first, long last,
                                       const EmployeeRecordsTaken& taken)
    : pmf1_(files.Pmf1, first, last),
      pmf2_(OptionalBlock(&files.Pmf2, taken.Rates, first, last)),
      pmf3_(OptionalBlock(&files.Pmf3, taken.YearToDate, first, last)),
      pmf4_(OptionalBlock(&files.Pmf4, taken.Inclusions, first, last)),
      pmf6_(OptionalBlock(&files.Pmf6, taken.Address, first, last)),
      pmf5_(OptionalBlock(IfOpen(files.Pmf5), taken.SspSmp, first, last)),
      pmf7_(OptionalBlock(IfOpen(files.Pmf7), taken.Pension, first, last)) {}

// Record 1 of PMF1 is the header and reads as a free record.
EmployeeMainRecord EmployeeFileBlocks::Main(long number) const {
    if (number < kFirstEmployee) return RecordFormat<EmployeeMainRecord>::Form();
    return DecodeRecord<EmployeeMainRecord>(pmf1_.Record(number));
}

// A block of one record: number 5 reads record 5 of each open file.
EmployeeRecordSet ReadEmployeeRecordSet(const EmployeeFiles& files, long number) {
    return EmployeeFileBlocks(files, number, number).RecordSet(number);
}

EmployeeRecordSet EmployeeFileBlocks::RecordSet(long number) const {
    EmployeeRecordSet set;
    set.Main = Main(number);
    DecodeTaken<EmployeeRatesRecord>(pmf2_, number, set.Rates);
    DecodeTaken<EmployeeYearToDateRecord>(pmf3_, number, set.YearToDate);
    DecodeTaken<StandardInclusionsRecord>(pmf4_, number, set.Inclusions);
    DecodeTaken<EmployeeAddressRecord>(pmf6_, number, set.Address);
    DecodeTaken<SspSmpRecord>(pmf5_, number, set.SspSmp);
    DecodeTaken<PensionPollTaxRecord>(pmf7_, number, set.Pension);
    return set;
}

// Unlike Main, this makes no exception for record 1: PMF1 then gives the bytes of the header, and
// a run that starts there must pass over it. The result is a view, so keep this object alive while
// using it.
ConstByteSpan EmployeeFileBlocks::Bytes(DataFile file, long number) const {
    const auto read = [file, number](const std::optional<RecordBlock>& block) {
        if (!block) throw std::logic_error(std::string(Info(file).name) + " was not read for this run");
        return block->Record(number);
    };
    switch (file) {
        case DataFile::PMF1:
            return pmf1_.Record(number);
        case DataFile::PMF2:
            return read(pmf2_);
        case DataFile::PMF3:
            return read(pmf3_);
        case DataFile::PMF4:
            return read(pmf4_);
        case DataFile::PMF5:
            return read(pmf5_);
        case DataFile::PMF6:
            return read(pmf6_);
        case DataFile::PMF7:
            return read(pmf7_);
        default:
            throw std::logic_error(std::string(Info(file).name) + " is not an employee file");
    }
}

// Changes the caller's set as well, since the compaction works on it in place. The results point
// to the files inside `files`, which must stay where it is until they are written. `number` is
// only checked here; the write takes it again.
std::vector<EncodedRecord> EncodeEmployeeRecordSet(EmployeeFiles& files, long number,
                                                   EmployeeRecordSet& set) {
    if (number < kFirstEmployee) throw std::out_of_range("PMF1 record 1 is the header");
    CompactInclusions(set.Inclusions);
    std::vector<EncodedRecord> records;
    records.push_back({&files.Pmf1, EncodeRecord(set.Main, files.Pmf1.DisplayName())});
    records.push_back({&files.Pmf2, EncodeRecord(set.Rates, files.Pmf2.DisplayName())});
    records.push_back({&files.Pmf3, EncodeRecord(set.YearToDate, files.Pmf3.DisplayName())});
    records.push_back({&files.Pmf4, EncodeRecord(set.Inclusions, files.Pmf4.DisplayName())});
    records.push_back({&files.Pmf6, EncodeRecord(set.Address, files.Pmf6.DisplayName())});
    if (files.Pmf5 && set.SspSmp)
        records.push_back({&*files.Pmf5, EncodeRecord(*set.SspSmp, files.Pmf5->DisplayName())});
    if (files.Pmf7 && set.Pension)
        records.push_back({&*files.Pmf7, EncodeRecord(*set.Pension, files.Pmf7->DisplayName())});
    return records;
}

void WriteEmployeeRecordSet(EmployeeFiles& files, long number, EmployeeRecordSet& set) {
    // The loop gets the finished list before its first write, so a value that cannot be held in a
    // later file stops the save while PMF1 is still untouched.
    for (const EncodedRecord& record : EncodeEmployeeRecordSet(files, number, set))
        record.file->Write(number, record.bytes);
}

// With HighestInUse 40, creating employee 41 raises it to 41 and sets the date, while filling the
// free number 12 changes nothing and returns false.
bool NoteEmployeeCreated(EmployeeFileHeader& header, long number, const std::string& currentDate) {
    if (number <= header.HighestInUse) return false;
    header.HighestInUse = static_cast<int>(number);
    header.HeaderDate = currentDate;
    return true;
}

bool IsEmptyCode(std::string_view code) {
    return IsBlank(code);
}

// Works in three steps that depend on their order: blank the codes of entries without amounts,
// sort, then count. Codes 05, blank, 03 become 05, 03, blank in the first pass and 03, 05, blank
// in the second.
void CompactInclusions(StandardInclusionsRecord& record) {
    auto& entries = record.Entries;
    for (InclusionEntry& entry : entries) {
        // Basic pay stays even at zero, because ApplyBasicPayStandard writes to the first entry
        // without looking at its code.
        if (entry.InclusionStandard == 0 && entry.InclusionTemporary == 0 && !IsBasicPay(entry.InclusionCode))
            entry.InclusionCode = "  ";
    }
    // Adjacent exchanges, at most one pass fewer than there are entries; equal codes (which the entry
    // rules refuse) simply use up the passes.
    for (std::size_t pass = 1; pass < entries.size(); ++pass) {
        bool exchanged = false;
        for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
            const InclusionEntry& next = entries[i + 1];
            // An empty entry must not move forward. Blanks sort below digits, so without this test
            // the comparison below would carry the empty entries to the front.
            if (IsEmptyCode(next.InclusionCode)) continue;
            // Codes compare as text, not as numbers, so " 5" comes before "01".
            if (IsEmptyCode(entries[i].InclusionCode) || entries[i].InclusionCode >= next.InclusionCode) {
                std::swap(entries[i], entries[i + 1]);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
    // The count stops at the first empty code, so it is right only now that the empty entries are
    // last.
    record.InclusionCount = CountInclusions(record);
}

// Entries behind a gap are not counted: 01, 03, blank, 07 gives 2.
int CountInclusions(const StandardInclusionsRecord& record) {
    int count = 0;
    for (const InclusionEntry& entry : record.Entries) {
        if (IsEmptyCode(entry.InclusionCode)) break;
        ++count;
    }
    return count;
}

// The rate indicator is tested first, so for "H" and "W" the pay frequency has no effect.
double BasicPayStandard(const EmployeeMainRecord& main) {
    const double rate = main.RateOfPay;
    // Adding 500 before dividing by 1000 rounds a half up: 3750 hours units at a rate of 4505 make
    // 16893750, which gives 16894.
    if (main.RateIndicator == "H") return std::trunc((main.HoursWorked * rate + 500) / 1000);
    if (main.RateIndicator == "W") return std::trunc(rate / 10 + 0.5);
    // Here the half is added after the division: a rate of 1000000 gives 7692 for frequency "4"
    // (7692.3) and 3846 for "2" (3846.2).
    if (main.PayFrequency == "4") return std::trunc(rate / 130 + 0.5);
    if (main.PayFrequency == "2") return std::trunc(rate / 260 + 0.5);
    // Any other frequency lands here and the fraction is dropped: 1000 gives 8.
    return std::trunc(rate / 120);
}

// For an existing employee only the standard amount changes; the code, the temporary amount and
// the count stay. The count of 1 for a new employee holds as long as the other entries are still
// free.
void ApplyBasicPayStandard(const EmployeeMainRecord& main, StandardInclusionsRecord& inclusions,
                           bool newEmployee) {
    InclusionEntry& basic = inclusions.Entries[0];
    basic.InclusionStandard = BasicPayStandard(main);
    if (!newEmployee) return;
    inclusions.InclusionCount = 1;
    basic.InclusionCode = "01";
}

std::string LookupCode(std::string_view code) {
    // The position of the last non-blank character shows the length: "5" and "5 " give 0 and
    // become "05", while "12" gives 1 and stays. A blank code gives npos and " 5" gives 1, so both
    // come back unchanged.
    const std::size_t end = code.find_last_not_of(' ');
    if (end == 0) return "0" + std::string(code.substr(0, 1));
    return std::string(code);
}

// Matches two-character codes only, so pass the code through LookupCode first: "1" finds nothing,
// "01" does. FindCodeDescription asks here before it searches the company's elements, so these
// texts win over an element with the same code.
std::optional<std::string> FixedCodeDescription(std::string_view code) {
    if (code == "01") return "BASIC PAY";
    if (code == "02") return "S S P";
    if (code == "06") return "S M P";
    return std::nullopt;
}

}  // namespace wh
