// The payroll as CSV for a spreadsheet: one row per employee in use, or the rate tables as one row per
// value. RFC 4180 (every field quoted, CR LF line ends) in UTF-8 with a byte-order mark, so that a
// spreadsheet opens it without asking how to read it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/employee_files.h"
#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh {

// A DDMMYY date of the employee files as YYYY-MM-DD; blanks as an empty text, and anything that is no
// date as it stands. The century is the one that puts the year within 89 years before and 10 years
// after the year of `currentDateNumber` (YYMMDD, itself 19YY from 50 up and 20YY below).
std::string IsoDate(std::string_view ddmmyy, double currentDateNumber);
// The last year of that window: the year of `currentDateNumber` and 10.
int LatestIsoYear(double currentDateNumber);

// An employee as a row of the employee CSV: his number, his records (PMF5 and PMF7 included) and the
// current date that places the century of his dates.
struct ExportedEmployee {
    long number = 0;
    const EmployeeRecordSet& set;
    double currentDateNumber = 0;
};

// A column of the employee CSV: its header name and the text of an employee's value in it.
struct EmployeeColumn {
    std::string name;
    std::function<std::string(const ExportedEmployee&)> value;
};

// The columns in the order of the file. The employee import reads the same columns by these names.
const std::vector<EmployeeColumn>& EmployeeColumns();

// Every employee in use, in employee number order, leavers included, with a header row. The files are
// only read; a missing one is the general error report.
void ExportEmployees(const SharedState& state, const DriveMap& drives, std::ostream& out);

// The NI rates, earnings brackets, tax rates, SSP and SMP rates as rows of table, effective date, row,
// item and value, with a header row.
void ExportTables(const SharedState& state, const DriveMap& drives, std::ostream& out);

}  // namespace wh
