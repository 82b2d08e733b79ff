/*
 * Turns a SharedState into lines of NAME=value and back again. One table of names and typed
 * pointers into a state drives both directions, so writer and parser agree on names, order and
 * kinds of value. The parser is strict: it takes the lines in table order and stops with a
 * StateFileError at the first that does not fit. A file is written beside its target, synced and
 * only then renamed over it, so a failed write leaves the old file in place.
 */
#include "framework/state_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "framework/general_error.h"

namespace wh {
namespace {

constexpr std::string_view kFirstLine = "WAGEHARBOUR STATE 1";

// A colour number, kept apart from other integers because it must name one of the 16 colours.
struct ColourField {
    int* value;
};
using FieldValue = std::variant<std::string*, float*, int*, ColourField>;
// One line of the file: the name before the equals sign and the place of its value. The type held
// in the variant decides how the value is written, parsed and range checked.
struct Field {
    std::string name;
    FieldValue value;
};

// Every field of the shared state, in its order.
std::vector<Field> Fields(SharedState& s) {
    // The pointers refer to members of s, so the list is good only while that object lives.
    // Moving, adding or renaming an entry makes state files written earlier unreadable.
    std::vector<Field> fields{
        {"NewPageCode", &s.NewPageCode},
        {"PrinterCodeOn", &s.PrinterCodeOn},
        {"PrinterCodeOff", &s.PrinterCodeOff},
        {"UnusedText1", &s.UnusedText1},
        {"UnusedText2", &s.UnusedText2},
        {"BannerText", &s.BannerText},
        {"CompanyName", &s.CompanyName},
        {"CurrentDate", &s.CurrentDate},
        {"CurrentDateNumber", &s.CurrentDateNumber},
        {"IndexFlag", &s.IndexFlag},
        {"StatusText", &s.StatusText},
    };
    for (std::size_t i = 0; i < s.DataDrive.size(); ++i)
        fields.push_back({"DataDrive" + std::to_string(i + 1), &s.DataDrive[i]});
    fields.push_back({"DataExtension", &s.DataExtension});
    fields.push_back({"CapitalTitles", &s.CapitalTitles});
    for (std::size_t i = 0; i < s.Colours.size(); ++i)
        fields.push_back({"Colour" + std::to_string(i + 1), ColourField{&s.Colours[i]}});
    fields.push_back({"FillCharacter", &s.FillCharacter});
    return fields;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Printable ASCII stays as it is; a backslash, every other byte and a blank at the very end of a value
// (which editors like to drop) are written as escapes, so that a value always fits on its line.
std::string Escape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char above 0x7F may be negative and would then index
        // kHexDigits before its start.
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool lastBlank = byte == ' ' && i + 1 == text.size();
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte > 0x7E || lastBlank) {
            out += "\\x";
            // High half first: a form feed, 0x0C, becomes \x0C.
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Walks the text line by line and counts the lines for the messages. It holds a view of the text
// and a reference to the file name, so both must outlive it.
class Parser {
  public:
    Parser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    // The next line without its line end; fails at the end of the text.
    std::string_view NextLine(std::string_view expected) {
        if (position_ >= text_.size()) {
            throw StateFileError("state file " + fileName_ + ": " +
                                 (line_ == 0 ? std::string("is empty")
                                             : "ends after line " + std::to_string(line_) + ", without " +
                                                   std::string(expected)));
        }
        ++line_;
        const std::size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos) Fail("has no line end after " + std::string(expected));
        std::string_view line = text_.substr(position_, end - position_);
        position_ = end + 1;
        // Lets a file saved with CR LF line ends parse too; a carriage return inside a value is
        // not at risk, as Escape writes it as \x0D.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    bool AtEnd() const { return position_ >= text_.size(); }

    [[noreturn]] void Fail(const std::string& what) const {
        throw StateFileError("state file " + fileName_ + (line_ > 0 ? " line " + std::to_string(line_) : "") +
                             ": " + what);
    }

    std::string Unescape(std::string_view value) const {
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] != '\\') {
                out += value[i];
            } else if (i + 1 < value.size() && value[i + 1] == '\\') {
                out += '\\';
                ++i;
            } else if (i + 3 < value.size() && value[i + 1] == 'x' && HexValue(value[i + 2]) >= 0 &&
                       HexValue(value[i + 3]) >= 0) {
                out += static_cast<char>(HexValue(value[i + 2]) * 16 + HexValue(value[i + 3]));
                // Skips x and the two digits; the loop itself steps over the backslash. In A\x20
                // the backslash is at 1, and 1 + 3 is still below the size of 5.
                i += 3;
            } else {
                Fail("bad escape in a text (only \\\\ and \\xHH are known)");
            }
        }
        return out;
    }

