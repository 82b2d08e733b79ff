// Fields 10 to 14: the cycle amounts, the band limits, the totals to date and the remittances due.
#include <string>

#include "modules/pensions/field_entry.h"
#include "modules/pensions/rule_support.h"

namespace wh::pensions {
namespace {

FieldEntry ColumnEntry(AmendScreen& a, int scheme, int f, bool employee) {
    const SchemeColumns c = ColumnsOf(scheme);
    return FieldEntry(a, FieldOf(f).row, employee ? c.employee : c.employer, FieldOf(f).width,
                      AfterRefusal::Check);
}

// A fixed amount per cycle has no band: the column's limits go back to 0.
void ClearBand(AmendScreen& a, int scheme, bool employee, double& minimum, double& maximum) {
    minimum = maximum = 0;
    const int column = employee ? ColumnsOf(scheme).employee : ColumnsOf(scheme).employer;
    ShowText(a, FieldOf(11).row, column, "    0.00");
    ShowText(a, FieldOf(12).row, column, "    0.00");
}

void CycleAmountRule(AmendScreen& a, int scheme) {
    SchemeSlot& slot = a.SlotOf(scheme);
    const bool pension = !IsPollTaxSlot(slot);
    if (!IsType(slot, "PT  ") && !(pension && slot.EmployeeContributes == "N")) {
        FieldEntry entry = ColumnEntry(a, scheme, 10, true);
        const std::optional<EnteredAmount> amount = EnterAmount(entry, true);
        if (amount) {
            slot.EeAmount = amount->stored;
            slot.EePercent = amount->flag;
            if (amount->flag == " " && pension) ClearBand(a, scheme, true, slot.EePayMin, slot.EePayMax);
        }
        ShowAmountCell(a, scheme, 10, true, amount.has_value());
    }
    FieldEntry entry = ColumnEntry(a, scheme, 10, false);
    const std::optional<EnteredAmount> amount = EnterAmount(entry, pension);
    if (amount) {
        slot.ErAmount = amount->stored;
        slot.ErPercent = amount->flag;
        if (amount->flag == " " && pension) ClearBand(a, scheme, false, slot.ErPayMin, slot.ErPayMax);
    }
    ShowAmountCell(a, scheme, 10, false, amount.has_value());
}

void BandLimit(AmendScreen& a, int scheme, int f, bool employee, bool codes) {
    SchemeSlot& slot = a.SlotOf(scheme);
    const bool minimum = f == 11;
    double& limit =
        employee ? (minimum ? slot.EePayMin : slot.EePayMax) : (minimum ? slot.ErPayMin : slot.ErPayMax);
    const double other =
        employee ? (minimum ? slot.EePayMax : slot.EePayMin) : (minimum ? slot.ErPayMax : slot.ErPayMin);
    FieldEntry entry = ColumnEntry(a, scheme, f, employee);
    const BandLimitEntry band{minimum ? BandEnd::Minimum : BandEnd::Maximum, employee, codes, other,
                              a.limits};
    const std::optional<double> value = EnterBandLimit(a, entry, band);
    if (value) limit = *value;
    ShowAmountCell(a, scheme, f, employee, value.has_value());
}

void BandRule(AmendScreen& a, int scheme, int f) {
    const SchemeSlot& slot = a.SlotOf(scheme);
    const bool pension = !IsPollTaxSlot(slot);
    if (slot.EmployeeContributes != "N") {
        if (pension && slot.EePercent != "%" && slot.ErPercent != "%") {
            WaitForKey(a, "Bandwidths apply only when % contribution specified - press a key");
            return;
        }
        if (slot.EePercent == "%" || !pension) BandLimit(a, scheme, f, true, pension);
    }
    if (pension && slot.ErPercent == "%") BandLimit(a, scheme, f, false, true);
}

void TotalRule(AmendScreen& a, int scheme, int f, double SchemeSlot::*employee,
               double SchemeSlot::*employer) {
    SchemeSlot& slot = a.SlotOf(scheme);
    if (slot.EmployeeContributes != "N") {
        FieldEntry entry = ColumnEntry(a, scheme, f, true);
        const std::optional<EnteredAmount> amount = EnterAmount(entry, false);
        if (amount) slot.*employee = amount->stored;
        ShowAmountCell(a, scheme, f, true, amount.has_value());
    }
    if (IsPollTaxSlot(slot)) return;
    FieldEntry entry = ColumnEntry(a, scheme, f, false);
    const std::optional<EnteredAmount> amount = EnterAmount(entry, false);
    if (amount) slot.*employer = amount->stored;
    ShowAmountCell(a, scheme, f, false, amount.has_value());
}

}  // namespace

void RunAmountRule(AmendScreen& a, int scheme, int f) {
    // A scheme at the minimum only has no amounts or bands of its own; its totals are still kept.
    if (f <= 12 && a.SlotOf(scheme).MinimumOnly == "Y") {
        WaitForKey(a, "Minimum Only specified for this scheme - press any key");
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
