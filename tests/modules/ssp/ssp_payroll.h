// A payroll for running WHSSP through the real binary: PMF1 and PMF5 written with the suite's own
// writers in a temporary program directory (drive C, extension .001).
#pragma once

#include <string>
#include <vector>

#include "files/employee_files.h"
#include "framework/data_file_set.h"
#include "framework/scratch_directory.h"
#include "framework/shared_state.h"
#include "support/suite_run.h"

namespace wh::test {

struct SspEmployee {
    long number;
    std::string title;
    std::string initials;
    std::string surname;
    std::string payFrequency;
    std::string leaverStatus = " ";
};

class SspPayroll {
  public:
    // PMF1 whose employee records 2 to `maxEmployees` are all free, and PMF5 of new records.
    explicit SspPayroll(int maxEmployees);
    // The employee in use in PMF1 (HighestInUse raised to the number) with `record` in PMF5.
    void AddEmployee(const SspEmployee& employee, const SspSmpRecord& record) const;
    // PMF5 record `number` replaced by `bytes` as they stand.
    void PutSspBytes(long number, const RecordBytes& bytes) const;
    // A whole data file, and one PMF5 record, as bytes.
    std::string FileBytes(const std::string& name) const;
    std::string SspRecordBytes(long number) const;
    SspSmpRecord ReadSsp(long number) const;

    // WHSSP started on its own with `keys`.
    SuiteRun Run(const std::string& keys, std::vector<std::string> arguments = {},
                 bool colours = false) const;
    // The same with every file and folder of the program directory read-only, run as a user who may
    // not write them.
    SuiteRun RunOnReadOnlyPayroll(const std::string& keys) const;
    SteppedRun Steps(const std::vector<std::string>& steps, std::vector<std::string> arguments = {}) const;

  private:
    std::vector<std::string> Arguments(std::vector<std::string> extra) const;
    ScratchDirectory home_;
    SharedState state_;
    DriveMap drives_;
};

// A new payroll's PMF5 record with this gross pay history (pence, from entry 1) and stored average.
SspSmpRecord HistoryRecord(const std::vector<double>& pence, double average = 0);

}  // namespace wh::test
