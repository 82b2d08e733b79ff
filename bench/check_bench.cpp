// The payroll check over the largest payroll (999 employees, every one in use), against reading its 18
// files whole in the same run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "bench_support.h"
#include "files/key_index.h"
#include "modules/check/payroll_check.h"

namespace wh::bench {
namespace {

constexpr int kLargestPayroll = 999;

bool Everyone(long) {
    return true;
}

const BenchPayroll& CheckedPayroll() {
    static const BenchPayroll& payroll = []() -> const BenchPayroll& {
        const BenchPayroll& made = MakePayroll("check", kLargestPayroll, Everyone);
        SharedState state = made.state;
        RebuildEmployeeIndex(state, made.drives);
        return made;
    }();
    return payroll;
}

void RawReadOf18Files(benchmark::State& run) {
    const BenchPayroll& payroll = CheckedPayroll();
    for (auto _ : run) {
        std::size_t bytes = 0;
        for (const DataFileInfo& info : DataFileSet()) {
            std::ifstream in(ResolveDosName(payroll.drives, DataFileName(payroll.state, info.file)),
                             std::ios::binary);
            const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes += contents.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(RawReadOf18Files)->Unit(benchmark::kMicrosecond);

void CheckOf999(benchmark::State& run) {
    const BenchPayroll& payroll = CheckedPayroll();
    for (auto _ : run)
        benchmark::DoNotOptimize(CheckPayroll(payroll.state, payroll.drives, {}));
}
BENCHMARK(CheckOf999)->Unit(benchmark::kMicrosecond);
const bool kCheck = CompareWith("CheckOf999", "RawReadOf18Files");

}  // namespace
}  // namespace wh::bench
