// The text (sequential) data files: lines of comma-separated items, texts in double quotes, numbers as
// decimal text, CR LF line ends; PMFKEY's lines are bare numbers with a blank on either side.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/open_mode.h"

namespace wh {

// An item of a line: a text (written quoted), a number held in double precision, or a number held in
// single precision (written as the shortest text that reads back as the same single: 1.333, not
// 1.33299994).
struct SingleItem {
    float value;
};
using SequentialItem = std::variant<std::string, double, SingleItem>;

// The decimal text of a number item: shortest round trip, no leading blank, "-" for negatives.
std::string FormatNumberItem(double value);
std::string FormatNumberItem(float value);

// A PMFKEY line: " 17 " and CR LF.
std::string BareNumberLine(long number);

// Writes a whole file. The lines are gathered until Commit(), which writes them into a temporary
// beside the target (owner read/write only), flushes it to disk and renames it over the target.
// Without Commit(), or when Commit() fails, no temporary remains and the old file stays as it was.
// OS failures throw GeneralError naming `displayName`. Opened ReadWrite the file must already be there,
// Create may make it; a file there must be one that may be written (else error 53 or 70 at Commit()).
// ReadOnly is not for a writer (std::invalid_argument).
class SequentialWriter {
  public:
    SequentialWriter(const std::filesystem::path& path, std::string displayName, OpenMode mode);
    SequentialWriter(const SequentialWriter&) = delete;
    SequentialWriter& operator=(const SequentialWriter&) = delete;
    ~SequentialWriter();

    // A text holding a double quote, a line end or an end-of-file mark (Ctrl-Z) cannot be read back
    // as one item: it is refused with std::invalid_argument, and callers remove such characters first.
    void WriteLine(const std::vector<SequentialItem>& items);
    // A PMFKEY line: " 17 ".
    void WriteBareNumber(long number);
    void Commit();

  private:
    std::filesystem::path path_;
    std::string displayName_;
    std::string contents_;
    OpenMode mode_;
    bool committed_ = false;
};

// Reads a whole file (opened read-only) and hands out its items in order across commas and line ends. A
// missing file, a missing item or a text that is not a number where a number belongs throws GeneralError
// naming `displayName` and the line.
class SequentialReader {
  public:
    SequentialReader(const std::filesystem::path& path, std::string displayName);
    // The same over the bytes of a file already read whole, so that it is not read again.
    static SequentialReader OverContents(std::string contents, std::string displayName);

    std::string ReadText();
    // Numbers are taken as BASIC takes them: blanks around them, a leading "+" or "-", a point and an
    // exponent (E or D) are allowed; anything else is not a number.
    double ReadNumber();
    // True when only blanks and line ends remain.
    bool AtEnd() const;
    // The line (from 1) on which the next item begins, so that a reader of a fixed line layout can tell
    // a missing or surplus item before reading it. Meaningful while !AtEnd().
    int NextItemLine() const;
    // The line (from 1) of the item read last.
    int Line() const { return line_; }

  private:
    struct Held {};
    SequentialReader(std::string contents, std::string displayName, Held);
    // The next item; `quoted` tells whether it was written in double quotes.
    std::string NextItem(bool& quoted);
    // Where the next item begins, past blanks and line ends: its position and line.
    std::pair<std::size_t, int> ItemStart() const;
    void SkipSeparator();

    std::string contents_;
    std::size_t position_ = 0;
    int line_ = 0;
    int nextLine_ = 1;
    std::string displayName_;
};

}  // namespace wh
