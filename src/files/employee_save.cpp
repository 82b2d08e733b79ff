#include "files/employee_save.h"

#include <map>
#include <utility>

#include "files/key_index.h"
#include "files/write_journal.h"
#include "framework/file_replace.h"
#include "framework/general_error.h"
#include "framework/sequential_file.h"

namespace wh {
namespace {

void AddRecordSteps(EmployeeFiles& files, long number, EmployeeRecordSet& set, std::vector<JournalStep>& steps) {
    for (const EncodedRecord& record : EncodeEmployeeRecordSet(files, number, set))
        steps.emplace_back(RecordWrite(*record.file, number, record.bytes));
}

// The header as the save leaves it, as a step when it changed.
EmployeeFileHeader AddHeaderStep(EmployeeFiles& files, long highestNew, const std::string& currentDate,
                                 std::vector<JournalStep>& steps) {
    EmployeeFileHeader header = files.Header;
    if (NoteEmployeeCreated(header, highestNew, currentDate)) {
        header.Bytes = EncodeRecord(header, files.Pmf1.DisplayName());
        steps.emplace_back(RecordWrite(files.Pmf1, 1, header.Bytes));
    }
    return header;
}

}  // namespace

void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate) {
    std::vector<JournalStep> steps;
    AddRecordSteps(files, number, set, steps);
    EmployeeFileHeader header = AddHeaderStep(files, number, currentDate, steps);
    CommitJournaled(programDirectory, steps);
    files.Header = std::move(header);
}

void SaveEmployees(EmployeeFiles& files, const SharedState& state, const DriveMap& drives,
                   std::vector<EmployeeToSave>& employees) {
    std::vector<JournalStep> steps;
    long highest = 0;
    std::map<long, const EmployeeMainRecord*> saved;
    for (EmployeeToSave& employee : employees) {
        // Only the files of the maintenance screens are written.
        employee.set.SspSmp.reset();
        employee.set.Pension.reset();
        AddRecordSteps(files, employee.number, employee.set, steps);
        highest = std::max(highest, employee.number);
        saved[employee.number] = &employee.set.Main;
    }
    EmployeeFileHeader header = AddHeaderStep(files, highest, state.CurrentDate, steps);

    KeyIndexBuilder index;
    const long last = std::min<long>(header.HighestInUse, std::max(files.Pmf1.RecordCount(), highest));
    for (long number = 2; number <= last; ++number) {
        const auto found = saved.find(number);
        index.Add(number, found != saved.end() ? *found->second : ReadMainRecord(files.Pmf1, number));
    }
    std::string lines;
    for (const long number : index.Order())
        lines += BareNumberLine(number);
    const std::string keyName = DataFileName(state, DataFile::PMFKEY);
    const std::filesystem::path keyPath = ResolveDosName(drives, keyName);
    const std::filesystem::path temporary = WriteTemporaryFor(keyPath, lines, keyName).Path();
    steps.emplace_back(JournalRename{temporary, keyPath, keyName, false});
    try {
        CommitJournaled(drives.programDirectory, steps);
    } catch (const JournalStepFailed&) {
        throw;  // the journal stays, and gives the temporary its name at the next start
    } catch (const GeneralError&) {
        // The journal never took its place: the temporary is nobody's. (Whatever else stops the change is
        // left for the next start, which removes a temporary that no journal names.)
        RemoveFileQuietly(temporary);
        throw;
    }
    files.Header = std::move(header);
}

}  // namespace wh
