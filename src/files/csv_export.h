// The payroll as CSV for a spreadsheet: one row per employee in use, or the rate tables as one row per
// value. RFC 4180 (every field quoted, CR LF line ends) in UTF-8 with a byte-order mark, so that a
// spreadsheet opens it without asking how to read it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh {

// A DDMMYY date of the employee files as YYYY-MM-DD; blanks as an empty text, and anything that is no
// date as it stands. The century is the one that puts the year within 89 years before and 10 years
// after the year of `currentDateNumber` (YYMMDD, itself 19YY from 50 up and 20YY below).
std::string IsoDate(std::string_view ddmmyy, double currentDateNumber);

// Every employee in use, in employee number order, leavers included, with a header row. The files are
// only read; a missing one is the general error report.
void ExportEmployees(const SharedState& state, const DriveMap& drives, std::ostream& out);

// The NI rates, earnings brackets, tax rates, SSP and SMP rates as rows of table, effective date, row,
// item and value, with a header row.
void ExportTables(const SharedState& state, const DriveMap& drives, std::ostream& out);

}  // namespace wh
