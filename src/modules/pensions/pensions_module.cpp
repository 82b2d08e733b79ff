/*
 * Opens the data that the pension screens and printouts share and answers the basic questions
 * about a scheme: its type, its link and its fund. OpenPensionsModule reads the company details
 * and the earnings brackets into plain values and keeps the employee files and PFCO open for
 * reading. The type tests compare the stored four-character code, and GroupFund and ShownFund
 * build on them to choose between the company's fund and the slot's own. Writing is kept apart:
 * SaveSchemes opens PMF7 for each save.
 */
#include "modules/pensions/pensions_module.h"

#include "files/rate_tables.h"
#include "framework/general_error.h"
#include "framework/module_start.h"

namespace wh::pensions {

GroupSchemes GroupSchemesOf(const CompanyDetails& details) {
    return {details.SchemeRefCosr, details.SchemeRefComp, details.SchemeRefCisr, details.GroupFundCosr,
            details.GroupFundComp, details.GroupFundCisr, details.GroupFundPpp};
}

// The comparison is exact, padding included: "PPP " matches a stored PPP scheme, "PPP" does not.
bool IsType(const SchemeSlot& slot, std::string_view type) {
    return slot.TypeCode == type;
}

bool IsGroupScheme(const SchemeSlot& slot) {
    return IsType(slot, "COSR") || IsType(slot, "COMP") || IsType(slot, "CISR");
}

bool IsLinkedSlot(const SchemeSlot& slot) {
    // The size is tested first, so an empty LinkedTo is never indexed. A master's "M" and a blank
    // both give false.
    return slot.LinkedTo.size() == 1 && slot.LinkedTo[0] >= '1' && slot.LinkedTo[0] <= '6';
}

int GroupFund(const GroupSchemes& groups, const SchemeSlot& slot) {
    if (IsType(slot, "COSR")) return groups.GroupFundCosr;
    if (IsType(slot, "COMP")) return groups.GroupFundComp;
    if (IsType(slot, "CISR")) return groups.GroupFundCisr;
    if (IsType(slot, "PPP ")) return groups.GroupFundPpp;
    return 0;
}

// For a PPP slot with fund 0 and a PPP group fund of 7 this gives 7; with a fund of its own, say
// 3, it gives 3. CISR shows the slot's number, although it has a group fund too.
int ShownFund(const GroupSchemes& groups, const SchemeSlot& slot) {
    if (IsType(slot, "COSR") || IsType(slot, "COMP")) return GroupFund(groups, slot);
    if (IsType(slot, "PPP ") && slot.FundTableNo == 0) return groups.GroupFundPpp;
    return slot.FundTableNo;
}

CycleLimits CycleLimitsFor(const EarningsLimits& limits, std::string_view payFrequency) {
    if (payFrequency == "M") return {limits.MonthlyLower * 100, limits.MonthlyUpper * 100};
    // Any frequency other than "M", "2" and "4" counts as one week. A weekly limit of 50 pounds at
    // frequency "2" gives 2 * 50 * 100 = 10000 pence.
    const double factor = payFrequency == "2" ? 2 : payFrequency == "4" ? 4 : 1;
    return {factor * limits.WeeklyLower * 100, factor * limits.WeeklyUpper * 100};
}

EarningsLimits LoadEarningsLimits(const SharedState& state, const DriveMap& drives) {
    const EarningsBracketTable brackets = LoadEarningsBrackets(state, drives);
    return {brackets.Brackets[1].WeeklyLowerLimit, brackets.Brackets[5].WeeklyLowerLimit,
            brackets.Brackets[1].MonthlyLowerLimit, brackets.Brackets[5].MonthlyLowerLimit};
}

PensionsModule OpenPensionsModule(ModuleContext& context) {
    const SharedState& state = context.state;
    const CompanyDetails details = LoadCompanyDetails(state, context.drives);
    const EarningsLimits limits = LoadEarningsLimits(state, context.drives);
    return PensionsModule{context,
                          OpenEmployeeFiles(state, context.drives, OpenMode::ReadOnly, {.Pension = true}),
                          OpenDataFile(state, context.drives, DataFile::PFCO, OpenMode::ReadOnly),
                          GroupSchemesOf(details), limits};
}

void SaveSchemes(const PensionsModule& module, long number, const PensionPollTaxRecord& record) {
    // The writable file is a local of this call, so the module's own files stay read only
    // throughout.
    RandomFile pmf7 =
        OpenDataFile(module.context.state, module.context.drives, DataFile::PMF7, OpenMode::ReadWrite);
    WritePensionRecord(pmf7, number, record);
}

FundRecord ReadFund(const RandomFile& pfco, int number) {
    // Number 0, which elsewhere means "no fund", is refused here as well, so callers test for it
    // before they read.
    if (number < 1 || number > pfco.RecordCount())
        throw GeneralError(error_code::kInputPastEnd, pfco.DisplayName(), "record " + std::to_string(number));
    return ReadRecord<FundRecord>(pfco, number);
}

std::string_view PensionsTitle(const SharedState& state) {
    return ScreenTitle(state, "PENSION/POLL TAX DETAILS", "Pension/Poll Tax Details");
}

}  // namespace wh::pensions
