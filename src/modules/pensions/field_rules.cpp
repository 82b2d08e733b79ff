// The rules of fields 1 to 9 of a scheme.
#include <algorithm>
#include <string>

#include "files/stored_values.h"
#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/pensions/field_entry.h"
#include "modules/pensions/rule_support.h"

namespace wh::pensions {
namespace {

FieldEntry EntryOf(AmendScreen& a, int scheme, int f, AfterRefusal after = AfterRefusal::Beep) {
    return FieldEntry(a, FieldOf(f).row, ColumnsOf(scheme).value, FieldOf(f).width, after);
}

SchemeRuleContext RuleContextOf(const AmendScreen& a) {
    return {a.module.groups, a.module.pfco, a.niLetter, a.limits};
}

// Takes entries of field f until `rule` accepts one; true when an entry was taken.
template <typename Rule>
bool TakeWith(AmendScreen& a, int scheme, int f, Rule rule, AfterRefusal after = AfterRefusal::Beep) {
    // One entry object serves every attempt, since it remembers an earlier refusal; a new one each
    // time would let the user leave after a refused entry.
    FieldEntry entry = EntryOf(a, scheme, f, after);
    while (const std::optional<std::string> typed = entry.Take()) {
        if (const SchemeRefusal refusal = rule(*typed)) {
            entry.Refuse(*refusal);
            continue;
        }
        return true;
    }
    return false;
}

void ActiveRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    // CheckSchemeStatus fills only this local, so a typed Z, which is a command and not a status,
    // never reaches slot.Active.
    std::string status;
    if (!TakeWith(a, scheme, 1, [&](const std::string& typed) { return CheckSchemeStatus(typed, status); }))
        return;
    if (status != "Z") {
        slot.Active = status;
    } else if (const SchemeRefusal master = CheckSchemeZap(slot)) {
        // The Z still stands in the field, so the stored status is put back before the message
        // waits for a key.
        ShowFieldValue(a, scheme, 1);
        WaitForKey(a, *master + " - press any key");
    } else if (Confirm(a, "Are you sure you want to Zap the scheme ?", 'N')) {
        ClearSchemeSlot(a.record, scheme);
        DisplayScheme(a, scheme);
    }
}

void TypeRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    const SchemeRuleContext context = RuleContextOf(a);
    if (!TakeWith(a, scheme, 2,
                  [&](const std::string& typed) { return ApplySchemeType(context, slot, typed); }))
        return;
    // The type affects more than its own field: labels, headings, the fund of a group scheme,
    // field 3 and, for poll tax, the employee amount are redrawn here. Field 2 itself is left to
    // RunFieldRule.
    ShowRowLabels(a);
    ShowHeadings(a, scheme);
    if (GroupFund(a.module.groups, slot) != 0) ShowFieldValue(a, scheme, 7);
    ShowFieldValue(a, scheme, 3);
    if (IsPollTaxSlot(slot)) ShowAmountCell(a, scheme, 10, true);
}

void MinimumOnlyRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    // Enter passes over this field for other types, but its number can still be typed at the
    // prompt.
    if (!IsType(slot, "COMP")) {
        WaitForKey(a, std::string(kNotComp) + " - press any key");
        return;
    }
    if (!TakeWith(a, scheme, 3, [&](const std::string& typed) { return ApplyMinimumOnly(slot, typed); }) ||
        slot.MinimumOnly != "Y")
        return;
    const SchemeColumns c = ColumnsOf(scheme);
    // With "Y" both columns are blanked over nine characters in these three rows; RunAmountRule
    // keeps fields 10 to 12 closed as long as the "Y" stands.
    for (int row = 18; row <= 20; ++row) {
        ShowText(a, row, c.employee, std::string(9, ' '));
        ShowText(a, row, c.employer, std::string(9, ' '));
    }
}

void ContributesRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    if (!TakeWith(a, scheme, 5, [&](const std::string& typed) { return ApplyContributes(slot, typed); }) ||
        slot.EmployeeContributes != "N")
        return;
    // Only the employee column is set to zero on screen; the employer's may still hold amounts.
    // The ninth character, a blank, wipes what stands after the eight of the amount.
    for (int row = 18; row <= 20; ++row)
        ShowText(a, row, ColumnsOf(scheme).employee, "    0.00 ");
}

void FundRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    if (const SchemeRefusal group = GroupFundRefusal(a.module.groups, slot)) {
        WaitForKey(a, GroupFund(a.module.groups, slot) == 0 ? *group + " - Press any key"
                                                             : *group + " - Press any key to Continue");
        return;
    }
    const int nameColumn = ColumnsOf(scheme).value + 3;
    const bool taken = TakeWith(a, scheme, 7, [&](const std::string& typed) {
        // The fund's name is shown as it is looked up, also for a fund not in use.
        const std::string text = TrimRight(typed).empty() ? "0" : typed;
        // Blank text counts as fund 0 and wipes the name: 22 blanks cover the 20 characters of the
        // name and its two brackets. Text that is not digits is not looked up and goes straight to
        // ApplySchemeFund.
        if (CheckDigits(text) && std::stoi(text) == 0) {
            ShowText(a, FieldOf(7).row, nameColumn, std::string(22, ' '));
        } else if (CheckDigits(text)) {
            const FundRecord record = ReadFund(a.module.pfco, std::stoi(text));
            ShowText(a, FieldOf(7).row, nameColumn, "[" + Fitted(record.FundName, 20) + "]");
        }
        return ApplySchemeFund(a.module.pfco, slot, typed);
    });
    // An entry left without a value may have disturbed the field, so the stored fund is shown
    // again.
    if (!taken) ShowFieldValue(a, scheme, 7);
}

}  // namespace

void WaitForKey(AmendScreen& a, std::string_view message) {
    PressAnyKey(a.console, a.state, message, false);
    ClearToEndOfRow(a.console.GetScreen(), a.state, 25, 1);
}

bool Confirm(AmendScreen& a, std::string_view question, char defaultAnswer) {
    SetColours(a.console.GetScreen(), Colours(a.state, ColourRole::MessageText, ColourRole::MessageBack));
    const char answer =
        PromptLine(a.console, a.state,
                   {.question = question,
                    .allowed = "YyNnCc",
                    .defaultAnswer = defaultAnswer,
                    .answerColours = Colours(a.state, ColourRole::PromptText, ColourRole::MessageBack)});
    // Only Y counts as consent; N and C both come back as false.
    return answer == 'Y' || answer == 'y';
}

void Propagate(AmendScreen& a, int scheme) {
    // "M" marks a master. With scheme 2 as master, a slot 4 whose LinkedTo is "2" is drawn again
    // after the copy. The redraw looks only at slots above the master.
    if (a.SlotOf(scheme).LinkedTo != "M") return;
    CopyMasterToLinked(a.record, scheme);
    for (int k = scheme + 1; k <= kSchemeSlots; ++k)
        if (a.SlotOf(k).LinkedTo == std::to_string(scheme)) DisplayScheme(a, k);
}

void RunFieldRule(AmendScreen& a, int scheme, int f) {
    switch (f) {
        case 1:
            ActiveRule(a, scheme);
            break;
        case 2:
            TypeRule(a, scheme);
            break;
        case 3:
            MinimumOnlyRule(a, scheme);
            break;
        case 4:
            TakeWith(a, scheme, 4, [&](const std::string& typed) {
                return ApplySchemeJoinDate(a.SlotOf(scheme), typed);
            });
            break;
        case 5:
            ContributesRule(a, scheme);
            break;
        case 6:
            RunLinkRule(a, scheme);
            return;
        case 7:
            // FundRule draws the field itself, so the common redraw below is bypassed, but the
            // linked schemes still need the change.
            FundRule(a, scheme);
            Propagate(a, scheme);
            return;
        case 8: {
            const SchemeRuleContext context = RuleContextOf(a);
            // The policy reference may be left unchanged even after a refusal, unlike the other
            // fields taken with TakeWith.
            TakeWith(
                a, scheme, 8,
                [&](const std::string& typed) { return ApplyPolicyRef(context, a.SlotOf(scheme), typed); },
                AfterRefusal::Leave);
            break;
        }
        case 9:
            TakeWith(a, scheme, 9,
                     [&](const std::string& typed) { return ApplySchemePayMethod(a.SlotOf(scheme), typed); });
            break;
        default:
            RunAmountRule(a, scheme, f);
            return;
    }
    // Reached whether or not a value was taken: the redraw replaces whatever was typed with what
    // the slot now holds.
    ShowFieldValue(a, scheme, f);
    Propagate(a, scheme);
}

}  // namespace wh::pensions
