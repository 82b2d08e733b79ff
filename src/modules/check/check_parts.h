// The parts of the payroll check, file group by file group, over the files read whole.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "files/company_files.h"
#include "files/employee_records.h"
#include "modules/check/check_support.h"
#include "modules/check/payroll_check.h"

namespace wh::check {

constexpr std::size_t kDataFileCount = 18;

struct PayrollFiles {
    std::array<WholeFile, kDataFileCount> files;
    const WholeFile& operator[](DataFile file) const { return files[static_cast<std::size_t>(file)]; }
};

// What the employee records refer to, as the other files hold it.
struct References {
    std::optional<CompanyDetails> company;                 // CODETS, when it reads
    std::array<bool, kFundCount + 1> funds{};              // funds[n]: PFCO record n is a fund set up
    std::array<bool, kDepartmentCount + 1> departments{};  // departments[n]: DTAB holds department n
    bool fundsKnown = false;
    bool departmentsKnown = false;
};

// A fund number (a group scheme's of CODETS, a scheme's of PMF7): 0, or a fund set up in PFCO.
void CheckFund(const RecordPlace& place, FieldName field, int fund, const References& references);

// CODETS, PFCO and DTAB, with what they define for the employee records.
References CheckCompanyFiles(const PayrollFiles& files, std::vector<CheckFinding>& findings);
// NIRATES, EBTAB, TAXRATES, SSPRATES and SMPRATES.
void CheckRateTables(const PayrollFiles& files, std::vector<CheckFinding>& findings);
// The records of every employee in use in the seven employee files.
void CheckEmployees(const PayrollFiles& files, const EmployeeFileHeader& header, const References& references,
                    std::vector<CheckFinding>& findings, const CheckProgress& progress);
// PMFKEY against the order the reindex builds from PMF1; that order is known only with `soundHeader`, the
// header of a PMF1 sound enough for the reindex.
void CheckKeyIndex(const SharedState& state, const DriveMap& drives, const PayrollFiles& files,
                   const std::optional<EmployeeFileHeader>& soundHeader, std::vector<CheckFinding>& findings);

}  // namespace wh::check
