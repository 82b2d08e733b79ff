// The benchmarks' main: Google Benchmark's console output, then each benchmark's time as a ratio of
// the baseline measured in the same run (a raw read of the file the work reads), so that the figures
// compare across machines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios to the baseline of the same run:\n");
        for (const auto& [name, baseline] : wh::bench::Baselines()) {
            const auto base = times_.find(baseline);
            if (base == times_.end() || base->second <= 0) continue;
            const auto it = times_.find(name);
            if (it == times_.end()) continue;
            std::printf("  %-40s %8.2f x %s\n", name.c_str(), it->second / base->second, baseline.c_str());
        }
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
