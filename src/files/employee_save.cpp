#include "files/employee_save.h"

#include <utility>

#include "files/write_journal.h"
#include "framework/file_replace.h"
#include "framework/general_error.h"

namespace wh {
namespace {

void AddRecordSteps(EmployeeFiles& files, long number, EmployeeRecordSet& set,
                    std::vector<JournalStep>& steps) {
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

// The temporaries of a PMFKEY rewritten within a save: the new index, written before the change, and the
// name the old one moves to while the new one takes its place.
struct IndexTemporaries {
    std::filesystem::path fresh;
    std::optional<std::filesystem::path> aside;
};

IndexTemporaries StageKeyIndex(const KeyIndexFile& index, const std::string& contents,
                               std::vector<JournalStep>& steps) {
    IndexTemporaries temporaries{WriteTemporaryFor(index.path, contents, index.displayName).Path(), {}};
    try {
        if (PathExists(index.path, index.displayName)) {
            // A key index that may not be written is not replaced behind its back by the renames.
            CheckWritable(index.path, index.displayName);
            temporaries.aside = FreeTemporaryPath(index.path, index.displayName);
            steps.emplace_back(JournalRename{index.path, *temporaries.aside, index.displayName});
        }
    } catch (const GeneralError&) {
        RemoveFileQuietly(temporaries.fresh);
        throw;
    }
    steps.emplace_back(JournalRename{temporaries.fresh, index.path, index.displayName});
    return temporaries;
}

// Commits the steps and, with `index`, PMFKEY given `indexContents` in the same change.
void CommitSave(const std::filesystem::path& programDirectory, std::vector<JournalStep>& steps,
                const std::optional<KeyIndexFile>& index, const std::string& indexContents) {
    std::optional<IndexTemporaries> temporaries;
    if (index) temporaries = StageKeyIndex(*index, indexContents, steps);
    try {
        CommitJournaled(programDirectory, steps);
    } catch (const ChangeIncomplete&) {
        throw;  // the temporaries are the next start's, which puts the old names back first
    } catch (const GeneralError&) {
        if (temporaries) RemoveFileQuietly(temporaries->fresh);
        throw;
    }
    if (temporaries && temporaries->aside) RemoveFileQuietly(*temporaries->aside);
}

}  // namespace

void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate,
                  const std::optional<KeyIndexFile>& keyIndex) {
    std::vector<JournalStep> steps;
    AddRecordSteps(files, number, set, steps);
    EmployeeFileHeader header = AddHeaderStep(files, number, currentDate, steps);
    std::string indexContents;
    if (keyIndex)
        indexContents = KeyIndexContents(KeyIndexOrderWith(files.Pmf1, header, {{number, &set.Main}}));
    CommitSave(programDirectory, steps, keyIndex, indexContents);
    files.Header = std::move(header);
}

void SaveEmployees(EmployeeFiles& files, const SharedState& state, const DriveMap& drives,
                   std::vector<EmployeeToSave>& employees) {
    std::vector<JournalStep> steps;
    long highest = 0;
    SavedMainRecords saved;
    for (EmployeeToSave& employee : employees) {
        AddRecordSteps(files, employee.number, employee.set, steps);
        highest = std::max(highest, employee.number);
        saved[employee.number] = &employee.set.Main;
    }
    EmployeeFileHeader header = AddHeaderStep(files, highest, state.CurrentDate, steps);

    CommitSave(drives.programDirectory, steps, KeyIndexLocation(state, drives),
               KeyIndexContents(KeyIndexOrderWith(files.Pmf1, header, saved)));
    files.Header = std::move(header);
}

}  // namespace wh
