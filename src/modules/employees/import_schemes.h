// The pension and poll tax columns of the employee import, taken through the rules of the scheme
// fields, scheme by scheme and field by field as the amend screen takes them, and the check that the
// screen makes before it saves the schemes.
#pragma once

#include <vector>

#include "framework/random_file.h"
#include "modules/employees/import_row.h"
#include "modules/pensions/pensions_module.h"

namespace wh::employees {

// What the scheme rules look at besides the employee: the company's group schemes, the pension funds
// and the earnings limits.
struct SchemeImportFiles {
    pensions::GroupSchemes groups;
    const RandomFile* pfco = nullptr;
    pensions::EarningsLimits limits;
};

// Applies the row's scheme columns to set.Pension; every refusal is added to `errors`.
void ApplySchemeColumns(const ImportRow& row, EmployeeRecordSet& set, std::vector<CellError>& errors);

}  // namespace wh::employees
