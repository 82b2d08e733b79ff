#include "modules/employees/detail_dialogue.h"

#include <string>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/employees/detail_fields.h"
#include "modules/employees/detail_parts.h"
#include "modules/employees/employee_session.h"
#include "modules/employees/field_entry.h"

namespace wh::employees {
namespace {

// Any other payment method, an empty one included, counts as having no bank details.
bool HasBankDetails(const EmployeeSession& session) {
    const std::string& method = session.current.Main.PaymentMethod;
    return method == "T" || method == "A" || method == "B";
}

// Fields that are never entered give way to the next one.
int NumberedField(int field) {
    if (field == field::PreviousPayCopy || field == field::Unused30 || field == field::Inclusion1)
        return field + 1;
    if (field >= field::Unused35 && field <= field::Unused38) return field::OvertimeRate1;
    return field;
}

// The field to enter next; the bank fields are passed over for cash and cheque payments.
int FieldToEnter(const EmployeeSession& session, int field) {
    if (field == field::SortCode && !HasBankDetails(session)) return field::PayFrequency;
    return NumberedField(field);
}

void ShowFieldPrompt(EmployeeSession& session, int field) {
    InfoMessage(session.GetConsole().GetScreen(), session.State(),
                DetailFieldAt(field).optional
                    ? "Enter the appropriate information or [Enter] continue, [?] Help, [Esc] Cancel"
                    : "Enter the appropriate information or  [?] Help, [Esc] Cancel");
}

// The field number question: E, C ([Esc]) or a field number from 2 to 62, asked until it gets one of
// them; an empty entry chooses `next`, or the field that stands in for it.
struct FieldChoice {
    char key = 0;  // 'E', 'C', or 0 with a field
    int field = 0;
};

FieldChoice AskFieldNumber(EmployeeSession& session, int next) {
    Screen& screen = session.GetConsole().GetScreen();
    const SharedState& state = session.State();
    InfoMessage(screen, state, "Enter the field number or [E] to end & save or [Esc] to abandon ALL changes");
    const ColourPair answer = Colours(state, ColourRole::Answer, ColourRole::Background);
    for (;;) {
        ClearToEndOfRow(screen, state, 24, 1);
        SetColours(screen, Colours(state, ColourRole::Question, ColourRole::Background));
        PrintAt(screen, 24, 35, "Field No : ");
        screen.Locate(24, 46);
        FieldEditorInput input{
            .length = 2, .entryColours = answer, .keepDefault = false, .cancelAllowed = true};
        const std::string entry = FieldEditor(session.GetConsole(), state, input).result;
        if (entry == "E" || entry == "C") return {entry[0], 0};
        int field = next;
        if (!entry.empty()) field = CheckDigits(entry) ? std::stoi(entry) : 0;
        if (field < field::Surname || field > kDetailFieldCount) {
            screen.Beep();
            continue;
        }
        // Only the field after the last one passes the bank fields over; a number typed is that field.
        field = entry.empty() ? FieldToEnter(session, field) : NumberedField(field);
        SetColours(screen, answer);
        PrintAt(screen, 24, 46, Fitted(std::to_string(field), 2));
        return {0, field};
    }
}

char AreTheDetailsCorrect(EmployeeSession& session) {
    Screen& screen = session.GetConsole().GetScreen();
    const SharedState& state = session.State();
    SetColours(screen, Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    return PromptLine(session.GetConsole(), state,
                      {.question = "Are the details correct - [Y] Yes, [N] No, [E] End, [Esc] Cancel :",
                       .allowed = "YNEC",
                       .defaultAnswer = 'Y',
                       .answerColours = Colours(state, ColourRole::PromptText, ColourRole::MessageBack),
                       .useEditor = true});
}

bool AbandonRecord(EmployeeSession& session) {
    SetColours(session.GetConsole().GetScreen(),
               Colours(session.State(), ColourRole::MessageText, ColourRole::MessageBack));
    return AbandonChangesPrompt(session.GetConsole(), session.State(), "Abandon this record ?") == 'Y';
}

}  // namespace

CreateScreenOutcome RunCreateScreen(EmployeeSession& session, int screen) {
    session.fieldMode = EmployeeMode::Create;
    if (screen != 1) DrawDetailScreen(session, screen);
    const int first = FirstFieldOf(screen);
    const int last = LastFieldOf(screen);
    bool refused = false;  // the message of a refusal stays up for the field it sends the operator to
    for (int field = first; field <= last;) {
        field = FieldToEnter(session, field);
        if (field > last) break;
        if (!refused) ShowFieldPrompt(session, field);
        const FieldEnd end = EnterDetailField(session, field);
        refused = end == FieldEnd::BackToPayFrequency;
        if (end == FieldEnd::Cancelled) {
            if (AbandonRecord(session)) return CreateScreenOutcome::Abandon;
            continue;
        }
        field = refused ? 19 : field + 1;
    }
    int next = last + 1;  // an empty field number: the field after the last one entered
    for (;;) {
        // The field number question, refused or done with, goes while the details question is asked.
        ClearToEndOfRow(session.GetConsole().GetScreen(), session.State(), 24, 1);
        const char answer = AreTheDetailsCorrect(session);
        if (answer == 'Y') return CreateScreenOutcome::NextScreen;
        if (answer == 'E') return CreateScreenOutcome::SaveNow;
        if (answer == 'C') return CreateScreenOutcome::Abandon;
        const FieldChoice choice = AskFieldNumber(session, next);
        if (choice.key != 0 || choice.field < first || choice.field > last ||
            choice.field == field::Inclusion1) {
            session.GetConsole().GetScreen().Beep();
            continue;
        }
        session.fieldMode = EmployeeMode::Amend;
        ShowFieldPrompt(session, choice.field);
        if (EnterDetailField(session, choice.field) == FieldEnd::Cancelled && AbandonRecord(session))
            return CreateScreenOutcome::Abandon;
        next = choice.field + 1;
    }
}

// Ends only through the field number question. `shown` is the screen on display and `next` the
// field for an empty entry; the two are changed together when the screen changes.
AmendOutcome RunAmendDialogue(EmployeeSession& session) {
    int shown = 1;
    int next = 2;
    DrawDetailScreen(session, shown);
    for (;;) {
        const FieldChoice choice = AskFieldNumber(session, next);
        if (choice.key == 'E') return AmendOutcome::Save;
        if (choice.key == 'C') {
            SetColours(session.GetConsole().GetScreen(),
                       Colours(session.State(), ColourRole::MessageText, ColourRole::MessageBack));
            if (AbandonChangesPrompt(session.GetConsole(), session.State()) == 'Y')
                return AmendOutcome::Abandon;
            // Declining leaves `shown` and `next` as they were, so the same question is put again.
            continue;
        }
        if (ScreenOfField(choice.field) != shown) {
            // The other screen comes up first; an empty entry there chooses the field.
            shown = ScreenOfField(choice.field);
            next = choice.field;
            DrawDetailScreen(session, shown);
            continue;
        }
        ShowFieldPrompt(session, choice.field);
        EnterDetailField(session, choice.field);
        // The result of the entry is not used: even after a cancelled field the following one is
        // offered. After 25 that is 27, after 34 it is 39, and after 14 it is 19 when there are no
        // bank details.
        next = FieldToEnter(session, choice.field + 1);
    }
}

void RunDisplayScreens(EmployeeSession& session) {
    Screen& screen = session.GetConsole().GetScreen();
    for (int number = 1; number <= 4; ++number) {
        DrawDetailScreen(session, number);
        InfoMessage(
            screen, session.State(),
            number < 4 ? "Press any key to continue or [Esc] to cancel" : "Press any key to continue");
        // [Esc] skips the remaining screens; on screen 4 it has the same effect as any other key.
        if (session.GetConsole().ReadKey() == key::kEsc) return;
    }
}

}  // namespace wh::employees
