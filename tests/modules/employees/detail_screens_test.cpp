// The four detail screens as amend and display mode show an employee: every row of the working area
// built by hand from the layout, the colours of each kind of text, and display mode's screens in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/employees/detail_fixture.h"

namespace wh::test {

namespace {

// A text on a screen row; `number` marks the field numbers and the notes that display mode leaves out.
struct Item {
    // Counted from 1, so Expected takes one off to index the line.
    int column;
    std::string text;
    bool number = false;
};
struct Row {
    int row;
    std::vector<Item> items;
};

// A dropped item leaves blanks in its place, so labels and values keep the same columns in both
// modes.
std::string Expected(const Row& row, bool display) {
    std::string line(80, ' ');
    for (const Item& item : row.items)
        if (!(display && item.number))
            line.replace(static_cast<std::size_t>(item.column - 1), item.text.size(), item.text);
    return line;
}

std::string Spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Rows 6 to 23 of each screen for BROWN; rows not listed are blank.
const std::vector<Row> kScreen1{
    {7, {{4, " 2:", true}, {8, "Surname"}, {23, "BROWN"}, {45, " 8:", true}, {49, "Dept  Code"}, {67, "7"}}},
    {8,
     {{4, " 3:", true},
      {8, "Initials"},
      {23, "AB"},
      {45, " 9:", true},
      {49, "Birth Date"},
      {67, "25.05.71"}}},
    {9,
     {{4, " 4:", true},
      {8, "Title & Sex"},
      {23, "Mrs     F"},
      {45, "10:", true},
      {49, "Join  Date"},
      {67, "01.04.90"}}},
    {10,
     {{4, " 5:", true},
      {8, "N I Number"},
      {23, "AB123456C"},
      {45, "11:", true},
      {49, "Leave Date"},
      {67, "30.09.91*"}}},
    {11,
     {{4, " 6:", true},
      {8, "Tax Code"},
      {23, "344H"},
      {45, "12:", true},
      {49, "Director [Y/N]"},
      {67, "Y4"}}},
    {12, {{4, " 7:", true}, {8, "Tax Basis"}, {23, "1"}, {45, "13:", true}, {49, "Withhold Pay"}, {67, "H"}}},
    {14,
     {{2, Spaces(10) + "  METHOD OF PAYMENT " + Spaces(11)},
      {44, Spaces(7) + "PAY RATES & FREQUENCY" + Spaces(8)}}},
    {16,
     {{4, "14:", true}, {8, "Pay't Method"}, {23, "B"}, {45, "19:", true}, {49, "Pay Frequency"}, {67, "M"}}},
    {17, {{8, "[C/Q/T/B/A]"}, {49, "      [W/2/4/M]"}}},
    {18,
     {{4, "15:", true},
      {8, "Bank Code"},
      {23, "112233"},
      {45, "20:", true},
      {49, "Rate Ind[H/W/A]"},
      {67, "A"}}},
    {19,
     {{4, "16:", true},
      {8, "Bank Name"},
      {23, "BARCLAYS"},
      {45, "21:", true},
      {49, "Rate of Pay"},
      {67, " 15000.00"}}},
    {20,
     {{4, "17:", true},
      {8, "Bank Branch"},
      {23, "QUAYSIDE"},
      {45, "22:", true},
      {49, "Hours Worked"},
      {67, " 2080.00"}}},
    {21, {{4, "18:", true}, {8, "Account No."}, {23, "99887766"}}},
    {22, {{8, "BOBS/Autopay"}, {23, "BR123"}, {45, "23: [ Next Screen ]", true}}},
};

// Amounts are PutBrown's pence with a decimal point: 1234567 becomes 12345.67. A zero shows as
// 0.00 on the Current row, but on the Previous row the zero 1e and 1d amounts are blank and so
// have no item. "Unused" is flagged for field 30 but not for field 26, so display mode is expected
// to keep only the latter.
const std::vector<Row> kScreen2{
    {7, {{2, "     THIS EMPLOYMENT YEAR TO DATE     "}, {41, "     PREVIOUS EMPLOYMENT (From P45)    "}}},
    {9, {{3, "23:", true}, {7, "Total Pay"}, {25, " 12345.67"}, {44, "26:", true}, {48, "Unused"}}},
    {10,
     {{3, "24:", true},
      {7, "Total Tax'l Pay"},
      {25, " 12000.00"},
      {44, "27:", true},
      {48, "Total Pay to date"},
      {67, "  1000.00"}}},
    {11,
     {{3, "25:", true},
      {7, "Tax"},
      {25, "   -12.50"},
      {44, "28:", true},
      {48, "Total Tax to date"},
      {67, "   -25.50"}}},
    {13,
     {{2, Spaces(6) + "N A T I O N A L   I N S U R A N C E   D E T A I L S  (Year to Date)" + Spaces(5)}}},
    {15, {{3, "29:", true}, {7, "C/Out DSS Ref"}, {26, "CO12345"}, {44, "30:", true}, {48, "Unused", true}}},
    {17, {{15, "Let   Employee   Employer    1e Cont    1a Earn    1d Earn"}}},
    {18,
     {{3, "31:", true},
      {7, "Current"},
      {16, "D"},
      {21, "   45.67"},
      {32, "   56.78"},
      {43, "   12.34"},
      {54, " 5000.00"},
      {65, "    0.00"}}},
    {19,
     {{3, "32:", true}, {7, "Previous"}, {16, "A"}, {21, "   10.00"}, {32, "   11.00"}, {54, "  500.00"}}},
    {20, {{3, "33:", true}, {7, "   ''"}}},
    {21, {{3, "34:", true}, {7, "   ''"}}},
    {23, {{51, "[Fields 35 to 38 are unused]", true}}},
};

// Printed twice on one row. It is 35 characters long, so from column 4 and with five blanks
// between, the second copy starts at column 44, 40 columns on, the same step as from the field
// numbers at column 2 to those at 42.
const std::string kInclusionHeading = "Code Descrip'n   Standard  Temp Val";
// The first inclusion has no field number, which is why its row starts with the code, and
// ScreenKeys likewise passes over 47. A temporary value appears only where it is not zero, here
// for code 11 alone. UNION SUBS is cut to nine characters.
const std::vector<Row> kScreen3{
    {7, {{2, Spaces(13) + "O V E R - R I D I N G   O V E R T I M E   R A T E S" + Spaces(14)}}},
    {8, {{3, " [ These rates over-ride the standard rates defined in the Company Details ]  "}}},
    {9,
     {{3, "39:", true},
      {7, "O/T Rate 1"},
      {19, " 1.50 "},
      {30, "40:", true},
      {34, "O/T Rate 2"},
      {46, " STD  "},
      {57, "41:", true},
      {61, "O/T Rate 3"},
      {73, " 2.00 "}}},
    {11, {{2, " S T A N D A R D   I N C L U S I O N S   P A Y A B L E   E A C H   C Y C L E  "}}},
    {13,
     {{3, "42:", true},
      {7, "O/T Pay 1"},
      {17, "  10.50H"},
      {30, "43:", true},
      {34, "O/T Pay 2"},
      {44, "   0.00 "},
      {57, "44:", true},
      {61, "O/T Pay 3"},
      {71, "   0.00 "}}},
    {14,
     {{3, "45:", true},
      {7, "Bonus     "},
      {17, "  25.00P"},
      {30, "46:", true},
      {34, "Commission"},
      {44, "   0.00 "}}},
    {16, {{4, kInclusionHeading + Spaces(5) + kInclusionHeading}}},
    {17, {{5, "01"}, {9, "BASIC PAY"}, {21, " 1250.00"}, {42, "52:", true}}},
    {18,
     {{2, "48:", true}, {5, "11"}, {9, "OVERTIME"}, {21, "   12.34"}, {31, "    5.00"}, {42, "53:", true}}},
    {19, {{2, "49:", true}, {5, "35"}, {9, "UNION SUB"}, {21, "    2.00"}, {42, "54:", true}}},
    {20, {{2, "50:", true}, {42, "55:", true}}},
    {21, {{2, "51:", true}, {42, "56:", true}}},
    {23, {{59, "57: [ Next Screen ]", true}}},
};

const std::vector<Row> kScreen4{
    {7,
     {{4, "57:", true},
      {8, "Address"},
      {20, "1 HIGH ST"},
      {48, "62:", true},
      {52, "Telephone"},
      {63, "01234 567890"}}},
    {8, {{4, "58:", true}, {20, "PORTHAVEN"}}},
    {9, {{4, "59:", true}}},
    {10, {{4, "60:", true}}},
    {11, {{4, "61:", true}, {8, "Post Code"}, {20, "PH1 2AB"}}},
};

void ExpectRows(const Snapshot& s, const std::vector<Row>& rows, bool display, int screen) {
    // Goes through the whole working area rather than the listed rows, so text left over from an
    // earlier screen fails the test.
    for (int row = 6; row <= 23; ++row) {
        std::string expected(80, ' ');
        for (const Row& r : rows)
            if (r.row == row) expected = Expected(r, display);
        EXPECT_EQ(s.Row(row), expected) << "screen " << screen << " row " << row;
    }
    // Row 5 is outside the tables because its name line is the same on all four screens and only
    // the screen number changes.
    EXPECT_EQ(s.Text(5, 22, 12), "Mrs AB BROWN") << screen;
    EXPECT_EQ(s.Text(5, 71, 8), "Screen " + std::to_string(screen));
}

class DetailScreens : public ::testing::Test {
  protected:
    // The payroll member is built before SetUp runs, so BROWN is laid over files that are already
    // prepared. Each test gets a new fixture object, and with it a payroll of its own.
    void SetUp() override { payroll.PutBrown(); }
    DetailPayroll payroll;
};

TEST_F(DetailScreens, AmendModeShowsEveryScreenWithItsNumbersLabelsAndValues) {
    // Option 2, employee 3, then the first field number of each following screen, which brings
    // that screen up. After(0) is therefore screen 1 and After(3) screen 4.
    const SteppedRun r = payroll.Steps({"2{Enter}3{Enter}", "23{Enter}", "39{Enter}", "57{Enter}"});
    const std::vector<Row>* screens[] = {&kScreen1, &kScreen2, &kScreen3, &kScreen4};
    for (int screen = 1; screen <= 4; ++screen)
        ExpectRows(r.After(static_cast<std::size_t>(screen - 1)), *screens[screen - 1], false, screen);
}

TEST_F(DetailScreens, DisplayModeShowsTheScreensInTurnWithoutFieldNumbers) {
    // Option 3, employee 3, then four key presses: three to move on through the screens and the
    // fourth to leave the last one.
    const SteppedRun r = payroll.Steps({"3{Enter}3{Enter}", "x", "x", "x", "x"});
    const std::vector<Row>* screens[] = {&kScreen1, &kScreen2, &kScreen3, &kScreen4};
    for (int screen = 1; screen <= 4; ++screen) {
        const Snapshot& s = r.After(static_cast<std::size_t>(screen - 1));
        ExpectRows(s, *screens[screen - 1], true, screen);
        // The last screen has nothing left to cancel, so its message drops the [Esc] part.
        EXPECT_EQ(MessageOf(s),
                  screen < 4 ? "Press any key to continue or [Esc] to cancel" : "Press any key to continue");
    }
    // After the last screen: the employee number again.
    EXPECT_EQ(r.After(4).Text(5, 3, 14), "Employee No : ");
}

TEST_F(DetailScreens, EscapeInDisplayModeEndsTheEmployee) {
    // The first key moves to screen 2, so [Esc] is tried partway through, where an ordinary key
    // would have led to screen 3.
    const SteppedRun r = payroll.Steps({"3{Enter}3{Enter}", "x", "{Esc}"});
    EXPECT_EQ(r.After(1).Text(5, 71, 8), "Screen 2");
    // The same question as after the last screen: [Esc] gives up this employee and asks for
    // another.
    EXPECT_EQ(r.After(2).Text(5, 3, 14), "Employee No : ");
    EXPECT_EQ(r.After(2).Text(7, 4, 3), "   ");
}

TEST_F(DetailScreens, EachKindOfTextInItsColours) {
    const SuiteRun run = payroll.RunWithColours("2{Enter}3{Enter}");
    // Stops the test here if the run gave no screens, since back() on an empty list is undefined.
    ASSERT_FALSE(run.screens.empty());
    const Snapshot& s = run.screens.back();
    // Scheme 1: background 3, label 0, field number 4, title 14 on 1, values 0 on 7.
    const struct {
        // Many cells are picked at edges. The value area is probed at columns 22 and 38 and just
        // past it at 39. On row 14 the first band is 41 characters from column 2 and so ends at
        // 42, leaving 43 as the gap before the second band, which runs from 44 to 79.
        int row;
        int column;
        int foreground;
        int background;
        const char* what;
    } cells[] = {
        {7, 5, 4, 3, "field number"},         {7, 8, 0, 3, "label"},
        {7, 22, 0, 7, "value area"},          {7, 23, 0, 7, "value"},
        {12, 38, 0, 7, "value area end"},     {12, 39, 0, 3, "past the area"},
        {14, 2, 14, 1, "heading band"},       {14, 43, 0, 3, "left between the bands"},
        {14, 79, 14, 1, "band end"},          {5, 22, 4, 3, "name line"},
        {5, 71, 4, 3, "screen number"},       {22, 23, 0, 7, "reference"},
        {16, 76, 0, 7, "rates area"},         {22, 45, 4, 3, "next screen"},
        {24, 35, 15, 3, "Field No question"},
    };
    // Each failure names the kind of text, as the colour numbers alone would not tell which cell
    // was wrong.
    for (const auto& c : cells) {
        EXPECT_EQ(s.Foreground(c.row, c.column), c.foreground) << c.what;
        EXPECT_EQ(s.Background(c.row, c.column), c.background) << c.what;
    }
}

TEST_F(DetailScreens, TheFieldBeingTypedAndTheHelpBoxesInTheirColours) {
    // Field 12 is chosen and Y typed without {Enter}, so the run ends with the field still open
    // and its help box on the screen.
    const SuiteRun run = payroll.RunWithColours("2{Enter}3{Enter}12{Enter}Y");
    ASSERT_FALSE(run.screens.empty());
    const Snapshot& s = run.screens.back();
    // Must hold before the column is worked out: if the text were absent, the find below would
    // give npos and the colour checks would look at a meaningless cell.
    ASSERT_NE(s.Row(14).find("Directors  are subject to special rules affecting"), std::string::npos);
    // find counts from 0 and screen columns from 1.
    const int column = static_cast<int>(s.Row(14).find("Directors")) + 1;
    EXPECT_EQ(s.Foreground(14, column), 15);  // box text on box back
    EXPECT_EQ(s.Background(14, column), 5);
    EXPECT_EQ(s.Text(11, 67, 1), "Y");
    EXPECT_EQ(s.Foreground(11, 67), 7);  // the director field being typed: entry colours
    EXPECT_EQ(s.Background(11, 67), 4);
    // One typed character at column 67 leaves the cursor at 68, on the field's own row and not in
    // the help box.
    EXPECT_EQ(s.cursorRow, 11);
    EXPECT_EQ(s.cursorColumn, 68);
}

}  // namespace
}  // namespace wh::test
