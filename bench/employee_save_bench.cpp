// The save of a new employee on the largest payroll (999 records), through the write journal: his records
// and the header alone, against the same save with PMFKEY rewritten in the same change (as create mode
// saves, so that the key index never misses him).
#include <benchmark/benchmark.h>

#include <optional>

#include "bench_support.h"
#include "files/employee_files.h"
#include "files/employee_save.h"
#include "files/key_index.h"

namespace wh::bench {
namespace {

void Save(benchmark::State& run, bool withKeyIndex) {
    const BenchPayroll& payroll = MakePayroll("save", kLargestPayroll, AllButTheLast);
    SharedState state = payroll.state;
    RebuildEmployeeIndex(state, payroll.drives);
    std::optional<KeyIndexFile> keyIndex;
    if (withKeyIndex) keyIndex = KeyIndexLocation(payroll.state, payroll.drives);
    EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
    EmployeeRecordSet set = ReadEmployeeRecordSet(files, kLastRecord);
    set.Main.Surname = "NEWMAN";
    set.Main.DeptCode = "3 ";
    for (auto _ : run)
        SaveEmployee(files, payroll.home, kLastRecord, set, "31.12.91", keyIndex);
}

void SaveNewEmployeeOf999(benchmark::State& run) {
    Save(run, false);
}
BENCHMARK(SaveNewEmployeeOf999)->Unit(benchmark::kMicrosecond);

void SaveNewEmployeeWithKeyIndexOf999(benchmark::State& run) {
    Save(run, true);
}
BENCHMARK(SaveNewEmployeeWithKeyIndexOf999)->Unit(benchmark::kMicrosecond);
const bool kSave = CompareWith("SaveNewEmployeeWithKeyIndexOf999", "SaveNewEmployeeOf999");

}  // namespace
}  // namespace wh::bench