    // The whole value must be used up, and from_chars takes no leading blank or plus sign: 12
    // passes, while 12a, +12 and an empty value fail, as does a number too large for the type.
    template <class Number>
    Number ParseNumber(std::string_view value, const std::string& name) const {
        Number number{};
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (value.empty() || error != std::errc{} || end != value.data() + value.size())
            Fail(name + " must be a number, not \"" + std::string(value) + "\"");
        return number;
    }

  private:
    std::string_view text_;
    const std::string& fileName_;
    std::size_t position_ = 0;
    int line_ = 0;
};

}  // namespace

std::string FormatStateFile(const SharedState& state) {
    // Fields needs a state it could write to, so its pointers go to a copy and the caller's state
    // stays const.
    SharedState copy = state;
    std::string out = std::string(kFirstLine) + "\n";
    for (const Field& field : Fields(copy)) {
        out += field.name + "=";
        std::visit(
            [&out](auto value) {
                using T = decltype(value);
                if constexpr (std::is_same_v<T, std::string*>) {
                    out += Escape(*value);
                } else if constexpr (std::is_same_v<T, ColourField>) {
                    out += std::to_string(*value.value);
                } else {
                    char buffer[32];
                    // Without a precision to_chars writes the shortest text that reads back as the
                    // same number, whatever the locale; 32 characters are enough for a float or an
                    // int in that form.
                    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *value);
                    out.append(buffer, result.ptr);
                }
            },
            field.value);
        out += "\n";
    }
    return out;
}

SharedState ParseStateFile(std::string_view text, const std::string& fileName) {
    Parser parser(text, fileName);
    if (parser.NextLine("the first line") != kFirstLine)
        parser.Fail("is not a shared state file (the first line must be \"" + std::string(kFirstLine) +
                    "\")");
    SharedState state;
    for (const Field& field : Fields(state)) {
        const std::string_view line = parser.NextLine(field.name);
        // The equals sign is part of the comparison, so a line starting with Colour10= is not
        // taken for Colour1.
        if (line.substr(0, field.name.size() + 1) != field.name + "=")
            parser.Fail("expected " + field.name + "=...");
        const std::string_view value = line.substr(field.name.size() + 1);
        std::visit(
            [&](auto target) {
                using T = decltype(target);
                if constexpr (std::is_same_v<T, std::string*>) {
                    *target = parser.Unescape(value);
                } else if constexpr (std::is_same_v<T, float*>) {
                    *target = parser.ParseNumber<float>(value, field.name);
                    // from_chars also reads inf and nan, which are refused here.
                    if (!std::isfinite(*target)) parser.Fail(field.name + " must be a finite number");
                } else if constexpr (std::is_same_v<T, int*>) {
                    *target = parser.ParseNumber<int>(value, field.name);
                    // Tested apart from the parsing, because 40000 fits an int and gets past
                    // ParseNumber.
                    if (*target < -32768 || *target > 32767)
                        parser.Fail(field.name + " must be an integer from -32768 to 32767");
                } else {
                    *target.value = parser.ParseNumber<int>(value, field.name);
                    if (*target.value < 0 || *target.value > 15)
                        parser.Fail(field.name + " must be a colour number from 0 to 15");
                }
            },
            field.value);
    }
    if (!parser.AtEnd()) {
        // Read only to move the line count on, so that the message names the extra line and not
        // the last field.
        parser.NextLine("");
        parser.Fail("unexpected line after the last field");
    }
    return state;
}

void WriteStateFile(const std::filesystem::path& file, const SharedState& state) {
    const std::string contents = FormatStateFile(state);
    std::filesystem::path temporary = file;
    // Kept in the target's directory, because rename cannot move a file from one file system to
    // another.
    temporary += ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) RaiseSystemError(std::error_code(errno, std::generic_category()), temporary.string());
    std::size_t written = 0;
    while (written < contents.size()) {
        // A call may take just part of the bytes, so the rest is offered again from where it
        // stopped; one broken off by a signal is repeated.
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close and unlink may change errno.
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            RaiseSystemError(std::error_code(error, std::generic_category()), temporary.string());
        }
        written += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so that the final name does not come to stand for contents still
    // on their way to the disk. The first error is the one reported, and the rename is tried only
    // when sync and close have both succeeded.
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        RaiseSystemError(std::error_code(error, std::generic_category()), file.string());
    }
}

SharedState ReadStateFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw StateFileError("state file " + file.string() + ": cannot be read");
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) throw StateFileError("state file " + file.string() + ": cannot be read");
    return ParseStateFile(contents.str(), file.string());
}

}  // namespace wh
