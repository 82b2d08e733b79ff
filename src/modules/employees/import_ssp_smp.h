// The SSP/SMP columns of the employee import, taken through the rules of the fields of the SSP/SMP
// details screen in the order of its fields.
#pragma once

#include <vector>

#include "modules/employees/import_row.h"

namespace wh::employees {

// Applies the row's SSP/SMP columns to set.SspSmp; every refusal is added to `errors`.
void ApplySspSmpColumns(const ImportRow& row, EmployeeRecordSet& set, std::vector<CellError>& errors);

}  // namespace wh::employees
