/*
 * Questions are put on the screen here and answered with one character, and notices wait for a key
 * press. PromptLine is the core: it draws the question once, then loops through ReadAnswer until
 * the character is one the caller allows. The yes/no questions are thin wrappers that set the
 * question's colours first, because PromptLine prints the question in whatever colours are
 * current. Nothing is remembered between calls, and control stays here until an answer is
 * accepted.
 */
#include "framework/prompts.h"

#include <algorithm>
#include <string>

#include "framework/field_editor.h"
#include "framework/frame.h"

namespace wh {

namespace {

constexpr int kMessageRow = 25;
constexpr char kRefused = '\0';  // a key that cannot be an answer

ColourPair AnswerColours(const SharedState& state) {
    return Colours(state, ColourRole::PromptText, ColourRole::MessageBack);
}

// Turns either kind of input into one character. An editor result that is empty falls back to the
// default. On the key path, codes outside 1 to 255 do not fit a character and become kRefused, so
// the caller beeps and asks again.
char ReadAnswer(Console& console, const SharedState& state, char defaultAnswer, ColourPair colours,
                bool useEditor) {
    if (useEditor) {
        FieldEditorInput input{
            .length = 1, .entryColours = colours, .keepDefault = true, .cancelAllowed = true};
        const std::string result = FieldEditor(console, state, input).result;
        return result.empty() ? defaultAnswer : result.front();
    }
    const int key = console.ReadKey();
    if (key == key::kEnter) return defaultAnswer;
    if (key == key::kEsc) return 'C';
    return key > 0 && key < 256 ? static_cast<char>(key) : kRefused;
}

}  // namespace

char PromptLine(Console& console, const SharedState& state, const PromptLineInput& input) {
    const auto& [question, allowed, defaultAnswer, row, answerColours, useEditor] = input;
    Screen& screen = console.GetScreen();
    // A '\0' default turns into a real blank here, and [Enter] then returns that blank. It is
    // accepted only if `allowed` contains a blank.
    const std::string shownDefault(1, defaultAnswer == '\0' ? ' ' : defaultAnswer);
    const std::string line = std::string(question) + "   ";
    const int shownRow = row == 0 ? kMessageRow : row;
    const int start = CentredLine(screen, line, shownRow, false);
    // The answer sits on the last of the three added blanks. "Is it OK to continue ?" has 22
    // characters, 25 with the blanks, so a start at column 28 puts the answer at 28 + 25 - 1 = 52.
    // The minimum keeps a long question's answer on the row.
    const int answerColumn =
        std::min(start + static_cast<int>(line.size()) - 1, static_cast<int>(Screen::kColumns));

    char answer;
    for (;;) {
        SetColours(screen, answerColours);
        PrintAt(screen, shownRow, answerColumn, shownDefault);
        screen.Locate(shownRow, answerColumn);
        answer = ReadAnswer(console, state, shownDefault.front(), answerColours, useEditor);
        SetColours(screen, answerColours);
        // The match is case-sensitive, so callers list both cases. [Esc] arrives as 'C' and is
        // refused like other characters when 'C' is not listed.
        if (answer != kRefused && allowed.find(answer) != std::string_view::npos) {
            PrintAt(screen, shownRow, answerColumn, std::string(1, answer));
            break;
        }
        PrintAt(screen, shownRow, answerColumn, shownDefault);
        screen.Beep();
    }
    ClearToEndOfRow(screen, state, shownRow, 1);
    return answer;
}

// [Esc] does not leave this question: its 'C' is not among the allowed answers, so it beeps and
// waits. [Enter] means yes, abandon.
char AbandonChangesPrompt(Console& console, const SharedState& state, std::string_view question) {
    Screen& screen = console.GetScreen();
    screen.Beep();
    SetColours(screen, Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    const char answer = PromptLine(
        console, state,
        {.question = question.empty() ? "Are you sure you wish to abandon the changes ?" : question,
         .allowed = "YyNn",
         .defaultAnswer = 'Y',
         .answerColours = AnswerColours(state)});
    return answer == 'Y' || answer == 'y' ? 'Y' : 'N';
}

char OkToContinuePrompt(Console& console, const SharedState& state, char defaultAnswer) {
    SetColours(console.GetScreen(), Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    return PromptLine(console, state,
                      {.question = "Is it OK to continue ?",
                       .allowed = "YyNnCc",
                       .defaultAnswer = defaultAnswer,
                       .answerColours = AnswerColours(state)});
}

// N and C, and so [Esc], both come back as false; a caller that must tell them apart needs
// OkToContinuePrompt.
bool OkToContinue(Console& console, const SharedState& state) {
    const char answer = OkToContinuePrompt(console, state);
    return answer == 'Y' || answer == 'y';
}

void VersionNotice(Console& console, const SharedState& state) {
    Screen& screen = console.GetScreen();
    // substr(1) drops the leading "v", so "v1.00" is shown as "1.00".
    InfoMessage(screen, state,
                "You are using WAGEHARBOUR version " + std::string(kVersionText.substr(1)) +
                    "   -   press any key to continue");
    screen.ShowCursor(false);
    console.ReadKey();
    ClearToEndOfRow(screen, state, kMessageRow, 1);
}

void PressAnyKey(Console& console, const SharedState& state, std::string_view message, bool beep) {
    Screen& screen = console.GetScreen();
    if (beep) {
        MessageLine(screen, state, message);
    } else {
        InfoMessage(screen, state, message);
    }
    // The message is left on the screen after the key, whereas VersionNotice clears its row.
    console.ReadKey();
}

}  // namespace wh
