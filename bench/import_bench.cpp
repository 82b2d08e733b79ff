// The import of 999 new employees into an empty payroll of 999, every value through the field rules and
// all of them written in one journaled change with the header and PMFKEY, against the same records
// written with the journaled commit alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "files/employee_files.h"
#include "files/write_journal.h"
#include "framework/file_replace.h"
#include "modules/employees/employee_import.h"

namespace wh::bench {

using namespace wh::employees;
namespace {

// 999 new starters, a value in most columns a new employee is given.
std::string NewStarters() {
    std::string csv =
        "Surname,Initials,Title,NI Number,Tax Code,Department,Birth Date,Payment Method,Sort Code,Bank Name,"
        "Account No,Pay Frequency,Rate Indicator,Rate Of Pay,Hours Worked,Total Pay To Date,Tax To Date,"
        "NI Employee To Date,Address 1,Post Code\n";
    for (int i = 0; i < kLargestPayroll; ++i) {
        const std::string name{'N', static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26 % 26)};
        csv += name + ",AB," + (i % 2 == 0 ? "Mr" : "Mrs") + ",AB" + std::to_string(100000 + i) + "C,344L," +
               std::to_string(i % 20 + 1) +
               ",1970-05-25,T,112233,BARCLAYS,12345678,W,H,4.125,39.50,1234.56," +
               "123.45,45.60,1 HIGH ST,PH1 2AB\n";
    }
    return csv;
}

// The employee files of the empty payroll, put back before each import.
class EmptyPayroll {
  public:
    explicit EmptyPayroll(const BenchPayroll& payroll) : payroll_(payroll) {
        for (const char* name : kFiles)
            bytes_[name] = ReadWholeFile(payroll.DataFile(name), name);
    }
    void PutBack() const {
        for (const auto& [name, bytes] : bytes_)
            std::ofstream(payroll_.DataFile(name), std::ios::binary | std::ios::trunc) << bytes;
        std::filesystem::remove(payroll_.DataFile("PMFKEY"));
    }

  private:
    static constexpr const char* kFiles[] = {"PMF1", "PMF2", "PMF3", "PMF4", "PMF6"};
    const BenchPayroll& payroll_;
    std::map<std::string, std::string> bytes_;
};

// The empty payroll of 999 as it was made, kept before anything is imported into it.
const EmptyPayroll& Empty999() {
    static const EmptyPayroll empty(MakePayroll("empty", kLargestPayroll, NoOne));
    return empty;
}

void ImportOf999NewEmployees(benchmark::State& run) {
    const EmptyPayroll& empty = Empty999();
    const BenchPayroll& payroll = MakePayroll("empty", kLargestPayroll, NoOne);
    const std::string csv = NewStarters();
    for (auto _ : run) {
        run.PauseTiming();
        empty.PutBack();
        run.ResumeTiming();
        const ImportOutcome outcome =
            ImportEmployees(payroll.state, payroll.drives, csv, "starters.csv", true);
        if (outcome.created != kLargestPayroll) {
            run.SkipWithError(outcome.errors.empty() ? "not all created" : outcome.errors.front().c_str());
            break;
        }
    }
}
BENCHMARK(ImportOf999NewEmployees)->Unit(benchmark::kMillisecond);

// The baseline: the records the import writes, and the header, committed through the journal.
void CommitOf999NewEmployees(benchmark::State& run) {
    const EmptyPayroll& empty = Empty999();
    const BenchPayroll& payroll = MakePayroll("empty", kLargestPayroll, NoOne);
    empty.PutBack();
    ImportEmployees(payroll.state, payroll.drives, NewStarters(), "starters.csv", true);
    std::vector<JournalStep> steps;
    {
        EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
        for (long number = 2; number <= kLastRecord; ++number) {
            EmployeeRecordSet set = ReadEmployeeRecordSet(files, number);
            for (const EncodedRecord& record : EncodeEmployeeRecordSet(files, number, set))
                steps.emplace_back(RecordWrite(*record.file, number, record.bytes));
        }
        steps.emplace_back(RecordWrite(files.Pmf1, 1, files.Header.Bytes));
    }
    for (auto _ : run) {
        run.PauseTiming();
        empty.PutBack();
        run.ResumeTiming();
        CommitJournaled(payroll.drives.programDirectory, steps);
    }
}
BENCHMARK(CommitOf999NewEmployees)->Unit(benchmark::kMillisecond);
const bool kImport = CompareWith("ImportOf999NewEmployees", "CommitOf999NewEmployees");

}  // namespace
}  // namespace wh::bench
