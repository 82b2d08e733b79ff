/*
 * Draws the bulk tax code screen and takes the operator's entries. SuffixEntry::Run asks for a
 * suffix, then its points, then its action, and keeps them in changes_ until the operator ends and
 * confirms, or abandons. DrawTaxChangeScreen has to come first, because the entry steps draw just
 * the fields they touch. The lower box is shared: it holds the explanation, gives way to the
 * printer request, and is used again by the caller for its own message.
 */
#include "modules/taxchange/suffix_entry.h"

#include <string>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "framework/values.h"

namespace wh::taxchange {
namespace {

constexpr int kBoxTop = 17;
constexpr int kSuffixRow = 23;
constexpr int kPointsColumn = 36;
constexpr int kPointsLength = 4;
constexpr int kActionColumn = 48;
const Box kFramedWithShadow{0, 0, 0, 0, false, true, false};

// Turns a position in kChangedSuffixes into a screen row, two rows apart: 0 gives row 8 and 3
// gives row 14, the first and last rows of the value panels.
int SuffixRow(std::size_t index) {
    return 8 + 2 * static_cast<int>(index);
}

ColourPair ValueColours(const SharedState& state) {
    return Colours(state, ColourRole::ValueText, ColourRole::ValueBack);
}

void ShowExplanation(Screen& screen, const SharedState& state) {
    const std::string lines[] = {
        "This facility  increases or decreases the tax codes of ALL employees.",
        "Enter the number of points by which each suffix has changed, followed",
        "by [A] to add or [S] to subtract the points.                         ",
        "$END",
    };
    ShowLowerBox(screen, state, lines, Colours(state, ColourRole::BoxText, ColourRole::BoxBack));
}

// One entry at the cursor offering `shown` as the default (in the entry colours).
FieldEditorResult EditOffered(Console& console, const SharedState& state, int row, int column, int length,
                              const std::string& shown) {
    Screen& screen = console.GetScreen();
    const ColourPair entry = Colours(state, ColourRole::EntryText, ColourRole::EntryBack);
    // The editor's input carries no default text, so the value must already stand in the field,
    // and the cursor must be back at its start, before the editor runs.
    PutAt(screen, row, column, Fitted(shown, static_cast<std::size_t>(length)), entry);
    screen.Locate(row, column);
    FieldEditorInput input{.length = length,
                           .entryColours = entry,
                           .keepDefault = true,
                           .cancelAllowed = true,
                           .redisplay = true,
                           .redisplayColours = ValueColours(state)};
    return FieldEditor(console, state, input);
}

// Holds the dialogue's state for one run. A suffix may be chosen again: its row then offers the
// values already in changes_, and the new ones replace them.
class SuffixEntry {
  public:
    SuffixEntry(Console& console, const SharedState& state)
        : console_(console), screen_(console.GetScreen()), state_(state) {}

    std::optional<SuffixChanges> Run() {
        // Tells the next AskSuffix to leave the question unwritten, as it would wipe out the
        // refusal just shown.
        bool suffixRefused = false;
        for (;;) {
            const std::string suffix = AskSuffix(suffixRefused);
            suffixRefused = false;
            // "C" is the result of the [Esc] the question offers. Unless the operator confirms
            // with Y, the loop goes on with the entries kept.
            if (suffix == "C") {
                if (AbandonChangesPrompt(console_, state_) == 'Y') return std::nullopt;
                continue;
            }
            // "C" and "E" are dealt with before the lookup, so neither letter could serve as a
            // suffix in kChangedSuffixes.
            if (suffix == "E") {
                const Confirmation confirmation = Confirm();
                if (confirmation == Confirmation::Abandoned) return std::nullopt;
                if (confirmation == Confirmation::Go) return changes_;
                continue;
            }
            // An empty answer has no letter to look up, so it becomes npos and is refused like a
            // wrong letter. A valid index picks both the screen row and the entry in changes_.
            const std::size_t index =
                suffix.size() == 1 ? kChangedSuffixes.find(suffix[0]) : std::string::npos;
            if (index == std::string::npos) {
                Refuse("Must be H,L,P or V");
                suffixRefused = true;
                continue;
            }
            Accepted();
            // When the points are cancelled the action is not asked for, and the suffix question
            // returns.
            if (EnterPoints(index)) EnterAction(index);
        }
    }

  private:
    // Again sends Run back to the suffix question with all entries kept; Abandoned ends it without
    // a result.
    enum class Confirmation { Go, Again, Abandoned };

    void ShowQuestion() {
        InfoMessage(screen_, state_, "Enter the tax code suffix or [E] to end & save or [Esc] to abandon");
        // Cleared together with the message because the question has just replaced the refusal on
        // the screen.
        refusalShown_ = false;
    }

    // A refusal stays on the message line while the operator answers again, and goes when an entry is
    // accepted.
    void Refuse(std::string_view message) {
        MessageLine(screen_, state_, message);
        refusalShown_ = true;
    }
    void Accepted() {
        if (refusalShown_) ShowQuestion();
    }

    std::string AskSuffix(bool afterRefusal) {
        if (!afterRefusal) ShowQuestion();
        PutAt(screen_, kSuffixRow, 36,
              "Suffix : ", Colours(state_, ColourRole::Question, ColourRole::Background));
        FieldEditorInput input{.length = 1,
                               .entryColours = Colours(state_, ColourRole::Answer, ColourRole::Background),
                               .keepDefault = false,
                               .cancelAllowed = true};
        return UpperCase(FieldEditor(console_, state_, input).result);
    }

