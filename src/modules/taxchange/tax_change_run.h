// The run of a bulk tax code change: every new code worked out first, then all of them written to PMF1
// in one journaled step, so that an interrupted run leaves either every old code or every new one.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "files/employee_records.h"
#include "framework/random_file.h"
#include "modules/taxchange/tax_code.h"

namespace wh::taxchange {

struct PlannedEmployee {
    long number = 0;
    EmployeeMainRecord employee;  // as read, with the old code
    CodeChange change;
};

// The employees of `keyOrder` (free records passed over) with the code each is to have.
std::vector<PlannedEmployee> PlanTaxCodeChange(const RandomFile& pmf1, std::span<const long> keyOrder,
                                               const SuffixChanges& changes);

// Writes the new codes of the changed employees into PMF1 in one step through the write journal of
// the program directory; every other byte of the file stays as it is.
void CommitTaxCodes(const std::filesystem::path& programDirectory, const RandomFile& pmf1,
                    std::span<const PlannedEmployee> plan);

}  // namespace wh::taxchange
