// Record cards of all 999 employees of the largest payroll in either order, and the employee list of 999
// to the printer, each printout kept as a file, against writing the same bytes to a file directly.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "bench_support.h"
#include "files/key_index.h"
#include "framework/consoles.h"
#include "framework/random_file.h"
#include "modules/eprint/print_cycle.h"
#include "modules/module_table.h"

namespace wh::bench {

using namespace wh::eprint;
namespace {

const PayCycle kWeekly{"W", "WEEKLY", 1};

// The largest payroll with every employee on the weekly cycle, and its key index.
const BenchPayroll& WeeklyPayroll() {
    const BenchPayroll& payroll = MakePayroll("weekly", kLargestPayroll, Everyone);
    static const bool weekly = [&] {
        RandomFile pmf1 = OpenDataFile(payroll.state, payroll.drives, DataFile::PMF1, OpenMode::ReadWrite);
        for (long number = 2; number <= kLastRecord; ++number) {
            EmployeeMainRecord main = ReadMainRecord(pmf1, number);
            main.PayFrequency = "W";
            WriteMainRecord(pmf1, number, main);
        }
        WriteKeyIndex(payroll.state, payroll.drives, KeyIndexOrder(pmf1));
        return true;
    }();
    benchmark::DoNotOptimize(weekly);
    return payroll;
}

// One module's worth of context for running printouts without the operator.
struct PrintoutBench {
    explicit PrintoutBench(const BenchPayroll& payroll)
        : console(MakeHeadlessConsole({}, std::nullopt, false)),
          state(payroll.state),
          drives(payroll.drives),
          context{*console, state, settings, drives, SuiteModules(), 1},
          data(LoadPrintoutData(state, drives)),
          folder(payroll.home / "PRINT") {
        settings.printer.output = folder.string();
    }

    // Runs the printout once; the kept file is removed outside the timing. The print folder stays, as it
    // does after an operator's first printout (the baseline writes into a folder that exists too).
    void Run(benchmark::State& run, const PrintoutChoice& choice, SequenceOrder order) {
        PrintRun(context, data, choice, kWeekly, order, std::nullopt);
        run.PauseTiming();
        for (const std::filesystem::directory_entry& kept : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(kept.path());
        run.ResumeTiming();
    }

    // The bytes of one run, for the baseline.
    std::string Bytes(const PrintoutChoice& choice, SequenceOrder order) {
        PrintRun(context, data, choice, kWeekly, order, std::nullopt);
        const std::filesystem::path kept = std::filesystem::directory_iterator(folder)->path();
        std::ifstream in(kept, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove_all(folder);
        return bytes;
    }

    std::unique_ptr<Console> console;
    SharedState state;
    Settings settings;
    DriveMap drives;
    ModuleContext context;
    PrintoutData data;
    std::filesystem::path folder;
};

const PrintoutChoice kCards{PrintoutKind::RecordCards, false, false, "PRINT RECORD CARDS"};
const PrintoutChoice kList{PrintoutKind::EmployeeList, false, false, "PRINT EMPLOYEE LIST"};

// The baseline: the bytes of the printout written to a file in one go.
void WriteBytes(benchmark::State& run, const PrintoutChoice& choice) {
    PrintoutBench bench(WeeklyPayroll());
    const std::string bytes = bench.Bytes(choice, SequenceOrder::EmployeeNumber);
    const std::filesystem::path file = WeeklyPayroll().home / "direct.prn";
    for (auto _ : run) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::remove(file);
}

void WriteCardBytesOf999(benchmark::State& run) {
    WriteBytes(run, kCards);
}
BENCHMARK(WriteCardBytesOf999)->Unit(benchmark::kMillisecond);

void RecordCardsOf999ByNumber(benchmark::State& run) {
    PrintoutBench bench(WeeklyPayroll());
    for (auto _ : run)
        bench.Run(run, kCards, SequenceOrder::EmployeeNumber);
}
BENCHMARK(RecordCardsOf999ByNumber)->Unit(benchmark::kMillisecond);
const bool kCardsByNumber = CompareWith("RecordCardsOf999ByNumber", "WriteCardBytesOf999");

void RecordCardsOf999ByKeyIndex(benchmark::State& run) {
    PrintoutBench bench(WeeklyPayroll());
    for (auto _ : run)
        bench.Run(run, kCards, SequenceOrder::KeyIndex);
}
BENCHMARK(RecordCardsOf999ByKeyIndex)->Unit(benchmark::kMillisecond);
const bool kCardsByKey = CompareWith("RecordCardsOf999ByKeyIndex", "WriteCardBytesOf999");

void WriteListBytesOf999(benchmark::State& run) {
    WriteBytes(run, kList);
}
BENCHMARK(WriteListBytesOf999)->Unit(benchmark::kMillisecond);

void EmployeeListOf999(benchmark::State& run) {
    PrintoutBench bench(WeeklyPayroll());
    for (auto _ : run)
        bench.Run(run, kList, SequenceOrder::EmployeeNumber);
}
BENCHMARK(EmployeeListOf999)->Unit(benchmark::kMillisecond);
const bool kListCompared = CompareWith("EmployeeListOf999", "WriteListBytesOf999");

}  // namespace
}  // namespace wh::bench
