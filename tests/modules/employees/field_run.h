// One employee field entered in-process with typed keys, for the tests of the field rules: what the
// screen showed on its message line, the bells, and what was stored.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "files/company_files.h"
#include "files/employee_files.h"
#include "modules/employees/employee_session.h"
#include "modules/employees/employees_fixture.h"
#include "modules/employees/field_entry.h"

namespace wh::test {

using Setup = std::function<void(EmployeeRecordSet&)>;
using Stored = std::function<std::string(const EmployeeRecordSet&)>;

struct FieldRun {
    employees::FieldEnd end = employees::FieldEnd::Cancelled;
    std::string message;  // the last text on row 25, without the blanks around it
    int beeps = 0;        // over the whole entry
    bool nameOrDepartment = false;
    EmployeeRecordSet set;
    std::vector<Snapshot> screens;
    std::string Row(int row, int column, int length) const {
        return screens.back().Text(row, column, length);
    }
};

// The pay elements 11 OVERTIME, 20 PENSION and 35 UNION SUBS.
std::array<PayElement, kPayElementCount> PayElements();

// An employee as create mode starts him: the free record with the defaults, a man paid weekly.
EmployeeRecordSet NewEmployee();

std::string Trimmed(const std::string& text);

// Field `field` entered with `keys` in `mode`, for NewEmployee() with `setup` over it.
FieldRun Enter(const EmployeePayroll& payroll, int field, employees::EmployeeMode mode,
               const std::string& keys, const Setup& setup = {});

}  // namespace wh::test
