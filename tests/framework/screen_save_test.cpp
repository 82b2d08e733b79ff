/*
 * Checks that ScreenSave copies a boxed region of the screen and puts it back, and that a panel
 * drawn by ShadowTextBox can be taken away again through it. The tests draw over a patterned
 * screen and compare it with an untouched copy, inside and outside the region. One save area is
 * shared by successive saves, so a save that is refused must leave the earlier contents in place.
 */
#include "framework/screen_save.h"

#include <vector>

#include "framework/module_halted.h"
#include "screen_test_support.h"

namespace wh {
namespace {

// A screen whose every cell differs from its neighbours.
Screen Patterned() {
    Screen screen;
    // The letter moves on by 1 along a row and by 7 down a column, modulo 26, so a region restored
    // one cell off would not match.
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int column = 1; column <= Screen::kColumns; ++column)
            screen.At(row, column) =
                Cell{static_cast<std::uint8_t>('A' + (row * 7 + column) % 26),
                     static_cast<std::uint8_t>(column % 16), static_cast<std::uint8_t>(row % 8)};
    return screen;
}

// Rows and columns count from 1, and both corners belong to the region.
bool SameCells(const Screen& a, const Screen& b, int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            if (!(a.At(row, column) == b.At(row, column))) return false;
    return true;
}

using ScreenSaveTest = ScreenTest;

TEST_F(ScreenSaveTest, RestoreBringsBackTheRegionShadowIncluded) {
    for (const bool shadow : {false, true}) {
        SCOPED_TRACE(shadow);
        const Screen original = Patterned();
        Screen screen = original;
        ScreenSave save;
        const Box box{5, 10, 9, 30, false, shadow};
        save.Save(screen, box);
        // The shadow is drawn in both cases, whether or not the saved box had one. Without it in
        // the save, the shadow cells stay damaged after Restore, which is why the next checks
        // compare with the flag.
        DrawBox(screen, state, Box{5, 10, 9, 30, false, true});
        save.Restore(screen, box);
        EXPECT_TRUE(SameCells(screen, original, 5, 10, 9, 30));
        EXPECT_EQ(SameCells(screen, original, 10, 11, 10, 31), shadow) << "the shadow row";
        EXPECT_EQ(SameCells(screen, original, 5, 31, 9, 31), shadow) << "the shadow column";
        // A cell takes two bytes, and a shadow adds one row and one column: 5 * 21 cells become 6
        // * 22.
        EXPECT_EQ(ScreenSave::BytesFor(box), shadow ? 2 * 6 * 22 : 2 * 5 * 21);
    }
}

TEST_F(ScreenSaveTest, RegionAboveTwoThousandBytesHaltsWithoutCopying) {
    Screen screen = Patterned();
    ScreenSave save;
    const Box small{2, 2, 3, 3};
    save.Save(screen, small);
    const Screen before = screen;

    // With its shadow the box covers 21 rows of 51 columns, and 21 * 51 * 2 = 2142.
    EXPECT_EQ(ScreenSave::BytesFor(Box{1, 1, 20, 50, false, true}), 2142);
    EXPECT_THROW(save.Save(screen, Box{1, 1, 20, 50, false, true}), ModuleHalted);
    EXPECT_EQ(RowText(screen, 1, 1, 14), "SS.PTR% = 2142");
    EXPECT_EQ(RowText(screen, 2, 1, 14), "SS.MAX% = 2000");
    EXPECT_EQ(RowText(screen, 3, 1, 33), "PROGRAM HALTED IN MODULE SCRNSAVE");
    EXPECT_EQ(screen.Beeps(), 1);
    // The message takes rows 1 to 3, so the comparison starts at row 4.
    EXPECT_TRUE(SameCells(screen, before, 4, 1, 25, 80));

    // The earlier save is untouched.
    Screen other;
    // The other screen starts out empty, so these cells can have come only from the save area.
    save.Restore(other, small);
    EXPECT_TRUE(SameCells(other, before, 2, 2, 3, 3));
    // Exactly 2000 bytes fit.
    EXPECT_NO_THROW(save.Save(screen, Box{1, 1, 20, 50}));

    // A prepared area holds blanks.
    save.Prepare();
    save.Restore(screen, small);
    EXPECT_EQ(RowText(screen, 2, 2, 2), "  ");
    EXPECT_EQ(screen.At(3, 3), Cell{});
}

TEST_F(ScreenSaveTest, ShadowTextBoxPutsAFramelessPanel) {
    Screen screen = Patterned();
    const Screen original = screen;
    ScreenSave save;
    const std::vector<std::string> lines{"Help text", "ab", "$END"};
    const ColourPair colours{15, 5};
    const Box box =
        ShadowTextBox(screen, state, lines, 12, 10, colours, Box{0, 0, 0, 0, false, true}, save, true);
    // Two lines of text and a blank row above and below make rows 12 to 15; "$END" closes the list
    // and is not shown. The width is the longest line, 9, plus a blank on each side.
    EXPECT_EQ(box.top, 12);
    EXPECT_EQ(box.bottom, 15);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 20);
    // The shadow begins with a lower half block beside the top row and goes on in full blocks.
    // Below the panel it is a row of upper half blocks, moved one column to the right.
    EXPECT_EQ(RowText(screen, 12, 10, 12), std::string(11, ' ') + "\xDC");
    EXPECT_EQ(RowText(screen, 13, 10, 12), " Help text \xDB");
    EXPECT_EQ(RowText(screen, 14, 10, 12), "     ab    \xDB");  // at round(9 * 0.5 + 1) = 6 (halves to even)
    EXPECT_EQ(RowText(screen, 15, 10, 12), std::string(11, ' ') + "\xDB");
    EXPECT_EQ(RowText(screen, 16, 10, 12), " " + std::string(11, '\xDF'));
    EXPECT_EQ(CellColours(screen, 13, 12), colours);
    // The cell left of the bottom shadow is repainted as well, so it too must be part of what was
    // saved.
    EXPECT_EQ(CellColours(screen, 16, 10), Pair(ColourRole::Shadow, ColourRole::Background));
    EXPECT_TRUE(SameCells(screen, original, 17, 1, 25, 80));

    save.Restore(screen, box);
    EXPECT_TRUE(SameCells(screen, original, 1, 1, 25, 80));

    const Box centred = ShadowTextBox(screen, state, lines, 0, 0, colours, Box{}, save);
    EXPECT_EQ(centred.top, 12);   // floor(18 * 0.5) + 3
    EXPECT_EQ(centred.left, 34);  // round((80 - 11) * 0.5) = round(34.5)
    EXPECT_EQ(RowText(screen, 13, 34, 11), " Help text ");
    EXPECT_TRUE(SameCells(screen, original, 12, 45, 16, 45)) << "no shadow without the flag";
    EXPECT_TRUE(SameCells(screen, original, 16, 34, 16, 45));
}

}  // namespace
}  // namespace wh
