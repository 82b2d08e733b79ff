/*
 * Lines of quoted texts and decimal numbers are built and parsed here, with the whole file held in
 * memory in both directions. SequentialWriter appends lines to a string and touches the disk only
 * in Commit, which can succeed once. SequentialReader moves a position forward through its
 * contents: ReadText and ReadNumber both go through NextItem, which finds the item with ItemStart,
 * cuts it out and steps over one separator. Two line counters run beside the position, one for the
 * item read last and one for where the next search begins.
 */
#include "framework/sequential_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <utility>

#include "framework/file_replace.h"
#include "framework/general_error.h"

namespace wh {

namespace {

// DOS text files may end with Ctrl-Z; what follows it is not part of the file.
constexpr char kEndOfFileMark = '\x1A';

// The number's own type decides how many digits are needed: a float 1.333 gives "1.333", while
// widening it to double first would bring out its extra digits.
template <class Number>
std::string ShortestText(Number value) {
    // An infinity or NaN would be written as letters, which NumberSyntax rejects on reading.
    if (!std::isfinite(value)) throw std::invalid_argument("a number item must be finite");
    if (value == 0) return "0";  // also for -0
    // Fixed notation keeps whole numbers whole (1000000, not 1e+06); the longest double fits.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    // to_chars writes no terminator, so the end must come from result.ptr.
    return std::string(buffer.data(), result.ptr);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number as BASIC reads one from a file: [+|-] digits [. digits] [E|D [+|-] digits], with at least
// one digit before the exponent. Returns the text in the form from_chars takes, or nothing.
std::optional<std::string> NumberSyntax(std::string_view item) {
    std::string text;
    std::size_t i = 0;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
        // A "+" is dropped because from_chars does not take a leading one; it does take a sign in
        // the exponent.
        if (item[i] == '-') text += '-';
        ++i;
    }
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" do not.
    std::size_t digits = 0;
    for (; i < item.size() && IsDigit(item[i]); ++i, ++digits)
        text += item[i];
    if (i < item.size() && item[i] == '.') {
        text += item[i++];
        for (; i < item.size() && IsDigit(item[i]); ++i, ++digits)
            text += item[i];
    }
    if (digits == 0) return std::nullopt;
    if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
        // from_chars knows only "e", so D is rewritten: "+1.5D+3" becomes "1.5e+3", which is 1500.
        text += 'e';
        ++i;
        if (i < item.size() && (item[i] == '+' || item[i] == '-')) text += item[i++];
        std::size_t exponentDigits = 0;
        for (; i < item.size() && IsDigit(item[i]); ++i, ++exponentDigits)
            text += item[i];
        if (exponentDigits == 0) return std::nullopt;
    }
    // Leftover characters refuse the whole item, so "12A" is not read as 12.
    if (i != item.size()) return std::nullopt;
    return text;
}

}  // namespace

std::string FormatNumberItem(double value) {
    return ShortestText(value);
}
std::string FormatNumberItem(float value) {
    return ShortestText(value);
}

// The leading blank stands where a minus sign would go: -17 gives "-17 ", without a blank in
// front.
std::string BareNumberLine(long number) {
    return (number < 0 ? "" : " ") + std::to_string(number) + " \r\n";
}

SequentialWriter::SequentialWriter(const std::filesystem::path& path, std::string displayName, OpenMode mode)
    : path_(path), displayName_(std::move(displayName)), mode_(mode) {
    if (mode_ == OpenMode::ReadOnly)
        throw std::invalid_argument(displayName_ + ": a writer cannot be read-only");
}

SequentialWriter::~SequentialWriter() = default;

// The line is built apart from contents_, so an item that throws leaves the gathered lines
// unchanged.
void SequentialWriter::WriteLine(const std::vector<SequentialItem>& items) {
    if (committed_) throw std::logic_error(displayName_ + " is already written");
    std::string line;
    for (const SequentialItem& item : items) {
        // An empty line means no item has been added yet. This holds because even an empty text
        // adds its two quotes: "A", 2.5 and an empty text give "A",2.5,"".
        if (!line.empty()) line += ',';
        if (const auto* text = std::get_if<std::string>(&item)) {
            if (text->find_first_of(std::string_view("\"\r\n\x1A")) != std::string::npos) {
                throw std::invalid_argument("a text item may not hold a quote or line end: " + *text);
            }
            line += '"' + *text + '"';
        } else if (const auto* number = std::get_if<double>(&item)) {
            line += FormatNumberItem(*number);
        } else {
            line += FormatNumberItem(std::get<SingleItem>(item).value);
        }
    }
    contents_ += line + "\r\n";
}

void SequentialWriter::WriteBareNumber(long number) {
    if (committed_) throw std::logic_error(displayName_ + " is already written");
    contents_ += BareNumberLine(number);
}

// Staged goes through WriteInPlace and the other modes through ReplaceFileWhole. committed_ is set
// only after the write returns, so a Commit that threw may be called again, while one that
// succeeded blocks further lines.
void SequentialWriter::Commit() {
    if (committed_) throw std::logic_error(displayName_ + " is already written");
    if (mode_ == OpenMode::Staged) {
        WriteInPlace(path_, contents_, displayName_);
        committed_ = true;
        return;
    }
    std::error_code error;
    // ReadWrite runs the check even when the file is absent, so that its absence is reported;
    // Create runs it only on a file that is there. The error_code form makes exists() return false
    // instead of throwing.
    if (mode_ == OpenMode::ReadWrite || std::filesystem::exists(path_, error))
        CheckWritable(path_, displayName_);
    ReplaceFileWhole(path_, contents_, displayName_);
    committed_ = true;
}

