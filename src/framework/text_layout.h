// Texts fitted to their width, the value panel of the screens, and the 80-column print line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/screen.h"
#include "framework/shared_state.h"

namespace wh {

// `count` blanks (or `count` times `c`).
std::string Blanks(std::size_t count, char c = ' ');
// `text` padded with blanks or cut to `width`.
std::string Fitted(std::string_view text, std::size_t width);
// `text` with blanks before it to fill `width` characters; a longer text is given whole.
std::string RightJustified(std::string_view text, std::size_t width);
// A whole number right-justified in `width` characters.
std::string RightJustified(long number, std::size_t width);
// Puts `text` into `line` from `column` (counting from 1); what would run past the end of the line is cut.
void OverwriteAt(std::string& line, std::size_t column, std::string_view text);

// A blank panel in the value colours, with a shadow when asked: where screens show their values.
void DrawValuePanel(Screen& screen, const SharedState& state, int top, int left, int bottom, int right,
                    bool shadow);

// An 80-column print line built by placing texts at columns (counting from 1).
class PrintLineText {
  public:
    PrintLineText() : text_(80, ' ') {}
    // Texts that run past column 80 are cut there.
    PrintLineText& At(std::size_t column, std::string_view text);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace wh
