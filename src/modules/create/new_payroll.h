// The 17 data files of a new payroll, written in their fixed order with their initial contents: empty
// employee records, empty company tables and the statutory tables of 1991/92. (The employee key index
// follows with the first rebuild.)
#pragma once

#include <optional>
#include <string>

#include "files/company_files.h"
#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh::create {

struct NewPayroll {
    std::string companyName;
    int employees = 0;  // the files hold employee records 2 to employees + 1 (MaxEmployees)
    std::string initialPassword;
    // The details of the payroll being replaced, whose carried items the new CODETS keeps.
    std::optional<CompanyDetails> previous;
};

// Told what the creation does, file by file in order.
class CreationProgress {
  public:
    virtual ~CreationProgress() = default;
    virtual void FileStarted(DataFile file) = 0;
    // Records written so far into the file started last (random-access files only).
    virtual void RecordsWritten(long count) = 0;
    virtual void FileDone(long count) = 0;
};

class NoProgress : public CreationProgress {
  public:
    void FileStarted(DataFile) override {}
    void RecordsWritten(long) override {}
    void FileDone(long) override {}
};

// The files of a new payroll in the order they are created.
constexpr DataFile kNewPayrollFiles[] = {
    DataFile::CODETS,   DataFile::PMF1,     DataFile::PMF2,    DataFile::PMF3,   DataFile::PMF4,
    DataFile::PMF5,     DataFile::PMF6,     DataFile::PMF7,    DataFile::PIWSEG, DataFile::PFCO,
    DataFile::DTAB,     DataFile::PAYE,     DataFile::NIRATES, DataFile::EBTAB,  DataFile::TAXRATES,
    DataFile::SSPRATES, DataFile::SMPRATES,
};

// Writes the 17 files on the drives of `state` under temporary names and, when all are complete, puts
// them in place of the files there. A failure (GeneralError) before that leaves every file as it was.
void CreatePayroll(const SharedState& state, const DriveMap& drives, const NewPayroll& payroll,
                   CreationProgress& progress);

}  // namespace wh::create
