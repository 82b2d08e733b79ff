/*
 * Draws frames and centred message boxes on the text screen. Both text boxes cut their lines at
 * "$END" and take their height and vertical place from one sizing helper, then set their own left
 * and right edges. One prints a frame and its text straight to the screen; the other builds the
 * whole picture as cells, shadow included, and shows it through a ScreenSave. Where the area
 * beneath is to be kept, it is saved before anything is drawn, and the box with its final edges is
 * returned.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/frame.h"

namespace wh {

namespace {

struct FrameCharacters {
    char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameCharacters kSingleLine{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr FrameCharacters kDoubleLine{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

std::string Repeat(char c, int count) {
    // A negative count gives an empty string; cast unclamped it would become a huge size. A box
    // one column wide asks for -1 here.
    return std::string(static_cast<std::size_t>(std::max(0, count)), c);
}

// Signed, so that the centring sums can subtract it without wrapping.
int Length(const std::string& text) {
    return static_cast<int>(text.size());
}

int LongestLength(std::span<const std::string> lines) {
    int longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, Length(line));
    return longest;
}

// The lines before "$END", the width they need with a blank either side, and the rows of a box around them
// (centred over the working area when `top` is 0).
struct SizedLines {
    // A view into the caller's lines, which must outlive it.
    std::span<const std::string> shown;
    int count;
    int width;
    Box box;
};

// Only the flags of `flags` count: top and bottom are overwritten here, left and right by the
// caller.
SizedLines SizeToLines(std::span<const std::string> lines, int top, const Box& flags) {
    SizedLines sized{TextBoxLines(lines), 0, 0, flags};
    sized.count = static_cast<int>(sized.shown.size());
    sized.width = LongestLength(sized.shown) + 2;
    // Five lines with `top` 0 give floor(7.5) + 3 = 10, and a bottom row of 16.
    sized.box.top = top == 0 ? static_cast<int>(std::floor((20 - sized.count) * 0.5)) + 3 : top;
    sized.box.bottom = sized.box.top + sized.count + 1;
    return sized;
}

}  // namespace

// The box takes the colours already set on the screen. With a shadow, the shadow colours are left
// set afterwards.
void DrawBox(Screen& screen, const SharedState& state, const Box& box) {
    const int width = box.right - box.left + 1;
    screen.ShowCursor(false);
    if (box.blankOnly) {
        for (int row = box.top; row <= box.bottom; ++row)
            PrintAt(screen, row, box.left, Repeat(' ', width));
    } else {
        const FrameCharacters& frame = box.doubleLine ? kDoubleLine : kSingleLine;
        const std::string line = Repeat(frame.horizontal, width - 2);
        PrintAt(screen, box.top, box.left, frame.topLeft + line + frame.topRight);
        const std::string middle = frame.vertical + Repeat(' ', width - 2) + frame.vertical;
        for (int row = box.top + 1; row < box.bottom; ++row)
            PrintAt(screen, row, box.left, middle);
        PrintAt(screen, box.bottom, box.left, frame.bottomLeft + line + frame.bottomRight);
    }
    if (box.shadow) {
        SetColours(screen, Colours(state, ColourRole::Shadow, ColourRole::Background));
        PrintAt(screen, box.top, box.right + 1, std::string(1, pc::kLowerHalf));
        for (int row = box.top + 1; row <= box.bottom; ++row)
            PrintAt(screen, row, box.right + 1, std::string(1, pc::kFullBlock));
        // Starts one column in and ends under the shadow column: a box over columns 10 to 19 gets
        // columns 11 to 20.
        PrintAt(screen, box.bottom + 1, box.left + 1, Repeat(pc::kUpperHalf, width));
    }
    screen.ShowCursor(true);
}

std::span<const std::string> TextBoxLines(std::span<const std::string> lines) {
    // Without a "$END" the search stops at the end and every line is shown.
    const auto end = std::find(lines.begin(), lines.end(), "$END");
    return lines.first(static_cast<std::size_t>(end - lines.begin()));
}

Box TextBox(Screen& screen, const SharedState& state, std::span<const std::string> lines, int top,
            ColourPair colours, const Box& flags, ScreenSave* save) {
    const auto [shown, count, innerWidth, sizedBox] = SizeToLines(lines, top, flags);
    Box box = sizedBox;
    // The frame adds two columns to `innerWidth`: a longest line of 10 gives 12, left 33 and right
    // 46.
    box.left = Round((78 - innerWidth) * 0.5);
    box.right = box.left + innerWidth + 1;
    if (save != nullptr) save->Save(screen, box);
    DrawBox(screen, state, box);
    // Set after DrawBox, which may have left the shadow colours; the frame itself keeps the
    // caller's.
    SetColours(screen, colours);
    for (int k = 1; k <= count; ++k) {
        const std::string& line = shown[static_cast<std::size_t>(k - 1)];
        PrintAt(screen, box.top + k, box.left + Round((innerWidth - Length(line)) * 0.5 + 1), line);
    }
    screen.ShowCursor(true);
    return box;
}

Box ShadowTextBox(Screen& screen, const SharedState& state, std::span<const std::string> lines, int top,
                  int left, ColourPair colours, const Box& flags, ScreenSave& save, bool saveUnder) {
    const auto [shown, count, width, sizedBox] = SizeToLines(lines, top, flags);
    Box box = sizedBox;
    // No frame is drawn here, so `width` is the whole box: a longest line of 10 gives 12, left 34
    // and right 45.
    box.left = left == 0 ? Round((80 - width) * 0.5) : left;
    box.right = box.left + width - 1;
    if (saveUnder) save.Save(screen, box);

    const auto cell = [](char c, ColourPair pair) {
        return Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(pair.foreground & 15),
                    static_cast<std::uint8_t>(pair.background & 15)};
    };
    const ColourPair shadow = Colours(state, ColourRole::Shadow, ColourRole::Background);
    // Row by row from the top left; with a shadow each row is `width` + 1 cells long, the last row
    // included.
    std::vector<Cell> image;
    for (int row = 0; row < count + 2; ++row) {
        std::string text = Repeat(' ', width);
        if (row >= 1 && row <= count) {
            const std::string& line = shown[static_cast<std::size_t>(row - 1)];
            // Overwrites as many blanks as the line is long, so the row stays `width` cells. The
            // final -1 turns the screen's 1-based column into a string index.
            text.replace(static_cast<std::size_t>(Round((width - Length(line)) * 0.5 + 1) - 1), line.size(),
                         line);
        }
        for (char c : text)
            image.push_back(cell(c, colours));
        if (box.shadow) image.push_back(cell(row == 0 ? pc::kLowerHalf : pc::kFullBlock, shadow));
    }
    if (box.shadow) {
        // The shadow starts one column in, so this corner cell is a blank.
        image.push_back(cell(' ', shadow));
        for (int column = 0; column < width; ++column)
            image.push_back(cell(pc::kUpperHalf, shadow));
    }
    save.SetImage(std::move(image));
    save.Put(screen, box);
    return box;
}

}  // namespace wh
