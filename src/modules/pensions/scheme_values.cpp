/*
 * Holds the rules for the values of a pension or poll tax scheme, free of any screen work.
 * Functions take what was typed, test it and return a refusal text, or nothing when the value is
 * accepted; the Apply functions then store it in the slot, while the Check functions leave storing
 * to the caller. Storing one field can reset others that no longer fit, such as amounts, pay bands
 * or the fund number. The Open functions tell which amounts may be entered for a slot as it
 * stands. SaveCheck finally looks at each active scheme as a whole.
 */
#include "modules/pensions/scheme_values.h"

#include <algorithm>

#include "files/stored_values.h"
#include "framework/text_layout.h"
#include "framework/values.h"

namespace wh::pensions {
namespace {

// The member changes only when the letter is accepted, so a refused entry leaves the old value in
// place.
SchemeRefusal YesOrNo(std::string& member, std::string_view typed) {
    const std::string letter = UpperCase(typed);
    if (!OneOf(letter, "YN")) return "Must be Y OR N";
    member = letter;
    return std::nullopt;
}

bool IsAdditionalContribution(const SchemeSlot& slot) {
    return IsType(slot, "AVC ") || IsType(slot, "FAVC") || IsType(slot, "PAVC");
}

// The group scheme reference that the fund of the company's group scheme gives; nothing for other types.
std::optional<std::string> GroupReference(const SchemeRuleContext& context, const SchemeSlot& slot) {
    const int fund = GroupFund(context.groups, slot);
    // Keeps fund 0 away from ReadFund, which throws for it.
    if (fund == 0) return std::nullopt;
    const FundRecord record = ReadFund(context.pfco, fund);
    if (IsType(slot, "COSR")) return record.GroupPolicyRefCosr;
    if (IsType(slot, "COMP")) return record.GroupPolicyRefComp;
    if (IsType(slot, "CISR")) return record.GroupPolicyRefCisr;
    // GroupFund is non-zero for four types only, so after the three tests above the slot can only
    // be PPP.
    return record.GroupPolicyRefPpp;
}

bool HasLinkedSchemes(const PensionPollTaxRecord& record, int scheme) {
    // Earlier schemes need no look, since a link always points to a lower number.
    for (int k = scheme + 1; k <= kSchemeSlots; ++k)
        if (Slot(record, k).LinkedTo == std::to_string(scheme)) return true;
    return false;
}

// The limit of the side's band end, of a slot or a const slot.
template <typename S>
auto& BandEndOf(S& slot, bool employee, BandEnd end) {
    // The auto& result refers to the slot's own member and is const for a const slot. The same
    // choice thus serves reading in BandEntryOf and writing in StoreCycleAmount.
    if (employee) return end == BandEnd::Minimum ? slot.EePayMin : slot.EePayMax;
    return end == BandEnd::Minimum ? slot.ErPayMin : slot.ErPayMax;
}

constexpr std::string_view kCannotBeBlank = "This field cannot be blank if scheme is active";

// The first failing field of one active scheme (f 1 to 14; 0 when it is complete).
SaveFailure CheckScheme(const SchemeSlot& slot, const GroupSchemes& groups) {
    const bool pollTax = IsPollTaxSlot(slot);
    if (IsBlank(slot.TypeCode)) return {2, std::string(kCannotBeBlank)};
    if (!pollTax && IsBlank(slot.EmployeeContributes)) return {5, std::string(kCannotBeBlank)};
    if (slot.FundTableNo == 0) return {7, std::string(kCannotBeBlank)};
    if (IsBlank(slot.PayMethod)) return {9, std::string(kCannotBeBlank)};
    if (!pollTax && slot.MinimumOnly != "Y" && slot.EeAmount == 0 && slot.ErAmount == 0)
        return {10, "Amounts or Percentages required"};
    if (IsType(slot, "COMP") && IsBlank(slot.MinimumOnly))
        return {3, "Field cannot be blank for a COMP scheme"};
    if (IsType(slot, "PTF ") && slot.EeAmount == 0) return {10, "Field cannot be zero for a PTF scheme"};
    if (pollTax && slot.EePayMax == 0) return {12, "Field cannot be zero for a Poll Tax scheme"};
    if ((IsType(slot, "COSR") || IsType(slot, "COMP")) && GroupFund(groups, slot) == 0) return {7, ""};
    const bool needsReference =
        IsType(slot, "AVC ") || IsType(slot, "FAVC") || (IsType(slot, "PPP ") && groups.GroupFundPpp == 0);
    if (IsBlank(slot.PolicyRef) && needsReference) return {8, "Policy Reference must be specified"};
    return {};
}

}  // namespace

SchemeRefusal CheckSchemeStatus(std::string_view typed, std::string& status) {
    const std::string letter = UpperCase(typed);
    // Z is accepted as an entry but is not among the stored statuses. For that reason the letter
    // goes to the caller's variable and not into a slot.
    if (!OneOf(letter, std::string(kSchemeStatuses) + "Z"))
        return "Must be Y=Yes, N=No, H=Hold, D=Delete at Year-End or Z=Zap";
    status = letter;
    return std::nullopt;
}

SchemeRefusal CheckSchemeZap(const SchemeSlot& slot) {
    // Refused for any slot marked M, even when no scheme is linked to it; the mark has to be
    // cleared first.
    if (slot.LinkedTo == "M") return "Cannot Zap a Master scheme - clear the links first";
    return std::nullopt;
}

SchemeRefusal ApplySchemeType(const SchemeRuleContext& context, SchemeSlot& slot, std::string_view typed) {
    // The list holds the codes without padding, so "ppp " is compared as "PPP".
    const std::string type = UpperCase(TrimRight(typed));
    if (std::find(kSchemeTypes.begin(), kSchemeTypes.end(), type) == kSchemeTypes.end())
        return "Must be CISR, COSR, COMP, PPP, AVC, FAVC, PAVC (PT or PTF for Poll Tax)";
    const GroupSchemes& groups = context.groups;
    // Only the three group scheme types need a reference in the company details; a null pointer
    // skips the test for the rest.
    const std::string* reference = type == "COSR"   ? &groups.SchemeRefCosr
                                   : type == "COMP" ? &groups.SchemeRefComp
                                   : type == "CISR" ? &groups.SchemeRefCisr
                                                    : nullptr;
    if (reference != nullptr && IsBlank(*reference)) return type + " scheme not specified in Company Details File";
    // The last refusal: up to here the slot is untouched, so a refused type changes nothing.
    if (type == "COMP" && context.niLetter != "D")
        return "An employee with NI Letter " + context.niLetter + " cannot be in a " + type + " scheme";
    slot.TypeCode = Fitted(type, 4);
    // Has to follow the new TypeCode, because GroupFund chooses by the type stored in the slot.
    const int fund = GroupFund(groups, slot);
    // Without a group fund the slot keeps the number it had, even one entered under the former
    // type.
    if (fund != 0) slot.FundTableNo = fund;
    // Only COMP schemes have this mark, and SaveCheck would take a "Y" left behind as a reason to
    // accept missing amounts.
    if (type != "COMP") slot.MinimumOnly = " ";
    if (type == "PT") slot.EeAmount = 0;
    return std::nullopt;
}

SchemeRefusal ApplyMinimumOnly(SchemeSlot& slot, std::string_view typed) {
    if (!IsType(slot, "COMP")) return std::string(kNotComp);
    if (SchemeRefusal refusal = YesOrNo(slot.MinimumOnly, typed)) return refusal;
    if (slot.MinimumOnly != "Y") return std::nullopt;
    // Minimum only leaves neither side an amount or a pay band of its own, so both are cleared
    // along with their percent signs.
    slot.EeAmount = slot.EePayMin = slot.EePayMax = 0;
    slot.ErAmount = slot.ErPayMin = slot.ErPayMax = 0;
    slot.EePercent = slot.ErPercent = " ";
    return std::nullopt;
}

SchemeRefusal ApplySchemeJoinDate(SchemeSlot& slot, std::string_view typed) {
    if (!CheckDate(std::string(typed)).valid) return "Must be valid date in DDMMYY format";
    slot.SchemeJoinDate = std::string(typed);
    return std::nullopt;
}

SchemeRefusal ApplyContributes(SchemeSlot& slot, std::string_view typed) {
    if (SchemeRefusal refusal = YesOrNo(slot.EmployeeContributes, typed)) return refusal;
    if (slot.EmployeeContributes != "N") return std::nullopt;
    // Only the employee side is cleared; the employer may go on contributing to the scheme.
    slot.EeAmount = slot.EePayMin = slot.EePayMax = 0;
    slot.EePercent = " ";
    return std::nullopt;
}

SchemeRefusal CheckSchemeLink(const PensionPollTaxRecord& record, int scheme, std::string_view typed,
                              int& master) {
    if (typed == "M" || typed == "m") {
        // 0 stands for "becomes a master itself", as SetSchemeLink expects.
        master = 0;
        return std::nullopt;
    }
    // The range is tested before the digit is used to reach a slot.
    if (typed.size() != 1 || typed[0] < '1' || typed[0] > '6')
        return "Enter 1 to 6 [or M if Master scheme with other schemes attached]";
    // Set before the remaining tests, so the value means something only when no refusal comes
    // back.
    master = typed[0] - '0';
    const SchemeSlot& target = Slot(record, master);
    // Scheme 3 can link to 1 or 2, not to itself or to 4. LinkList and HasLinkedSchemes rely on
    // this when they search only the later slots.
    if (master >= scheme) return "Scheme must be linked to a previous number";
    if (IsAdditionalContribution(target)) return "Cannot link to " + target.TypeCode + " scheme";
    if (target.LinkedTo != "M") return "Scheme " + std::string(typed) + " is not a Master";
    return std::nullopt;
}

void SetSchemeLink(PensionPollTaxRecord& record, int scheme, int master) {
    if (master == 0) {
        Slot(record, scheme).LinkedTo = "M";
        return;
    }
    Slot(record, scheme).LinkedTo = std::to_string(master);
    // The copy is given the master's number and not the new scheme's, so the link has to stand in
    // the record before the call.
    CopyMasterToLinked(record, master);
}

SchemeRefusal CheckLinkClear(const PensionPollTaxRecord& record, int scheme) {
    // A master without linked schemes may lose its mark freely.
    if (Slot(record, scheme).LinkedTo == "M" && HasLinkedSchemes(record, scheme))
        return "Cannot change until links have been cleared";
    return std::nullopt;
}

// Returns the number of the master that the scheme was linked to, or 0 when it was linked to none.
int ClearSchemeLink(PensionPollTaxRecord& record, int scheme) {
    SchemeSlot& slot = Slot(record, scheme);
    // A master, or a mark that names no scheme, only loses its mark.
    if (!IsLinkedSlot(slot)) {
        slot.LinkedTo = " ";
        return 0;
    }
    // Read before the mark is overwritten; IsLinkedSlot has made sure that it is one digit from 1
    // to 6.
    const int master = slot.LinkedTo[0] - '0';
    slot.LinkedTo = " ";
    // A band of a group holds nothing of its own once it leaves the group.
    ClearSchemeSlot(record, scheme);
    return master;
}

// Answers whether a fund may be entered by hand. COSR and COMP are refused either way, and the
// text depends on whether the group fund exists.
SchemeRefusal GroupFundRefusal(const GroupSchemes& groups, const SchemeSlot& slot) {
    if (!IsType(slot, "COSR") && !IsType(slot, "COMP")) return std::nullopt;
    if (GroupFund(groups, slot) == 0) return "Group Scheme Refs not set up in option 1.7 and 4.1";
    return slot.TypeCode + " schemes use the Group Pension Fund";
}

SchemeRefusal ApplySchemeFund(const RandomFile& pfco, SchemeSlot& slot, std::string_view typed) {
    // A blank entry means "no fund" and takes the same path as a typed 0.
    const std::string text = IsBlank(typed) ? "0" : std::string(typed);
    if (!CheckDigits(text)) return "Must be Numeric";
    const int fund = std::stoi(text);
    // Fund 0 is let through without a read, since no record belongs to it.
    if (fund != 0 && IsUnusedFund(ReadFund(pfco, fund))) return "That Pension Fund Fund Number is not in use";
    slot.FundTableNo = fund;
    return std::nullopt;
}

SchemeRefusal ApplyPolicyRef(const SchemeRuleContext& context, SchemeSlot& slot, std::string_view typed) {
    const std::string reference = UpperCase(typed);
    const std::optional<std::string> group = GroupReference(context, slot);
    // Compares only as many characters as were typed, so the beginning of the group reference is
    // refused too: "ABC" fails against "ABC123". A single blank passes, which lets the field be
    // emptied.
    if (group && reference != " " && group->substr(0, reference.size()) == reference)
        return "That's the Group Scheme Reference !";
    slot.PolicyRef = Fitted(reference, 25);
    return std::nullopt;
}

SchemeRefusal ApplySchemePayMethod(SchemeSlot& slot, std::string_view typed) {
    const std::string letter = UpperCase(typed);
    if (!OneOf(letter, kSchemePayMethods)) return "Must be Q=cheQue, T=Transfer, B=Bank or O=Other";
    slot.PayMethod = letter;
    return std::nullopt;
}

SchemeRefusal CheckSchemeAmount(std::string_view typed, bool percentAllowed, EnteredAmount& amount) {
    amount = EnteredAmount{};
    std::string text(typed);
    // Where no percentage is allowed the sign stays in the text and is left for CheckAmount to
    // judge.
    if (percentAllowed && !text.empty() && text.back() == '%') {
        amount.flag = "%";
        text.pop_back();
    }
    const ValueCheck check = CheckAmount(text);
    if (!check.valid || check.value < 0)
        return std::string(percentAllowed ? "Must be Numeric with 2 Dec Places and % (if any)"
                                          : "Must be Numeric with 2 Dec Places (if any)");
    // The ceiling depends on the flag, so the percent sign has to be split off first.
    if (check.value > (amount.flag == "%" ? kHighestSchemePercentage : kHighestSchemePounds))
        return "Value is too high";
    // Percentages are scaled like money: "5.5%" is stored as 550 with the flag "%".
    amount.stored = Pence(check.value);
    return std::nullopt;
}

bool EmployeeAmountOpen(const SchemeSlot& slot) {
    // Closed for a PT order and for a pension to which the employee does not contribute. The
    // contribution mark is ignored for poll tax.
    return !IsType(slot, "PT  ") && !(!IsPollTaxSlot(slot) && slot.EmployeeContributes == "N");
}

bool PercentAllowed(const SchemeSlot& slot, bool employee) {
    // The one side without percentages is the employer column of a poll tax order, shown on screen
    // as the admin charge.
    return employee || !IsPollTaxSlot(slot);
}

bool StoreCycleAmount(SchemeSlot& slot, bool employee, const EnteredAmount& amount) {
    (employee ? slot.EeAmount : slot.ErAmount) = amount.stored;
    (employee ? slot.EePercent : slot.ErPercent) = amount.flag;
    // A pay band belongs to a percentage, so a percentage keeps it. Poll tax keeps its fields as
    // well, because EePayMax holds the amount of the order and must not be wiped by a new cycle
    // amount.
    if (amount.flag != " " || IsPollTaxSlot(slot)) return false;
    BandEndOf(slot, employee, BandEnd::Minimum) = 0;
    BandEndOf(slot, employee, BandEnd::Maximum) = 0;
    // True tells the caller that the two limits of this side have been set to 0 as well.
    return true;
}

bool BandOpen(const SchemeSlot& slot, bool employee) {
    const bool pension = !IsPollTaxSlot(slot);
    // A pension needs a percentage before its band opens, while a poll tax order uses these fields
    // whatever the flag.
    if (employee) return slot.EmployeeContributes != "N" && (slot.EePercent == "%" || !pension);
    return pension && slot.ErPercent == "%";
}

double& BandLimitOf(SchemeSlot& slot, bool employee, BandEnd end) {
    return BandEndOf(slot, employee, end);
}

// Gathers what CheckBandLimit needs, above all the opposite limit, so that the check can work
// without the slot.
BandLimitEntry BandEntryOf(const SchemeSlot& slot, bool employee, BandEnd end, const CycleLimits& limits) {
    const BandEnd other = end == BandEnd::Minimum ? BandEnd::Maximum : BandEnd::Minimum;
    // LEL and UEL stand for limits of a pension's pay band; a poll tax order's fields hold plain amounts.
    return {end, employee, !IsPollTaxSlot(slot), BandEndOf(slot, employee, other), limits};
}

bool TotalOpen(const SchemeSlot& slot, bool employee) {
    // The employer side of a poll tax order has no total to enter.
    return employee ? slot.EmployeeContributes != "N" : !IsPollTaxSlot(slot);
}

// Turns a stored code into the pence of the current pay cycle; any other value is already an
// amount.
double ResolvedLimit(double stored, const CycleLimits& limits) {
    if (stored == kLowerEarningsLimitCode) return limits.Lel;
    if (stored == kUpperEarningsLimitCode) return limits.Uel;
    return stored;
}

SchemeRefusal CheckBandLimit(std::string_view typed, const BandLimitEntry& band, double& stored) {
    const std::string side = band.employee ? "Employee" : "Employer";
    double value = 0;
    // The codes must be typed in capitals; "lel" goes on to the amount check below.
    if (band.codes && typed == "LEL") {
        value = kLowerEarningsLimitCode;
    } else if (band.codes && typed == "UEL") {
        value = kUpperEarningsLimitCode;
    } else {
        const ValueCheck check = CheckAmount(std::string(typed));
        if (!check.valid || check.value < 0)
            return std::string(band.codes ? "Must be LEL, UEL or Numeric with 2 Dec Places (if any)"
                                          : "Must be Numeric with 2 Dec Places (if any)");
        if (check.value > kHighestSchemePounds) return "Value is too high";
        value = Pence(check.value);
    }
    // An opposite limit of 0 counts as not entered, so either end of the band can be filled in
    // first.
    if (band.otherEnd != 0) {
        // Codes are compared by the amounts they stand for. With a LEL of 5200 pence, a minimum of
        // LEL is refused against a maximum of 5000, and equal limits are refused too.
        const double resolved = ResolvedLimit(value, band.limits);
        const double other = ResolvedLimit(band.otherEnd, band.limits);
        if (band.end == BandEnd::Minimum && !(resolved < other)) return "Must be less than " + side + " Pay Maximum";
        if (band.end == BandEnd::Maximum && !(resolved > other)) return "Must be more than " + side + " Pay Minimum";
    }
    // Stores the code itself and not its amount, so the band follows the earnings limits when they
    // change.
    stored = value;
    return std::nullopt;
}

// Stops at the first incomplete active scheme and returns one failure; field 0 means that the
// record can be saved.
SaveFailure SaveCheck(const PensionPollTaxRecord& record, const GroupSchemes& groups) {
    for (int scheme = 1; scheme <= kSchemeSlots; ++scheme) {
        const SchemeSlot& slot = Slot(record, scheme);
        if (slot.Active != "Y") continue;
        SaveFailure failure = CheckScheme(slot, groups);
        if (failure.field == 0) continue;
        // Moves the result to the numbering of the whole screen: field 12 of scheme 2 becomes 12 +
        // 14 = 26.
        failure.field += (scheme - 1) * kFieldsPerScheme;
        return failure;
    }
    return {};
}

}  // namespace wh::pensions
