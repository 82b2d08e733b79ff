#include "files/employee_save.h"

#include <vector>

namespace wh {

void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate) {
    (void)programDirectory;
    std::vector<EncodedRecord> records = EncodeEmployeeRecordSet(files, number, set);
    EmployeeFileHeader header = files.Header;
    const bool headerChanged = NoteEmployeeCreated(header, number, currentDate);
    RecordBytes headerBytes;
    if (headerChanged) headerBytes = header.Bytes = EncodeRecord(header, files.Pmf1.DisplayName());
    for (const EncodedRecord& record : records)
        record.file->Write(number, record.bytes);
    if (headerChanged) files.Pmf1.Write(1, headerBytes);
    files.Header = std::move(header);
}

}  // namespace wh
