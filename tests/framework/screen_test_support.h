// Shared by the screen tests: a shared state with a colour scheme and consoles fed from key scripts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/colour_schemes.h"
#include "framework/consoles.h"
#include "framework/frame.h"
#include "framework/shared_state.h"

namespace wh {

class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest() {
        ApplyColourScheme(state, 1);
        state.CompanyName = "Acme Widgets Ltd";
        state.BannerText = "PAYROLL 1991/92 ";
    }

    static std::unique_ptr<Console> Keys(std::string_view script) {
        return MakeHeadlessConsole(ParseKeyScript(script), std::nullopt, false);
    }

    ColourPair Pair(ColourRole foreground, ColourRole background) const {
        return Colours(state, foreground, background);
    }

    SharedState state;
};

// `count` characters of a row from `column`, as PC bytes.
inline std::string RowText(const Screen& screen, int row, int column = 1, int count = Screen::kColumns) {
    std::string text;
    for (int c = column; c < column + count; ++c)
        text.push_back(static_cast<char>(screen.At(row, c).character));
    return text;
}

inline ColourPair CellColours(const Screen& screen, int row, int column) {
    const Cell& cell = screen.At(row, column);
    return {cell.foreground, cell.background};
}

inline bool operator==(ColourPair a, ColourPair b) {
    return a.foreground == b.foreground && a.background == b.background;
}

inline void PrintTo(ColourPair pair, std::ostream* out) {
    *out << pair.foreground << "/" << pair.background;
}

}  // namespace wh
