// A payroll in a temporary program directory with employees written record by record, for running
// WHEPRINT through the real binary.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/employee_files.h"
#include "modules/tables/tables_fixture.h"

namespace wh::test {

class EprintPayroll {
  public:
    // A fresh payroll (pay elements 11 BONUS, 12 TRAVEL, 21 PENSION, 25 UNION SUBS, 30 LOAN and 40 CAR;
    // departments 2 "SALES", 5 "WAREHOUSE" and 9 "OFFICE") and `maxEmployees` free employee records.
    explicit EprintPayroll(int maxEmployees = 20);

    // Writes the employee's records as they are (no compaction of the inclusions) and raises
    // HighestInUse to the number when it is above it.
    void Add(long number, const EmployeeRecordSet& set) const;
    void SetCycleValues(int weekly, int fortnightly, int fourWeekly, int monthly) const;

    // WHEPRINT (or `module`) started on its own with `keys`; the current date and the company name are
    // fixed.
    SuiteRun Run(const std::string& keys, std::vector<std::string> arguments = kPrinterCodes,
                 const std::string& module = "WHEPRINT") const;
    // The kept printouts in the order they were written.
    std::vector<std::filesystem::path> Printouts() const;
    // The same run without the privileges that pass file permissions, on a payroll that nobody may write
    // (the program directory stays open, for the printouts).
    SuiteRun RunOnReadOnlyPayroll(const std::string& keys) const;
    const FreshPayroll& Base() const { return base_; }

  private:
    FreshPayroll base_;
};

// An employee in use with the given basics; every other field as a free record holds it, SSP/SMP record
// included.
EmployeeRecordSet TestEmployee(const char* surname, const char* initials, const char* dept,
                               const char* frequency);

}  // namespace wh::test
