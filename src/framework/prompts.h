// Questions with a one-key answer on the message line, and the notices built on them.
#pragma once

#include <string_view>

#include "framework/box.h"
#include "framework/console.h"
#include "framework/shared_state.h"

namespace wh {

constexpr std::string_view kVersionText = "v1.00";

// A question of the prompt line, named member by member where it is asked.
struct PromptLineInput {
    std::string_view question;
    std::string_view allowed;   // the answers taken
    char defaultAnswer = '\0';  // what [Enter] gives; '\0' a blank
    int row = 0;                // 0: row 25
    ColourPair answerColours{};
    bool useEditor = false;  // typed with the field editor rather than one key press
};

// Asks `question` centred on `row` in the colours the caller set, shows the default after it and waits
// for one of the `allowed` characters. [Enter] gives the default, [Esc] gives 'C'. With `useEditor` the
// answer is typed with the field editor (c, e, y, n come back in capitals), otherwise it is one key press.
// The row is blank afterwards.
char PromptLine(Console& console, const SharedState& state, const PromptLineInput& input);
// "Are you sure you wish to abandon the changes ?" (or `question`), with the beep; 'Y' or 'N'.
char AbandonChangesPrompt(Console& console, const SharedState& state, std::string_view question = {});
// "Is it OK to continue ?": one of Y, y, N, n, C, c ([Esc] answers C).
char OkToContinuePrompt(Console& console, const SharedState& state, char defaultAnswer = 'Y');
// True when "Is it OK to continue ?" (default "Y") is answered Y or y.
bool OkToContinue(Console& console, const SharedState& state);
void VersionNotice(Console& console, const SharedState& state);
// Shows `message` on the message line (with the beep when asked) and waits for any key.
void PressAnyKey(Console& console, const SharedState& state, std::string_view message, bool beep = false);

}  // namespace wh
