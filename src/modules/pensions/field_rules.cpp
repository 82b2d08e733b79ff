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

bool OneOf(const std::string& text, std::string_view letters) {
    return text.size() == 1 && letters.find(text.front()) != std::string_view::npos;
}

FieldEntry EntryOf(AmendScreen& a, int scheme, int f, AfterRefusal after = AfterRefusal::Beep) {
    return FieldEntry(a, FieldOf(f).row, ColumnsOf(scheme).value, FieldOf(f).width, after);
}

// A one-letter field: Y or N, or one of `letters` with its own message, typed in either case and stored
// in capitals. True when an entry was taken.
bool LetterRule(AmendScreen& a, int scheme, int f, std::string SchemeSlot::*member, std::string_view letters,
                std::string_view message) {
    FieldEntry entry = EntryOf(a, scheme, f);
    while (const std::optional<std::string> typed = entry.Take()) {
        const std::string letter = UpperCase(*typed);
        if (!OneOf(letter, letters)) {
            entry.Refuse(message);
            continue;
        }
        a.SlotOf(scheme).*member = letter;
        return true;
    }
    return false;
}

void ActiveRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    FieldEntry entry = EntryOf(a, scheme, 1);
    while (const std::optional<std::string> typed = entry.Take()) {
        const std::string status = UpperCase(*typed);
        if (!OneOf(status, std::string(kSchemeStatuses) + "Z")) {
            entry.Refuse("Must be Y=Yes, N=No, H=Hold, D=Delete at Year-End or Z=Zap");
            continue;
        }
        if (status != "Z") {
            slot.Active = status;
        } else if (slot.LinkedTo == "M") {
            ShowFieldValue(a, scheme, 1);
            WaitForKey(a, "Cannot Zap a Master scheme - clear the links first - press any key");
        } else if (Confirm(a, "Are you sure you want to Zap the scheme ?", 'N')) {
            ClearSchemeSlot(a.record, scheme);
            DisplayScheme(a, scheme);
        }
        break;
    }
}

void TypeRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    const GroupSchemes& groups = a.module.groups;
    FieldEntry entry = EntryOf(a, scheme, 2);
    while (const std::optional<std::string> typed = entry.Take()) {
        const std::string type = UpperCase(TrimRight(*typed));
        if (std::find(kSchemeTypes.begin(), kSchemeTypes.end(), type) == kSchemeTypes.end()) {
            entry.Refuse("Must be CISR, COSR, COMP, PPP, AVC, FAVC, PAVC (PT or PTF for Poll Tax)");
            continue;
        }
        const std::string* reference = type == "COSR"   ? &groups.SchemeRefCosr
                                       : type == "COMP" ? &groups.SchemeRefComp
                                       : type == "CISR" ? &groups.SchemeRefCisr
                                                        : nullptr;
        if (reference != nullptr && TrimRight(*reference).empty()) {
            entry.Refuse(type + " scheme not specified in Company Details File");
            continue;
        }
        if (type == "COMP" && a.niLetter != "D") {
            entry.Refuse("An employee with NI Letter " + a.niLetter + " cannot be in a " + type + " scheme");
            continue;
        }
        slot.TypeCode = Fitted(type, 4);
        ShowRowLabels(a);
        ShowHeadings(a, scheme);
        const int fund = GroupFund(groups, slot);
        if (fund != 0) {
            slot.FundTableNo = fund;
            ShowFieldValue(a, scheme, 7);
        }
        if (type != "COMP") {
            slot.MinimumOnly = " ";
            ShowFieldValue(a, scheme, 3);
        }
        if (type == "PT") slot.EeAmount = 0;
        if (type == "PT" || type == "PTF") ShowAmountCell(a, scheme, 10, true);
        break;
    }
}

void MinimumOnlyRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    if (!IsType(slot, "COMP")) {
        WaitForKey(a, "Cannot access if not a COMP scheme - press any key");
        return;
    }
    if (!LetterRule(a, scheme, 3, &SchemeSlot::MinimumOnly, "YN", "Must be Y OR N") ||
        slot.MinimumOnly != "Y")
        return;
    slot.EeAmount = slot.EePayMin = slot.EePayMax = 0;
    slot.ErAmount = slot.ErPayMin = slot.ErPayMax = 0;
    slot.EePercent = slot.ErPercent = " ";
    const SchemeColumns c = ColumnsOf(scheme);
    for (int row = 18; row <= 20; ++row) {
        ShowText(a, row, c.employee, std::string(9, ' '));
        ShowText(a, row, c.employer, std::string(9, ' '));
    }
}

