#include "files/key_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "files/employee_files.h"
#include "framework/general_error.h"
#include "framework/sequential_file.h"

namespace wh {
namespace {

constexpr long kHighestRecordNumber = 32767;
constexpr long kFirstEmployeeRecord = 2;  // record 1 of PMF1 is the header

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
    belowTen = negative || whole < 10;
    return lastDigit;
}

std::string KeyIndexName(const SharedState& state) {
    return DataFileName(state, DataFile::PMFKEY);
}

char UpperCaseLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The 6 characters of the sort key, made without a text of their own: the key order goes through every
// record of the payroll.
std::array<char, 6> SortKeyCharacters(std::string_view deptCode, std::string_view surname) {
    const auto at = [](std::string_view text, std::size_t i) { return i < text.size() ? text[i] : ' '; };
    std::array<char, 6> key{at(deptCode, 0), at(deptCode, 1), at(surname, 0),
                            at(surname, 1),  at(surname, 2),  at(surname, 3)};
    bool belowTen = false;
    const char digit = LastDigitOfSmallDepartment(std::string_view(key.data(), 2), belowTen);
    if (belowTen) {
        key[0] = '0';
        key[1] = digit;
    }
    for (char& c : key)
        c = UpperCaseLetter(c);
    return key;
}

// The key as a number that orders as the key's characters do.
std::uint64_t PackedKey(const std::array<char, 6>& key) {
    std::uint64_t packed = 0;
    for (const char c : key)
        packed = packed << 8 | static_cast<unsigned char>(c);
    return packed;
}

}  // namespace

std::string IndexSortKey(const EmployeeMainRecord& record) {
    return IndexSortKey(record.DeptCode, record.Surname);
}

std::string IndexSortKey(std::string_view deptCode, std::string_view surname) {
    const std::array<char, 6> key = SortKeyCharacters(deptCode, surname);
    return std::string(key.begin(), key.end());
}

void KeyIndexBuilder::Add(long number, const EmployeeMainRecord& record) {
    Add(number, EmployeeNameFields{.Surname = record.Surname, .DeptCode = record.DeptCode, .PayFrequency = {}});
}

void KeyIndexBuilder::Add(long number, const EmployeeNameFields& fields) {
    if (fields.Free()) return;
    entries_.emplace_back(PackedKey(SortKeyCharacters(fields.DeptCode, fields.Surname)), number);
}

std::vector<long> KeyIndexBuilder::Order() const {
    std::vector<std::pair<std::uint64_t, long>> sorted = entries_;
    // Equal keys in descending record number: as if each record went in front of its equals.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    std::vector<long> order;
    order.reserve(sorted.size());
    for (const auto& entry : sorted)
        order.push_back(entry.second);
    return order;
}

std::vector<long> KeyIndexOrder(const RandomFile& pmf1) {
    const EmployeeFileHeader header = ReadHeader(pmf1);
    const RecordBlock records(pmf1, kFirstEmployeeRecord,
                              std::min<long>(header.HighestInUse, pmf1.RecordCount()));
    return KeyIndexOrder(header, pmf1.RecordCount(),
                         [&records](long number) { return NameFieldsOf(records.Record(number)); });
}

std::vector<long> KeyIndexOrderWith(const RandomFile& pmf1, const EmployeeFileHeader& header, long number,
                                    const EmployeeMainRecord& saved) {
    // Records past the end of the file do not exist and are not listed.
    const long inFile = std::min<long>(header.HighestInUse, pmf1.RecordCount());
    const RecordBlock records(pmf1, kFirstEmployeeRecord, inFile);
    // The employee saved may lie just past the records the file holds yet.
    const long last = number <= header.HighestInUse ? std::max(inFile, number) : inFile;
    KeyIndexBuilder builder;
    for (long record = kFirstEmployeeRecord; record <= last; ++record) {
        if (record == number) {
            builder.Add(record, saved);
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
    SequentialReader reader(path, name);
    std::vector<long> order;
    while (!reader.AtEnd()) {
        const double number = reader.ReadNumber();
        if (!(number >= 1 && number <= kHighestRecordNumber) || number != std::floor(number))
            throw GeneralError(error_code::kTypeMismatch, name, "line " + std::to_string(reader.Line()));
        order.push_back(static_cast<long>(number));
    }
    return order;
}

std::vector<long> EmployeeKeyOrder(const SharedState& state, const DriveMap& drives, const RandomFile& pmf1) {
    std::optional<std::vector<long>> order = ReadKeyIndex(state, drives);
    if (!order) return KeyIndexOrder(pmf1);
    const long last = std::min<long>(ReadHeader(pmf1).HighestInUse, pmf1.RecordCount());
    std::erase_if(*order, [last](long number) { return number < kFirstEmployeeRecord || number > last; });
    return *std::move(order);
}

void RebuildEmployeeIndex(SharedState& state, const DriveMap& drives) {
    std::vector<long> order;
    {
        const RandomFile pmf1 = OpenDataFile(state, drives, DataFile::PMF1, OpenMode::ReadOnly);
        order = KeyIndexOrder(pmf1);
    }
    WriteKeyIndex(state, drives, order);
    state.IndexFlag = "N";
}

}  // namespace wh
