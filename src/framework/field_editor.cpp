/*
 * Reads one value typed into a field on the screen and hands back both the text and how the entry
 * ended. FieldEditor takes the field's place from the cursor, so the caller must put the cursor
 * there first. It saves what is shown, draws the shadow if wanted, settles a default with the
 * first key, then clears the field and lets EditKeys collect the text. An [Esc] that may not
 * cancel sends it round the loop again with an empty text.
 */
#include "framework/field_editor.h"

#include <algorithm>
#include <string>

#include "framework/frame.h"
#include "framework/text_layout.h"

namespace wh {

namespace {

constexpr int kFirstTyped = 32;  // blank
// Codes from 123 up, such as braces, are refused with the beep.
constexpr int kLastTyped = 122;  // z
constexpr int kNoKey = -1;

struct Field {
    int row;
    int column;
    int length;
    char fill;
    char echo;  // 0: typed characters show as typed
    bool takesQuotes;
};

// Cancelled and StartAgain both come from [Esc]; cancelAllowed decides which.
enum class Outcome { Entered, Cancelled, StartAgain };

// Reads the cells back from the screen, trailing blanks included, so the text is as long as the
// field.
std::string ShownText(const Screen& screen, const Field& field) {
    std::string shown;
    for (int c = field.column; c < field.column + field.length; ++c)
        shown.push_back(static_cast<char>(screen.At(field.row, c).character));
    return shown;
}

// Takes keys until [Enter] or [Esc]; `key` is the first one when already read.
Outcome EditKeys(Console& console, const Field& field, bool cancelAllowed, int key, std::string& typed) {
    Screen& screen = console.GetScreen();
    // The reset also runs on every `continue`, so a key read beforehand is used just once.
    for (;; key = kNoKey) {
        if (key == kNoKey) key = console.ReadKey();
        // The place after the last typed character: with the field at column 10 and 3 characters
        // typed it is 13, and a backspace clears 12.
        const int at = field.column + static_cast<int>(typed.size());
        if (key >= kFirstTyped && key <= kLastTyped) {
            if (static_cast<int>(typed.size()) == field.length || (key == '"' && !field.takesQuotes)) {
                screen.Beep();
                continue;
            }
            // The real character is kept here even when the echo character is shown in its place.
            typed.push_back(static_cast<char>(key));
            PrintAt(screen, field.row, at, Blanks(1, field.echo != 0 ? field.echo : typed.back()));
        } else if (key == key::kBackspace) {
            if (typed.empty()) {
                screen.Beep();
                continue;
            }
            typed.pop_back();
            PrintAt(screen, field.row, at - 1, Blanks(1, field.fill));
            screen.Locate(field.row, at - 1);
        } else if (key == key::kEnter) {
            // Blanks replace the fill characters that are left: 3 characters typed in a field of 8
            // give 5 blanks. The count cannot go below 0, because a full field takes no more
            // characters.
            PrintAt(screen, field.row, at, Blanks(static_cast<std::size_t>(field.length) - typed.size()));
            return Outcome::Entered;
        } else if (key == key::kEsc) {
            if (cancelAllowed) return Outcome::Cancelled;
            screen.Locate(field.row, field.column);
            return Outcome::StartAgain;
        } else {
            screen.Beep();
        }
    }
}

}  // namespace

FieldEditorResult FieldEditor(Console& console, const SharedState& state, FieldEditorInput& input) {
    Screen& screen = console.GetScreen();
    const int column = screen.CursorColumn();
    // Columns count from 1, so the length is cut to what fits up to the right edge: a field
    // starting in the last column gets length 1. Only the first character of the fill setting is
    // used, and a blank when it is empty.
    const Field field{screen.CursorRow(),
                      column,
                      std::clamp(input.length, 1, Screen::kColumns - column + 1),
                      state.FillCharacter.empty() ? ' ' : state.FillCharacter.front(),
                      input.echo,
                      input.takesQuotes};

    for (;;) {
        FieldEditorResult out;
        out.shown = ShownText(screen, field);
        SetColours(screen, input.entryColours);
        if (input.shadow) {
            SetColours(screen, Colours(state, ColourRole::Shadow, ColourRole::Background));
            PrintAt(screen, field.row, field.column + field.length, Blanks(1, pc::kLowerHalf));
            PrintAt(screen, field.row + 1, field.column + 1,
                    Blanks(static_cast<std::size_t>(field.length), pc::kUpperHalf));
            SetColours(screen, input.entryColours);
            // Drawing the shadow moved the cursor; it must be back on the field before the first
            // key is awaited.
            screen.Locate(field.row, field.column);
        }
        screen.ShowCursor(true);

        int firstKey = kNoKey;
        if (input.keepDefault) {
            firstKey = console.ReadKey();
            // Result and raw are still empty here, which tells the caller to keep the value shown.
            if (firstKey == key::kEnter) return out;
            if (firstKey == key::kEsc) return {"C", "\x1b", out.shown};
            // Cleared in the caller's own input, so after a fresh start the default is not offered
            // again. The key just read becomes the first one of the new text.
            input.keepDefault = false;
        }
        PrintAt(screen, field.row, field.column, Blanks(static_cast<std::size_t>(field.length), field.fill));
        screen.Locate(field.row, field.column);

        std::string typed;
        const Outcome outcome = EditKeys(console, field, input.cancelAllowed, firstKey, typed);
        if (outcome == Outcome::StartAgain) continue;
        if (outcome == Outcome::Cancelled) return {"C", "\x1b", out.shown};

        out.result = out.raw = typed;
        if (input.redisplay) {
            const bool entered =
                input.redisplayColours.foreground == 0 && input.redisplayColours.background == 0;
            SetColours(screen, entered ? Colours(state, ColourRole::EnteredText, ColourRole::EnteredBack)
                                       : input.redisplayColours);
            std::string padded = input.echo != 0 ? Blanks(typed.size(), input.echo) : typed;
            padded.resize(static_cast<std::size_t>(field.length), ' ');
            screen.ShowCursor(false);
            PrintAt(screen, field.row, field.column, padded);
            screen.ShowCursor(true);
        }
        // Only a text of exactly one of these letters is raised: "y" gives result "Y" and raw "y",
        // while "yes" stays as it is. A typed "c" gives the same result as a cancelled entry; raw
        // tells them apart.
        if (typed == "c" || typed == "e" || typed == "y" || typed == "n")
            out.result = std::string(1, static_cast<char>(typed[0] - 'a' + 'A'));
        return out;
    }
}

}  // namespace wh
