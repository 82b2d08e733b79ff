// One row of the employee import applied to an employee through the rules of the detail fields: a new
// employee as create mode takes him screen by screen (the defaults, the keep rule, basic pay once the
// first screen is done), an employee in use as amend mode takes the fields whose columns the row gives.
#pragma once

#include <bitset>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/csv_export.h"
#include "files/employee_files.h"
#include "modules/employees/detail_fields.h"
#include "modules/employees/field_values.h"

namespace wh::employees {

// A cell as the file has it (UTF-8) and as the payroll holds it (PC characters).
struct ImportCell {
    std::string raw;
    std::string text;
};

struct SchemeImportFiles;

struct ImportRow {
    long number = 0;
    bool newEmployee = false;
    const EmployeeRecordSet* before = nullptr;  // an employee in use as the row finds him
    std::vector<ImportCell> cells;              // in the order of the file's columns
    // For each of ImportColumns(), where the row's cells hold it, or -1 when the file has no such column.
    std::span<const int> cellOf;
    // The detail fields that some column of the file goes to.
    std::bitset<kDetailFieldCount + 1> fieldsGiven;
    std::span<const PayElement> payElements;
    double currentDateNumber = 0;  // places the century of the dates
    const SchemeImportFiles* schemes = nullptr;  // when the file has pension and poll tax columns
};

// YYYY-MM-DD as the DDMMYY typed on the screens, the year within the century the export writes it in
// (nothing, with `message`, for a year outside it); any other text as typed.
std::optional<std::string> IsoDateTyped(const std::string& cell, double currentDateNumber, std::string& message);
// The row's cell of the column, or nullptr when the file has no such column.
const ImportCell* CellOf(const ImportRow& row, std::string_view column);
// True when the row gives the column a value that is neither the employee's as the row found him nor
// his as `set` holds him so far.
bool CellChanges(const ImportRow& row, const EmployeeRecordSet& set, const std::string& column);
// The value of the column that the export gives for the employee.
std::string ExportedValue(const std::string& column, const ExportedEmployee& employee);

// A value refused: the column, the value as the file has it and the rule's message.
struct CellError {
    std::string column;
    std::string value;
    std::string message;
};

// Adds to `errors` the refusal of the column: its cell as the file has it (nothing when the row has no
// such column) with the message.
void CellFailure(const ImportRow& row, const std::string& column, const std::string& message,
                 std::vector<CellError>& errors);
// True when `typed` takes no more characters than the field's entry on the screen, `length`; else adds
// the column's refusal to `errors`.
bool FitsField(const ImportRow& row, const std::string& column, const std::string& typed, int length,
               std::vector<CellError>& errors);

// Applies `row` to `set`: the free record with the defaults of a new employee, or the employee as he
// stands (as row.before holds him too). For an employee in use a column whose value is the one the export
// gives for him changes nothing and is not checked again; an empty cell is a clear request, as a single space
// typed. For a new employee a column not given, or an empty cell, is an empty entry. Every refusal is added
// to `errors`.
void ApplyImportRow(const ImportRow& row, EmployeeRecordSet& set, std::vector<CellError>& errors);

}  // namespace wh::employees
