/*
 * Applies the rule of one field to the record set handed in. Fields made of several parts have
 * their own dialogues here, which prompt for the remaining parts; the others go through
 * ApplyValueRule without further questions. The dialogues write into the set as they go and report
 * success with an empty RuleResult. The set may thus be half changed when the verdict is not
 * Accepted, and the caller must then drop it, as EnterDetailField does with its copy.
 */
#include "modules/employees/field_rules.h"

#include "framework/frame.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/employees/detail_fields.h"
#include "modules/employees/detail_formats.h"
#include "modules/employees/detail_parts.h"
#include "modules/employees/employee_session.h"

namespace wh::employees {
namespace {

RuleResult Cancel() {
    return {RuleVerdict::Cancelled, {}, false};
}

// The sex is asked when the title does not tell it; a temporary NI number of a new employee follows it.
RuleResult TitleAndSex(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed) {
    ApplyTitle(set, typed);
    PutValue(session, 9, 23, set.Main.Title);
    // Judged by the title as stored in the record, not by the text typed. The title is already in
    // the set when the sex is asked, so [Esc] here gives up both.
    if (!TitleTellsSex(set.Main.Title)) {
        for (;;) {
            const TypedEntry entry = EnterAt(session, 9, 31, 1);
            if (entry.cancelled) return Cancel();
            const RuleResult answer = ApplySex(set, entry.text);
            if (answer.verdict == RuleVerdict::Accepted) break;
            Refuse(session, answer.message);
        }
    }
    // Has to come last, when the sex is settled by either route; called earlier, it would go by
    // the sex held before.
    TemporaryNiFollowsSex(RuleContextOf(session), set);
    return {};
}

// Field 18: the account number, then the BOBS or Autopay reference under it.
RuleResult Account(EmployeeSession& session, EmployeeRecordSet& set, std::string_view typed, bool clear) {
    ApplyAccount(set, typed, clear);
    PutValue(session, 21, 23, set.Main.AccountNo);
    // Neither part is refused here: the loop comes round again only after "?", and an empty
    // reference goes to ApplyBankRef like any other.
    for (;;) {
        const TypedEntry entry = EnterAt(session, 22, 23, 5);
        if (entry.cancelled) return Cancel();
        if (entry.text == "?") {
            ShowFieldHelp(session, set, 18, HelpReason::Asked);
            continue;
        }
        ApplyBankRef(RuleContextOf(session), set, entry.text);
        return {};
    }
}

// Fields 31 to 34: the letter, then the five amounts; the row goes into the record only when all six
// steps are done.
RuleResult NiRowEntry(EmployeeSession& session, EmployeeRecordSet& set, int field, std::string_view typed,
                      bool clear) {
    // The field number gives both rows: field 33 is NI row 3 and stands on screen row 20.
    const int row = field - field::NiRow1 + 1;
    const int screenRow = 17 + row;
    NiRow values;
    bool rowDone = false;
    const RuleResult letter = ApplyNiLetter(set, row, typed, clear, values, rowDone);
    // With rowDone the letter alone has settled the row, so no amounts are asked and the letter's
    // own result goes back.
    if (letter.verdict != RuleVerdict::Accepted || rowDone) return letter;
    PutValue(session, screenRow, 16, Fitted(values.letter, 1));
    // The step advances only at the foot of the loop, so a refused amount is asked again in the
    // same column while the earlier ones stand.
    for (std::size_t step = 0; step < kNiAmountColumns.size();) {
        const int column = kNiAmountColumns[step];
        const TypedEntry entry = EnterAt(session, screenRow, column, 8);
        if (entry.cancelled) return Cancel();
        // An empty entry leaves the amount as it stands in `values`, and that is what is then
        // shown.
        if (!entry.text.empty()) {
            const RuleResult amount = ApplyNiAmount(step, entry.text, values.amounts[step]);
            if (amount.verdict != RuleVerdict::Accepted) {
                Refuse(session, amount.message);
                continue;
            }
        }
        PutValue(session, screenRow, column, MoneyShown(values.amounts[step], 8));
        ClearToEndOfRow(session.GetConsole().GetScreen(), session.State(), 25, 1);
        ++step;
    }
    WriteNiRow(set, row, values);
    return {};
}

// Fields 48 to 56: the code with its checks and its description, then the standard amount.
RuleResult InclusionEntryRule(EmployeeSession& session, EmployeeRecordSet& set, int field,
                              std::string_view typed, bool clear) {
    std::string code;
    bool entryDone = false;
    const RuleResult checked =
        ApplyInclusionCode(RuleContextOf(session), set, field, typed, clear, code, entryDone);
    // entryDone works as rowDone does for the NI rows: the entry is complete without an amount.
    if (checked.verdict != RuleVerdict::Accepted || entryDone) return checked;
    const DetailField& place = DetailFieldAt(field);
    PutValue(session, place.row, place.column, code);
    // Nine characters from column + 4 end at column + 12, three columns short of the amount at
    // column + 16.
    PutValue(session, place.row, place.column + 4,
             Fitted(DescribeInclusionCode(code, session.payElements), 9));
    for (;;) {
        const TypedEntry amountEntry = EnterAt(session, place.row, place.column + 16, 8);
        if (amountEntry.cancelled) return Cancel();
        if (amountEntry.text == "?") {
            ShowFieldHelp(session, set, field, HelpReason::Asked);
            continue;
        }
        // A refused amount is dealt with here by the field's help and a new prompt, so past this
        // point the caller sees only acceptance or [Esc].
        if (ApplyInclusionAmount(set, field, code, amountEntry.text).verdict == RuleVerdict::Accepted)
            return {};
        ShowFieldHelp(session, set, field, HelpReason::Refused);
    }
}

}  // namespace

// Built for each call and not kept, because fieldMode changes while create mode corrects a field.
RuleContext RuleContextOf(const EmployeeSession& session) {
    return {session.menuMode, session.fieldMode, session.payElements};
}

RuleResult ApplyFieldRule(EmployeeSession& session, EmployeeRecordSet& set, int field, std::string_view typed,
                          bool clear) {
    if (field == field::TitleAndSex) return TitleAndSex(session, set, typed);
    if (field == field::Account) return Account(session, set, typed, clear);
    // The range tests here and below rely on the NI rows and the inclusions having consecutive
    // field numbers.
    if (field >= field::NiRow1 && field <= field::NiRow4)
        return NiRowEntry(session, set, field, typed, clear);
    if (field >= field::Inclusion2 && field <= field::Inclusion10)
        return InclusionEntryRule(session, set, field, typed, clear);
    // The director field shows what was typed, in capitals, before it is checked.
    if (field == field::Director) PutValue(session, 11, 67, Fitted(clear ? "N" : UpperCase(typed), 3));
    RuleResult result = ApplyValueRule(RuleContextOf(session), set, field, typed, clear);
    if (result.verdict == RuleVerdict::Accepted) {
        // Set on the session itself, not in `set`, so dropping the set does not take it back;
        // AmendMode resets it before the next employee.
        if (field == field::Surname || field == field::Department) session.nameOrDepartmentEntered = true;
    } else if ((field == field::LeaveDate || field == field::PayFrequency || field == field::RateIndicator) &&
               !result.message.empty()) {
        // The leave date of a processed leaver and the annual rule show the old value again.
        Refuse(session, result.message);
        ShowField(session, set, field);
        result.shown = true;
    }
    return result;
}

}  // namespace wh::employees
