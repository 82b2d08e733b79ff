// The payroll check over the largest payroll (999 employees, every one in use), against reading its 18
// files whole in the same run.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "files/employee_files.h"
#include "files/key_index.h"
#include "framework/file_replace.h"
#include "modules/check/payroll_check.h"

namespace wh::bench {

using namespace wh::check;

namespace {

const BenchPayroll& CheckedPayroll() {
    // The static's initialiser runs once, so both benchmarks use one prepared payroll and
    // whichever runs first prepares it. The explicit return type makes the lambda hand back the
    // stored payroll itself and not a copy.
    static const BenchPayroll& payroll = []() -> const BenchPayroll& {
        const BenchPayroll& made = MakePayroll("check", kLargestPayroll, Everyone);
        // Employees as the screens would have made them, so that the check finds nothing to report.
        EmployeeFiles files = OpenEmployeeFiles(made.state, made.drives, OpenMode::ReadWrite);
        // Record 1 of PMF1 is the header, so the employees run from 2 to 1000.
        for (long number = 2; number <= kLastRecord; ++number) {
            EmployeeMainRecord employee = ReadMainRecord(files.Pmf1, number);
            employee.Sex = "F";
            employee.PayFrequency = "M";
            employee.PaymentMethod = "T";
            employee.RateIndicator = "A";
            employee.RateOfPay = 1500000;
            employee.HoursWorked = 208000;
            WriteMainRecord(files.Pmf1, number, employee);
        }
        // The payroll is const here, so the rebuild is given a copy of its state.
        SharedState state = made.state;
        RebuildEmployeeIndex(state, made.drives);
        return made;
    }();
    return payroll;
}

void RawReadOf18Files(benchmark::State& run) {
    // Fetched before the loop, so building the payroll stays out of the timing.
    const BenchPayroll& payroll = CheckedPayroll();
    for (auto _ : run) {
        std::size_t bytes = 0;
        for (const DataFileInfo& info : DataFileSet()) {
            const std::string name = DataFileName(payroll.state, info.file);
            bytes += ReadWholeFile(ResolveDosName(payroll.drives, name), name).size();
        }
        // Using the total keeps the compiler from discarding the reads.
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(RawReadOf18Files)->Unit(benchmark::kMicrosecond);

void CheckOf999(benchmark::State& run) {
    const BenchPayroll& payroll = CheckedPayroll();
    std::size_t findings = 0;
    for (auto _ : run) {
        const CheckResult result = CheckPayroll(payroll.state, payroll.drives, {});
        findings = result.findings.size();
        benchmark::DoNotOptimize(result);
    }
    // Shown beside the time: anything but 0 means the run also timed the reporting of findings.
    run.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(CheckOf999)->Unit(benchmark::kMicrosecond);
// Both strings must equal the registered benchmark names, since the reporter looks times up by
// name and leaves out a pair it cannot find. With 900 for the check and 300 for the read it prints
// 3.00.
const bool kCheck = CompareWith("CheckOf999", "RawReadOf18Files");

}  // namespace
}  // namespace wh::bench