    // The points and the action of the suffix's row blanked on the screen.
    void BlankRow(std::size_t index) {
        // Touches the screen alone; the callers reset the stored points and action themselves.
        const int row = SuffixRow(index);
        PutAt(screen_, row, kPointsColumn, std::string(kPointsLength, ' '), ValueColours(state_));
        PutAt(screen_, row, kActionColumn, " ", ValueColours(state_));
    }

    // True when points were entered, so that the action follows.
    bool EnterPoints(std::size_t index) {
        // A reference into changes_, so an accepted value is stored at once and is the default
        // next time.
        SuffixChange& change = changes_[index];
        for (;;) {
            const std::string points = EditOffered(console_, state_, SuffixRow(index), kPointsColumn,
                                                   kPointsLength, std::to_string(change.ChangePoints))
                                           .result;
            // Shows the version notice, then the loop offers the same points again.
            if (points == "V" || points == "v") {
                VersionNotice(console_, state_);
            } else if (points == "C") {
                // The action is kept: only the points are taken back.
                BlankRow(index);
                change.ChangePoints = 0;
                return false;
            } else if (!CheckDigits(points)) {
                Refuse("Enter a number or [Esc] to cancel");
            } else {
                // CheckDigits has to come first, since std::stoi throws on text that does not
                // start with a number. Four characters give at most 9999, well within an int.
                change.ChangePoints = std::stoi(points);
                Accepted();
                return true;
            }
        }
    }

    void EnterAction(std::size_t index) {
        SuffixChange& change = changes_[index];
        for (;;) {
            const std::string action = UpperCase(
                EditOffered(console_, state_, SuffixRow(index), kActionColumn, 1, change.ChangeAction)
                    .result);
            // Cancelling here takes back the whole suffix, including the points entered a moment
            // before, whereas cancelling at the points keeps the action.
            if (action == "C") {
                BlankRow(index);
                change.ChangePoints = 0;
                change.ChangeAction = " ";
                return;
            }
            if (action == "A" || action == "S") {
                change.ChangeAction = action;
                // Accepted is not called here: Run asks for the next suffix straight away, and
                // ShowQuestion then replaces any refusal.
                PutAt(screen_, SuffixRow(index), kActionColumn, action, ValueColours(state_));
                return;
            }
            Refuse("Must be a [A] to ADD or [S] to SUBTRACT points");
        }
    }

    // Y leads on to the printer check, N back to the entries, and C to the abandon question; if
    // that is not answered Y, the details are asked about again.
    Confirmation Confirm() {
        for (;;) {
            SetColours(screen_, Colours(state_, ColourRole::MessageText, ColourRole::MessageBack));
            const char answer = PromptLine(
                console_, state_,
                {.question = "Are the details correct? (Y/N)",
                 .allowed = "YyNnCc",
                 .defaultAnswer = 'Y',
                 .answerColours = Colours(state_, ColourRole::PromptText, ColourRole::MessageBack)});
            if (answer == 'C' || answer == 'c') {
                if (AbandonChangesPrompt(console_, state_) == 'Y') return Confirmation::Abandoned;
                continue;
            }
            if (answer == 'N' || answer == 'n') return Confirmation::Again;
            return PrinterReady() ? Confirmation::Go : Confirmation::Again;
        }
    }

    bool PrinterReady() {
        const std::string lines[] = {
            "Please ensure that your printer is switched on",
            "and on-line then press any key to continue",
            "$END",
        };
        // Takes the place of the explanation in the lower box. If the operator does not go on, the
        // explanation is put back for further entry; otherwise the box is left for the caller's
        // next message.
        ShowLowerBox(screen_, state_, lines, Colours(state_, ColourRole::BoxText, ColourRole::BoxBack));
        screen_.ShowCursor(false);
        console_.ReadKey();
        if (OkToContinue(console_, state_)) return true;
        ShowExplanation(screen_, state_);
        return false;
    }

    Console& console_;
    Screen& screen_;
    const SharedState& state_;
    SuffixChanges changes_{};
    bool refusalShown_ = false;
};

}  // namespace

void ShowLowerBox(Screen& screen, const SharedState& state, std::span<const std::string> lines,
                  ColourPair colours) {
    ClearRows(screen, state, kBoxTop - 1, 1);
    SetColours(screen, colours);
    TextBox(screen, state, lines, kBoxTop, colours, kFramedWithShadow);
}

void DrawTaxChangeScreen(Screen& screen, const SharedState& state) {
    TitleBar(screen, state, ScreenTitle(state, "BULK TAX CODE CHANGES", "Bulk Tax Code Changes"));
    const ColourPair heading = Colours(state, ColourRole::FieldNumber, ColourRole::Background);
    PutAt(screen, 6, 26, "Suffix   Change     Action", heading);
    PutAt(screen, 7, 35, "Points", heading);
    // The panels leave one column on each side of the fields: points fill columns 36 to 39 within
    // 35 to 40, and the action column 48 within 47 to 49.
    DrawValuePanel(screen, state, 8, 35, 14, 40, true);
    DrawValuePanel(screen, state, 8, 47, 14, 49, true);
    // Uses the same SuffixRow as the entry fields, so each label stays level with its points and
    // action.
    for (std::size_t k = 0; k < kChangedSuffixes.size(); ++k)
        PutAt(screen, SuffixRow(k), 28, std::string(1, kChangedSuffixes[k]) + ":", heading);
    ShowExplanation(screen, state);
}

// Makes a new SuffixEntry for each call, so entries from an earlier call are not offered again.
std::optional<SuffixChanges> EnterSuffixChanges(Console& console, const SharedState& state) {
    return SuffixEntry(console, state).Run();
}

}  // namespace wh::taxchange
