#include "files/key_index.h"

#include <algorithm>
#include <cmath>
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

char UpperCaseLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

std::string KeyIndexName(const SharedState& state) {
    return DataFileName(state, DataFile::PMFKEY);
}

}  // namespace

std::string IndexSortKey(const EmployeeMainRecord& record) {
    std::string department = Padded(record.DeptCode, 2);
    bool belowTen = false;
    const char digit = LastDigitOfSmallDepartment(department, belowTen);
    if (belowTen) department = std::string{'0', digit};
    std::string key = department + Padded(record.Surname, 4);
    std::transform(key.begin(), key.end(), key.begin(), UpperCaseLetter);
    return key;
}

void KeyIndexBuilder::Add(long number, const EmployeeMainRecord& record) {
    if (IsFreeSurname(record.Surname)) return;
    entries_.emplace_back(IndexSortKey(record), number);
}

std::vector<long> KeyIndexBuilder::Order() const {
    // Going in front of the first entry whose key is not lower, records added in ascending number end in
    // ascending key with equal keys in descending number: the same order, sorted once.
    std::vector<std::pair<std::string, long>> sorted = entries_;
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
    return KeyIndexOrder(ReadHeader(pmf1), pmf1.RecordCount(),
                         [&pmf1](long number) { return ReadMainRecord(pmf1, number); });
}

void WriteKeyIndex(const SharedState& state, const DriveMap& drives, std::span<const long> order) {
    const std::string name = KeyIndexName(state);
    SequentialWriter writer(ResolveDosName(drives, name), name, OpenMode::Create);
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
