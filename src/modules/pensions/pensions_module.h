// What WHPENS holds while it runs: its files, the company's group schemes and the earnings limits of the
// pay cycles, read once at its start.
#pragma once

#include <string>
#include <string_view>

#include "files/company_files.h"
#include "files/employee_files.h"
#include "files/pension_file.h"
#include "framework/module.h"
#include "framework/random_file.h"

namespace wh::pensions {

// The company's default group schemes (CODETS): references of the COSR, COMP and CISR schemes and the
// PFCO records of the group funds (0 = none).
struct GroupSchemes {
    std::string SchemeRefCosr;
    std::string SchemeRefComp;
    std::string SchemeRefCisr;
    int GroupFundCosr = 0;
    int GroupFundComp = 0;
    int GroupFundCisr = 0;
    int GroupFundPpp = 0;
};

GroupSchemes GroupSchemesOf(const CompanyDetails& details);

// The scheme types of the amend screen as stored: four characters ("PPP ", "PT  ").
bool IsType(const SchemeSlot& slot, std::string_view type);
// COSR, COMP or CISR: the schemes that need a company group scheme reference.
bool IsGroupScheme(const SchemeSlot& slot);
// A band linked to a master: LinkedTo "1" to "6".
bool IsLinkedSlot(const SchemeSlot& slot);
// The company's group fund for the slot's type (COSR, COMP, CISR, PPP); 0 for every other type.
int GroupFund(const GroupSchemes& groups, const SchemeSlot& slot);
// The fund that screens and printouts show: always the group fund for COSR and COMP, the PPP group fund
// for a PPP scheme without a fund of its own, otherwise the slot's fund.
int ShownFund(const GroupSchemes& groups, const SchemeSlot& slot);

// Earnings limits of EBTAB record 1, in pounds: the lower earnings limit and the first amount above the
// upper earnings limit, weekly and monthly.
struct EarningsLimits {
    double WeeklyLower = 0;
    double WeeklyUpper = 0;
    double MonthlyLower = 0;
    double MonthlyUpper = 0;
};

// The LEL and UEL of one pay cycle in pence, the amounts that the band limit codes stand for.
struct CycleLimits {
    double Lel = 0;
    double Uel = 0;
};
CycleLimits CycleLimitsFor(const EarningsLimits& limits, std::string_view payFrequency);
// The limits of EBTAB as the payroll holds it.
EarningsLimits LoadEarningsLimits(const SharedState& state, const DriveMap& drives);

struct PensionsModule {
    ModuleContext& context;
    EmployeeFiles files;  // read only, PMF7 included: a payroll on a read-only drive can be browsed
    RandomFile pfco;
    GroupSchemes groups;
    EarningsLimits limits;
};

// Opens the files and reads CODETS and EBTAB. OS failures and unreadable files throw GeneralError.
PensionsModule OpenPensionsModule(ModuleContext& context);

// Writes the employee's schemes: PMF7 is opened for writing only now, once the operator has saved.
void SaveSchemes(const PensionsModule& module, long number, const PensionPollTaxRecord& record);

// PFCO record `number`. A number that no record of the file holds is a damaged file or a damaged
// reference to it: GeneralError 62 (Input past end of file) naming PFCO.
FundRecord ReadFund(const RandomFile& pfco, int number);

// The screen title of WHPENS.
std::string_view PensionsTitle(const SharedState& state);

}  // namespace wh::pensions
