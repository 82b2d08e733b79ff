/*
 * Copies the cells under a box, with its shadow, into a buffer and puts them back later. Save
 * fills `area_` and Restore reads it, so Restore needs a box of the same size and shadow as the
 * last Save, and a second Save replaces the first. Put draws from `image_` instead. All three
 * check the size before touching a cell and walk the region in the same order.
 */
#include "framework/screen_save.h"

#include <string>

#include "framework/module_halted.h"

namespace wh {

namespace {

struct Region {
    int top, left, bottom, right;
    int Rows() const { return bottom - top + 1; }
    int Columns() const { return right - left + 1; }
};

Region RegionOf(const Box& box) {
    const int extra = box.shadow ? 1 : 0;
    return {box.top, box.left, box.bottom + extra, box.right + extra};
}

// A box or its shadow may reach past the screen edge, where Screen::At would throw.
bool OnScreen(int row, int column) {
    return row >= 1 && row <= Screen::kRows && column >= 1 && column <= Screen::kColumns;
}

// Nothing has been copied: the module shows what it needed and stops.
[[noreturn]] void Halt(Screen& screen, int bytes) {
    screen.Locate(1, 1);
    screen.Print("SS.PTR% = " + std::to_string(bytes));
    screen.Locate(2, 1);
    screen.Print("SS.MAX% = " + std::to_string(ScreenSave::kMaxBytes));
    screen.Locate(3, 1);
    screen.Print("PROGRAM HALTED IN MODULE SCRNSAVE");
    screen.Beep();
    throw ModuleHalted("SCRNSAVE");
}

void CheckSize(Screen& screen, const Box& box) {
    const int bytes = ScreenSave::BytesFor(box);
    if (bytes > ScreenSave::kMaxBytes) Halt(screen, bytes);
}

// Copies cells between the screen region and a buffer, row by row; cells off the screen are skipped.
template <typename Visit>
void ForEachCell(const Box& box, Visit visit) {
    // The index also advances for cells off the screen, so a cell's place in the buffer depends
    // only on its place in the box.
    const Region region = RegionOf(box);
    std::size_t index = 0;
    for (int row = region.top; row <= region.bottom; ++row)
        for (int column = region.left; column <= region.right; ++column, ++index)
            visit(row, column, index);
}

}  // namespace

int ScreenSave::BytesFor(const Box& box) {
    const Region region = RegionOf(box);
    // Without this test, two negative sizes would multiply to a positive count.
    if (region.Rows() <= 0 || region.Columns() <= 0) return 0;
    // A shadowed box from 5,10 to 7,20 covers 4 rows and 12 columns, which makes 96 bytes.
    return 2 * region.Rows() * region.Columns();
}

void ScreenSave::Prepare() {
    area_.fill(Cell{});
    image_.clear();
}

void ScreenSave::Save(Screen& screen, const Box& box) {
    CheckSize(screen, box);
    ForEachCell(box, [&](int row, int column, std::size_t index) {
        // Cells off the screen get a zero entry, which Restore passes over.
        area_[index] = OnScreen(row, column) ? screen.At(row, column) : Cell{0, 0, 0};
    });
}

void ScreenSave::Restore(Screen& screen, const Box& box) const {
    CheckSize(screen, box);
    ForEachCell(box, [&](int row, int column, std::size_t index) {
        if (OnScreen(row, column)) screen.At(row, column) = area_[index];
    });
}

void ScreenSave::Put(Screen& screen, const Box& box) const {
    CheckSize(screen, box);
    ForEachCell(box, [&](int row, int column, std::size_t index) {
        // Right after Prepare the image is empty and nothing is drawn; a short image fills only
        // the first cells.
        if (OnScreen(row, column) && index < image_.size()) screen.At(row, column) = image_[index];
    });
}

}  // namespace wh
