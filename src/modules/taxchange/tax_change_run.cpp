/*
 * Changes tax codes in bulk in two passes. The first reads the employees and pairs each record
 * with its outcome, writing nothing. The second writes back those whose outcome is Changed, in one
 * journaled commit.
 */
#include "modules/taxchange/tax_change_run.h"

#include "files/employee_files.h"
#include "files/write_journal.h"

namespace wh::taxchange {

std::vector<PlannedEmployee> PlanTaxCodeChange(const RandomFile& pmf1, std::span<const long> keyOrder,
                                               const SuffixChanges& changes) {
    std::vector<PlannedEmployee> plan;
    plan.reserve(keyOrder.size());
    for (long number : keyOrder) {
        EmployeeMainRecord employee = ReadMainRecord(pmf1, number);
        if (employee.Free) continue;
        CodeChange change = ChangeTaxCode(employee, changes);
        plan.push_back({number, std::move(employee), std::move(change)});
    }
    return plan;
}

void CommitTaxCodes(const std::filesystem::path& programDirectory, const RandomFile& pmf1,
                    std::span<const PlannedEmployee> plan) {
    std::vector<JournalStep> steps;
    for (const PlannedEmployee& planned : plan) {
        if (planned.change.outcome != CodeOutcome::Changed) continue;
        // The record goes back as the plan read it, with the new code alone replaced, so PMF1 must
        // not change between the two calls.
        EmployeeMainRecord changed = planned.employee;
        changed.TaxCode = planned.change.newCode;
        steps.emplace_back(RecordWrite(pmf1, planned.number, EncodeRecord(changed, pmf1.DisplayName())));
    }
    CommitJournaled(programDirectory, steps);
}

}  // namespace wh::taxchange
