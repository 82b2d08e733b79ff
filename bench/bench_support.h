// What the benchmarks share: payrolls on disk built once per run, and the pairing of each benchmark
// with the baseline its ratio is given against.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh::bench {

// A payroll in a temporary program directory (drive C, extension .001), removed at the end of the run.
struct BenchPayroll {
    std::filesystem::path home;
    SharedState state;
    DriveMap drives;
    std::filesystem::path DataFile(const std::string& name) const;
};

// The largest payroll the suite holds: employees 2 to kLastRecord.
constexpr int kLargestPayroll = 999;
constexpr long kLastRecord = kLargestPayroll + 1;

// Which records of a payroll made here hold an employee.
bool Everyone(long number);
bool NoOne(long number);
bool OnlyTheLast(long number);
bool AllButTheLast(long number);

// A new payroll of `employees` employee records, built once per name; the records for which `inUse`
// is true hold an employee (surname and department varying with the number).
const BenchPayroll& MakePayroll(const std::string& name, int employees, bool (*inUse)(long number));

// Benchmark name -> the name of the baseline benchmark it is compared with.
std::map<std::string, std::string>& Baselines();
// Registers the pairing; returns true so that it can initialise a static.
bool CompareWith(const std::string& benchmark, const std::string& baseline);

}  // namespace wh::bench
