// The bulk tax code change over the largest payroll (999 employees, every one with an L code): the new
// codes worked out, written to PMF1 through the write journal and the three reports laid out, against a
// raw read of PMF1's bytes.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "files/department_names.h"
#include "files/employee_files.h"
#include "files/key_index.h"
#include "modules/taxchange/tax_change_reports.h"
#include "modules/taxchange/tax_change_run.h"

namespace wh::bench {

using namespace wh::taxchange;
namespace {

// The payroll with an L code for every employee, so that each run rewrites all 999 codes.
const BenchPayroll& CodedPayroll() {
    static const BenchPayroll& payroll = []() -> const BenchPayroll& {
        const BenchPayroll& made = MakePayroll("tax codes", kLargestPayroll, Everyone);
        RandomFile pmf1 = OpenDataFile(made.state, made.drives, DataFile::PMF1, OpenMode::ReadWrite);
        for (long number = 2; number <= kLastRecord; ++number) {
            EmployeeMainRecord employee = ReadMainRecord(pmf1, number);
            employee.TaxCode = "358L  ";
            WriteMainRecord(pmf1, number, employee);
        }
        return made;
    }();
    return payroll;
}

void BulkTaxCodeChangeOf999(benchmark::State& run) {
    const BenchPayroll& payroll = CodedPayroll();
    const DepartmentNames departments = LoadDepartmentNames(payroll.state, payroll.drives);
    // No points: every code is rewritten as it stands, so that every run does the same work.
    const SuffixChanges changes{};
    for (auto _ : run) {
        const RandomFile pmf1 =
            OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::ReadWrite);
        const std::vector<PlannedEmployee> plan =
            PlanTaxCodeChange(pmf1, EmployeeKeyOrder(payroll.state, payroll.drives, pmf1), changes);
        CommitTaxCodes(payroll.home, pmf1, plan);
        benchmark::DoNotOptimize(TaxChangeReports(payroll.state, departments, changes, plan));
    }
}
BENCHMARK(BulkTaxCodeChangeOf999)->Unit(benchmark::kMicrosecond);
const bool kChange = CompareWith("BulkTaxCodeChangeOf999", "RawReadOfPmf1");

}  // namespace
}  // namespace wh::bench
