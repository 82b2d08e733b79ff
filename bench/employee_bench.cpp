// The employee key index rebuilt for the largest payroll (999 employees), PMF1 read and PMFKEY written,
// the order alone, and the searches of the employee number entry over 999 records, each against a raw read of
// PMF1's bytes.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench_support.h"
#include "files/key_index.h"
#include "framework/file_replace.h"
#include "framework/random_file.h"
#include "modules/employees/record_selection.h"

namespace wh::bench {

using namespace wh::employees;
namespace {

// The baseline: PMF1's bytes read whole, as the rebuild must read them at the least.
void RawReadOfPmf1(benchmark::State& run) {
    const BenchPayroll& payroll = MakePayroll("full", kLargestPayroll, Everyone);
    for (auto _ : run) {
        std::string bytes = ReadWholeFile(payroll.DataFile("PMF1"), "C:PMF1.001");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(RawReadOfPmf1)->Unit(benchmark::kMicrosecond);

// The order alone: the header and the 999 records read and sorted, nothing written.
void KeyIndexOrderOf999(benchmark::State& run) {
    const BenchPayroll& payroll = MakePayroll("full", kLargestPayroll, Everyone);
    for (auto _ : run) {
        const RandomFile pmf1 =
            OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::ReadOnly);
        benchmark::DoNotOptimize(KeyIndexOrder(pmf1));
    }
}
BENCHMARK(KeyIndexOrderOf999)->Unit(benchmark::kMicrosecond);
const bool kOrder = CompareWith("KeyIndexOrderOf999", "RawReadOfPmf1");

// PMFKEY alone replaced by the 999 lines: a temporary written, flushed to disk and renamed into place.
void ReplaceKeyIndexOf999(benchmark::State& run) {
    const BenchPayroll& payroll = MakePayroll("full", kLargestPayroll, Everyone);
    const RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::ReadOnly);
    const std::vector<long> order = KeyIndexOrder(pmf1);
    for (auto _ : run)
        WriteKeyIndex(payroll.state, payroll.drives, order);
}
BENCHMARK(ReplaceKeyIndexOf999)->Unit(benchmark::kMicrosecond);
const bool kReplace = CompareWith("ReplaceKeyIndexOf999", "RawReadOfPmf1");

// The whole rebuild: PMF1 opened and read, PMFKEY replaced through a temporary that is flushed to
// disk and renamed into place (the flush is most of the time on a busy disk).
void RebuildEmployeeIndexOf999(benchmark::State& run) {
    const BenchPayroll& payroll = MakePayroll("full", kLargestPayroll, Everyone);
    SharedState state = payroll.state;
    for (auto _ : run)
        RebuildEmployeeIndex(state, payroll.drives);
}
BENCHMARK(RebuildEmployeeIndexOf999)->Unit(benchmark::kMicrosecond);
const bool kRebuild = CompareWith("RebuildEmployeeIndexOf999", "RawReadOfPmf1");

using Search = std::optional<long> (*)(const RandomFile&, long, long);

// A search of the number entry over records 2 to 1000, the one it finds being the last.
void SearchOver999(benchmark::State& run, const char* payrollName, bool (*inUse)(long), Search search) {
    const BenchPayroll& payroll = MakePayroll(payrollName, kLargestPayroll, inUse);
    const RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::ReadOnly);
    for (auto _ : run)
        benchmark::DoNotOptimize(search(pmf1, 2, kLastRecord));
}
BENCHMARK_CAPTURE(SearchOver999, NextRecordInUse, "last in use", OnlyTheLast, FindRecordInUse)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SearchOver999, FreeRecord, "last free", AllButTheLast, FindFreeRecord)
    ->Unit(benchmark::kMicrosecond);
const bool kInUse = CompareWith("SearchOver999/NextRecordInUse", "RawReadOfPmf1");
const bool kFree = CompareWith("SearchOver999/FreeRecord", "RawReadOfPmf1");

}  // namespace
}  // namespace wh::bench
