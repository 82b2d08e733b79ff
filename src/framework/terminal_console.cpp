/*
 * Draws the 80 by 25 PC screen in the middle of a curses terminal and reads keys from it. Flush
 * and ReadNextKey both go through Show, which compares each cell with shown_, the copy of what was
 * drawn last, and sends on the cells that differ. redrawAll_ overrides that comparison when the
 * terminal's contents can no longer match the copy. terminalActive is shared with the exit and
 * signal handlers, so that curses is ended once whichever way the program stops.
 */
#include <curses.h>
#include <langinfo.h>

#include <array>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/consoles.h"
#include "framework/terminal_check.h"
#include "framework/terminal_mapping.h"

namespace wh {

namespace {

constexpr int kEscapeDelayMs = 25;  // tells a lone [Esc] from the start of a cursor key's sequence
constexpr int kFailedReadsBeforeGivingUp = 100;
constexpr const char* kTooSmallNotice = "Please enlarge this window to at least 80 columns by 25 rows";

std::atomic<bool> terminalActive{false};

// exchange reads and clears the flag in one step: of the destructor, the atexit call and a signal,
// the first to come runs endwin and the others do nothing. Clearing it also lets a later console
// be made.
void RestoreTerminal() {
    if (terminalActive.exchange(false)) endwin();
}

extern "C" void RestoreAndRaise(int signal) {
    RestoreTerminal();
    // Without the default action back in place, the raised signal would only enter this handler
    // again and the process would not end by it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Wide characters need a UTF-8 character type; the rest of the locale stays "C" so that numbers are
// read and written the same everywhere.
void UseUtf8Characters() {
    // Has to run before newterm, because curses goes by the locale it finds when it starts.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The rows of the screen down to the last one with text, without trailing blanks.
std::string PlainText(const Screen& screen) {
    std::string text;
    std::size_t shownLength = 0;
    for (int row = 1; row <= Screen::kRows; ++row) {
        std::string line;
        for (int column = 1; column <= Screen::kColumns; ++column)
            line += Cp437ToUtf8(screen.At(row, column).character);
        // For a row of blanks the search gives npos, and npos + 1 is 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
        // Blank rows between texts stay and those after the last text go: with text in rows 1 and
        // 3 only, three lines come out, the second empty. A blank screen gives an empty string.
        if (!line.empty()) shownLength = text.size();
    }
    text.resize(shownLength);
    return text;
}

class TerminalConsole : public Console {
  public:
    TerminalConsole() {
        if (terminalActive) throw std::logic_error("the terminal is already in use");
        CheckTerminalCanPlaceCursor(fileno(stdout));
        UseUtf8Characters();
        // newterm returns null on failure, where initscr would end the program. terminalActive is
        // set only after it succeeds, so endwin is not called for a terminal that was never
        // started.
        terminal_ = newterm(nullptr, stdout, stdin);
        if (terminal_ == nullptr) throw TerminalUnusable("the terminal cannot be started");
        terminalActive = true;
        static const bool registered = std::atexit(RestoreTerminal) == 0;
        (void)registered;
        struct sigaction action {};
        action.sa_handler = RestoreAndRaise;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT})
            sigaction(signal, &action, nullptr);

        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        set_escdelay(kEscapeDelayMs);
        // COLORS is filled in by start_color, so it is read only after that call. A count of 0
        // makes Pair do without colours.
        colourCount_ = has_colors() && start_color() == OK ? COLORS : 0;
    }

    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // The terminal returns to its own screen, which would hide the last screen shown (the reminders at
    // the end, an error report): that stays on the terminal as plain text.
    ~TerminalConsole() override {
        // Curses has to end before the text is written, or the text would go to the screen that
        // endwin leaves.
        RestoreTerminal();
        delscreen(terminal_);
        std::fputs(PlainText(GetScreen()).c_str(), stdout);
        std::fflush(stdout);
    }

    int ReadNextKey() override {
        for (int failures = 0;;) {
            Show();
            wint_t code = 0;
            const int status = get_wch(&code);
            if (status == ERR) {
                // Only failures in a row count, since any successful read, a resize included,
                // resets them. The limit keeps a closed input from looping here for ever.
                if (++failures == kFailedReadsBeforeGivingUp)
                    throw std::runtime_error("the terminal gives no more keys");
                continue;
            }
            failures = 0;
            const int key = MapTerminalKey(status == KEY_CODE_YES, static_cast<std::uint32_t>(code));
            if (key == kTerminalResized) {
                redrawAll_ = true;
                continue;
            }
            // While the screen cannot be seen, keys would act blindly.
            if (!tooSmall_) return key;
        }
    }

    void Flush() override { Show(); }

    // Only the address is kept, so the scheme must live as long as the console draws with it.
    void FollowColourScheme(const ColourScheme& colours) override { scheme_ = &colours; }

  private:
    // Shows what changed since the last time.
    void Show() {
        int rows = 0;
        int columns = 0;
        getmaxyx(stdscr, rows, columns);
        if (rows < Screen::kRows || columns < Screen::kColumns) {
            ShowTooSmall();
            return;
        }
        const Screen& screen = GetScreen();
        // A terminal of 100 columns by 31 rows gives top 3 and left 10, so cell (1, 1) of the
        // screen lands on y 3, x 10.
        const int top = (rows - Screen::kRows) / 2;
        const int left = (columns - Screen::kColumns) / 2;
        // After the notice the terminal is erased while shown_ still holds the old cells, and
        // after a move or a new border they stand in the wrong place or surround; comparing would
        // then skip cells that need drawing.
        if (tooSmall_ || top != top_ || left != left_ || rows != rows_ || columns != columns_ ||
            screen.Border() != border_)
            redrawAll_ = true;
        tooSmall_ = false;
        top_ = top;
        left_ = left;
        rows_ = rows;
        columns_ = columns;
        border_ = screen.Border();
        // Uses the rows_, columns_ and border_ just set and covers the screen's area too, so it
        // must come before the cells, which redrawAll_ then draws in full.
        if (redrawAll_) PaintSurround();

        for (int row = 1; row <= Screen::kRows; ++row) {
            for (int column = 1; column <= Screen::kColumns; ++column) {
                const Cell& cell = screen.At(row, column);
                Cell& shown = shown_[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)];
                if (!redrawAll_ && shown == cell) continue;
                PutCell(top + row - 1, left + column - 1, cell);
                shown = cell;
            }
        }
        redrawAll_ = false;
        // Several beeps since the last call sound as one.
        if (screen.Beeps() != beepsHeard_) beep();
        beepsHeard_ = screen.Beeps();
        SetCursor(screen.CursorVisible());
        // Drawing the cells moved the curses cursor, so it is placed last, just before refresh.
        move(top + screen.CursorRow() - 1, left + screen.CursorColumn() - 1);
        refresh();
    }

