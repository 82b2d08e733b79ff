// Colour pairs and the box description shared by the frame drawing and the screen save area.
#pragma once

namespace wh {

struct ColourPair {
    int foreground;
    int background;
};

// Top row, left column, bottom row, right column, the frame included. A shadow lies one column to the
// right and one row below the box.
struct Box {
    int top;
    int left;
    int bottom;
    int right;
    bool blankOnly = false;  // only clear the area, draw no frame
    bool shadow = false;
    bool doubleLine = false;  // double-line frame instead of single-line
};

}  // namespace wh
