// The employee key index rebuilt for the largest payroll (999 employees), PMF1 read and PMFKEY written,
// the order alone, and the searches of the employee number entry over 999 records, each against a raw read of
// PMF1's bytes.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "files/key_index.h"
#include "framework/file_replace.h"
#include "framework/random_file.h"
#include "modules/employees/record_selection.h"

namespace wh::bench {
namespace {

constexpr int kLargestPayroll = 999;
constexpr long kLastRecord = kLargestPayroll + 1;

bool Everyone(long) {
    return true;
}
bool OnlyTheLast(long number) {
    return number == kLastRecord;
}
bool AllButTheLast(long number) {
    return number != kLastRecord;
}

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

// The search for a record in use reads every record up to the last.
void NextRecordInUseOver999(benchmark::State& run) {
    const BenchPayroll& payroll = MakePayroll("last in use", kLargestPayroll, OnlyTheLast);
    const RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::ReadOnly);
    for (auto _ : run)
        benchmark::DoNotOptimize(FindRecordInUse(pmf1, 2, kLastRecord));
}
BENCHMARK(NextRecordInUseOver999)->Unit(benchmark::kMicrosecond);
const bool kInUse = CompareWith("NextRecordInUseOver999", "RawReadOfPmf1");

void FreeRecordOver999(benchmark::State& run) {
    const BenchPayroll& payroll = MakePayroll("last free", kLargestPayroll, AllButTheLast);
    const RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::ReadOnly);
    for (auto _ : run)
        benchmark::DoNotOptimize(FindFreeRecord(pmf1, 2, kLastRecord));
}
BENCHMARK(FreeRecordOver999)->Unit(benchmark::kMicrosecond);
const bool kFree = CompareWith("FreeRecordOver999", "RawReadOfPmf1");

}  // namespace
}  // namespace wh::bench
