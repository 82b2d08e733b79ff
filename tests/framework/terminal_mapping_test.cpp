/*
 * These tests pin the translation between the PC's world and the terminal's: code page 437
 * characters to and from Unicode, PC colour numbers to curses colours, and terminal input to the
 * suite's key codes. The two meet in the keys, where a typed character such as a pound sign must
 * arrive as its code page 437 byte. Anything without a counterpart has a fixed outcome: no value,
 * a question mark or kOtherKey, depending on the function.
 */
#include "framework/terminal_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/consoles.h"
#include "framework/cp437.h"

// Last: curses defines function-like macros with common names.
#include <curses.h>

namespace wh {
namespace {

TEST(Cp437, FrameCharactersAndTheRest) {
    const struct {
        std::uint8_t code;
        std::string utf8;
    } cases[] = {{0, " "},         {'A', "A"},       {0x01, "\u263A"}, {0x7F, "\u2302"}, {0x9C, "\u00A3"},
                 {0xC9, "\u2554"}, {0xDA, "\u250C"}, {0xDB, "\u2588"}, {0xDC, "\u2584"}, {0xDD, "\u258C"},
                 {0xDF, "\u2580"}, {0xB3, "\u2502"}, {0x82, "\u00E9"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"}};
    for (const auto& c : cases)
        EXPECT_EQ(Cp437ToUtf8(c.code), c.utf8) << int{c.code};
    // The literals are split after a hex escape because a following 5 or c is itself a hex digit
    // and would be read as part of the escape.
    EXPECT_EQ(Cp437TextToUtf8("\x9C"
                              "5 caf\x82\xFF!"),
              "\xC2\xA3"
              "5 caf\xC3\xA9\xC2\xA0!");
    // The length is given because a plain literal would end at the NUL and the blank would never
    // be tested.
    EXPECT_EQ(Cp437TextToUtf8(std::string_view("A\0", 2)), "A ");  // code 0 shows as a blank
}

TEST(Cp437, EveryCharacterAboveAsciiComesBackFromUnicode) {
    // The counter is an int: a std::uint8_t would wrap from 0xFF to 0 and the loop would never
    // end.
    for (int code = 0x80; code <= 0xFF; ++code) {
        const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code);
    }
    // Code 27 is uneven on purpose: shown, it is a left arrow, but typed, only the Escape control
    // character gives 27 and the arrow U+2190 gives nothing.
    EXPECT_EQ(UnicodeToCp437(U'\x1B'), 27);
    EXPECT_FALSE(UnicodeToCp437(U'\u2190').has_value())
        << "the PC symbol of code 27 is not a typed character";
    EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());
    // The euro sign is three bytes of UTF-8 but becomes one question mark, as does the single
    // malformed byte FF.
    EXPECT_EQ(Utf8TextToCp437("\xC2\xA3"
                              "5 caf\xC3\xA9 \xE2\x82\xAC \xFF!"),
              "\x9C"
              "5 caf\x82 ? ?!");
    // The exact form takes the whole text or nothing.
    EXPECT_EQ(Utf8TextToCp437Exactly("\xC2\xA3"
                                     "5 caf\xC3\xA9"),
              "\x9C"
              "5 caf\x82");
    EXPECT_EQ(Utf8TextToCp437Exactly(""), "");
    EXPECT_FALSE(Utf8TextToCp437Exactly("caf\xC3\xA9 \xE2\x82\xAC").has_value()) << "not in the set";
    EXPECT_FALSE(Utf8TextToCp437Exactly("caf\xFF").has_value()) << "malformed";
}

TEST(TerminalMapping, PcColoursOnSixteenAndEightColours) {
    // PC numbers have blue as 1 and red as 4, curses the other way round, so a number cannot be
    // passed through unchanged. With 16 colours or more, a bright colour is the base colour plus
    // 8. With 8, a bright foreground keeps its base colour and sets the last member, while a
    // bright background just loses its brightness: 8 on 12 becomes black on red with the flag set.
    const struct {
        int foreground, background, colourCount;
        TerminalColours expected;
    } cases[] = {
        {4, 1, 16, {COLOR_RED, COLOR_BLUE, false}},
        {6, 3, 16, {COLOR_YELLOW, COLOR_CYAN, false}},
        {14, 9, 16, {COLOR_YELLOW + 8, COLOR_BLUE + 8, false}},
        {15, 0, 256, {COLOR_WHITE + 8, COLOR_BLACK, false}},
        {14, 6, 8, {COLOR_YELLOW, COLOR_YELLOW, true}},
        {8, 12, 8, {COLOR_BLACK, COLOR_RED, true}},
        {7, 5, 8, {COLOR_WHITE, COLOR_MAGENTA, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapColours(c.foreground, c.background, c.colourCount), c.expected)
            << c.foreground << "/" << c.background << " on " << c.colourCount;
    }
}

TEST(TerminalMapping, Keys) {
    const struct {
        // The flag tells whether the code is a curses key number or a typed character; the same
        // number could otherwise mean either. Enter and Backspace arrive in several forms that
        // must give one key. Function keys run on from kF1, so F12 is kF1 + 11, and F13 is already
        // kOtherKey.
        bool functionKey;
        std::uint32_t code;
        int key;
    } cases[] = {
        {false, '\n', key::kEnter},    {false, '\r', key::kEnter},   {true, KEY_ENTER, key::kEnter},
        {false, 127, key::kBackspace}, {false, 8, key::kBackspace},  {true, KEY_BACKSPACE, key::kBackspace},
        {false, 27, key::kEsc},        {false, '\t', key::kTab},     {false, 'z', 'z'},
        {false, U'\u00A3', 0x9C},      {false, U'\u00E9', 0x82},     {false, U'\u20AC', kOtherKey},
        {false, U'\u2190', kOtherKey}, {true, KEY_UP, key::kUp},     {true, KEY_NPAGE, key::kPageDown},
        {true, KEY_DC, key::kDelete},  {true, KEY_F(1), key::kF1},   {true, KEY_F(12), key::kF1 + 11},
        {true, KEY_F(13), kOtherKey},  {true, KEY_MOUSE, kOtherKey}, {true, KEY_RESIZE, kTerminalResized},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapTerminalKey(c.functionKey, c.code), c.key) << c.code;
}

}  // namespace
}  // namespace wh
