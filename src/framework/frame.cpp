/*
 * Draws text, messages and the title bar into the cells of a Screen. Text goes through PrintAt,
 * which clips it, stores it in the screen's current colours and moves the cursor. Callers
 * therefore set the colours first, and put the cursor where they want it afterwards. Colours are
 * looked up by role in the shared state, and they stay set when a function returns.
 */
#include "framework/frame.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wh {

namespace {

constexpr int kMessageRow = 25;

// A count below zero gives an empty string. Without the max it would turn into a huge unsigned
// length.
std::string Repeat(char c, int count) {
    return std::string(static_cast<std::size_t>(std::max(0, count)), c);
}

}  // namespace

int Round(double x) {
    double whole = std::floor(x);
    const double fraction = x - whole;
    // For an exact half, whole goes up only when it is odd. The test is for "not 0" because fmod
    // keeps the sign: -2.5 has floor -3, fmod gives -1, and the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int>(whole);
}

int CentreColumn(std::string_view text, int width, int factor) {
    // The length becomes a double before the subtraction, so a text wider than the field gives a
    // negative column instead of an unsigned wrap. With width 80 and factor 1, 13 characters give
    // 33.5 and so column 34, while 15 give 32.5 and so column 32.
    return Round((width - factor * static_cast<double>(text.size())) * 0.5);
}

ColourPair Colours(const SharedState& state, ColourRole foreground, ColourRole background) {
    return {state.Colour(foreground), state.Colour(background)};
}

void SetColours(Screen& screen, ColourPair colours) {
    screen.SetColours(colours.foreground, colours.background);
}

void PrintAt(Screen& screen, int row, int column, std::string_view text) {
    // Outside the rows nothing is drawn and the cursor stays where it was.
    if (row < 1 || row > Screen::kRows) return;
    const int end = column + static_cast<int>(text.size());
    // Clipping on the left skips characters rather than shifting the text: "ABCD" at column -1 has
    // end 3, so columns 1 and 2 receive "CD".
    for (int c = std::max(column, 1); c < end && c <= Screen::kColumns; ++c) {
        screen.At(row, c) = Cell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(c - column)]),
                                 static_cast<std::uint8_t>(screen.Foreground()),
                                 static_cast<std::uint8_t>(screen.Background())};
    }
    // A text that fills the row ends at 81, which is no column, so the cursor stops at 80.
    screen.Locate(row, std::clamp(end, 1, Screen::kColumns));
}

void PutAt(Screen& screen, int row, int column, std::string_view text, ColourPair colours) {
    SetColours(screen, colours);
    PrintAt(screen, row, column, text);
}

void ShowCursorAt(Screen& screen, int row, int column) {
    screen.Locate(row, column);
    screen.ShowCursor(true);
}

void ClearToEndOfRow(Screen& screen, const SharedState& state, int row, int column) {
    SetColours(screen, Colours(state, ColourRole::Label, ColourRole::Background));
    PrintAt(screen, row, column, Repeat(' ', Screen::kColumns - column + 1));
    // PrintAt has left the cursor at the end of the row, so it is moved back.
    screen.Locate(row, column);
}

void ClearRows(Screen& screen, const SharedState& state, int fromRow, int column) {
    SetColours(screen, Colours(state, ColourRole::Label, ColourRole::Background));
    for (int row = fromRow; row <= Screen::kRows; ++row)
        PrintAt(screen, row, 1, Repeat(' ', Screen::kColumns));
    screen.Locate(fromRow, column);
}

void ClearScreen(Screen& screen, const SharedState& state) {
    SetColours(screen, Colours(state, ColourRole::Label, ColourRole::Background));
    screen.Clear();
}

void TitleBar(Screen& screen, const SharedState& state, std::string_view title) {
    const ColourPair plain = Colours(state, ColourRole::ValueBack, ColourRole::Background);
    const ColourPair titleColours = Colours(state, ColourRole::TitleText, ColourRole::TitleBack);
    SetColours(screen, plain);
    screen.SetBorder(state.Colour(ColourRole::Border));
    screen.ShowCursor(false);
    screen.Clear();

    SetColours(screen, titleColours);
    // 77 blanks from column 2 colour the bar up to column 78, leaving column 79 for the shadow.
    PrintAt(screen, 2, 2, Repeat(' ', 77));
    PrintAt(screen, 3, 2, Repeat(' ', 77));

    // The shadow lies one column to the right and one row below: column 79 beside rows 2 and 3,
    // and row 4 from column 3 to 79. The lower half block lets it begin halfway down row 2.
    SetColours(screen, Colours(state, ColourRole::Shadow, ColourRole::Background));
    PrintAt(screen, 2, 79, std::string(1, pc::kLowerHalf));
    PrintAt(screen, 3, 79, std::string(1, pc::kFullBlock));
    PrintAt(screen, 4, 3, Repeat(pc::kUpperHalf, 77));

    // The company name and the title keep to their halves of the bar: a long name is cut, not wrapped.
    const std::string_view company = std::string_view(state.CompanyName).substr(0, 31);
    const std::string_view shownTitle = title.substr(0, 30);
    std::string banner = state.BannerText.substr(0, 7);
    // Exactly 7 characters, cut or padded, keep the middle panel at 1+3+7+3+1 = 15 columns, 33 to
    // 47, the same width as the line below it.
    banner.resize(7, ' ');
    const std::string bar(1, pc::kLeftHalf);
    SetColours(screen, titleColours);
    // The left half is columns 2 to 32. A name of 20 characters gives 5.5 + 2 = 7.5 and starts in
    // column 8; one of 31 starts in column 2 and just fits.
    PrintAt(screen, 3, Round((31 - static_cast<double>(company.size())) * 0.5 + 2), company);
    PrintAt(screen, 2, 33, bar + "   " + banner + "   " + bar);
    PrintAt(screen, 3, 33, bar + " WAGEHARBOUR " + bar);
    // A title of 30 characters gives 47.5, which rounds to 48, so it clears the panel's right edge
    // in column 47 and ends in column 77.
    PrintAt(screen, 3, Round((31 - static_cast<double>(shownTitle.size())) * 0.5 + 47), shownTitle);

    SetColours(screen, plain);
    screen.ShowCursor(true);
}

int CentredLine(Screen& screen, std::string_view text, int row, bool beep) {
    const int shownRow = row == 0 ? kMessageRow : row;
    const std::string_view shown = text.substr(0, Screen::kColumns);
    // A text of 80 characters centres at column 0, hence the lower limit of 1.
    const int start = std::max(1, CentreColumn(shown, Screen::kColumns, 1));
    std::string line = Repeat(' ', Screen::kColumns);
    line.replace(static_cast<std::size_t>(start - 1), shown.size(), shown);
    line.resize(Screen::kColumns);
    screen.ShowCursor(false);
    // The whole row is written, blanks included, so nothing of a longer earlier message remains.
    PrintAt(screen, shownRow, 1, line);
    screen.ShowCursor(true);
    if (beep) screen.Beep();
    return start;
}

void MessageLine(Screen& screen, const SharedState& state, std::string_view text, int row) {
    SetColours(screen, Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    CentredLine(screen, text, row, true);
}

void InfoMessage(Screen& screen, const SharedState& state, std::string_view text, int row) {
    SetColours(screen, Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    CentredLine(screen, text, row, false);
}

}  // namespace wh
