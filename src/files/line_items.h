// The lines of a text data file as data: for each line its items, each with its name, its type and
// the value it is read into and written from. One such list drives reading, writing and printing a
// file, so that the order of the items is written down once.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/sequential_file.h"

namespace wh {

// Integer: 16-bit signed; Single: MBF single precision; Double: MBF double precision. In memory an
// integer is an int, both kinds of floating point number a double.
enum class ItemType { Text, Integer, Single, Double };

struct LineItem {
    std::string_view name;
    ItemType type;
    std::variant<std::string*, int*, double*> value;
};
using ItemLine = std::vector<LineItem>;

// Rounds every single item of `lines` to single precision, as reading it back from the file gives it.
void RoundToItemPrecision(const std::vector<ItemLine>& lines);

// Reads `lines` in order. Every item must lie on its own line: a missing item (the line ended, or the
// file did) is GeneralError 62 (Input past end), an item too many on a line or after the last line is
// 13 (Type mismatch), a number its type cannot hold is 6 (Overflow), a text where a number belongs is
// 13; each names `displayName` and the line. A single is held at single precision, an integer is
// rounded to the nearest whole number.
void ReadLines(SequentialReader& reader, const std::string& displayName, const std::vector<ItemLine>& lines);

// Removes from every text item the characters that a text item cannot hold in the file (double quote,
// line ends, the end-of-file mark), so that what is written reads back as the same items.
void RemoveUnwritableCharacters(const std::vector<ItemLine>& lines);

// Writes `lines` in order, texts quoted and numbers as decimal text. Texts must hold no unwritable
// character. A number its type cannot hold is a failed write: GeneralError 6 (Overflow) naming
// `displayName`, the line and the item, thrown before the writer is committed, so the file stays
// as it was.
void WriteLines(SequentialWriter& writer, const std::string& displayName, const std::vector<ItemLine>& lines);

}  // namespace wh
