#include "modules/create/progress_panel.h"

#include <cstdio>
#include <string>

#include "framework/frame.h"

namespace wh::create {

namespace {

constexpr int kFirstLineRow = 8;
constexpr int kLineColumn = 26;
constexpr int kCountColumn = 53;  // just after "   -"
// While a file is written the terminal is brought up to date every so many records, so that showing the
// count never holds up the writing; the final count of every file is always shown.
constexpr long kTerminalStep = 1000;

ColourPair MessageColours(const SharedState& state) {
    return Colours(state, ColourRole::MessageText, ColourRole::MessageBack);
}

// The line of a file, or nothing for the rate tables after the first, which share its line.
std::optional<std::string> FileLine(const SharedState& state, DataFile file) {
    const DataFileInfo& info = Info(file);
    const std::string creating = "Creating  " + state.DataDriveSetting(info.driveSetting) + ":";
    switch (file) {
        case DataFile::CODETS:
            return creating + "CODETS " + state.DataExtension;
        case DataFile::NIRATES:
            return creating + "Tax Tables etc";
        case DataFile::EBTAB:
        case DataFile::TAXRATES:
        case DataFile::SSPRATES:
        case DataFile::SMPRATES:
            return std::nullopt;
        default: {
            std::string name(info.name);
            name.resize(7, ' ');
            return creating + name + state.DataExtension + "   -";
        }
    }
}

}  // namespace

ProgressPanel::ProgressPanel(Console& console, const SharedState& state)
    : console_(console), state_(state), row_(kFirstLineRow - 1) {
    Screen& screen = console_.GetScreen();
    ClearRows(screen, state_, 7, 1);
    SetColours(screen, MessageColours(state_));
    DrawBox(screen, state_, Box{7, 21, 23, 57, true, true, false});
    InfoMessage(screen, state_, "Please wait - the new data files are being created");
}

void ProgressPanel::FileStarted(DataFile file) {
    const std::optional<std::string> line = FileLine(state_, file);
    lined_ = line.has_value();
    counted_ = lined_ && Info(file).kind == FileKind::Random && file != DataFile::NIRATES;
    shownToTerminal_ = 0;
    if (!lined_) return;
    Screen& screen = console_.GetScreen();
    SetColours(screen, MessageColours(state_));
    PrintAt(screen, ++row_, kLineColumn, *line);
}

void ProgressPanel::RecordsWritten(long count) {
    if (!counted_) return;
    ShowCount(count);
    if (count - shownToTerminal_ >= kTerminalStep) {
        console_.Flush();
        shownToTerminal_ = count;
    }
}

void ProgressPanel::FileDone(long count) {
    if (!lined_) return;
    if (counted_) ShowCount(count);
    if (!counted_ || shownToTerminal_ != count) console_.Flush();
}

void ProgressPanel::ShowCount(long count) {
    char text[16];
    std::snprintf(text, sizeof text, "%5ld", count);
    Screen& screen = console_.GetScreen();
    SetColours(screen, MessageColours(state_));
    PrintAt(screen, row_, kCountColumn, text);
}

}  // namespace wh::create
