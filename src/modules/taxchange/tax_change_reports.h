// The three reports of a bulk tax code change: the input parameters, the codes changed and the codes
// not changed, in one printout.
#pragma once

#include <span>

#include "files/department_names.h"
#include "framework/printer_output.h"
#include "framework/shared_state.h"
#include "modules/taxchange/tax_change_run.h"

namespace wh::taxchange {

PrintDocument TaxChangeReports(const SharedState& state, const DepartmentNames& departments,
                               const SuffixChanges& changes, std::span<const PlannedEmployee> plan);

}  // namespace wh::taxchange
