// Fields 10 to 14: the cycle amounts, the band limits, the totals to date and the remittances due.
#include <string>

#include "modules/pensions/field_entry.h"
#include "modules/pensions/rule_support.h"

namespace wh::pensions {
namespace {

// Each column gets an entry of its own, so a refusal in the employee's does not affect the
// employer's. Under Check, [Esc] or an empty entry leaves the value alone only until the first
// refusal.
FieldEntry ColumnEntry(AmendScreen& a, int scheme, int f, bool employee) {
    const SchemeColumns c = ColumnsOf(scheme);
    return FieldEntry(a, FieldOf(f).row, employee ? c.employee : c.employer, FieldOf(f).width,
                      AfterRefusal::Check);
}

// A fixed amount per cycle has no band: the column shows its limits back at 0.
void ShowClearedBand(AmendScreen& a, int scheme, bool employee) {
    const int column = employee ? ColumnsOf(scheme).employee : ColumnsOf(scheme).employer;
    ShowText(a, FieldOf(11).row, column, "    0.00");
    ShowText(a, FieldOf(12).row, column, "    0.00");
}

void CycleAmount(AmendScreen& a, int scheme, bool employee) {
    SchemeSlot& slot = a.SlotOf(scheme);
    FieldEntry entry = ColumnEntry(a, scheme, 10, employee);
    const std::optional<EnteredAmount> amount = EnterAmount(entry, PercentAllowed(slot, employee));
    if (amount && StoreCycleAmount(slot, employee, *amount)) ShowClearedBand(a, scheme, employee);
    ShowAmountCell(a, scheme, 10, employee, amount.has_value());
}

void CycleAmountRule(AmendScreen& a, int scheme) {
    if (EmployeeAmountOpen(a.SlotOf(scheme))) CycleAmount(a, scheme, true);
    CycleAmount(a, scheme, false);
}

void BandLimit(AmendScreen& a, int scheme, int f, bool employee) {
    SchemeSlot& slot = a.SlotOf(scheme);
    const BandEnd end = f == 11 ? BandEnd::Minimum : BandEnd::Maximum;
    FieldEntry entry = ColumnEntry(a, scheme, f, employee);
    const std::optional<double> value = EnterBandLimit(a, entry, BandEntryOf(slot, employee, end, a.limits));
    if (value) BandLimitOf(slot, employee, end) = *value;
    ShowAmountCell(a, scheme, f, employee, value.has_value());
}

void BandRule(AmendScreen& a, int scheme, int f) {
    const SchemeSlot& slot = a.SlotOf(scheme);
    // Where the employee does not contribute, a scheme with no band open is passed over without a word.
    if (slot.EmployeeContributes != "N" && !BandOpen(slot, true) && !BandOpen(slot, false)) {
        WaitForKey(a, std::string(kBandsClosed) + " - press a key");
        return;
    }
    if (BandOpen(slot, true)) BandLimit(a, scheme, f, true);
    if (BandOpen(slot, false)) BandLimit(a, scheme, f, false);
}

void TotalRule(AmendScreen& a, int scheme, int f, double SchemeSlot::*employee,
               double SchemeSlot::*employer) {
    SchemeSlot& slot = a.SlotOf(scheme);
    if (TotalOpen(slot, true)) {
        FieldEntry entry = ColumnEntry(a, scheme, f, true);
        const std::optional<EnteredAmount> amount = EnterAmount(entry, false);
        if (amount) slot.*employee = amount->stored;
        ShowAmountCell(a, scheme, f, true, amount.has_value());
    }
    if (!TotalOpen(slot, false)) return;
    FieldEntry entry = ColumnEntry(a, scheme, f, false);
    const std::optional<EnteredAmount> amount = EnterAmount(entry, false);
    if (amount) slot.*employer = amount->stored;
    ShowAmountCell(a, scheme, f, false, amount.has_value());
}

}  // namespace

void RunAmountRule(AmendScreen& a, int scheme, int f) {
    // A scheme at the minimum only has no amounts or bands of its own; its totals are still kept.
    if (f <= 12 && a.SlotOf(scheme).MinimumOnly == "Y") {
        WaitForKey(a, std::string(kMinimumOnlyClosed) + " - press any key");
        return;
    }
    switch (f) {
        case 10:
            CycleAmountRule(a, scheme);
            break;
        case 11:
        case 12:
            BandRule(a, scheme, f);
            break;
        case 13:
            TotalRule(a, scheme, f, &SchemeSlot::EeYearToDate, &SchemeSlot::ErYearToDate);
            break;
        default:
            TotalRule(a, scheme, f, &SchemeSlot::EeRemittanceDue, &SchemeSlot::ErRemittanceDue);
            break;
    }
}

}  // namespace wh::pensions