    void ShowTooSmall() {
        // The notice is drawn on entering this state and after a resize, not again for each
        // ignored key.
        if (!tooSmall_ || redrawAll_) {
            attrset(A_NORMAL);
            erase();
            mvaddnstr(0, 0, kTooSmallNotice, COLS);
            SetCursor(false);
            refresh();
        }
        tooSmall_ = true;
        redrawAll_ = false;
    }

    void PaintSurround() {
        cchar_t blank{};
        // Only the pair is taken, not the attributes, so the surround never turns to reverse video
        // on a terminal without colours.
        setcchar(&blank, L" ", A_NORMAL, Pair(7, border_).first, nullptr);
        for (int row = 0; row < rows_; ++row)
            mvhline_set(row, 0, &blank, columns_);
    }

    void PutCell(int y, int x, const Cell& cell) {
        const auto [pair, attributes] = Pair(cell.foreground, cell.background);
        const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), L'\0'};
        cchar_t character{};
        setcchar(&character, text, attributes, pair, nullptr);
        mvadd_wch(y, x, &character);  // the last cell of a terminal of exactly 80x25 reports ERR but is drawn
    }

    // Without colours only the entries and the title bar stand out.
    bool Highlighted(int foreground, int background) const {
        if (scheme_ == nullptr) return false;
        const auto is = [&](ColourRole text, ColourRole back) {
            return foreground == (*scheme_)[static_cast<std::size_t>(text)] &&
                   background == (*scheme_)[static_cast<std::size_t>(back)];
        };
        return is(ColourRole::EntryText, ColourRole::EntryBack) ||
               is(ColourRole::TitleText, ColourRole::TitleBack);
    }

    // The colour pair for a PC pair, allocated on first use, and the attributes that go with it.
    std::pair<short, attr_t> Pair(int foreground, int background) {
        if (colourCount_ == 0) return {0, Highlighted(foreground, background) ? A_REVERSE : A_NORMAL};
        const TerminalColours colours = MapColours(foreground, background, colourCount_);
        const attr_t attributes = colours.bold ? A_BOLD : A_NORMAL;
        // Pair 0 is curses' own white on black and is not allocated; numbering therefore starts at
        // 1.
        if (colours.foreground == COLOR_WHITE && colours.background == COLOR_BLACK) return {0, attributes};
        const auto key = std::make_pair(colours.foreground, colours.background);
        if (const auto found = pairs_.find(key); found != pairs_.end()) return {found->second, attributes};
        // When the terminal has no pairs left, further combinations appear in white on black
        // rather than fail.
        if (nextPair_ >= COLOR_PAIRS) return {0, attributes};
        init_pair(nextPair_, colours.foreground, colours.background);
        pairs_.emplace(key, nextPair_);
        return {nextPair_++, attributes};
    }

    void SetCursor(bool visible) {
        if (visible == cursorShown_) return;
        curs_set(visible ? 1 : 0);
        cursorShown_ = visible;
    }

    SCREEN* terminal_ = nullptr;
    int colourCount_ = 0;
    const ColourScheme* scheme_ = nullptr;
    std::array<Cell, Screen::kRows * Screen::kColumns> shown_{};
    bool redrawAll_ = true;
    bool tooSmall_ = false;
    bool cursorShown_ = true;
    int top_ = -1;
    int left_ = -1;
    int rows_ = 0;
    int columns_ = 0;
    int border_ = -1;
    int beepsHeard_ = 0;
    std::map<std::pair<short, short>, short> pairs_;
    short nextPair_ = 1;
};

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole() {
    return std::make_unique<TerminalConsole>();
}

}  // namespace wh
