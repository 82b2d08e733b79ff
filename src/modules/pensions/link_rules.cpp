// Field 6: linking a scheme to a master, making a master, clearing a link.
#include <string>

#include "modules/pensions/field_entry.h"
#include "modules/pensions/rule_support.h"

namespace wh::pensions {
namespace {

void ClearLink(AmendScreen& a, int scheme) {
    // A single blank means no link, so there is nothing to ask about.
    if (a.SlotOf(scheme).LinkedTo == " ") return;
    if (const SchemeRefusal linked = CheckLinkClear(a.record, scheme)) {
        WaitForKey(a, *linked + " - press any key");
        return;
    }
    if (!Confirm(a, "Are you sure you want to clear the link ?", 'N')) return;
    const int master = ClearSchemeLink(a.record, scheme);
    if (master == 0) return;
    // Clearing may alter the master's slot as well, so both schemes are drawn again.
    DisplayScheme(a, scheme);
    DisplayScheme(a, master);
}

}  // namespace

void RunLinkRule(AmendScreen& a, int scheme) {
    FieldEntry entry(a, FieldOf(6).row, ColumnsOf(scheme).value, 1, AfterRefusal::Beep);
    while (const std::optional<std::string> typed = entry.Take()) {
        // A typed blank asks for the link to be cleared; an empty entry gives nothing from Take
        // and ends the loop instead.
        if (*typed == " ") {
            ClearLink(a, scheme);
            break;
        }
        int master = 0;
        if (const SchemeRefusal refusal = CheckSchemeLink(a.record, scheme, *typed, master)) {
            entry.Refuse(*refusal);
            continue;
        }
        // An accepted entry with master 0 names no other scheme, so there is no question and no
        // second scheme to redraw.
        if (master == 0) {
            SetSchemeLink(a.record, scheme, 0);
            break;
        }
        if (!Confirm(a, "Are you sure you want to link to scheme " + *typed + " ?", 'Y')) break;
        SetSchemeLink(a.record, scheme, master);
        DisplayScheme(a, scheme);
        DisplayScheme(a, master);
        break;
    }
    // Every way out passes here, so a declined or abandoned entry is replaced by the stored link.
    ShowFieldValue(a, scheme, 6);
}

}  // namespace wh::pensions
