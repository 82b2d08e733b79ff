#include "files/employee_save.h"

#include <utility>
#include <vector>

#include "files/write_journal.h"
#include "framework/file_replace.h"

namespace wh {

namespace {

// A name beside `target` that no file has, of the form the start-up clean-up knows as a temporary.
std::filesystem::path FreeTemporaryName(const KeyIndexFile& target) {
    FileHandle reserved = FileHandle::Temporary(target.path, target.displayName);
    const std::filesystem::path name = reserved.Path();
    try {
        reserved.Close();
        RemoveFile(name, target.displayName);
    } catch (const GeneralError&) {
        RemoveFileQuietly(name);
        throw;
    }
    return name;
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
            temporaries.aside = FreeTemporaryName(index);
            steps.emplace_back(JournalRename{index.path, *temporaries.aside, index.displayName});
        }
    } catch (const GeneralError&) {
        RemoveFileQuietly(temporaries.fresh);
        throw;
    }
    steps.emplace_back(JournalRename{temporaries.fresh, index.path, index.displayName});
    return temporaries;
}

}  // namespace

void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate,
                  const std::optional<KeyIndexFile>& keyIndex) {
    std::vector<JournalStep> steps;
    for (const EncodedRecord& record : EncodeEmployeeRecordSet(files, number, set))
        steps.emplace_back(RecordWrite(*record.file, number, record.bytes));
    EmployeeFileHeader header = files.Header;
    if (NoteEmployeeCreated(header, number, currentDate)) {
        header.Bytes = EncodeRecord(header, files.Pmf1.DisplayName());
        steps.emplace_back(RecordWrite(files.Pmf1, 1, header.Bytes));
    }
    std::optional<IndexTemporaries> temporaries;
    if (keyIndex) {
        const std::string contents = KeyIndexContents(KeyIndexOrderWith(files.Pmf1, header, number, set.Main));
        temporaries = StageKeyIndex(*keyIndex, contents, steps);
    }
    try {
        CommitJournaled(programDirectory, steps);
    } catch (const ChangeIncomplete&) {
        throw;  // the temporaries are the next start's, which puts the old names back first
    } catch (const GeneralError&) {
        if (temporaries) RemoveFileQuietly(temporaries->fresh);
        throw;
    }
    if (temporaries && temporaries->aside) RemoveFileQuietly(*temporaries->aside);
    files.Header = std::move(header);
}

}  // namespace wh
