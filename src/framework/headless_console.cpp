/*
 * Feeds a fixed list of keys to the program in place of a keyboard and, when a file is given,
 * records the screens there as text. ReadNextKey and Flush both go through Snapshot, which numbers
 * the screens and counts the beeps since the last one, while FormatSnapshot lays out the text.
 */
#include <fstream>
#include <stdexcept>
#include <string>

#include "framework/consoles.h"

namespace wh {

namespace {

class HeadlessConsole : public Console {
  public:
    HeadlessConsole(std::vector<int> keys, std::optional<std::filesystem::path> screensFile, bool withColours)
        : keys_(std::move(keys)), withColours_(withColours) {
        if (screensFile) {
            path_ = *screensFile;
            screens_.open(path_, std::ios::binary | std::ios::trunc);
            if (!screens_) throw std::runtime_error("cannot write the screens file " + path_.string());
        }
    }

    int ReadNextKey() override {
        // Taken before the key is handed over, so the record shows the screen the key answers. It
        // also comes before the check for remaining keys, so the last screen is recorded even when
        // the list has run out.
        Snapshot(false);
        if (next_ >= keys_.size()) throw KeysExhausted();
        return keys_[next_++];
    }

    void Flush() override { Snapshot(true); }

  private:
    void Snapshot(bool flushed) {
        const Screen& screen = GetScreen();
        // The difference from the count last seen: 5 beeps now and 2 seen before are reported as
        // 3.
        const int beeps = screen.Beeps() - beepsSeen_;
        beepsSeen_ = screen.Beeps();
        if (!screens_.is_open()) return;
        screens_ << FormatSnapshot(screen, ++snapshots_, beeps, withColours_, flushed);
        // Flushing after each screen brings a write error to light in the check below, and leaves
        // the earlier screens in the file if the program stops abruptly.
        screens_.flush();
        if (!screens_) throw std::runtime_error("cannot write the screens file " + path_.string());
    }

    std::vector<int> keys_;
    std::size_t next_ = 0;
    bool withColours_;
    std::filesystem::path path_;
    std::ofstream screens_;
    int snapshots_ = 0;
    int beepsSeen_ = 0;
};

}  // namespace

std::string FormatSnapshot(const Screen& screen, int number, int beeps, bool withColours, bool flushed) {
    std::string out = "--- screen " + std::to_string(number) + " cursor " +
                      std::to_string(screen.CursorRow()) + "," + std::to_string(screen.CursorColumn()) +
                      (screen.CursorVisible() ? " visible" : " hidden") + " beeps " + std::to_string(beeps) +
                      (flushed ? " flushed" : "") + "\n";
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column)
            out += Cp437ToUtf8(screen.At(row, column).character);
        out += '\n';
    }
    if (withColours) {
        // Two hex digits per cell, foreground first: foreground 14 on background 1 gives "E1". The
        // mask with 15 keeps the index inside the 16 digits.
        constexpr std::string_view kHex = "0123456789ABCDEF";
        for (int row = 1; row <= Screen::kRows; ++row) {
            for (int column = 1; column <= Screen::kColumns; ++column) {
                const Cell& cell = screen.At(row, column);
                out += kHex[cell.foreground & 15];
                out += kHex[cell.background & 15];
            }
            out += '\n';
        }
    }
    return out;
}

std::unique_ptr<Console> MakeHeadlessConsole(std::vector<int> keys,
                                             std::optional<std::filesystem::path> screensFile,
                                             bool withColours) {
    return std::make_unique<HeadlessConsole>(std::move(keys), std::move(screensFile), withColours);
}

}  // namespace wh
