#include "modules/employees/detail_fields.h"

#include <array>
#include <stdexcept>

#include "framework/values.h"

namespace wh::employees {
namespace {

// Entry k is field k + 1. Fields without a place on the screen (30, 35 to 38) have length 0; field 47 is
// basic pay, shown in the first inclusion row but never entered.
constexpr std::array<DetailField, kDetailFieldCount> kFields{{
    {5, 17, 4, false, false, 1},     // 1 employee number
    {7, 23, 15, false, false, 2},    // 2 surname
    {8, 23, 3, false, false, 2},     // 3 initials
    {9, 23, 4, false, false, 3},     // 4 title and sex
    {10, 23, 9, true, false, 5},     // 5 NI number
    {11, 23, 6, true, false, 7},     // 6 tax code
    {12, 23, 1, true, true, 8},      // 7 tax basis
    {7, 67, 2, true, false, 4},      // 8 department
    {8, 67, 8, true, true, 16},      // 9 birth date
    {9, 67, 8, true, true, 16},      // 10 join date
    {10, 67, 8, true, true, 12},     // 11 leave date
    {11, 67, 3, true, true, 6},      // 12 director
    {12, 67, 1, true, true, 11},     // 13 withhold pay
    {16, 23, 1, false, false, 10},   // 14 payment method
    {18, 23, 6, false, false, 13},   // 15 sort code
    {19, 23, 10, false, false, 14},  // 16 bank name
    {20, 23, 15, false, false, 14},  // 17 bank branch
    {21, 23, 15, false, false, 15},  // 18 account number and BOBS/Autopay reference
    {16, 67, 1, false, false, 9},    // 19 pay frequency
    {18, 67, 1, false, false, 17},   // 20 rate indicator
    {19, 67, 10, false, false, 18},  // 21 rate of pay
    {20, 67, 8, false, false, 19},   // 22 hours worked
    {9, 25, 9, true, true, 36},      // 23 total pay
    {10, 25, 9, true, true, 37},     // 24 total taxable pay
    {11, 25, 9, true, true, 20},     // 25 tax
    {9, 67, 9, true, true, 20},      // 26 unused (copy of previous pay)
    {10, 67, 9, true, true, 20},     // 27 previous pay
    {11, 67, 9, true, true, 20},     // 28 previous tax
    {15, 26, 8, true, true, 24},     // 29 contracted-out reference
    {0, 0, 0, true, true, 0},        // 30 unused
    {18, 16, 1, true, false, 21},    // 31 NI row 1 (current)
    {19, 16, 1, true, true, 21},     // 32 NI row 2
    {20, 16, 1, true, true, 21},     // 33 NI row 3
    {21, 16, 1, true, true, 21},     // 34 NI row 4
    {0, 0, 0, true, true, 0},        // 35 unused
    {0, 0, 0, true, true, 0},        // 36 unused
    {0, 0, 0, true, true, 0},        // 37 unused
    {0, 0, 0, true, true, 0},        // 38 unused
    {9, 19, 6, true, true, 25},      // 39 overtime rate 1
    {9, 46, 6, true, true, 25},      // 40 overtime rate 2
    {9, 73, 6, true, true, 25},      // 41 overtime rate 3
    {13, 17, 7, true, true, 26},     // 42 overtime pay 1
    {13, 44, 7, true, true, 26},     // 43 overtime pay 2
    {13, 71, 7, true, true, 26},     // 44 overtime pay 3
    {14, 17, 7, true, true, 26},     // 45 bonus
    {14, 44, 7, true, true, 26},     // 46 commission
    {17, 5, 2, false, true, 0},      // 47 inclusion 1, basic pay
    {18, 5, 2, false, true, 27},     // 48 inclusion 2
    {19, 5, 2, false, true, 27},     // 49
    {20, 5, 2, false, true, 27},     // 50
    {21, 5, 2, false, true, 27},     // 51
    {17, 45, 2, false, true, 27},    // 52 inclusion 6
    {18, 45, 2, false, true, 27},    // 53
    {19, 45, 2, false, true, 27},    // 54
    {20, 45, 2, false, true, 27},    // 55
    {21, 45, 2, false, true, 27},    // 56 inclusion 10
    {7, 20, 25, false, false, 0},    // 57 address line 1
    {8, 20, 25, false, false, 0},    // 58
    {9, 20, 25, false, false, 0},    // 59
    {10, 20, 25, false, false, 0},   // 60 address line 4
    {11, 20, 8, false, false, 0},    // 61 post code
    {7, 63, 15, false, false, 0},    // 62 telephone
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

struct TitleEntry {
    std::string_view title;
    std::string_view sex;  // empty: the title does not tell
};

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

constexpr std::array<int, 5> kFirstFields{0, 2, 23, 39, 57};
constexpr std::array<int, 5> kLastFields{0, 22, 34, 56, 62};

}  // namespace

const DetailField& DetailFieldAt(int field) {
    if (field < 1 || field > kDetailFieldCount)
        throw std::out_of_range("no detail field " + std::to_string(field));
    return kFields[static_cast<std::size_t>(field - 1)];
}

std::string_view HelpText(int line) {
    if (line < 1 || line > static_cast<int>(kHelpLines.size())) return {};
    return kHelpLines[static_cast<std::size_t>(line - 1)];
}

int ScreenOfField(int field) {
    if (field <= 22) return 1;
    if (field <= 38) return 2;
    return field <= 56 ? 3 : 4;
}

int FirstFieldOf(int screen) {
    return kFirstFields.at(static_cast<std::size_t>(screen));
}
int LastFieldOf(int screen) {
    return kLastFields.at(static_cast<std::size_t>(screen));
}

std::optional<std::string> SexOfTitle(std::string_view title) {
    std::string key = UpperCase(title.substr(0, std::min<std::size_t>(title.size(), 4)));
    key.resize(4, ' ');
    for (const TitleEntry& entry : kTitles)
        if (entry.title == key)
            return entry.sex.empty() ? std::nullopt : std::optional<std::string>(entry.sex);
    return std::nullopt;
}

}  // namespace wh::employees
