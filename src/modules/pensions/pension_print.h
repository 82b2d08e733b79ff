// Menu options 2 and 3 of WHPENS: the pension schemes or the poll tax orders of the employees of one pay
// cycle, printed.
#pragma once

#include <string>
#include <vector>

#include "files/employee_files.h"
#include "framework/print_job.h"
#include "modules/pensions/pensions_module.h"

namespace wh {

enum class PrintKind { Pension, PollTax };

void PrintSchemes(PensionsModule& module, PrintKind kind);

// The page logic of a run: headings of the kind, 60 lines a page, numbered pages.
PrintJob SchemesPrintJob(const SharedState& state, PrintKind kind);

// The lines of one employee's block, each to be printed through the page logic; none for a leaver or
// an employee without a scheme of the kind to print.
std::vector<std::string> EmployeeBlock(const EmployeeRecordSet& set, long number, PrintKind kind,
                                       bool inactiveToo, const GroupSchemes& groups);

// The surname up to its first double blank (the whole field when it holds none or begins with one).
std::string ShortSurname(const std::string& surname);

}  // namespace wh
