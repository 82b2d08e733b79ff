// Field 6: linking a scheme to a master, making a master, clearing a link.
#include <string>

#include "modules/pensions/field_entry.h"
#include "modules/pensions/rule_support.h"

namespace wh::pensions {
namespace {

bool HasLinkedSchemes(const PensionPollTaxRecord& record, int scheme) {
    for (int k = scheme + 1; k <= kSchemeSlots; ++k)
        if (Slot(record, k).LinkedTo == std::to_string(scheme)) return true;
    return false;
}

void ClearLink(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    if (slot.LinkedTo == " ") return;
    if (slot.LinkedTo == "M" && HasLinkedSchemes(a.record, scheme)) {
        WaitForKey(a, "Cannot change until links have been cleared - press any key");
        return;
    }
    if (!Confirm(a, "Are you sure you want to clear the link ?", 'N')) return;
    // A master, or a mark that names no scheme, only loses its mark.
    if (!IsLinkedSlot(slot)) {
        slot.LinkedTo = " ";
        return;
    }
    const int master = slot.LinkedTo[0] - '0';
    slot.LinkedTo = " ";
    // A band of a group holds nothing of its own once it leaves the group.
    ClearSchemeSlot(a.record, scheme);
    DisplayScheme(a, scheme);
    DisplayScheme(a, master);
}

}  // namespace

void RunLinkRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    FieldEntry entry(a, FieldOf(6).row, ColumnsOf(scheme).value, 1, AfterRefusal::Beep);
    while (const std::optional<std::string> typed = entry.Take()) {
        if (*typed == " ") {
            ClearLink(a, scheme);
            break;
        }
        int master = 0;
        if (const SchemeRefusal refusal = CheckSchemeLink(a.record, scheme, *typed, master)) {
            entry.Refuse(*refusal);
            continue;
        }
        if (master == 0) {
            slot.LinkedTo = "M";
            break;
        }
        if (!Confirm(a, "Are you sure you want to link to scheme " + *typed + " ?", 'Y')) break;
        slot.LinkedTo = *typed;
        CopyMasterToLinked(a.record, master);
        DisplayScheme(a, scheme);
        DisplayScheme(a, master);
        break;
    }
    ShowFieldValue(a, scheme, 6);
}

}  // namespace wh::pensions
