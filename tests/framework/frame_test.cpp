/*
 * Checks the shared drawing helpers: rounding and centring, the title bar, the message line, the
 * clearing routines and the boxes. The drawing tests work on a blank Screen of their own and read
 * back characters and colours cell by cell. They also check the cursor and the colours left set,
 * because whatever is printed next starts from those. Centred columns are rounded with halves to
 * even, so a position worked out by hand must use the same rule.
 */
#include "framework/frame.h"

#include <vector>

#include "screen_test_support.h"

namespace wh {
namespace {

TEST(Round, HalvesGoToEven) {
    const struct {
        double x;
        int rounded;
    } cases[] = {{2.5, 2}, {3.5, 4},   {-0.5, 0}, {-1.5, -2}, {1.4, 1},
                 {1.6, 2}, {47.5, 48}, {9.5, 10}, {-2.6, -3}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.x), c.rounded) << c.x;
}

TEST(CentreColumn, WidthLessScaledLengthHalved) {
    // The scale multiplies the text's length: (80 - 50) / 2 = 15 at scale 1, and (80 - 2 * 20) / 2
    // = 20 at scale 2.
    EXPECT_EQ(CentreColumn(std::string(50, 'x'), 80, 1), 15);
    EXPECT_EQ(CentreColumn(std::string(20, 'x'), 80, 2), 20);
    EXPECT_EQ(CentreColumn(std::string(5, 'x'), 80, 1), 38);  // 37.5 to even
}

using Frame = ScreenTest;

TEST_F(Frame, TitleBarCells) {
    Screen screen;
    TitleBar(screen, state, "MAIN MENU");
    const ColourPair title = Pair(ColourRole::TitleText, ColourRole::TitleBack);
    const ColourPair shadow = Pair(ColourRole::Shadow, ColourRole::Background);

    EXPECT_EQ(RowText(screen, 1), std::string(80, ' '));
    EXPECT_EQ(CellColours(screen, 1, 1), Pair(ColourRole::ValueBack, ColourRole::Background));
    EXPECT_EQ(CellColours(screen, 2, 1), Pair(ColourRole::ValueBack, ColourRole::Background));
    for (int column = 2; column <= 78; ++column)
        EXPECT_EQ(CellColours(screen, 2, column), title) << column;
    EXPECT_EQ(RowText(screen, 2, 79, 1), "\xDC");
    // The shadow beside the bar starts with a half block on row 2 and is solid on row 3, so it
    // seems to fall a little below the bar.
    EXPECT_EQ(RowText(screen, 3, 79, 1), "\xDB");
    EXPECT_EQ(CellColours(screen, 3, 79), shadow);
    // The bar covers columns 2 to 78 and its shadow 3 to 79, one column to the right, so columns 2
    // and 80 stay blank.
    EXPECT_EQ(RowText(screen, 4, 2, 79), " " + std::string(77, '\xDF') + " ");
    EXPECT_EQ(CellColours(screen, 4, 3), shadow);

    // The company name of 16 starts at round(7.5 + 2) = 10 with halves to even; the title of 9 at 58.
    EXPECT_EQ(RowText(screen, 3, 2, 31), std::string(8, ' ') + "Acme Widgets Ltd" + std::string(7, ' '));
    EXPECT_EQ(RowText(screen, 2, 33, 15), "\xDD   PAYROLL   \xDD");
    EXPECT_EQ(RowText(screen, 3, 33, 15), "\xDD WAGEHARBOUR \xDD");
    // The bar's three parts are 31, 15 and 31 wide, from columns 2, 33 and 48. Ten blanks after
    // column 48 put the title at 58.
    EXPECT_EQ(RowText(screen, 3, 48, 31), std::string(10, ' ') + "MAIN MENU" + std::string(12, ' '));
    EXPECT_EQ(CellColours(screen, 3, 60), title);

    EXPECT_TRUE(screen.CursorVisible());
    EXPECT_EQ(screen.Border(), state.Colour(ColourRole::Border));
    EXPECT_EQ(screen.Foreground(), state.Colour(ColourRole::ValueBack));
    EXPECT_EQ(screen.Background(), state.Colour(ColourRole::Background));
}

TEST_F(Frame, TitleBarKeepsLongCompanyNameInItsHalf) {
    Screen screen;
    state.CompanyName = std::string(40, 'N');
    TitleBar(screen, state, "T");
    // Only 31 of the 40 letters fit, in columns 2 to 32. The divider at 33 must survive, and
    // nothing may run on to row 4.
    EXPECT_EQ(RowText(screen, 3, 2, 31), std::string(31, 'N'));
    EXPECT_EQ(RowText(screen, 3, 33, 1), "\xDD");
    EXPECT_EQ(RowText(screen, 4, 1, 2), "  ");
}

TEST_F(Frame, MessagesAreCentredOnTheMessageLine) {
    Screen screen;
    MessageLine(screen, state, std::string(50, 'M'));
    EXPECT_EQ(RowText(screen, 25), std::string(14, ' ') + std::string(50, 'M') + std::string(16, ' '));
    // Column 1 lies outside the text, so this shows that the whole row takes the message colours.
    EXPECT_EQ(CellColours(screen, 25, 1), Pair(ColourRole::MessageText, ColourRole::MessageBack));
    EXPECT_EQ(screen.Beeps(), 1);
    EXPECT_TRUE(screen.CursorVisible());

    InfoMessage(screen, state, "Please wait", 12);
    EXPECT_EQ(RowText(screen, 12, 34, 11), "Please wait");  // 34.5 to even
    // The count is still 1: MessageLine beeped and InfoMessage did not.
    EXPECT_EQ(screen.Beeps(), 1);
    EXPECT_EQ(RowText(screen, 25, 15, 1), "M") << "another row leaves the message line alone";
}

TEST_F(Frame, ClearingHelpersUseLabelOnBackground) {
    Screen screen;
    screen.SetColours(15, 4);
    // 25 rows of 80 filled with x in other colours, so that each cleared cell stands out from
    // those left alone.
    screen.Print(std::string(2000, 'x'));
    ClearToEndOfRow(screen, state, 5, 70);
    EXPECT_EQ(RowText(screen, 5, 68, 13), "xx" + std::string(11, ' '));
    EXPECT_EQ(screen.CursorRow(), 5);
    EXPECT_EQ(screen.CursorColumn(), 70);
    EXPECT_EQ(CellColours(screen, 5, 80), Pair(ColourRole::Label, ColourRole::Background));

    // The 10 only places the cursor afterwards; row 23 itself is cleared from column 1.
    ClearRows(screen, state, 23, 10);
    EXPECT_EQ(RowText(screen, 22, 1, 1), "x");
    for (int row = 23; row <= 25; ++row)
        EXPECT_EQ(RowText(screen, row), std::string(80, ' '));
    EXPECT_EQ(screen.CursorRow(), 23);
    EXPECT_EQ(screen.CursorColumn(), 10);

    ClearScreen(screen, state);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(RowText(screen, row), std::string(80, ' '));
    EXPECT_EQ(CellColours(screen, 1, 1), Pair(ColourRole::Label, ColourRole::Background));
    EXPECT_EQ(screen.CursorRow(), 1);
}

TEST_F(Frame, DrawBoxFramesBlanksAndShadows) {
    Screen screen;
    screen.SetColours(1, 7);
    // The numbers are top, left, bottom and right. The flags after them ask for a plain area
    // without lines, a shadow, and double lines.
    DrawBox(screen, state, Box{3, 10, 5, 14, false, true, true});
    EXPECT_EQ(RowText(screen, 3, 10, 6), "\xC9\xCD\xCD\xCD\xBB\xDC");
    EXPECT_EQ(RowText(screen, 4, 10, 6), "\xBA   \xBA\xDB");
    EXPECT_EQ(RowText(screen, 5, 10, 6), "\xC8\xCD\xCD\xCD\xBC\xDB");
    EXPECT_EQ(RowText(screen, 6, 10, 7), " \xDF\xDF\xDF\xDF\xDF ");
    // The inside is blanked in the colours set before the call; only the shadow brings its own.
    EXPECT_EQ(CellColours(screen, 4, 12), (ColourPair{1, 7}));
    EXPECT_EQ(CellColours(screen, 6, 11), Pair(ColourRole::Shadow, ColourRole::Background));
    EXPECT_EQ(screen.Foreground(), state.Colour(ColourRole::Shadow)) << "the shadow's colours stay set";

    screen.Locate(10, 1);
    screen.Print(std::string(160, 'x'));
    screen.SetColours(2, 3);
    DrawBox(screen, state, Box{10, 1, 11, 3, true});
    // Without lines the box is just a blanked area, edges included. Column 4 keeps its x, since no
    // shadow was asked for.
    EXPECT_EQ(RowText(screen, 10, 1, 4), "   x");
    EXPECT_EQ(RowText(screen, 11, 1, 4), "   x");
    EXPECT_EQ(CellColours(screen, 11, 3), (ColourPair{2, 3}));
    DrawBox(screen, state, Box{20, 1, 22, 3});
    EXPECT_EQ(RowText(screen, 20, 1, 3), "\xDA\xC4\xBF");
    EXPECT_EQ(RowText(screen, 22, 1, 3), "\xC0\xC4\xD9");
}

TEST_F(Frame, TextBoxIsSizedToItsLinesAndCentred) {
    Screen screen;
    // "$END" closes the list, so three lines are drawn. The empty one still takes a row, which
    // with the frame makes five.
    const std::vector<std::string> lines{std::string(40, 'L'), "abc", "", "$END", "not shown"};
    screen.SetColours(14, 4);
    // Row 0 asks for centring: five rows of 25 leave ten above, so the top is 11. The width is the
    // longest line, 40, plus a blank and a side at each end: 44 columns, 18 to 61. The corners in
    // the Box passed in are ignored, and the returned one holds the real ones.
    const Box box = TextBox(screen, state, lines, 0, ColourPair{15, 5}, Box{0, 0, 0, 0, false, true});
    EXPECT_EQ(box.top, 11);
    EXPECT_EQ(box.bottom, 15);
    EXPECT_EQ(box.left, 18);
    EXPECT_EQ(box.right, 61);
    EXPECT_TRUE(box.shadow);
    EXPECT_EQ(RowText(screen, 11, 18, 1), "\xDA");
    EXPECT_EQ(RowText(screen, 15, 61, 2), "\xD9\xDB");
    EXPECT_EQ(RowText(screen, 12, 18, 44), "\xB3 " + std::string(40, 'L') + " \xB3");
    // "abc": 18 + round(39 * 0.5 + 1) = 38.
    EXPECT_EQ(RowText(screen, 13, 37, 5), " abc ");
    EXPECT_EQ(CellColours(screen, 13, 38), (ColourPair{15, 5}));
    // The frame keeps the colours set before the call; the pair passed in is for the text only.
    EXPECT_EQ(CellColours(screen, 11, 18), (ColourPair{14, 4}));
    EXPECT_EQ(RowText(screen, 16, 19, 44), std::string(44, '\xDF'));

    // A row other than 0 is used as the top, so the same five rows end at 10.
    const Box given = TextBox(screen, state, lines, 6, ColourPair{15, 5}, Box{});
    EXPECT_EQ(given.top, 6);
    EXPECT_EQ(given.bottom, 10);
}

}  // namespace
}  // namespace wh
