/*
 * Builds payrolls on disk in temporary directories, keeps them by name until the program exits,
 * and holds the table that pairs benchmarks with baselines. A payroll is created empty, then
 * filled through the employee file functions, and enters the shared map only once complete. Later
 * calls with its name get that same object, including whatever a benchmark has since written to
 * its files.
 */
#include "bench_support.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "files/employee_files.h"
#include "modules/create/new_payroll.h"

namespace wh::bench {
namespace {

struct RemovedAtExit {
    std::map<std::string, std::unique_ptr<BenchPayroll>> payrolls;
    ~RemovedAtExit() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        for (const auto& [name, payroll] : payrolls)
            std::filesystem::remove_all(payroll->home, ignored);
    }
};

RemovedAtExit& Payrolls() {
    static RemovedAtExit payrolls;
    return payrolls;
}

}  // namespace

bool Everyone(long) {
    return true;
}
bool NoOne(long) {
    return false;
}
bool OnlyTheLast(long number) {
    return number == kLastRecord;
}
bool AllButTheLast(long number) {
    return number != kLastRecord;
}

std::filesystem::path BenchPayroll::DataFile(const std::string& name) const {
    return home / "C" / (name + ".001");
}

const BenchPayroll& MakePayroll(const std::string& name, int employees, bool (*inUse)(long number)) {
    auto& payrolls = Payrolls().payrolls;
    // The name alone is the key: on a hit, employees and inUse are ignored.
    if (auto it = payrolls.find(name); it != payrolls.end()) return *it->second;
    auto payroll = std::make_unique<BenchPayroll>();
    // mkdtemp overwrites the X's in place, so home is taken from pattern only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "wh-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a directory");
    payroll->home = pattern;
    std::filesystem::create_directory(payroll->home / "C");
    payroll->state.DataDrive = {"C", "C", "C", "C", "C"};
    payroll->state.DataExtension = ".001";
    payroll->state.CurrentDate = "31.12.91";
    payroll->drives.programDirectory = payroll->home;
    create::NoProgress quiet;
    create::CreatePayroll(payroll->state, payroll->drives, {"BENCH LTD", employees, "SECRET", std::nullopt},
                          quiet);

    EmployeeFiles files = OpenEmployeeFiles(payroll->state, payroll->drives, OpenMode::ReadWrite);
    const char* const surnames[] = {"SMITH", "JONES", "Adams", "o'neil", "LEE", "Lees", "BROWN", "Taylor"};
    // Employee records start at 2, so 999 employees end at record 1000, which gets surname SMITH
    // (1000 % 8 = 0) and department 11 (1000 % 23).
    for (long number = 2; number <= employees + 1; ++number) {
        if (!inUse(number)) continue;
        EmployeeRecordSet set = ReadEmployeeRecordSet(files, number);
        set.Main.Surname = surnames[number % 8];
        set.Main.DeptCode = std::to_string(number % 23);
        WriteEmployeeRecordSet(files, number, set);
        NoteEmployeeCreated(files.Header, number, "31.12.91");
    }
    // The loop updates the header in memory; this one write stores it.
    WriteHeader(files.Pmf1, files.Header);
    return *(payrolls[name] = std::move(payroll));
}

std::map<std::string, std::string>& Baselines() {
    // Built on first call, so CompareWith can run from static initialisers in other source files.
    static std::map<std::string, std::string> baselines;
    return baselines;
}

bool CompareWith(const std::string& benchmark, const std::string& baseline) {
    Baselines()[benchmark] = baseline;
    return true;
}

}  // namespace wh::bench
