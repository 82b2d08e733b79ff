/*
 * Exercises the one-line questions and notices. Each test feeds a console with scripted keys,
 * calls a prompt and then reads back the text, colours, cursor and beeps of its screen. An empty
 * script is used on purpose: the prompt draws itself, its first wait for a key throws
 * KeysExhausted, and the screen stays as the operator would see it. PromptLine is tested first,
 * then the prompts with fixed wording.
 */
#include "framework/prompts.h"

#include "screen_test_support.h"

namespace wh {
namespace {

class PromptsTest : public ScreenTest {
  protected:
    ColourPair Answer() const { return Pair(ColourRole::PromptText, ColourRole::MessageBack); }
    std::unique_ptr<Console> console;
};

TEST_F(PromptsTest, QuestionIsCentredWithTheDefaultAfterIt) {
    // The question, two blanks and the answer take 41 + 3 = 44 columns. Centred, they start at 40
    // - 44 / 2 = 18, and the answer falls at 18 + 41 + 2 = 61.
    const std::string question(41, 'Q');
    console = Keys("");
    // The question is drawn in the colours current at the call, and only the answer uses the pair
    // that is passed in.
    console->GetScreen().SetColours(14, 4);
    EXPECT_THROW(PromptLine(*console, state,
                            {.question = question,
                             .allowed = "YyNn",
                             .defaultAnswer = 'N',
                             .answerColours = ColourPair{15, 2}}),
                 KeysExhausted);
    const Screen& screen = console->GetScreen();
    EXPECT_EQ(RowText(screen, 25, 18, 45), question + "  N ");
    EXPECT_EQ(RowText(screen, 25, 17, 1), " ");
    EXPECT_EQ(CellColours(screen, 25, 18), (ColourPair{14, 4}));
    EXPECT_EQ(CellColours(screen, 25, 61), (ColourPair{15, 2}));
    EXPECT_EQ(screen.CursorRow(), 25);
    EXPECT_EQ(screen.CursorColumn(), 61);
    EXPECT_EQ(screen.Beeps(), 0);
}

TEST_F(PromptsTest, AnswersAndRefusals) {
    // Esc is turned into a capital C and then checked like any other answer, so it is refused with
    // a beep where C is not allowed. Without the editor one key answers and keeps its case; with
    // it the key becomes a capital and counts only after Enter. Each refusal beeps once: "x{F1}Y"
    // gives 2.
    const struct {
        const char* name;
        std::string keys;
        std::string allowed;
        char defaultAnswer;
        bool useEditor;
        char answer;
        int beeps;
    } cases[] = {
        {"Enter gives the default", "{Enter}", "YyNn", 'N', false, 'N', 0},
        {"a key keeps its case", "y", "YyNn", 'N', false, 'y', 0},
        {"a refused key beeps and asks again", "x{F1}Y", "YyNn", 'N', false, 'Y', 2},
        {"Esc gives C", "{Esc}", "YyNnCc", 'Y', false, 'C', 0},
        {"Esc refused when C is not allowed", "{Esc}n", "YyNn", 'Y', false, 'n', 1},
        {"an empty default is a blank", "{Enter}", " Y", '\0', false, ' ', 0},
        {"editor: capitals", "y{Enter}", "YN", 'N', true, 'Y', 0},
        {"editor: Enter keeps the default", "{Enter}", "YN", 'N', true, 'N', 0},
        {"editor: Esc", "{Esc}", "YNC", 'N', true, 'C', 0},
        {"editor: refused, then accepted", "x{Enter}N{Enter}", "YN", 'Y', true, 'N', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        console = Keys(c.keys);
        const char answer = PromptLine(*console, state,
                                       {.question = "Question ?",
                                        .allowed = c.allowed,
                                        .defaultAnswer = c.defaultAnswer,
                                        .answerColours = Answer(),
                                        .useEditor = c.useEditor});
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(console->GetScreen().Beeps(), c.beeps);
        EXPECT_EQ(RowText(console->GetScreen(), 25), std::string(80, ' '));
        // Blank text alone would not show that the line was cleared in the normal screen colours,
        // so one cell in the middle is checked too.
        EXPECT_EQ(CellColours(console->GetScreen(), 25, 40), Pair(ColourRole::Label, ColourRole::Background));
    }
}

TEST_F(PromptsTest, RefusedKeyShowsTheDefaultAgain) {
    // The x is refused and the script ends at the second wait, so the screen shows the question
    // drawn anew, with Y back in the answer's place.
    console = Keys("x");
    EXPECT_THROW(PromptLine(*console, state,
                            {.question = "Is it OK to continue ?",
                             .allowed = "YyNn",
                             .defaultAnswer = 'Y',
                             .row = 12,
                             .answerColours = Answer()}),
                 KeysExhausted);
    // 22 + 3 characters from column 28: the answer at 52.
    EXPECT_EQ(RowText(console->GetScreen(), 12, 28, 25), "Is it OK to continue ?  Y");
    EXPECT_EQ(RowText(console->GetScreen(), 25), std::string(80, ' ')) << "the given row is used";
}

TEST_F(PromptsTest, OkToContinue) {
    // Answers come back as typed, except that Esc gives a capital C. Code that calls this prompt
    // must therefore accept n and c in either case.
    const struct {
        std::string keys;
        char answer;
        int beeps;
    } cases[] = {{"{Enter}", 'Y', 0}, {"X{Enter}", 'Y', 1}, {"{Esc}", 'C', 0}, {"n", 'n', 0}, {"c", 'c', 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        console = Keys(c.keys);
        EXPECT_EQ(OkToContinuePrompt(*console, state), c.answer);
        EXPECT_EQ(console->GetScreen().Beeps(), c.beeps);
    }
    console = Keys("");
    EXPECT_THROW(OkToContinuePrompt(*console, state, 'N'), KeysExhausted);
    const Screen& screen = console->GetScreen();
    EXPECT_EQ(RowText(screen, 25, 28, 25), "Is it OK to continue ?  N");
    EXPECT_EQ(CellColours(screen, 25, 28), Pair(ColourRole::MessageText, ColourRole::MessageBack));
    EXPECT_EQ(CellColours(screen, 25, 52), Answer());
}

TEST_F(PromptsTest, AbandonChanges) {
    // The question beeps once by itself and once more for each refusal, and Esc is refused here:
    // "x{Esc}N" gives 1 + 2 = 3. Small letters come back as capitals, unlike in the prompt above.
    const struct {
        std::string keys;
        char answer;
        int beeps;  // the question's own beep included
    } cases[] = {
        {"{Enter}", 'Y', 1}, {"{Esc}{Enter}", 'Y', 2}, {"n", 'N', 1}, {"y", 'Y', 1}, {"x{Esc}N", 'N', 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        console = Keys(c.keys);
        EXPECT_EQ(AbandonChangesPrompt(*console, state), c.answer);
        EXPECT_EQ(console->GetScreen().Beeps(), c.beeps);
    }
    console = Keys("");
    EXPECT_THROW(AbandonChangesPrompt(*console, state, "Abandon this record ?"), KeysExhausted);
    // The text given replaces the standard question and is centred anew: 21 + 3 = 24 columns start
    // at 40 - 12 = 28.
    EXPECT_EQ(RowText(console->GetScreen(), 25, 28, 24), "Abandon this record ?  Y");
    console = Keys("");
    EXPECT_THROW(AbandonChangesPrompt(*console, state), KeysExhausted);
    EXPECT_EQ(RowText(console->GetScreen(), 25, 16, 49), "Are you sure you wish to abandon the changes ?  Y");
}

TEST_F(PromptsTest, VersionNoticeWaitsForAKeyAndClearsTheLine) {
    const std::string notice = "You are using WAGEHARBOUR version 1.00   -   press any key to continue";
    console = Keys("");
    EXPECT_THROW(VersionNotice(*console, state), KeysExhausted);
    const Screen& screen = console->GetScreen();
    // The notice is 70 columns long, so centring puts it at 40 - 35 = 5.
    EXPECT_EQ(RowText(screen, 25, 5, static_cast<int>(notice.size())), notice);
    EXPECT_FALSE(screen.CursorVisible());
    EXPECT_EQ(screen.Beeps(), 0);

    console = Keys("q");
    VersionNotice(*console, state);
    EXPECT_EQ(RowText(console->GetScreen(), 25), std::string(80, ' '));
}

TEST_F(PromptsTest, PressAnyKeyTakesOneKey) {
    // Esc counts as a key like any other. The first call must take it alone and leave the z for
    // the second.
    console = Keys("{Esc}z");
    PressAnyKey(*console, state, "Reindexing is complete - press any key");
    // The message is still on the row after the key was taken: unlike the version notice, this one
    // does not clear its line.
    EXPECT_EQ(RowText(console->GetScreen(), 25, 21, 38), "Reindexing is complete - press any key");
    EXPECT_EQ(console->GetScreen().Beeps(), 0);
    // The last argument asks for a beep with the message; the call before did without it.
    PressAnyKey(*console, state, "There are no employee records present - press any key", true);
    EXPECT_EQ(console->GetScreen().Beeps(), 1);
    // Both keys are used up, one for each call.
    EXPECT_THROW(console->ReadKey(), KeysExhausted);
}

}  // namespace
}  // namespace wh
