/*
 * Takes each SSP/SMP cell that changes something, turns it into the text typed on the screen,
 * checks its width and hands it to the field's rule. A refusal goes to the error list and the loop
 * carries on, so one row can report several.
 */
#include "modules/employees/import_ssp_smp.h"

#include <optional>
#include <string>

#include "modules/employees/import_columns.h"
#include "modules/ssp/ssp_smp_screen.h"
#include "modules/ssp/ssp_smp_values.h"

namespace wh::employees {

void ApplySspSmpColumns(const ImportRow& row, EmployeeRecordSet& set, std::vector<CellError>& errors) {
    for (const auto& [name, field] : SspSmpColumnFields()) {
        const std::string column(name);
        if (!CellChanges(row, set, column)) continue;
        const ImportCell& cell = *CellOf(row, column);
        std::string message;
        // Only field 33 is converted from an ISO date; the others go as they stand and so have a
        // value here.
        const std::optional<std::string> typed =
            field == 33 ? IsoDateTyped(cell.text, row.currentDateNumber, message) : cell.text;
        if (!typed) {
            CellFailure(row, column, message, errors);
            continue;
        }
        // An empty value is the clear request, a single space typed.
        const std::string entry = typed->empty() ? " " : *typed;
        if (!FitsField(row, column, entry, ssp::PlaceOfSspSmpField(field).length, errors)) continue;
        if (const std::optional<std::string> refusal =
                ssp::ApplySspSmpValue(*set.SspSmp, field, entry, set.Main.PayFrequency))
            CellFailure(row, column, *refusal, errors);
    }
}

}  // namespace wh::employees
