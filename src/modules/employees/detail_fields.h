// The tables that drive the employee detail screens: where each of the 62 fields stands, how long it is,
// whether an empty entry keeps its value and whether it may be cleared, its help line; the help and
// message lines themselves and the titles that tell the sex.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wh::employees {

constexpr int kDetailFieldCount = 62;

struct DetailField {
    int row;
    int column;
    int length;     // characters the field editor takes
    bool keep;      // in create mode an empty entry keeps the value (amend mode always keeps it)
    bool optional;  // may be left empty or cleared with a single space
    int helpLine;   // 0: none
};

// Field 1..62.
const DetailField& DetailFieldAt(int field);

// Help and message lines 1..38.
std::string_view HelpText(int line);

// The screen (1..4) a field number belongs to; field 1 counts as screen 1, 35 to 38 as screen 2.
int ScreenOfField(int field);
int FirstFieldOf(int screen);
int LastFieldOf(int screen);

// The sex a title implies ("M" or "F"), nothing when the title does not tell (Dr, Prof, or not in the
// table). The title is compared in capitals, padded to 4 characters.
std::optional<std::string> SexOfTitle(std::string_view title);

}  // namespace wh::employees
