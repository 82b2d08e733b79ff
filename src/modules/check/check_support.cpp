/*
 * Supplies what the value checks stand on: record bytes cut from files read whole, and findings
 * for values that break a rule. The value checks of a place stay silent when the value passes;
 * otherwise they go through Error or Warning, which append to the vector the place refers to.
 * ReadDataFile loads a file once, and RecordCount and Record then work on those bytes alone.
 */
#include "modules/check/check_support.h"

#include <cmath>
#include <cstdio>

#include "files/stored_values.h"
#include "framework/file_replace.h"
#include "framework/general_error.h"
#include "framework/sequential_file.h"
#include "framework/values.h"
#include "modules/check/check_parts.h"

namespace wh::check {

std::string FieldName::Text() const {
    return entry == 0 ? std::string(name) : std::string(name) + " " + std::to_string(entry);
}

void RecordPlace::Error(FieldName field, std::string found, std::string expected) const {
    findings_.push_back(
        {file_, record_, line_, field.Text(), std::move(found), std::move(expected), Severity::Error});
}

void RecordPlace::Warning(FieldName field, std::string found, std::string expected) const {
    findings_.push_back(
        {file_, record_, line_, field.Text(), std::move(found), std::move(expected), Severity::Warning});
}

// Padding on the right is trimmed before the comparison, but the finding quotes the value with it.
void RecordPlace::Letter(FieldName field, std::string_view value, std::string_view letters,
                         bool blankAllowed) const {
    if (blankAllowed && IsBlank(value)) return;
    if (OneOf(TrimRight(value), letters)) return;
    std::string expected;
    for (const char c : letters)
        expected += (expected.empty() ? "" : ", ") + std::string(1, c);
    Warning(field, Quoted(value), "one of " + expected + (blankAllowed ? " or blank" : ""));
}

void RecordPlace::Date(FieldName field, std::string_view value) const {
    if (IsBlank(value) || CheckDate(value).valid) return;
    Warning(field, Quoted(value), "a date DDMMYY or blank");
}

// Both bounds are themselves allowed.
void RecordPlace::Whole(FieldName field, double value, double lowest, double highest) const {
    if (value == std::floor(value) && value >= lowest && value <= highest) return;
    Warning(field, Shown(value), "a whole number from " + Shown(lowest) + " to " + Shown(highest));
}

// The bound itself is refused, and the sign does not matter: -12300 passes fmod, while 12345
// leaves 45 and is reported.
void RecordPlace::WholePounds(FieldName field, double value, double below) const {
    if (std::fmod(value, 100) == 0 && std::fabs(value) < below * 100) return;
    Warning(field, Shown(value), "whole pounds in pence, below " + Shown(below * 100) + " either way");
}

void CheckFund(const RecordPlace& place, FieldName field, int fund, const References& references) {
    if (fund == 0) return;
    // The range test has to come first, as the number then indexes `funds`. While the funds are
    // not known, only the range is checked.
    if (fund < 0 || fund > kFundCount) {
        place.Error(field, std::to_string(fund), "0 or a fund of PFCO (1 to 99)");
    } else if (references.fundsKnown && !references.funds[static_cast<std::size_t>(fund)]) {
        place.Error(field, std::to_string(fund), "0 or a fund set up in PFCO");
    }
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Shown(double value) {
    return FormatNumberItem(value);
}

long LineOf(const GeneralError& error) {
    long line = 0;
    if (std::sscanf(error.Detail().c_str(), "line %ld", &line) != 1) return 0;
    return line;
}

// The division drops a part record at the end: 250 bytes in records of 100 count as 2.
long WholeFile::RecordCount(std::size_t length) const {
    return bytes ? static_cast<long>(bytes->size() / length) : 0;
}

// The span points into `bytes`, so it must not outlive this file. With 250 bytes and a length of
// 100, record 3 is the last 50 bytes and record 4 is empty.
ConstByteSpan WholeFile::Record(long number, std::size_t length) const {
    if (!bytes) return {};
    const std::size_t start = static_cast<std::size_t>(number - 1) * length;
    if (start >= bytes->size()) return {};
    return ConstByteSpan(reinterpret_cast<const Byte*>(bytes->data()) + start,
                         std::min(length, bytes->size() - start));
}

WholeFile ReadDataFile(const SharedState& state, const DriveMap& drives, DataFile file) {
    WholeFile whole;
    // The name is set even when the file is missing, so that a finding can still name it.
    whole.name = DataFileName(state, file);
    if (const std::optional<PresentDataFile> present = PresentFile(state, drives, file))
        whole.bytes = ReadWholeFile(present->path, whole.name);
    return whole;
}

}  // namespace wh::check
