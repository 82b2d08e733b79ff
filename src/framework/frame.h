// The frame every screen shares: the title bar, the message line, boxes and text boxes, and the helpers
// that clear parts of the screen. All colours come from the colour scheme in the shared state.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/screen.h"
#include "framework/screen_save.h"
#include "framework/shared_state.h"

namespace wh {

// The one rounding rule for placements: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int Round(double x);
// The column that centres `text` in `width` columns when each character takes `factor` columns:
// (width - factor * length) / 2, rounded.
int CentreColumn(std::string_view text, int width, int factor);

ColourPair Colours(const SharedState& state, ColourRole foreground, ColourRole background);
void SetColours(Screen& screen, ColourPair colours);

// Writes `text` at (row, column) in the current colours, dropping what falls outside the screen; the cursor
// goes just past the text (at most to column 80).
void PrintAt(Screen& screen, int row, int column, std::string_view text);
// The same in `colours`, which stay set.
void PutAt(Screen& screen, int row, int column, std::string_view text, ColourPair colours);
// Puts the cursor at (row, column) and shows it.
void ShowCursorAt(Screen& screen, int row, int column);
// The clearing helpers write blanks in the label colour on the background and leave those colours set.
// From (row, column) to the end of the row; the cursor goes back to (row, column).
void ClearToEndOfRow(Screen& screen, const SharedState& state, int row, int column);
// Rows fromRow to 25; the cursor goes to (fromRow, column).
void ClearRows(Screen& screen, const SharedState& state, int fromRow, int column);
void ClearScreen(Screen& screen, const SharedState& state);

// Clears the screen and draws the title bar in rows 2 to 4 with the company name, the banner and `title`.
void TitleBar(Screen& screen, const SharedState& state, std::string_view title);
// An error message centred on `row` (0: row 25) in the message colours, with the beep.
void MessageLine(Screen& screen, const SharedState& state, std::string_view text, int row = 0);
// The same for information ("Please wait ..."), without the beep.
void InfoMessage(Screen& screen, const SharedState& state, std::string_view text, int row = 0);
// A text centred on `row` (0: row 25) in the colours currently set, optionally with the beep: the form
// both messages and the questions of the prompts take.
// Returns the column where the text starts.
int CentredLine(Screen& screen, std::string_view text, int row, bool beep);

// Draws the box (or only clears it) in the current colours; its shadow in the shadow colour on the
// background, which stays set afterwards.
void DrawBox(Screen& screen, const SharedState& state, const Box& box);

// The lines shown by a text box end at the line "$END", or at the end of the span.
std::span<const std::string> TextBoxLines(std::span<const std::string> lines);

// A framed box sized to the lines and centred across the screen (vertically too when `top` is 0), drawn
// in the current colours with the lines in `colours`; `flags` gives blank-only, shadow and double-line.
// With `save` the cells under the box are saved first so that the caller can restore them. Returns the
// box drawn.
Box TextBox(Screen& screen, const SharedState& state, std::span<const std::string> lines, int top,
            ColourPair colours, const Box& flags, ScreenSave* save = nullptr);
// A frameless panel sized to the lines (with a shadow when `flags.shadow`), put on the screen in one step
// through `save`; with `saveUnder` the cells it covers are saved first. `top` 0 centres vertically, `left`
// 0 horizontally. Returns the box of the panel (its shadow flag set when it has one).
Box ShadowTextBox(Screen& screen, const SharedState& state, std::span<const std::string> lines, int top,
                  int left, ColourPair colours, const Box& flags, ScreenSave& save, bool saveUnder = false);

}  // namespace wh
