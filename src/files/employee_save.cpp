/*
 * Turns a record set into journal steps, one for each encoded record and one for the header if it
 * changes, and commits them together.
 */
#include "files/employee_save.h"

#include <utility>
#include <vector>

#include "files/write_journal.h"

namespace wh {

void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate) {
    std::vector<JournalStep> steps;
    for (const EncodedRecord& record : EncodeEmployeeRecordSet(files, number, set))
        steps.emplace_back(RecordWrite(*record.file, number, record.bytes));
    // Works on a copy, so files.Header keeps its old values if encoding or the commit throws.
    EmployeeFileHeader header = files.Header;
    if (NoteEmployeeCreated(header, number, currentDate)) {
        header.Bytes = EncodeRecord(header, files.Pmf1.DisplayName());
        steps.emplace_back(RecordWrite(files.Pmf1, 1, header.Bytes));
    }
    CommitJournaled(programDirectory, steps);
    files.Header = std::move(header);
}

}  // namespace wh
