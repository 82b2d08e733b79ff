// The check made before an employee's schemes are saved: every active scheme complete.
#include "framework/values.h"
#include "modules/pensions/scheme_screen.h"

namespace wh::pensions {
namespace {

constexpr std::string_view kCannotBeBlank = "This field cannot be blank if scheme is active";

// A field of blanks counts as empty, since stored fields are padded.
bool Blank(std::string_view text) {
    return TrimRight(text).empty();
}

// The first failing field of one active scheme (f 1 to 14; 0 when it is complete).
SaveFailure CheckScheme(const SchemeSlot& slot, const GroupSchemes& groups) {
    const bool pollTax = IsPollTaxSlot(slot);
    if (Blank(slot.TypeCode)) return {2, std::string(kCannotBeBlank)};
    if (!pollTax && Blank(slot.EmployeeContributes)) return {5, std::string(kCannotBeBlank)};
    // By now the type is known to be filled; a fund is required of pension and poll tax schemes
    // alike.
    if (slot.FundTableNo == 0) return {7, std::string(kCannotBeBlank)};
    if (Blank(slot.PayMethod)) return {9, std::string(kCannotBeBlank)};
    // A COMP scheme marked minimum only needs no amounts. For the others one side, employee or
    // employer, is enough.
    if (!pollTax && slot.MinimumOnly != "Y" && slot.EeAmount == 0 && slot.ErAmount == 0)
        return {10, "Amounts or Percentages required"};
    // Tested after the amounts, so a COMP scheme with neither amounts nor this mark is reported at
    // field 10 first.
    if (IsType(slot, "COMP") && Blank(slot.MinimumOnly))
        return {3, "Field cannot be blank for a COMP scheme"};
    if (IsType(slot, "PTF ") && slot.EeAmount == 0) return {10, "Field cannot be zero for a PTF scheme"};
    if (pollTax && slot.EePayMax == 0) return {12, "Field cannot be zero for a Poll Tax scheme"};
    // The slot may still hold a fund number while the company no longer has the group fund; field
    // 7 is then reported without a text.
    if ((IsType(slot, "COSR") || IsType(slot, "COMP")) && GroupFund(groups, slot) == 0) return {7, ""};
    // A PPP scheme needs its own reference only when there is no PPP group fund.
    const bool needsReference =
        IsType(slot, "AVC ") || IsType(slot, "FAVC") || (IsType(slot, "PPP ") && groups.GroupFundPpp == 0);
    if (Blank(slot.PolicyRef) && needsReference) return {8, "Policy Reference must be specified"};
    return {};
}

}  // namespace

SaveFailure SaveCheck(const PensionPollTaxRecord& record, const GroupSchemes& groups) {
    for (int scheme = 1; scheme <= kSchemeSlots; ++scheme) {
        const SchemeSlot& slot = Slot(record, scheme);
        // Slots with any other status are not checked, so they may be saved incomplete.
        if (slot.Active != "Y") continue;
        SaveFailure failure = CheckScheme(slot, groups);
        if (failure.field == 0) continue;
        // Turns the field of the scheme into the screen's field number: field 8 of scheme 3
        // becomes 8 + 2 * 14 = 36.
        failure.field += (scheme - 1) * kFieldsPerScheme;
        return failure;
    }
    return {};
}

}  // namespace wh::pensions
