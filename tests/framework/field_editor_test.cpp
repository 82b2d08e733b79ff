/*
 * Runs FieldEditor on one field with scripted keys and checks what it hands back, what it leaves
 * on the screen and how often it beeps. The editor starts at the cursor and takes the text already
 * standing there as the shown text, so the fixture prints that text and moves the cursor back
 * before each call. The input is passed by reference and its keepDefault is changed by the call,
 * which is why each case builds a fresh one. The console stays in the fixture, so its screen can
 * be read after the editor has returned or thrown.
 */
#include "framework/field_editor.h"

#include "screen_test_support.h"

namespace wh {
namespace {

constexpr int kRow = 10;
constexpr int kColumn = 20;

struct EditCase {
    const char* name;
    int length;
    std::string shown;  // on the screen before the call
    // When true, the text on the screen is a default that Enter keeps. When false, the field is
    // emptied at the start.
    bool keepDefault;
    bool cancelAllowed;
    std::string keys;
    // A single letter comes back in capitals, and Esc comes back as "C", so this alone cannot tell
    // Esc from a typed C.
    std::string result;
    // What was really keyed: "c" for a typed c, "\x1b" for Esc. A caller that must tell the two
    // apart needs this one.
    std::string raw;
    std::string field;  // on the screen afterwards
    int beeps;
    // Enter on a kept default returns an empty result, just like an empty field. The flag still
    // being true is what tells the two apart.
    bool keepDefaultAfter;
    std::string shownResult;  // the shown text handed back
};

class FieldEditorTest : public ScreenTest {
  protected:
    FieldEditorInput Input(int length) const {
        return {.length = length, .entryColours = Pair(ColourRole::EntryText, ColourRole::EntryBack)};
    }
    // Puts `shown` at the field's place, runs the editor and leaves the console for inspection.
    FieldEditorResult Edit(std::string_view keys, const std::string& shown, FieldEditorInput& input) {
        console = Keys(keys);
        Screen& screen = console->GetScreen();
        screen.Locate(kRow, kColumn);
        screen.Print(shown);
        // Printing moved the cursor past the text, and the editor takes the cursor as the start of
        // its field.
        screen.Locate(kRow, kColumn);
        return FieldEditor(*console, state, input);
    }
    std::unique_ptr<Console> console;
};

TEST_F(FieldEditorTest, KeyRules) {
    // In a key script "{{" stands for one brace, so "{{|}~" is four refused keys and four beeps.
    // When Esc may not cancel, the editor starts again and reads the field anew, so the shown text
    // becomes "AB " instead of the blanks first there.
    const EditCase cases[] = {
        {"default kept by Enter", 3, "123", true, true, "{Enter}", "", "", "123", 0, true, "123"},
        {"default replaced", 3, "123", true, true, "4{Enter}", "4", "4", "4  ", 0, false, "123"},
        {"first Tab clears the default and beeps", 3, "123", true, true, "{Tab}{Enter}", "", "", "   ", 1,
         false, "123"},
        {"Esc on a default cancels always", 3, "123", true, false, "{Esc}", "C", "\x1b", "123", 0, true,
         "123"},
        {"fourth character beeps", 3, "", false, true, "1234{Enter}", "123", "123", "123", 1, false, "   "},
        {"Backspace on nothing beeps", 3, "", false, true, "{Bksp}{Enter}", "", "", "   ", 1, false, "   "},
        {"Backspace takes the last character", 3, "", false, true, "AB{Bksp}C{Enter}", "AC", "AC", "AC ", 0,
         false, "   "},
        {"Esc without cancel starts again", 3, "", false, false, "AB{Esc}{Enter}", "", "", "   ", 0, false,
         "AB "},
        {"typing after the fresh start", 3, "", false, false, "AB{Esc}C{Enter}", "C", "C", "C  ", 0, false,
         "AB "},
        {"Esc cancels", 3, "xyz", false, true, "AB{Esc}", "C", "\x1b", "AB ", 0, false, "xyz"},
        {"y comes back in capitals", 1, "", false, true, "y{Enter}", "Y", "y", "y", 0, false, " "},
        {"typed c is not a cancel", 1, "", false, true, "c{Enter}", "C", "c", "c", 0, false, " "},
        {"two letters unchanged", 2, "", false, true, "Yy{Enter}", "Yy", "Yy", "Yy", 0, false, "  "},
        {"signs beyond z refused", 3, "", false, true, "{{|}~{Enter}", "", "", "   ", 4, false, "   "},
        {"? and z accepted", 3, "", false, true, "?z {Enter}", "?z ", "?z ", "?z ", 0, false, "   "},
        {"keys without characters refused", 3, "", false, true, "{Tab}{F1}{Up}{Del}a{Enter}", "a", "a", "a  ",
         4, false, "   "},
        {"pound sign refused", 3, "", false, true, "\xC2\xA3{Enter}", "", "", "   ", 1, false, "   "},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        FieldEditorInput input = Input(c.length);
        input.keepDefault = c.keepDefault;
        input.cancelAllowed = c.cancelAllowed;
        const FieldEditorResult r = Edit(c.keys, c.shown, input);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.raw, c.raw);
        EXPECT_EQ(r.shown, c.shownResult);
        EXPECT_EQ(RowText(console->GetScreen(), kRow, kColumn, c.length), c.field);
        EXPECT_EQ(console->GetScreen().Beeps(), c.beeps);
        EXPECT_EQ(input.keepDefault, c.keepDefaultAfter);
    }
}

TEST_F(FieldEditorTest, EmptyPositionsShowTheFillCharacterOfTheScheme) {
    ApplyColourScheme(state, 5);
    FieldEditorInput input = Input(5);
    // The script has no Enter, so the call throws in mid-entry while the fill characters still
    // show. After "AB{Bksp}" one letter is left and the cursor stands on the second position.
    EXPECT_THROW(Edit("AB{Bksp}", "", input), KeysExhausted);
    const Screen& screen = console->GetScreen();
    EXPECT_EQ(RowText(screen, kRow, kColumn, 5), "A____");
    EXPECT_EQ(screen.CursorColumn(), kColumn + 1);
    EXPECT_EQ(CellColours(screen, kRow, kColumn + 4), Pair(ColourRole::EntryText, ColourRole::EntryBack));

    ApplyColourScheme(state, 2);
    input = Input(5);
    EXPECT_THROW(Edit("", "hello", input), KeysExhausted);
    // Scheme 2 fills with blanks, and "hello" is wiped because it was not offered as a default.
    EXPECT_EQ(RowText(console->GetScreen(), kRow, kColumn, 5), "     ");
}

TEST_F(FieldEditorTest, ShadowAndRedisplay) {
    FieldEditorInput input = Input(4);
    input.shadow = true;
    input.redisplay = true;
    EXPECT_EQ(Edit("ab{Enter}", "", input).result, "ab");
    const Screen& screen = console->GetScreen();
    EXPECT_EQ(RowText(screen, kRow, kColumn, 5), "ab  \xDC");
    // The shadow lies one column to the right of the field: columns 21 to 24 under a field at 20
    // to 23.
    EXPECT_EQ(RowText(screen, kRow + 1, kColumn, 6), " \xDF\xDF\xDF\xDF ");
    EXPECT_EQ(CellColours(screen, kRow + 1, kColumn + 1), Pair(ColourRole::Shadow, ColourRole::Background));
    // The entered colours cover all four positions, including the two left empty after "ab".
    for (int column = kColumn; column < kColumn + 4; ++column)
        EXPECT_EQ(CellColours(screen, kRow, column), Pair(ColourRole::EnteredText, ColourRole::EnteredBack));

    input = Input(4);
    input.redisplay = true;
    // Colours given here take the place of the scheme's entered colours.
    input.redisplayColours = {14, 1};
    Edit("x{Enter}", "", input);
    EXPECT_EQ(CellColours(console->GetScreen(), kRow, kColumn + 3), (ColourPair{14, 1}));
    EXPECT_EQ(console->GetScreen().Foreground(), 14) << "the redisplay colours stay set";

    input = Input(4);
    Edit("x{Enter}", "", input);
    EXPECT_EQ(CellColours(console->GetScreen(), kRow, kColumn),
              Pair(ColourRole::EntryText, ColourRole::EntryBack));
}

TEST_F(FieldEditorTest, FieldEndsAtTheRowEnd) {
    FieldEditorInput input = Input(10);
    console = Keys("abcd{Bksp}{Enter}");
    // From column 78 only three of the ten positions fit. "abc" fills them, "d" beeps, and
    // Backspace then takes the "c", leaving "ab".
    console->GetScreen().Locate(kRow, 78);
    EXPECT_EQ(FieldEditor(*console, state, input).result, "ab");
    EXPECT_EQ(console->GetScreen().Beeps(), 1);
    EXPECT_EQ(RowText(console->GetScreen(), kRow + 1, 1, 3), "   ");
}

TEST_F(FieldEditorTest, AFieldThatTakesNoQuotesRefusesThemBeforeTheLengthCounts) {
    // With quotes taken, SHIFT, the blank, one quote and AL fill the nine places, and the
    // remaining six keys beep. Without them, both quotes beep but use no place, so ALL still fits.
    const struct {
        bool takesQuotes;
        const char* keys;
        const char* result;
        int beeps;
    } cases[] = {
        {false, "SHIFT \"ALL\" PAY{Enter}", "SHIFT ALL", 6},  // two quotes, then " PAY" past the 9
        {true, "SHIFT \"ALL\" PAY{Enter}", "SHIFT \"AL", 6},
        {false, "\"{Enter}", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        FieldEditorInput input = Input(9);
        input.takesQuotes = c.takesQuotes;
        EXPECT_EQ(Edit(c.keys, "", input).result, c.result);
        EXPECT_EQ(console->GetScreen().Beeps(), c.beeps);
        EXPECT_EQ(RowText(console->GetScreen(), kRow, kColumn, 9).substr(0, std::string(c.result).size()),
                  c.result);
    }
}

TEST_F(FieldEditorTest, EchoShowsEveryTypedCharacterAsItsMark) {
    FieldEditorInput input = Input(5);
    input.echo = '*';
    // Redisplay draws the finished field once more, and that drawing must show the marks too, not
    // the typed text.
    input.redisplay = true;
    const FieldEditorResult r = Edit("AB{Bksp}CD{Enter}", "", input);
    EXPECT_EQ(r.result, "ACD");
    EXPECT_EQ(RowText(console->GetScreen(), kRow, kColumn, 5), "***  ");
}

}  // namespace
}  // namespace wh
