// What WHEMPL holds while it runs: the mode in progress, the employee being worked on with his five
// records, and the tables read once at the start (the default tax code, the company's pay elements).
#pragma once

#include <array>
#include <string>

#include "files/company_files.h"
#include "files/employee_files.h"
#include "framework/module.h"
#include "modules/employees/field_values.h"

namespace wh::employees {

struct EmployeeSession {
    ModuleContext& context;
    // The employee files, open for the whole visit; Header is PMF1's record 1 as read at the start and
    // kept up to date by every save (MaxEmployees, HighestInUse, HeaderDate).
    EmployeeFiles& files;

    EmployeeMode menuMode = EmployeeMode::Create;
    // Equal to the menu mode, except while create mode corrects a field chosen by number: Amend then,
    // and Create again for the next screen.
    EmployeeMode fieldMode = EmployeeMode::Create;
    // The record number being worked on; also where the searches start.
    long currentNumber = 0;
    // Set once the surname (field 2) or the department (field 8) has been accepted during an amendment,
    // whether or not the value changed: the key index is then out of date after the save.
    bool nameOrDepartmentEntered = false;

    // TAXRATES' emergency code (329L from 18.05.91 on), six characters with their padding.
    std::string defaultTaxCode{};
    // CODETS' payment and deduction codes in ascending code order, unused ones last.
    std::array<PayElement, kPayElementCount> payElements{};

    // The PMF1, PMF2, PMF3, PMF4 and PMF6 records of the current employee.
    EmployeeRecordSet current{};

    const EmployeeFileHeader& Header() const { return files.Header; }
    Console& GetConsole() const { return context.console; }
    SharedState& State() const { return context.state; }
};

}  // namespace wh::employees
