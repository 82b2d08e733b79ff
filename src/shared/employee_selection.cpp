/*
 * Two menus ask for the pay cycle and the employee order, each repeating until a key it accepts is
 * typed, and a walk then gives out record numbers in that order. The walk takes the header and the
 * records when it is built and keeps its own position, so a second run needs a new walk. Filtering
 * sits on top of it: free records and other pay cycles are passed over by their name fields, and
 * the full record set is put together only for an employee who is kept. The cycle menu comes
 * before the order menu, which leaves the period line standing.
 */
#include "shared/employee_selection.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "files/key_index.h"
#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/values.h"

namespace wh {
namespace {

// Row 19 lies below the last option of both menus, which is on row 15.
constexpr int kChoiceRow = 19;
constexpr int kChoiceColumn = 34;
constexpr int kPeriodRow = 5;
constexpr std::string_view kRefused = "Enter an option number or [Esc] to leave this menu";

// One piece of menu text. A number and its wording are separate entries because each entry has a
// single colour.
struct Option {
    int row;
    int column;
    std::string_view text;
    ColourRole colour;
};

void DrawOptions(Screen& screen, const SharedState& state, const Box& box, std::span<const Option> options) {
    SetColours(screen, Colours(state, ColourRole::MenuText, ColourRole::MenuBack));
    DrawBox(screen, state, box);
    for (const Option& option : options) {
        SetColours(screen, Colours(state, option.colour, ColourRole::MenuBack));
        PrintAt(screen, option.row, option.column, option.text);
    }
}

const std::array<Option, 8> kCycleOptions{{
    {9, 33, "1:", ColourRole::MenuNumber},
    {11, 33, "2:", ColourRole::MenuNumber},
    {13, 33, "3:", ColourRole::MenuNumber},
    {15, 33, "4:", ColourRole::MenuNumber},
    {9, 37, "Weekly", ColourRole::MenuText},
    {11, 37, "Fortnightly", ColourRole::MenuText},
    {13, 37, "Four Weekly", ColourRole::MenuText},
    {15, 37, "Monthly", ColourRole::MenuText},
}};

const std::array<Option, 8> kSequenceOptions{{
    {8, 31, "FULL FILE PROCESSING", ColourRole::MenuNumber},
    {10, 25, "1:", ColourRole::MenuNumber},
    {11, 25, "2:", ColourRole::MenuNumber},
    {13, 30, "PARTIAL FILE PROCESSING", ColourRole::MenuNumber},
    {15, 25, "3:", ColourRole::MenuNumber},
    {10, 29, "Employee Number    Sequence", ColourRole::MenuText},
    {11, 29, "Surname/Department Sequence", ColourRole::MenuText},
    {15, 29, "Single Employee Selection", ColourRole::MenuText},
}};

// The menu lets only 1 to 4 through to here, so the default case stands for 4.
PayCycle CycleOf(char option) {
    switch (option) {
        case '1':
            return {"W", "WEEKLY", 1};
        case '2':
            return {"2", "FORTNIGHTLY", 2};
        case '3':
            return {"4", "FOUR WEEKLY", 3};
        default:
            return {"M", "MONTHLY", 4};
    }
}

// Shows the current period of the cycle on row 5, or leaves the row blank when the header holds none.
void ShowPeriod(Screen& screen, const SharedState& state, const PayCycle& cycle,
                const EmployeeFileHeader& header) {
    // The cycle number counts from 1 and the array from 0: monthly, number 4, reads entry 3.
    const int period = header.Cycles[static_cast<std::size_t>(cycle.number - 1)].CycleValue;
    SetColours(screen, Colours(state, ColourRole::Label, ColourRole::Background));
    // Fortnightly and four weekly periods count as weeks too; only "M" gives a month. No blank is
    // added here, so the gap before the number has to come from NumberText.
    const std::string text = period == 0 ? "" : (cycle.letter == "M" ? "Month" : "Week") + NumberText(period);
    CentredLine(screen, text, kPeriodRow, false);
    screen.ShowCursor(false);
}

}  // namespace

std::string MenuChoice(Console& console, const SharedState& state, int row, int column) {
    Screen& screen = console.GetScreen();
    SetColours(screen, Colours(state, ColourRole::Question, ColourRole::Background));
    PrintAt(screen, row, column, "Your Choice : ");
    // The prompt text is 14 characters long, so with column 34 the entry stands at column 48.
    ShowCursorAt(screen, row, column + 14);
    FieldEditorInput input{.length = 1,
                           .entryColours = Colours(state, ColourRole::Answer, ColourRole::Background),
                           .keepDefault = false,
                           .cancelAllowed = true};
    std::string choice = FieldEditor(console, state, input).result;
    // Clearing comes after the entry, not before it: a refusal that the calling menu wrote stays
    // readable until the operator has answered again.
    ClearToEndOfRow(screen, state, 25, 1);
    return choice;
}

std::optional<PayCycle> CycleSelection(Console& console, const SharedState& state,
                                       const EmployeeFileHeader& header) {
    Screen& screen = console.GetScreen();
    ClearRows(screen, state, kPeriodRow, 1);
    DrawOptions(screen, state, Box{8, 29, 16, 51, false, true, false}, kCycleOptions);
    InfoMessage(screen, state, "Please select the cycle to be processed");
    for (;;) {
        std::string choice = MenuChoice(console, state, kChoiceRow, kChoiceColumn);
        // An empty entry becomes a blank, which no menu accepts, so Enter alone is refused and the
        // question is asked again.
        const char key = choice.empty() ? ' ' : choice[0];
        // Refusing unknown keys first is what lets the last branch take the key as a cycle number
        // without a further test.
        if (std::string_view("1234EeCcVv").find(key) == std::string_view::npos) {
            MessageLine(screen, state, kRefused);
        } else if (key == 'V' || key == 'v') {
            VersionNotice(console, state);
        } else if (key == 'E' || key == 'e' || key == 'C' || key == 'c') {
            // Esc ends here as well, since the entry gives "C" for it.
            return std::nullopt;
        } else {
            const PayCycle cycle = CycleOf(key);
            ShowPeriod(screen, state, cycle, header);
            return cycle;
        }
    }
}

std::optional<SequenceOrder> SequenceSelection(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    // Row 5 keeps the period of the chosen cycle.
    ClearRows(screen, state, kPeriodRow + 1, 1);
    DrawOptions(screen, state, Box{7, 19, 16, 61, false, true, false}, kSequenceOptions);
    InfoMessage(screen, state, "Please select the option that you require");
    for (;;) {
        std::string choice = MenuChoice(console, state, kChoiceRow, kChoiceColumn);
        const char key = choice.empty() ? ' ' : choice[0];
        // V is not accepted in this menu. Once the refusal and 1 to 3 are dealt with, only E and C
        // are left for the last branch, which leaves the menu.
        if (std::string_view("EeCc123").find(key) == std::string_view::npos) {
            MessageLine(screen, state, kRefused);
        } else if (key == '1') {
            return SequenceOrder::EmployeeNumber;
        } else if (key == '2') {
            return SequenceOrder::KeyIndex;
        } else if (key == '3') {
            return SequenceOrder::SingleEmployee;
        } else {
            return std::nullopt;
        }
    }
}

// The header is read once and handed on, so the last record and the key order rest on the same
// header even if the file changes during the run.
EmployeeWalk::EmployeeWalk(SequenceOrder order, const SharedState& state, const DriveMap& drives,
                           const EmployeeFiles& files, const EmployeeRecordsTaken& taken)
    : EmployeeWalk(order, state, drives, files, taken, ReadHeader(files.Pmf1)) {}

// Records past the end of the file do not exist. The key order, when worked out from PMF1, takes the
// records just read, and no more of them.
EmployeeWalk::EmployeeWalk(SequenceOrder order, const SharedState& state, const DriveMap& drives,
                           const EmployeeFiles& files, const EmployeeRecordsTaken& taken,
                           const EmployeeFileHeader& header)
    : order_(order),
      last_(std::min<long>(header.HighestInUse, files.Pmf1.RecordCount())),
      records_(files, kFirstEmployee, last_, taken) {
    // This stands in the body because the callback reads names from records_, which must be built
    // first. records_ in turn uses last_, so last_ has to stay declared before it. With
    // HighestInUse 50 and 40 records in the file, both stop at 40.
    if (order_ == SequenceOrder::KeyIndex)
        keyOrder_ = EmployeeKeyOrder(state, drives, header, last_, [this](long number) {
            return NameFieldsOf(records_.Bytes(DataFile::PMF1, number));
        });
}

// The order is EmployeeNumber, not SingleEmployee, because NextNumber gives nothing for the
// latter. For employee 7, current_ starts at 6 and last_ is 7: the first call gives 7 and the next
// one ends the run.
EmployeeWalk::EmployeeWalk(long number, const EmployeeFiles& files, const EmployeeRecordsTaken& taken)
    : order_(SequenceOrder::EmployeeNumber),
      current_(number - 1),
      last_(number),
      records_(files, number, number, taken) {
    if (number < kFirstEmployee) throw std::out_of_range("PMF1 record 1 is the header");
}

std::optional<long> EmployeeWalk::NextNumber() {
    if (order_ == SequenceOrder::KeyIndex) {
        // The position stays at the end, so further calls keep giving nothing.
        if (position_ >= keyOrder_.size()) return std::nullopt;
        return keyOrder_[position_++];
    }
    // current_ holds the number given last and is raised before use: a full run starts at 1 and
    // gives 2 first. When last_ is below 2 the run ends at once.
    if (order_ != SequenceOrder::EmployeeNumber || current_ >= last_) return std::nullopt;
    return ++current_;
}

// The pay frequency is compared with the letter of a PayCycle, such as "W", not with its name or
// number. Without one, employees of every cycle pass.
std::optional<long> NextEmployeeNumber(EmployeeWalk& walk, std::optional<std::string_view> payFrequency) {
    // The walk has moved on before a record is judged, so a skipped record does not come up again
    // in this run.
    while (const std::optional<long> number = walk.NextNumber()) {
        const EmployeeNameFields fields = NameFieldsOf(walk.Records().Bytes(DataFile::PMF1, *number));
        if (fields.Free() || (payFrequency && fields.PayFrequency != *payFrequency)) continue;
        return number;
    }
    return std::nullopt;
}

// It moves the same walk as NextNumber and NextEmployeeNumber: an employee taken through one of
// them is not given again by another.
std::optional<WalkedEmployee> NextEmployee(EmployeeWalk& walk, std::optional<std::string_view> payFrequency) {
    const std::optional<long> number = NextEmployeeNumber(walk, payFrequency);
    if (!number) return std::nullopt;
    return WalkedEmployee{*number, walk.Records().RecordSet(*number)};
}

}  // namespace wh
