// The four detail screens: frame, field numbers, labels, heading bands, value areas and the values.
#include <array>
#include <string>

#include "framework/frame.h"
#include "framework/screen_save.h"
#include "framework/values.h"
#include "modules/employees/detail_dialogue.h"
#include "modules/employees/detail_fields.h"
#include "modules/employees/detail_parts.h"
#include "modules/employees/employee_session.h"

namespace wh::employees {
namespace {

// `text` is a view and owns nothing, so the tables below may hold only string literals or other
// text that outlives them.
struct Placed {
    int row;
    int column;
    std::string_view text;
};

// Both corners belong to the area: {18, 16, 21, 16} is one column wide and four rows high, and
// columns 21 to 28 hold 8 characters.
struct Area {
    int top;
    int left;
    int bottom;
    int right;
};

// The colours must be set before the text is printed, since PrintAt takes none of its own.
void Put(Screen& screen, int row, int column, std::string_view text, ColourPair colours) {
    SetColours(screen, colours);
    PrintAt(screen, row, column, text);
}

// Numbers below 10 get a leading blank, so each number from 1 to 62 takes three characters and the
// colons line up: " 7:" above "23:".
std::string FieldNumber(int field) {
    return (field < 10 ? " " : "") + std::to_string(field) + ":";
}

// Row 17 holds no field of its own: the bracketed letters are the choices for the payment method
// on the row above.
constexpr std::array<Placed, 18> kScreen1Labels{{
    {7, 8, "Surname"},
    {8, 8, "Initials"},
    {9, 8, "Title & Sex"},
    {10, 8, "N I Number"},
    {11, 8, "Tax Code"},
    {12, 8, "Tax Basis"},
    {16, 8, "Pay't Method"},
    {17, 8, "[C/Q/T/B/A]"},
    {18, 8, "Bank Code"},
    {19, 8, "Bank Name"},
    {20, 8, "Bank Branch"},
    {21, 8, "Account No."},
    {22, 8, "BOBS/Autopay"},
    {7, 49, "Dept  Code"},
    {8, 49, "Birth Date"},
    {9, 49, "Join  Date"},
    {10, 49, "Leave Date"},
    {11, 49, "Director [Y/N]"},
}};
constexpr std::array<Placed, 6> kScreen1MoreLabels{{
    {12, 49, "Withhold Pay"},
    {16, 49, "Pay Frequency"},
    {17, 49, "      [W/2/4/M]"},
    {18, 49, "Rate Ind[H/W/A]"},
    {19, 49, "Rate of Pay"},
    {20, 49, "Hours Worked"},
}};
// The third area reaches down to row 22 to take in the bank reference, which ShowField writes at
// column 23 there as part of field 18.
constexpr std::array<Area, 4> kScreen1Areas{
    {{7, 22, 12, 38}, {7, 66, 12, 75}, {16, 22, 22, 42}, {16, 66, 20, 76}}};

constexpr std::array<Placed, 11> kScreen2Labels{{
    {9, 7, "Total Pay"},
    {10, 7, "Total Tax'l Pay"},
    {11, 7, "Tax"},
    {9, 48, "Unused"},
    {10, 48, "Total Pay to date"},
    {11, 48, "Total Tax to date"},
    {15, 7, "C/Out DSS Ref"},
    {18, 7, "Current"},
    {19, 7, "Previous"},
    {20, 7, "   ''"},
    {21, 7, "   ''"},
}};
// The areas on rows 18 to 21 belong to the NI rows: one column for the letter at 16, then 8
// columns for each amount. Their left edges, with those of the next table, are 21, 32, 43, 54 and
// 65, the same as kNiAmountColumns; moving one without the other would put amounts outside their
// areas.
constexpr std::array<Area, 7> kScreen2Areas{{{9, 24, 11, 34},
                                             {10, 66, 11, 76},
                                             {15, 24, 15, 33},
                                             {18, 16, 21, 16},
                                             {18, 21, 21, 28},
                                             {18, 32, 21, 39},
                                             {18, 43, 21, 50}}};
constexpr std::array<Area, 2> kScreen2MoreAreas{{{18, 54, 21, 61}, {18, 65, 21, 72}}};

constexpr std::array<Placed, 8> kScreen3Labels{{
    {9, 7, "O/T Rate 1"},
    {9, 34, "O/T Rate 2"},
    {9, 61, "O/T Rate 3"},
    {13, 7, "O/T Pay 1"},
    {13, 34, "O/T Pay 2"},
    {13, 61, "O/T Pay 3"},
    {14, 7, "Bonus     "},
    {14, 34, "Commission"},
}};
// The widths follow what ShowField writes: 6 columns for an overtime rate, 8 for an amount with
// its unit. The last eight areas are two blocks of four pieces, each block holding five inclusions
// on rows 17 to 21.
constexpr std::array<Area, 14> kScreen3Areas{{{9, 19, 9, 24},
                                              {9, 46, 9, 51},
                                              {9, 73, 9, 78},
                                              {13, 17, 14, 24},
                                              {13, 44, 14, 51},
                                              {13, 71, 13, 78},
                                              {17, 5, 21, 6},
                                              {17, 9, 21, 17},
                                              {17, 21, 21, 28},
                                              {17, 31, 21, 38},
                                              {17, 45, 21, 46},
                                              {17, 49, 21, 57},
                                              {17, 61, 21, 68},
                                              {17, 71, 21, 78}}};

constexpr std::array<Placed, 3> kScreen4Labels{
    {{7, 8, "Address"}, {7, 52, "Telephone"}, {11, 8, "Post Code"}}};
constexpr std::array<Area, 2> kScreen4Areas{{{7, 19, 11, 45}, {7, 62, 7, 78}}};

const std::array<std::string, 7> kEndOfRecordBox{
    "This is the end of the MAIN employee record.",
    " ",
    "SSP, SMP (and Pension if applicable) Year to Date values",
    "must also be entered :-                                 ",
    " ",
    "Pension/Poll Tax details are entered via menu Option 2.6",
    "SSP/SMP          details are entered via menu Option 2.5",
};

// Where the field numbers stand on each screen (in display mode they are not shown).
struct NumberPlace {
    // The number printed, which is also what the operator types to reach the field.
    int field;
    int row;
    int column;
};
// Holds fields 2 to 22; field 1 has no number here. The order of the entries does not matter,
// since each is printed at its own place.
constexpr std::array<NumberPlace, 21> kScreen1Numbers{{
    {2, 7, 4},   {3, 8, 4},    {4, 9, 4},    {5, 10, 4},   {6, 11, 4},   {7, 12, 4},   {8, 7, 45},
    {9, 8, 45},  {10, 9, 45},  {11, 10, 45}, {12, 11, 45}, {13, 12, 45}, {14, 16, 4},  {19, 16, 45},
    {15, 18, 4}, {20, 18, 45}, {16, 19, 4},  {21, 19, 45}, {17, 20, 4},  {22, 20, 45}, {18, 21, 4},
}};
// Ends at 34, because 35 to 38 have no place on the screen and are only mentioned in a note on row
// 23.
constexpr std::array<NumberPlace, 12> kScreen2Numbers{{
    {23, 9, 3},
    {24, 10, 3},
    {25, 11, 3},
    {26, 9, 44},
    {27, 10, 44},
    {28, 11, 44},
    {29, 15, 3},
    {30, 15, 44},
    {31, 18, 3},
    {32, 19, 3},
    {33, 20, 3},
    {34, 21, 3},
}};
// Field 47, the basic pay inclusion, is left out because it is shown but never entered. Its values
// stand on row 17 of the left block with no number beside them.
constexpr std::array<NumberPlace, 17> kScreen3Numbers{{
    {39, 9, 3},
    {40, 9, 30},
    {41, 9, 57},
    {42, 13, 3},
    {43, 13, 30},
    {44, 13, 57},
    {45, 14, 3},
    {46, 14, 30},
    {52, 17, 42},
    {48, 18, 2},
    {49, 19, 2},
    {50, 20, 2},
    {51, 21, 2},
    {53, 18, 42},
    {54, 19, 42},
    {55, 20, 42},
    {56, 21, 42},
}};
constexpr std::array<NumberPlace, 6> kScreen4Numbers{{
    {57, 7, 4},
    {58, 8, 4},
    {59, 9, 4},
    {60, 10, 4},
    {61, 11, 4},
    {62, 7, 48},
}};

// The size is a template parameter because the number table of each screen has its own length.
template <std::size_t N>
void PutNumbers(Screen& screen, ColourPair colours, const std::array<NumberPlace, N>& numbers) {
    for (const NumberPlace& place : numbers)
        Put(screen, place.row, place.column, FieldNumber(place.field), colours);
}

template <std::size_t N>
void PutLabels(Screen& screen, ColourPair colours, const std::array<Placed, N>& labels) {
    for (const Placed& label : labels)
        Put(screen, label.row, label.column, label.text, colours);
}

// Must run before the values are written: ShowField prints into these areas afterwards, and
// painting them later would cover what it had written.
template <std::size_t N>
void PaintAreas(Screen& screen, const SharedState& state, const std::array<Area, N>& areas) {
    SetColours(screen, Colours(state, ColourRole::ValueText, ColourRole::ValueBack));
    for (const Area& area : areas)
        DrawBox(screen, state, Box{area.top, area.left, area.bottom, area.right, true, false, false});
}

// Pads a heading with blanks so that the title colours run as a band across its part of the row.
// On screen 1 the bands are 10 + 20 + 11 = 41 and 7 + 21 + 8 = 36 characters, filling columns 2 to
// 42 and 44 to 79. The counts must not be negative, as the cast would turn them into huge lengths.
std::string Band(int before, std::string_view text, int after) {
    return std::string(static_cast<std::size_t>(before), ' ') + std::string(text) +
           std::string(static_cast<std::size_t>(after), ' ');
}

// What the four drawing functions share, gathered once by DrawDetailScreen. It holds references to
// the screen and the state and is meant to live only for that one call.
struct ScreenParts {
    Screen& screen;
    const SharedState& state;
    ColourPair numbers;
    ColourPair labels;
    ColourPair title;
    bool showNumbers;
};

void DrawScreen1(ScreenParts& p) {
    Put(p.screen, 14, 2, Band(10, "  METHOD OF PAYMENT ", 11), p.title);
    Put(p.screen, 14, 44, Band(7, "PAY RATES & FREQUENCY", 8), p.title);
    if (p.showNumbers) {
        PutNumbers(p.screen, p.numbers, kScreen1Numbers);
        // 23 is the first field of screen 2, so typing the number offered here leads on to that
        // screen; 57 does the same on screen 3 for screen 4.
        Put(p.screen, 22, 45, "23: [ Next Screen ]", p.numbers);
    }
    PutLabels(p.screen, p.labels, kScreen1Labels);
    PutLabels(p.screen, p.labels, kScreen1MoreLabels);
    PaintAreas(p.screen, p.state, kScreen1Areas);
}

void DrawScreen2(ScreenParts& p) {
    Put(p.screen, 7, 2, "     THIS EMPLOYMENT YEAR TO DATE     ", p.title);
    Put(p.screen, 7, 41, "     PREVIOUS EMPLOYMENT (From P45)    ", p.title);
    Put(p.screen, 13, 2, Band(6, "N A T I O N A L   I N S U R A N C E   D E T A I L S  (Year to Date)", 5),
        p.title);
    if (p.showNumbers) {
        PutNumbers(p.screen, p.numbers, kScreen2Numbers);
        Put(p.screen, 23, 51, "[Fields 35 to 38 are unused]", p.numbers);
        // Names field 30, whose number is printed just before it at column 44. Without the numbers
        // there is nothing to explain, so it is left out in display mode.
        Put(p.screen, 15, 48, "Unused", p.labels);
    }
    PutLabels(p.screen, p.labels, kScreen2Labels);
    Put(p.screen, 17, 15, "Let   Employee   Employer    1e Cont    1a Earn    1d Earn", p.labels);
    PaintAreas(p.screen, p.state, kScreen2Areas);
    PaintAreas(p.screen, p.state, kScreen2MoreAreas);
}

void DrawScreen3(ScreenParts& p) {
    Put(p.screen, 7, 2, Band(13, "O V E R - R I D I N G   O V E R T I M E   R A T E S", 14), p.title);
    Put(p.screen, 8, 3, " [ These rates over-ride the standard rates defined in the Company Details ]  ",
        p.labels);
    Put(p.screen, 11, 2, " S T A N D A R D   I N C L U S I O N S   P A Y A B L E   E A C H   C Y C L E  ",
        p.title);
    if (p.showNumbers) {
        PutNumbers(p.screen, p.numbers, kScreen3Numbers);
        Put(p.screen, 23, 59, "57: [ Next Screen ]", p.numbers);
    }
    PutLabels(p.screen, p.labels, kScreen3Labels);
    const std::string heading = "Code Descrip'n   Standard  Temp Val";
    // The heading is 35 characters and stands once over each block. The first runs from column 4
    // to 38 and, after 5 blanks, the second starts at 44. Its words then begin at 9, 21 and 31,
    // and at 49, 61 and 71, exactly above the areas for description, standard and temporary value.
    Put(p.screen, 16, 4, heading + std::string(5, ' ') + heading, p.labels);
    PaintAreas(p.screen, p.state, kScreen3Areas);
}

void DrawScreen4(ScreenParts& p) {
    if (p.showNumbers) PutNumbers(p.screen, p.numbers, kScreen4Numbers);
    PutLabels(p.screen, p.labels, kScreen4Labels);
    PaintAreas(p.screen, p.state, kScreen4Areas);
}

}  // namespace

// Draws from the bottom layer up: cleared rows, name line, headings and labels, value areas, then
// values and in create mode the closing box. A number outside 1 to 3 is drawn as screen 4.
void DrawDetailScreen(EmployeeSession& session, int screenNumber) {
    Screen& screen = session.GetConsole().GetScreen();
    const SharedState& state = session.State();
    const bool create = session.menuMode == EmployeeMode::Create;
    ClearRows(screen, state, 6, 1);
    ScreenParts parts{screen,
                      state,
                      Colours(state, ColourRole::FieldNumber, ColourRole::Background),
                      Colours(state, ColourRole::Label, ColourRole::Background),
                      Colours(state, ColourRole::TitleText, ColourRole::TitleBack),
                      session.menuMode != EmployeeMode::Display};
    // In create mode screen 1 leaves row 5 alone: title, initials and surname are fields 2 to 4 of
    // that very screen, so there is no name to show yet. The later screens take it from the
    // current record.
    if (!(create && screenNumber == 1)) {
        ClearToEndOfRow(screen, state, 5, 22);
        const EmployeeMainRecord& main = session.current.Main;
        Put(screen, 5, 22, JoinName(main.Title, main.Initials, main.Surname), parts.numbers);
        Put(screen, 5, 71, "Screen " + std::to_string(screenNumber), parts.numbers);
    }
    switch (screenNumber) {
        case 1:
            DrawScreen1(parts);
            break;
        case 2:
            DrawScreen2(parts);
            break;
        case 3:
            DrawScreen3(parts);
            break;
        default:
            DrawScreen4(parts);
            break;
    }
    // A new employee's screens 1 and 4 start with empty areas, while 2 and 3 show what the record
    // already holds.
    if (!(create && (screenNumber == 1 || screenNumber == 4))) {
        // Runs over unused numbers as well, which ShowField skips. Nothing is marked as just
        // entered, so field 26 stays blank.
        for (int field = FirstFieldOf(screenNumber); field <= LastFieldOf(screenNumber); ++field)
            ShowField(session, session.current, field);
    }
    // The box reminds the operator, on the last screen of a new employee, of what is entered
    // elsewhere. Nothing here calls Restore or waits for a key as the NI help does, so the entry
    // can go on with the box in view.
    if (create && screenNumber == 4) {
        ScreenSave save;
        ShadowTextBox(screen, state, kEndOfRecordBox, 13, 0,
                      Colours(state, ColourRole::BoxText, ColourRole::BoxBack),
                      Box{0, 0, 0, 0, false, true, false}, save);
    }
}

}  // namespace wh::employees
