/*
 * Fixed tables describe an employee's detail screens, and the small functions after them are the
 * only way to reach those tables from outside. Field, help line and screen numbers count from 1
 * for callers, as the operator sees them, and are turned into array positions here. A field's
 * entry carries its place, its length and the number of its help line, which HelpText turns into
 * text. The create dialogue takes the range of fields to walk from FirstFieldOf and LastFieldOf,
 * while the amend dialogue uses ScreenOfField to learn when another screen must be drawn. All the
 * tables are constant, so calls share no changing state and may come in any order.
 */
#include "modules/employees/detail_fields.h"

#include <array>
#include <stdexcept>

#include "framework/values.h"

namespace wh::employees {
namespace {

// Entry k is field k + 1. Fields without a place on the screen (30, 35 to 38) have length 0; field 47 is
// basic pay, shown in the first inclusion row but never entered.
constexpr std::array<DetailField, kDetailFieldCount> kFields{{
    {.row = 5, .column = 17, .length = 4, .keep = false, .optional = false, .helpLine = 1},   // 1 employee
                                                                                              // number
    {.row = 7, .column = 23, .length = 15, .keep = false, .optional = false, .helpLine = 2},  // 2 surname
    {.row = 8, .column = 23, .length = 3, .keep = false, .optional = false, .helpLine = 2},   // 3 initials
    {.row = 9, .column = 23, .length = 4, .keep = false, .optional = false, .helpLine = 3},   // 4 title and
                                                                                              // sex
    {.row = 10, .column = 23, .length = 9, .keep = true, .optional = false, .helpLine = 5},   // 5 NI number
    {.row = 11, .column = 23, .length = 6, .keep = true, .optional = false, .helpLine = 7},   // 6 tax code
    {.row = 12, .column = 23, .length = 1, .keep = true, .optional = true, .helpLine = 8},    // 7 tax basis
    {.row = 7, .column = 67, .length = 2, .keep = true, .optional = false, .helpLine = 4},    // 8 department
    {.row = 8, .column = 67, .length = 8, .keep = true, .optional = true, .helpLine = 16},    // 9 birth date
    {.row = 9, .column = 67, .length = 8, .keep = true, .optional = true, .helpLine = 16},    // 10 join date
    {.row = 10, .column = 67, .length = 8, .keep = true, .optional = true, .helpLine = 12},   // 11 leave date
    {.row = 11, .column = 67, .length = 3, .keep = true, .optional = true, .helpLine = 6},    // 12 director
    {.row = 12, .column = 67, .length = 1, .keep = true, .optional = true, .helpLine = 11},   // 13 withhold
                                                                                              // pay
    {.row = 16, .column = 23, .length = 1, .keep = false, .optional = false, .helpLine = 10},  // 14 payment
                                                                                               // method
    {.row = 18, .column = 23, .length = 6, .keep = false, .optional = false, .helpLine = 13},  // 15 sort code
    {.row = 19, .column = 23, .length = 10, .keep = false, .optional = false, .helpLine = 14},  // 16 bank
                                                                                                // name
    {.row = 20, .column = 23, .length = 15, .keep = false, .optional = false, .helpLine = 14},  // 17 bank
                                                                                                // branch
    {.row = 21,
     .column = 23,
     .length = 15,
     .keep = false,
     .optional = false,
     .helpLine = 15},  // 18 account number and BOBS/Autopay reference
    {.row = 16, .column = 67, .length = 1, .keep = false, .optional = false, .helpLine = 9},    // 19 pay
                                                                                                // frequency
    {.row = 18, .column = 67, .length = 1, .keep = false, .optional = false, .helpLine = 17},   // 20 rate
                                                                                                // indicator
    {.row = 19, .column = 67, .length = 10, .keep = false, .optional = false, .helpLine = 18},  // 21 rate of
                                                                                                // pay
    {.row = 20, .column = 67, .length = 8, .keep = false, .optional = false, .helpLine = 19},   // 22 hours
                                                                                                // worked
    {.row = 9, .column = 25, .length = 9, .keep = true, .optional = true, .helpLine = 36},   // 23 total pay
    {.row = 10, .column = 25, .length = 9, .keep = true, .optional = true, .helpLine = 37},  // 24 total
                                                                                             // taxable pay
    {.row = 11, .column = 25, .length = 9, .keep = true, .optional = true, .helpLine = 20},  // 25 tax
    {.row = 9,
     .column = 67,
     .length = 9,
     .keep = true,
     .optional = true,
     .helpLine = 20},  // 26 unused (copy of previous pay)
    {.row = 10, .column = 67, .length = 9, .keep = true, .optional = true, .helpLine = 20},  // 27 previous
                                                                                             // pay
    {.row = 11, .column = 67, .length = 9, .keep = true, .optional = true, .helpLine = 20},  // 28 previous
                                                                                             // tax
    {.row = 15,
     .column = 26,
     .length = 8,
     .keep = true,
     .optional = true,
     .helpLine = 24},  // 29 contracted-out reference
    {.row = 0, .column = 0, .length = 0, .keep = true, .optional = true, .helpLine = 0},      // 30 unused
    {.row = 18, .column = 16, .length = 1, .keep = true, .optional = false, .helpLine = 21},  // 31 NI row 1
                                                                                              // (current)
    {.row = 19, .column = 16, .length = 1, .keep = true, .optional = true, .helpLine = 21},   // 32 NI row 2
    {.row = 20, .column = 16, .length = 1, .keep = true, .optional = true, .helpLine = 21},   // 33 NI row 3
    {.row = 21, .column = 16, .length = 1, .keep = true, .optional = true, .helpLine = 21},   // 34 NI row 4
    {.row = 0, .column = 0, .length = 0, .keep = true, .optional = true, .helpLine = 0},      // 35 unused
    {.row = 0, .column = 0, .length = 0, .keep = true, .optional = true, .helpLine = 0},      // 36 unused
    {.row = 0, .column = 0, .length = 0, .keep = true, .optional = true, .helpLine = 0},      // 37 unused
    {.row = 0, .column = 0, .length = 0, .keep = true, .optional = true, .helpLine = 0},      // 38 unused
    {.row = 9, .column = 19, .length = 6, .keep = true, .optional = true, .helpLine = 25},    // 39 overtime
                                                                                              // rate 1
    {.row = 9, .column = 46, .length = 6, .keep = true, .optional = true, .helpLine = 25},    // 40 overtime
                                                                                              // rate 2
    {.row = 9, .column = 73, .length = 6, .keep = true, .optional = true, .helpLine = 25},    // 41 overtime
                                                                                              // rate 3
    {.row = 13, .column = 17, .length = 7, .keep = true, .optional = true, .helpLine = 26},   // 42 overtime
                                                                                              // pay 1
    {.row = 13, .column = 44, .length = 7, .keep = true, .optional = true, .helpLine = 26},   // 43 overtime
                                                                                              // pay 2
    {.row = 13, .column = 71, .length = 7, .keep = true, .optional = true, .helpLine = 26},   // 44 overtime
                                                                                              // pay 3
    {.row = 14, .column = 17, .length = 7, .keep = true, .optional = true, .helpLine = 26},   // 45 bonus
    {.row = 14, .column = 44, .length = 7, .keep = true, .optional = true, .helpLine = 26},   // 46 commission
    {.row = 17, .column = 5, .length = 2, .keep = false, .optional = true, .helpLine = 0},  // 47 inclusion 1,
                                                                                            // basic pay
    {.row = 18, .column = 5, .length = 2, .keep = false, .optional = true, .helpLine = 27},  // 48 inclusion 2
    {.row = 19, .column = 5, .length = 2, .keep = false, .optional = true, .helpLine = 27},  // 49
    {.row = 20, .column = 5, .length = 2, .keep = false, .optional = true, .helpLine = 27},  // 50
    {.row = 21, .column = 5, .length = 2, .keep = false, .optional = true, .helpLine = 27},  // 51
    {.row = 17, .column = 45, .length = 2, .keep = false, .optional = true, .helpLine = 27},   // 52 inclusion
                                                                                               // 6
    {.row = 18, .column = 45, .length = 2, .keep = false, .optional = true, .helpLine = 27},   // 53
    {.row = 19, .column = 45, .length = 2, .keep = false, .optional = true, .helpLine = 27},   // 54
    {.row = 20, .column = 45, .length = 2, .keep = false, .optional = true, .helpLine = 27},   // 55
    {.row = 21, .column = 45, .length = 2, .keep = false, .optional = true, .helpLine = 27},   // 56 inclusion
                                                                                               // 10
    {.row = 7, .column = 20, .length = 25, .keep = false, .optional = false, .helpLine = 0},   // 57 address
                                                                                               // line 1
    {.row = 8, .column = 20, .length = 25, .keep = false, .optional = false, .helpLine = 0},   // 58
    {.row = 9, .column = 20, .length = 25, .keep = false, .optional = false, .helpLine = 0},   // 59
    {.row = 10, .column = 20, .length = 25, .keep = false, .optional = false, .helpLine = 0},  // 60 address
                                                                                               // line 4
    {.row = 11, .column = 20, .length = 8, .keep = false, .optional = false, .helpLine = 0},   // 61 post code
    {.row = 7, .column = 63, .length = 15, .keep = false, .optional = false, .helpLine = 0},   // 62 telephone
}};

constexpr std::array<std::string_view, 38> kHelpLines{
    "Must be numeric",
    "A to Z, hyphen, apostrophe, full stop or blank",
    "Mr, Mrs, Miss, Ms, Dr, Rev, Prof, Lord, Lady, Sir etc..",
    "Must be a number from 1 to 99",
    "SPECIAL:NI",
    "If a director, Y followed by period appointed (eg Y2), otherwise blank or N",
    "Enter the tax code and suffix  e.g. 358L",
    "Leave blank if normal cumulative rules apply.  Enter 1 if week/month 1 basis",
    "W: Weekly, 2: Fortnightly, 4: Four weekly, M: Monthly",
    "C: Cash, Q: Cheque, T: Credit Transfer, B: BOBS, A: Autopay",
    "Y: Withhold this period, H: hold indefinitely, otherwise blank",
    "Leave date prevents pay advice production AFTER completing the current period",
    "Must be a 6 digit numeric sort code",
    "A to Z, hyphen, apostrophe, full stop or blank",
    "Bank or B/Soc account no followed by BOBS or Autopay Ref",
    "Date in DDMMYY format or blank",
    "H: Hourly, W: Weekly, A: Annually",
    "SPECIAL:RATE",
    "SPECIAL:HOURS",
    "Enter an amount with 2 decimal places (if any)",
    "Enter a valid NI letter:  A,B,C,D,E or X",
    "NI contracted out total contribs. Money in 99999.99 format",
    "Money in 99999.99 format - pence ignored for 1a & 1d amounts",
    "Applies only to employees contracted out of the state scheme (NI table D or E)",
    "S for standard rate, or rate with 3 decimal places (if any)",
    "Pay or Hours to 2 decimal places (if any), eg 10.50 or 10.50H",
    "Enter an amount with 2 decimal places (if any)",
    "Exceeds maximium number of employees",
    "Field no. not valid for this screen",
    "Record already in use",
    "Record not on file",
    "Header record. Cannot be accessed",
    "Enter a code previously defined in the user-defined code table",
    "Enter a code previously defined in the user-defined code table",
    "Payment/deduction code already in use",
    "Enter TOTAL PAY to date INCLUDING Non-Taxable Additions",
    "Enter an amount with 2 decimal places (if any)",
    "This code is not present in the user-defined code table",
};

// One title with the sex it implies; SexOfTitle compares whole keys, so each spelling, with or
// without a full stop, needs an entry of its own.
struct TitleEntry {
    // Exactly four characters, in capitals and padded with blanks, because the key it is compared
    // with has that form. An entry written "MR" without its two blanks would match nothing.
    std::string_view title;
    std::string_view sex;  // empty: the title does not tell
};

// The titles differ from one another within their four characters, so the order of the entries
// does not affect the result. "MR  " and "MRS " can't be confused, since the padding takes part in
// the comparison. The entries with an empty sex give the same answer as a title that is not
// listed; they record that the title is known but tells nothing.
constexpr std::array<TitleEntry, 17> kTitles{{
    {"MR  ", "M"},
    {"MR. ", "M"},
    {"LORD", "M"},
    {"SIR ", "M"},
    {"REV ", "M"},
    {"REV.", "M"},
    {"FR  ", "M"},
    {"FR. ", "M"},
    {"MRS ", "F"},
    {"MRS.", "F"},
    {"MISS", "F"},
    {"MS  ", "F"},
    {"MS. ", "F"},
    {"LADY", "F"},
    {"DAME", "F"},
    {"DR  ", ""},
    {"PROF", ""},
}};

// Indexed by screen number, with entry 0 as a filler so that screens 1 to 4 need no subtraction.
// Screen 1 starts at 2 because the employee number, field 1, is asked before the create dialogue
// walks the fields. Screen 3 starts at 39, which leaves the unused fields 35 to 38 outside every
// range.
constexpr std::array<int, 5> kFirstFields{0, 2, 23, 39, 57};
// The last field of each screen, inclusive, under the same index as kFirstFields. Screen 2 ends at
// 34, its last field with a place on the screen. The 62 of screen 4 is also the highest field
// number there is, so a field added at the end changes this entry as well as kFields.
constexpr std::array<int, 5> kLastFields{0, 22, 34, 56, 62};

}  // namespace

// The reference is to an entry of a constant table that lasts as long as the program, so callers
// may keep it without copying.
const DetailField& DetailFieldAt(int field) {
    // The check has to come before the subtraction: field 0 would give -1, which the cast turns
    // into a huge index, and operator[] does not check its index. A wrong number is an error in
    // the calling code, hence an exception and not an empty entry.
    if (field < 1 || field > kDetailFieldCount)
        throw std::out_of_range("no detail field " + std::to_string(field));
    // Field 2, the surname, is entry 1 of the table.
    return kFields[static_cast<std::size_t>(field - 1)];
}

// The text returned is a view of a string literal and stays valid for the whole run.
std::string_view HelpText(int line) {
    if (line < 1 || line > static_cast<int>(kHelpLines.size())) return {};
    return kHelpLines[static_cast<std::size_t>(line - 1)];
}

// Tells the amend dialogue whether the chosen field is on the screen being shown. After field 22
// an empty entry chooses 23, which gives 2 here, so screen 2 is drawn before the field is entered.
int ScreenOfField(int field) {
    // There is no range check: field 1 and anything below it count as screen 1, and anything above
    // 56 as screen 4. Callers must have checked the number first, as the field number question
    // does. The limits 22 and 56 repeat those in kLastFields and have to change with them.
    if (field <= 22) return 1;
    // The limit is 38, not the 34 of kLastFields, so the unused fields 35 to 38 count as screen 2
    // although no walk through that screen reaches them.
    if (field <= 38) return 2;
    return field <= 56 ? 3 : 4;
}

// Screen 0 gives the filler 0 without complaint; a screen below 0 or above 4 makes at() throw
// std::out_of_range.
int FirstFieldOf(int screen) {
    return kFirstFields.at(static_cast<std::size_t>(screen));
}
// Inclusive, so a loop over a screen runs while field <= LastFieldOf(screen); the create dialogue
// also takes this value plus 1 as the field an empty entry would choose next. Screen numbers out
// of range behave as in FirstFieldOf.
int LastFieldOf(int screen) {
    return kLastFields.at(static_cast<std::size_t>(screen));
}

// Gives "M" or "F" where the title settles it, and nothing both for a title that leaves it open,
// such as "Dr", and for one not in the table. The caller can't tell these two cases apart.
std::optional<std::string> SexOfTitle(std::string_view title) {
    // Only the first four characters count, so "Sir John" is cut to "SIR " and found, while "Mr J"
    // becomes "MR J" and is not. Leading blanks are kept and prevent a match.
    std::string key = UpperCase(title.substr(0, std::min<std::size_t>(title.size(), 4)));
    // Shorter titles are filled up to the width of the table entries: "Mr" becomes "MR  ". An
    // empty title becomes four blanks, which no entry has.
    key.resize(4, ' ');
    // The first equal entry decides. An empty sex is turned into no value here, so a caller that
    // gets a value can rely on its being "M" or "F" and not an empty string.
    for (const TitleEntry& entry : kTitles)
        if (entry.title == key)
            return entry.sex.empty() ? std::nullopt : std::optional<std::string>(entry.sex);
    return std::nullopt;
}

}  // namespace wh::employees
