#include "files/key_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/employee_files.h"
#include "framework/file_replace.h"
#include "framework/general_error.h"
#include "framework/sequential_file.h"

namespace wh {
namespace {

constexpr long kHighestRecordNumber = 32767;

// The last digit of the numeric value of a department code below 10, read as the suite reads numbers
// from text: leading blanks skipped, an optional sign, digits, an optional point and digits; anything
// after that ends the number.
char LastDigitOfSmallDepartment(std::string_view code, bool& belowTen) {
    std::size_t i = code.find_first_not_of(' ');
    if (i == std::string_view::npos) i = code.size();
    bool negative = false;
    if (i < code.size() && (code[i] == '-' || code[i] == '+')) negative = code[i++] == '-';
    int whole = 0;
    char lastDigit = '0';
    for (; i < code.size() && code[i] >= '0' && code[i] <= '9'; ++i) {
        whole = whole * 10 + (code[i] - '0');
        lastDigit = code[i];
    }
    if (i < code.size() && code[i] == '.') {
        for (++i; i < code.size() && code[i] >= '0' && code[i] <= '9'; ++i) {
            if (code[i] != '0') lastDigit = code[i];
        }
    }
    // A negative number counts as below ten whatever its size. Text without leading digits, such
    // as "AB", reads as 0 and so sorts as department "00".
    belowTen = negative || whole < 10;
    return lastDigit;
}

std::string KeyIndexName(const SharedState& state) {
    return DataFileName(state, DataFile::PMFKEY);
}

char UpperCaseLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The department's two characters of the key. Nearly every code is two digits (which stand as they are),
// a digit and a blank, or blank: those are settled at once, any other by reading its number.
void DepartmentKey(char& first, char& second) {
    if (IsDigit(first) && IsDigit(second)) return;
    if ((first == ' ' || IsDigit(first)) && (second == ' ' || IsDigit(second))) {
        const char digit = first == ' ' ? second : first;
        first = '0';
        second = digit == ' ' ? '0' : digit;
        return;
    }
    const char code[] = {first, second};
    bool belowTen = false;
    const char digit = LastDigitOfSmallDepartment(std::string_view(code, 2), belowTen);
    if (belowTen) {
        first = '0';
        second = digit;
    }
}

constexpr std::size_t kSortKeyLength = 6;

// The sort key as a number that orders as its 6 characters do, made without a text of its own: the key
// order goes through every record of the payroll. Letters are raised as they are taken: upper case
// changes no digit, sign or point of the department's number.
std::uint64_t PackedSortKey(std::string_view deptCode, std::string_view surname) {
    const auto at = [](std::string_view text, std::size_t i) {
        return UpperCaseLetter(i < text.size() ? text[i] : ' ');
    };
    char first = at(deptCode, 0);
    char second = at(deptCode, 1);
    DepartmentKey(first, second);
    std::uint64_t packed = static_cast<unsigned char>(first);
    packed = packed << 8 | static_cast<unsigned char>(second);
    for (std::size_t i = 0; i < kSortKeyLength - 2; ++i)
        packed = packed << 8 | static_cast<unsigned char>(at(surname, i));
    return packed;
}

}  // namespace

std::string IndexSortKey(const EmployeeMainRecord& record) {
    return IndexSortKey(record.DeptCode, record.Surname);
}

std::string IndexSortKey(std::string_view deptCode, std::string_view surname) {
    const std::uint64_t packed = PackedSortKey(deptCode, surname);
    std::string key(kSortKeyLength, ' ');
    for (std::size_t i = 0; i < kSortKeyLength; ++i)
        key[i] = static_cast<char>(packed >> (8 * (kSortKeyLength - 1 - i)) & 0xFF);
    return key;
}

void KeyIndexBuilder::Add(long number, const EmployeeMainRecord& record) {
    Add(number, EmployeeNameFields{.Surname = record.Surname, .DeptCode = record.DeptCode, .PayFrequency = {}});
}

// An entry is the key in the high 48 bits and the record number's distance below kHighestRecordNumber
// in the low 16, so that one sort of the numbers puts equal keys in descending record number: as if
// each record went in front of its equals.
void KeyIndexBuilder::Add(long number, const EmployeeNameFields& fields) {
    if (number < 0 || number > kHighestRecordNumber)
        throw std::out_of_range("record number " + std::to_string(number) + " cannot be in the key index");
    if (fields.Free()) return;
    entries_.push_back(PackedSortKey(fields.DeptCode, fields.Surname) << 16 |
                       static_cast<std::uint64_t>(kHighestRecordNumber - number));
}

std::vector<long> KeyIndexBuilder::Order() const {
    std::vector<std::uint64_t> sorted = entries_;
    std::sort(sorted.begin(), sorted.end());
    std::vector<long> order;
    order.reserve(sorted.size());
    for (const std::uint64_t entry : sorted)
        order.push_back(kHighestRecordNumber - static_cast<long>(entry & 0xFFFF));
    return order;
}

// With nothing being saved, the order of the records as the file holds them.
std::vector<long> KeyIndexOrder(const RandomFile& pmf1) {
    return KeyIndexOrderWith(pmf1, ReadHeader(pmf1), {});
}

std::vector<long> KeyIndexOrderWith(const RandomFile& pmf1, const EmployeeFileHeader& header,
                                    const SavedMainRecords& saved) {
    // Records past the end of the file do not exist and are not listed.
    const long inFile = std::min<long>(header.HighestInUse, pmf1.RecordCount());
    const RecordBlock records(pmf1, kFirstEmployee, inFile);
    // The employees saved may lie just past the records the file holds yet.
    long last = inFile;
    for (const auto& [number, main] : saved)
        if (number <= header.HighestInUse) last = std::max(last, number);
    KeyIndexBuilder builder(last);
    for (long record = kFirstEmployee; record <= last; ++record) {
        const auto found = saved.find(record);
        if (found != saved.end()) {
            builder.Add(record, *found->second);
        } else if (record <= inFile) {
            builder.Add(record, NameFieldsOf(records.Record(record)));
        }
    }
    return builder.Order();
}

KeyIndexFile KeyIndexLocation(const SharedState& state, const DriveMap& drives) {
    std::string name = KeyIndexName(state);
    std::filesystem::path path = ResolveDosName(drives, name);
    return {std::move(path), std::move(name)};
}

std::string KeyIndexContents(std::span<const long> order) {
    std::string contents;
    for (long number : order)
        contents += BareNumberLine(number);
    return contents;
}

void WriteKeyIndex(const SharedState& state, const DriveMap& drives, std::span<const long> order) {
    const KeyIndexFile index = KeyIndexLocation(state, drives);
    SequentialWriter writer(index.path, index.displayName, OpenMode::Create);
    for (long number : order)
        writer.WriteBareNumber(number);
    writer.Commit();
}

std::optional<std::vector<long>> ReadKeyIndex(const SharedState& state, const DriveMap& drives) {
    const std::string name = KeyIndexName(state);
    const std::filesystem::path path = ResolveDosName(drives, name);
    if (!std::filesystem::exists(path)) return std::nullopt;
    return ReadKeyIndex(ReadWholeFile(path, name), name);
}

std::vector<long> ReadKeyIndex(std::string contents, const std::string& displayName) {
    SequentialReader reader = SequentialReader::OverContents(std::move(contents), displayName);
    std::vector<long> order;
    while (!reader.AtEnd()) {
        const double number = reader.ReadNumber();
        if (!(number >= 1 && number <= kHighestRecordNumber) || number != std::floor(number))
            throw GeneralError(error_code::kTypeMismatch, displayName,
                               "line " + std::to_string(reader.Line()));
        order.push_back(static_cast<long>(number));
    }
    return order;
}

std::vector<long> EmployeeKeyOrder(const SharedState& state, const DriveMap& drives, const RandomFile& pmf1) {
    std::optional<std::vector<long>> order = ReadKeyIndex(state, drives);
    if (!order) return KeyIndexOrder(pmf1);
    return KeyIndexWithin(*std::move(order),
                          std::min<long>(ReadHeader(pmf1).HighestInUse, pmf1.RecordCount()));
}

std::vector<long> KeyIndexWithin(std::vector<long> order, long last) {
    std::erase_if(order, [last](long number) { return number < kFirstEmployee || number > last; });
    return order;
}

void RebuildEmployeeIndex(SharedState& state, const DriveMap& drives) {
    std::vector<long> order;
    {
        // The block ends the life of pmf1 before the key file is written.
        const RandomFile pmf1 = OpenDataFile(state, drives, DataFile::PMF1, OpenMode::ReadOnly);
        order = KeyIndexOrder(pmf1);
    }
    WriteKeyIndex(state, drives, order);
    // Set last, so an exception while reading or writing leaves the flag as it was.
    state.IndexFlag = "N";
}

}  // namespace wh