// The name is copied, not moved, because ReadWholeFile uses it in the same argument list and the
// order of evaluation is not fixed.
SequentialReader::SequentialReader(const std::filesystem::path& path, std::string displayName)
    : SequentialReader(ReadWholeFile(path, displayName), displayName, Held{}) {}

SequentialReader SequentialReader::OverContents(std::string contents, std::string displayName) {
    return SequentialReader(std::move(contents), std::move(displayName), Held{});
}

SequentialReader::SequentialReader(std::string contents, std::string displayName, Held)
    : contents_(std::move(contents)), displayName_(std::move(displayName)) {
    // Cutting here lets the other methods treat the end of contents_ as the end of the file. The
    // mark counts even inside quotes.
    if (const std::size_t mark = contents_.find(kEndOfFileMark); mark != std::string::npos)
        contents_.resize(mark);
}

// Steps over one comma or one line end, no more, so that two commas in a row still yield an empty
// item: "A,,B" gives A, an empty text and B. Lines are counted by LF; a lone CR separates items
// without advancing the count.
void SequentialReader::SkipSeparator() {
    if (position_ >= contents_.size()) return;
    if (contents_[position_] == ',') {
        ++position_;
        return;
    }
    if (contents_[position_] == '\r') ++position_;
    if (position_ < contents_.size() && contents_[position_] == '\n') {
        ++position_;
        ++nextLine_;
    }
}

// Works on copies, so NextItemLine can look ahead without moving the reader. Blank lines are
// passed over and counted, but a comma stops the search.
std::pair<std::size_t, int> SequentialReader::ItemStart() const {
    std::size_t position = position_;
    int line = nextLine_;
    for (; position < contents_.size(); ++position) {
        const char c = contents_[position];
        if (c == '\n') ++line;
        if (c != ' ' && c != '\r' && c != '\n') break;
    }
    return {position, line};
}

int SequentialReader::NextItemLine() const {
    return ItemStart().second;
}

std::string SequentialReader::NextItem(bool& quoted) {
    std::tie(position_, nextLine_) = ItemStart();
    // Set before the end check, so the error names the line the search reached. SkipSeparator may
    // move nextLine_ on afterwards, while line_ stays with this item.
    line_ = nextLine_;
    if (position_ >= contents_.size()) {
        throw GeneralError(error_code::kInputPastEnd, displayName_, "line " + std::to_string(line_));
    }
    // The first of `characters` from `from` on, or the end of the contents.
    const auto firstOf = [this](const char* characters, std::size_t from) {
        // A failed search returns npos, the largest value, which the minimum turns into the size.
        return std::min(contents_.find_first_of(characters, from), contents_.size());
    };
    std::string item;
    quoted = contents_[position_] == '"';
    if (quoted) {
        // A quoted item ends at its closing quote (a lost one at the line end); anything between the
        // quote and the next comma or line end is not part of it.
        const std::size_t start = position_ + 1;
        // Commas are not searched for here, so "A,B" in quotes stays one item. In "AB"x,5 the item
        // is AB, and the next search drops the x and stops at the comma.
        const std::size_t end = firstOf("\"\r\n", start);
        item = contents_.substr(start, end - start);
        position_ = firstOf(",\r\n", end);
    } else {
        const std::size_t end = firstOf(",\r\n", position_);
        item = contents_.substr(position_, end - position_);
        // For an empty item find_last_not_of gives npos, and adding 1 wraps to 0, so the erase is
        // still valid.
        item.erase(item.find_last_not_of(' ') + 1);
        position_ = end;
    }
    SkipSeparator();
    return item;
}

std::string SequentialReader::ReadText() {
    bool quoted = false;
    return NextItem(quoted);
}

// The item is consumed before it is checked, so after an error the next read takes the item that
// follows.
double SequentialReader::ReadNumber() {
    bool quoted = false;
    const std::string item = NextItem(quoted);
    const std::string where = "line " + std::to_string(line_);
    // A number in quotes is a text and is refused, even "12".
    const std::optional<std::string> syntax = quoted ? std::nullopt : NumberSyntax(item);
    if (!syntax)
        throw GeneralError(error_code::kTypeMismatch, displayName_,
                           where + ": " + '"' + item + '"' + " is not a number");
    double value = 0;
    const auto result = std::from_chars(syntax->data(), syntax->data() + syntax->size(), value);
    // The syntax is already known to be good, so this is a matter of size: 1E400 is reported as
    // overflow, not as a type mismatch.
    if (result.ec == std::errc::result_out_of_range)
        throw GeneralError(error_code::kOverflow, displayName_, where);
    if (result.ec != std::errc() || result.ptr != syntax->data() + syntax->size()) {
        throw GeneralError(error_code::kTypeMismatch, displayName_, where);
    }
    return value;
}

// A comma left over counts as content, so the end is not reached until it has been read past.
bool SequentialReader::AtEnd() const {
    return contents_.find_first_not_of(" \r\n", position_) == std::string::npos;
}

}  // namespace wh