void JoinDateRule(AmendScreen& a, int scheme) {
    FieldEntry entry = EntryOf(a, scheme, 4);
    while (const std::optional<std::string> typed = entry.Take()) {
        if (!CheckDate(*typed).valid) {
            entry.Refuse("Must be valid date in DDMMYY format");
            continue;
        }
        a.SlotOf(scheme).SchemeJoinDate = *typed;
        break;
    }
}

void ContributesRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    if (!LetterRule(a, scheme, 5, &SchemeSlot::EmployeeContributes, "YN", "Must be Y OR N") ||
        slot.EmployeeContributes != "N")
        return;
    slot.EeAmount = slot.EePayMin = slot.EePayMax = 0;
    slot.EePercent = " ";
    for (int row = 18; row <= 20; ++row)
        ShowText(a, row, ColumnsOf(scheme).employee, "    0.00 ");
}

void FundRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    if (IsType(slot, "COSR") || IsType(slot, "COMP")) {
        const std::string type = slot.TypeCode;
        WaitForKey(a, GroupFund(a.module.groups, slot) == 0
                          ? "Group Scheme Refs not set up in option 1.7 and 4.1 - Press any key"
                          : type + " schemes use the Group Pension Fund - Press any key to Continue");
        return;
    }
    const int nameColumn = ColumnsOf(scheme).value + 3;
    FieldEntry entry = EntryOf(a, scheme, 7);
    while (const std::optional<std::string> typed = entry.Take()) {
        const std::string text = TrimRight(*typed).empty() ? "0" : *typed;
        if (!CheckDigits(text)) {
            entry.Refuse("Must be Numeric");
            continue;
        }
        const int fund = std::stoi(text);
        if (fund == 0) {
            ShowText(a, FieldOf(7).row, nameColumn, std::string(22, ' '));
        } else {
            const FundRecord record = ReadFund(a.module.pfco, fund);
            ShowText(a, FieldOf(7).row, nameColumn, "[" + Fitted(record.FundName, 20) + "]");
            if (IsUnusedFund(record)) {
                entry.Refuse("That Pension Fund Fund Number is not in use");
                continue;
            }
        }
        slot.FundTableNo = fund;
        return;
    }
    ShowFieldValue(a, scheme, 7);
}

// The group scheme reference that the fund of the company's group scheme gives; nothing for other types.
std::optional<std::string> GroupReference(AmendScreen& a, const SchemeSlot& slot) {
    const int fund = GroupFund(a.module.groups, slot);
    if (fund == 0) return std::nullopt;
    const FundRecord record = ReadFund(a.module.pfco, fund);
    if (IsType(slot, "COSR")) return record.GroupPolicyRefCosr;
    if (IsType(slot, "COMP")) return record.GroupPolicyRefComp;
    if (IsType(slot, "CISR")) return record.GroupPolicyRefCisr;
    return record.GroupPolicyRefPpp;
}

void PolicyRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    FieldEntry entry = EntryOf(a, scheme, 8, AfterRefusal::Leave);
    while (const std::optional<std::string> typed = entry.Take()) {
        const std::string reference = UpperCase(*typed);
        const std::optional<std::string> group = GroupReference(a, slot);
        if (group && reference != " " && group->substr(0, reference.size()) == reference) {
            entry.Refuse("That's the Group Scheme Reference !");
            continue;
        }
        slot.PolicyRef = Fitted(reference, 25);
        break;
    }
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
    return answer == 'Y' || answer == 'y';
}

void Propagate(AmendScreen& a, int scheme) {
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
            JoinDateRule(a, scheme);
            break;
        case 5:
            ContributesRule(a, scheme);
            break;
        case 6:
            RunLinkRule(a, scheme);
            return;
        case 7:
            FundRule(a, scheme);
            Propagate(a, scheme);
            return;
        case 8:
            PolicyRule(a, scheme);
            break;
        case 9:
            LetterRule(a, scheme, 9, &SchemeSlot::PayMethod, kSchemePayMethods,
                       "Must be Q=cheQue, T=Transfer, B=Bank or O=Other");
            break;
        default:
            RunAmountRule(a, scheme, f);
            return;
    }
    ShowFieldValue(a, scheme, f);
    Propagate(a, scheme);
}

}  // namespace wh::pensions
