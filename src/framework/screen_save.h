// The screen save area: the cells under one box (its shadow included) are saved and put back later, and a
// prepared image is put into a box in one step. The area holds 2000 bytes, two per cell; a larger region
// halts the module.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "framework/box.h"
#include "framework/screen.h"

namespace wh {

class ScreenSave {
  public:
    static constexpr int kMaxBytes = 2000;

    // Empties the save area and the image; also done on first use.
    void Prepare();
    // Copies the region's cells row by row into the save area. (The screen is written only by the halt.)
    void Save(Screen& screen, const Box& box);
    // Copies the saved cells back into the region in the same order.
    void Restore(Screen& screen, const Box& box) const;
    // Copies the prepared image into the region.
    void Put(Screen& screen, const Box& box) const;
    // The image for Put, its cells row by row.
    void SetImage(std::vector<Cell> cells) { image_ = std::move(cells); }

    // The bytes a box needs: two per cell of its region (one row and one column more with a shadow).
    static int BytesFor(const Box& box);

  private:
    std::array<Cell, kMaxBytes / 2> area_{};
    std::vector<Cell> image_;
};

}  // namespace wh
