/*
 * Lays out labels two across in a buffer of nine print lines and sends each finished row to a
 * print document. SetUp comes first and may print sample rows; Print then fills the left and right
 * halves in turn and prints the row once both are filled, and Finish prints a row left with one
 * label. The buffer and leftFilled_ hold the state between calls, and PrintRow resets both.
 */
#include "modules/eprint/labels.h"

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "shared/table_texts.h"

namespace wh::eprint {
namespace {

// Labels of 25 characters at columns 5 and 41 end at 29 and 65, so they neither touch each other
// nor pass the 79 characters of a row.
constexpr std::size_t kRowWidth = 79;
constexpr std::size_t kLabelWidth = 25;
constexpr std::size_t kLeftColumn = 5;
constexpr std::size_t kRightColumn = 41;
constexpr int kQuestionRow = 21;
constexpr int kQuestionColumn = 21;

constexpr std::array<std::string_view, 7> kSampleFrame{{
    "X-----------------------X",
    "X                       X",
    "X        TOLVANE        X",
    "X                       X",
    "X                       X",
    "X                       X",
    "X-----------------------X",
}};

// The question at row 21 with its default answer "Y" in the entry colours; the upper-cased answer, asked
// again with a beep until it is Y, N, C or E.
char SampleQuestion(Console& console, const SharedState& state, std::string_view question) {
    Screen& screen = console.GetScreen();
    const std::string shown = std::string(question) + "  Y";
    for (;;) {
        SetColours(screen, Colours(state, ColourRole::Question, ColourRole::Background));
        PrintAt(screen, kQuestionRow, kQuestionColumn, shown.substr(0, shown.size() - 1));
        // The answer stands two blanks after the question: the 40 characters of the first sample
        // question make 43 with the blanks and the Y, and 21 + 43 - 1 puts the Y in column 63.
        const int answerColumn = kQuestionColumn + static_cast<int>(shown.size()) - 1;
        SetColours(screen, Colours(state, ColourRole::EntryText, ColourRole::EntryBack));
        PrintAt(screen, kQuestionRow, answerColumn, "Y");
        ShowCursorAt(screen, kQuestionRow, answerColumn);
        FieldEditorInput input{.length = 1,
                               .entryColours = Colours(state, ColourRole::EntryText, ColourRole::EntryBack),
                               .keepDefault = true,
                               .cancelAllowed = true};
        const std::string typed = UpperCase(FieldEditor(console, state, input).result);
        // An empty result means the Y on show was accepted.
        const char answer = typed.empty() ? 'Y' : typed[0];
        if (std::string_view("YNCE").find(answer) != std::string_view::npos) return answer;
        screen.Beep();
    }
}

}  // namespace

LabelRun::LabelRun(const SharedState& state, bool withAddress)
    : state_(state), withAddress_(withAddress), document_("LABELS") {
    job_.headingCount = 0;
    job_.pageLength = 9999;
    // Starts full, not at 0, because 0 would make the first line start a page and labels must run
    // on without a break.
    job_.linesLeft = 9999;
    job_.pageNumbers = false;
    row_.fill(std::string(kRowWidth, ' '));
}

bool LabelRun::SetUp(Console& console) {
    Screen& screen = console.GetScreen();
    ClearToEndOfRow(screen, state_, kQuestionRow, 1);
    InfoMessage(screen, state_, "Please load the label stationery into the printer");
    char answer = SampleQuestion(console, state_, "Would you like to print a sample label ?");
    // The loop can end only with N, C or E, and of these only N starts the labels. Sample rows
    // stay in the document even when the operator abandons, so the caller can still deliver them.
    while (answer == 'Y') {
        PrintSampleRow();
        answer = SampleQuestion(console, state_, "Would you like to print another sample ?");
    }
    ClearToEndOfRow(screen, state_, 25, 1);
    ClearToEndOfRow(screen, state_, kQuestionRow, 1);
    return answer == 'N';
}

// Lines count from 1, so `line` must lie between 1 and 9.
void LabelRun::Place(std::size_t line, std::size_t column, std::string_view text) {
    OverwriteAt(row_[line - 1], column, text);
}

void LabelRun::PrintSampleRow() {
    row_.fill(std::string(kRowWidth, ' '));
    for (std::size_t i = 0; i < kSampleFrame.size(); ++i) {
        Place(2 + i, kLeftColumn, kSampleFrame[i]);
        Place(2 + i, kRightColumn, kSampleFrame[i]);
    }
    PrintRow();
}

void LabelRun::PrintRow() {
    // Blank lines are printed too: each row must take nine lines, or the next would start at the
    // wrong height on the stationery.
    for (const std::string& line : row_)
        PrintLine(job_, document_, state_, line);
    // Without this a last row with only a left label would repeat the right label of the row
    // before.
    row_.fill(std::string(kRowWidth, ' '));
    leftFilled_ = false;
}

void LabelRun::Print(const WalkedEmployee& employee) {
    const EmployeeRecordSet& r = employee.records;
    const std::size_t column = leftFilled_ ? kRightColumn : kLeftColumn;
    // The leading blank of the number's text is dropped, so that 42 shows as [42].
    const std::string number = "[" + NumberText(static_cast<double>(employee.number)).substr(1) + "]";
    Place(2, column,
          Fitted(r.Main.Title, 4) + " " + Fitted(r.Main.Initials, 3) + " " + Fitted(r.Main.Surname, 15));
    if (withAddress_) {
        for (std::size_t i = 0; i < r.Address.AddressLines.size(); ++i)
            Place(3 + i, column, Fitted(r.Address.AddressLines[i].AddressLine, kLabelWidth));
        Place(7, column, Fitted(r.Address.PostCode, 8));
        // Padded to end at the label's right edge: [42] gets 21 blanks in front.
        Place(8, column, std::string(kLabelWidth - number.size(), ' ') + number);
    } else {
        Place(4, column + 7, number);
    }
    if (leftFilled_) {
        PrintRow();
    } else {
        leftFilled_ = true;
    }
}

void LabelRun::Finish() {
    if (leftFilled_) PrintRow();
}

}  // namespace wh::eprint
