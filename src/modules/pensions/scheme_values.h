// The rules of the fields of a scheme on the values alone: what each field takes, the message when it
// refuses a value, and what a value taken does to the rest of the scheme. The amend screen and the
// employee import both take scheme values through these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/pension_file.h"
#include "framework/random_file.h"
#include "modules/pensions/pensions_module.h"

namespace wh::pensions {

constexpr int kFieldsPerScheme = 14;

// What the rules look at besides the scheme: the company's group schemes, the pension funds, the
// employee's NI letter and the earnings limits of his pay cycle.
struct SchemeRuleContext {
    const GroupSchemes& groups;
    const RandomFile& pfco;
    std::string niLetter;
    CycleLimits limits;
};

// Why a value was refused; nothing when it was taken.
using SchemeRefusal = std::optional<std::string>;

// Field 1: Y, N, H or D in either case; "Z" (zap) is given back as the status for the screen to ask.
SchemeRefusal CheckSchemeStatus(std::string_view typed, std::string& status);
// A zap empties the slot, but never a master's: its linked schemes would keep a mark naming nothing.
SchemeRefusal CheckSchemeZap(const SchemeSlot& slot);
// Field 2: the type; a group scheme's fund, an empty minimum-only flag for every type but COMP, and no
// employee's amount for a poll tax order follow it.
SchemeRefusal ApplySchemeType(const SchemeRuleContext& context, SchemeSlot& slot, std::string_view typed);
// Field 3, only for a COMP scheme: Y (then the scheme has no amounts or bands of its own) or N.
SchemeRefusal ApplyMinimumOnly(SchemeSlot& slot, std::string_view typed);
constexpr std::string_view kNotComp = "Cannot access if not a COMP scheme";
// Field 4.
SchemeRefusal ApplySchemeJoinDate(SchemeSlot& slot, std::string_view typed);
// Field 5: Y or N; N takes the employee's amount and band away.
SchemeRefusal ApplyContributes(SchemeSlot& slot, std::string_view typed);
// Field 6: "M", or the number of an earlier master scheme (the number is given back in `master`); a
// single space is the screen's clear request and is not checked here.
SchemeRefusal CheckSchemeLink(const PensionPollTaxRecord& record, int scheme, std::string_view typed,
                              int& master);
// Makes the scheme a master (`master` 0) or links it to `master`, whose shared fields it takes at once.
void SetSchemeLink(PensionPollTaxRecord& record, int scheme, int master);
// The clear request: a master keeps its mark while later schemes are still linked to it.
SchemeRefusal CheckLinkClear(const PensionPollTaxRecord& record, int scheme);
// Takes the scheme's mark away; a scheme that was linked is emptied with it. Gives back the master it
// was linked to, 0 when it was none.
int ClearSchemeLink(PensionPollTaxRecord& record, int scheme);
// Field 7: a fund number in use, empty for none. COSR and COMP schemes take the group fund only.
SchemeRefusal GroupFundRefusal(const GroupSchemes& groups, const SchemeSlot& slot);
SchemeRefusal ApplySchemeFund(const RandomFile& pfco, SchemeSlot& slot, std::string_view typed);
// Field 8: the policy reference in capitals, never the group scheme's own.
SchemeRefusal ApplyPolicyRef(const SchemeRuleContext& context, SchemeSlot& slot, std::string_view typed);
// Field 9.
SchemeRefusal ApplySchemePayMethod(SchemeSlot& slot, std::string_view typed);

// Fields 10 to 14 are closed to a scheme at the minimum only, 10 to 12; bands apply only to percentages.
constexpr std::string_view kMinimumOnlyClosed = "Minimum Only specified for this scheme";
constexpr std::string_view kBandsClosed = "Bandwidths apply only when % contribution specified";

// An amount in pence (or a percentage times 100) and its flag: "%" or a blank.
struct EnteredAmount {
    double stored = 0;
    std::string flag = " ";
};
// A plain amount of at most 99999.99, or, with `percentAllowed`, an amount or a percentage of at most
// 100 typed with a trailing "%".
SchemeRefusal CheckSchemeAmount(std::string_view typed, bool percentAllowed, EnteredAmount& amount);

// Field 10 for the employee: closed to a poll tax order and to a pension the employee does not pay into.
bool EmployeeAmountOpen(const SchemeSlot& slot);
// The employee's cycle amount may be a percentage; the employer's only for a pension.
bool PercentAllowed(const SchemeSlot& slot, bool employee);
// Stores the side's cycle amount; a fixed amount of a pension has no band, so its limits go back to 0.
// True when the band was cleared.
bool StoreCycleAmount(SchemeSlot& slot, bool employee, const EnteredAmount& amount);

// The two ends of a band, as stored: 0 no limit, -1 LEL, -2 UEL, otherwise pence.
enum class BandEnd { Minimum, Maximum };
struct BandLimitEntry {
    BandEnd end;
    bool employee;    // names the employee's or the employer's band in the messages
    bool codes;       // LEL and UEL are accepted
    double otherEnd;  // the stored value of the band's other end
    CycleLimits limits;
};
SchemeRefusal CheckBandLimit(std::string_view typed, const BandLimitEntry& band, double& stored);

// Fields 11 and 12 of a side: a pension's band is open to a percentage only, a poll tax order's to the
// employee's side; never to an employee who does not contribute.
bool BandOpen(const SchemeSlot& slot, bool employee);
// The stored limit of the side's band end, and the entry that checks a new one against the other end.
double& BandLimitOf(SchemeSlot& slot, bool employee, BandEnd end);
BandLimitEntry BandEntryOf(const SchemeSlot& slot, bool employee, BandEnd end, const CycleLimits& limits);

// Fields 13 and 14 of a side: the employee's totals while he contributes, the employer's for a pension.
bool TotalOpen(const SchemeSlot& slot, bool employee);

// The amount a stored band limit stands for in the employee's pay cycle.
double ResolvedLimit(double stored, const CycleLimits& limits);

// The check before saving: the first failing field (0: the record may be written) and its message
// (empty where the field's rule explains).
struct SaveFailure {
    int field = 0;
    std::string message;
};
SaveFailure SaveCheck(const PensionPollTaxRecord& record, const GroupSchemes& groups);

}  // namespace wh::pensions
