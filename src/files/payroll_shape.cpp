/*
 * Judges a payroll's random-record files by their sizes and by the header in PMF1, and reports
 * what does not fit as findings. CheckPayrollShape gathers the files that are present and reads
 * the few first records needed; CheckFileShapes then judges them from those values alone, with no
 * access to the disk. The header found in PMF1 sets the record counts expected of the files after
 * it, so PMF1 has to come before them in the list.
 */
#include "files/payroll_shape.h"

#include <sys/stat.h>

#include <filesystem>

#include "files/company_files.h"
#include "files/created_files.h"
#include "files/employee_files.h"
#include "framework/cp437.h"
#include "framework/general_error.h"
#include "framework/random_file.h"
#include "framework/settings.h"

namespace wh {
namespace {

std::string Records(long count) {
    return std::to_string(count) + (count == 1 ? " record" : " records");
}

struct RecordCount {
    long count;
    // Kept as a bare pointer, so it must point to text that outlives the count, such as a literal.
    const char* after;  // where the count comes from, for the report
};

// The records a file holds by the layouts: nothing when it depends on a header that is out of range.
std::optional<RecordCount> ExpectedRecords(DataFile file, const std::optional<EmployeeFileHeader>& header) {
    switch (file) {
        case DataFile::PMF1:
        case DataFile::PMF2:
        case DataFile::PMF3:
        case DataFile::PMF4:
        case DataFile::PMF5:
        case DataFile::PMF6:
        case DataFile::PMF7:
            // Without a usable header there is no count to compare with, so one bad header does
            // not bring a finding for each file that depends on it.
            if (!header) return std::nullopt;
            return RecordCount{header->MaxEmployees, " (MaxEmployees)"};
        case DataFile::PIWSEG:
            if (!header) return std::nullopt;
            return RecordCount{PiwsegRecordCount(header->MaxEmployees), " (10 x MaxEmployees)"};
        case DataFile::PFCO:
            return RecordCount{kFundCount, ""};
        case DataFile::DTAB:
            return RecordCount{kDepartmentCount, ""};
        case DataFile::PAYE:
            return RecordCount{kPayeRecordCount, ""};
        // A data file added without a case of its own lands here and is expected to hold exactly
        // one record.
        default:
            return RecordCount{1, ""};  // the rate tables
    }
}

// Needs `first` filled whenever the file holds a whole record. A shorter file is passed over here,
// as its record count is already reported by CheckFileShapes.
void CheckPiwsegHeader(const FileShape& piwseg, long expected, std::vector<CheckFinding>& findings) {
    if (piwseg.size < static_cast<long>(Info(DataFile::PIWSEG).recordLength)) return;
    const PiwsegHeader header = DecodeRecord<PiwsegHeader>(piwseg.first);
    if (header.SegmentCount != expected)
        findings.push_back({piwseg.name, 1, false, "SegmentCount", std::to_string(header.SegmentCount),
                            std::to_string(expected) + " (10 x MaxEmployees)", Severity::Error});
}

}  // namespace

std::string FindingText(const CheckFinding& finding) {
    std::string text = finding.file;
    if (finding.record != 0) text += (finding.line ? " line " : " record ") + std::to_string(finding.record);
    if (!finding.field.empty()) text += " " + finding.field;
    return text + ": found " + Cp437TextToUtf8(finding.found) + "; expected " +
           Cp437TextToUtf8(finding.expected);
}

// MaxEmployees counts the records of PMF1, whose record 1 is the header, hence one more than the
// employees.
int HighestMaxEmployees() {
    return kMostEmployees + 1;
}

// Gives the header back only when both values are in range. MaxEmployees is tested first because
// it is the upper limit of HighestInUse, so a header yields at most one finding.
std::optional<EmployeeFileHeader> CheckHeaderRanges(const std::string& file, const EmployeeFileHeader& header,
                                                    std::vector<CheckFinding>& findings) {
    const int most = HighestMaxEmployees();
    if (header.MaxEmployees < 1 || header.MaxEmployees > most) {
        findings.push_back({file, 1, false, "MaxEmployees", std::to_string(header.MaxEmployees),
                            "1 to " + std::to_string(most), Severity::Error});
        return std::nullopt;
    }
    if (header.HighestInUse < 1 || header.HighestInUse > header.MaxEmployees) {
        findings.push_back({file, 1, false, "HighestInUse", std::to_string(header.HighestInUse),
                            "1 to " + std::to_string(header.MaxEmployees) + " (MaxEmployees)",
                            Severity::Error});
        return std::nullopt;
    }
    return header;
}

// A name that does not resolve, a failed stat and anything but a regular file all count as not
// present, and none of them becomes a finding.
std::optional<PresentDataFile> PresentFile(const SharedState& state, const DriveMap& drives, DataFile file) {
    std::filesystem::path path;
    try {
        path = ResolveDosName(drives, DataFileName(state, file));
    } catch (const GeneralError&) {
        return std::nullopt;
    }
    // One stat gives both the type and the size.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return PresentDataFile{std::move(path), static_cast<long>(status.st_size)};
}

// Must agree with CheckFileShapes, which decodes `first` of PMF1 in either mode but that of PIWSEG
// only when counts are checked.
bool ShapeReadsFirstRecord(DataFile file, ShapeChecks checks) {
    return file == DataFile::PMF1 || (file == DataFile::PIWSEG && checks == ShapeChecks::Counts);
}

PayrollShape CheckFileShapes(const std::vector<FileShape>& files, ShapeChecks checks) {
    PayrollShape shape;
    std::vector<CheckFinding>& findings = shape.findings;
    for (const FileShape& file : files) {
        const auto length = static_cast<long>(Info(file.file).recordLength);
        const long size = file.size;
        // The division drops a partial record: 300 bytes of 128-byte records give a count of 2,
        // with 44 bytes over.
        const long count = size / length;
        if (size % length != 0) {
            findings.push_back({file.name, 0, false, "",
                                std::to_string(size) + " bytes: " + Records(count) + " and " +
                                    std::to_string(size % length) + " bytes over",
                                "a whole number of " + std::to_string(length) + "-byte records",
                                Severity::Error});
        }
        // A PMF1 shorter than one record has a count of 0 and nothing to decode; the header then
        // stays empty.
        if (file.file == DataFile::PMF1) {
            if (count == 0) {
                findings.push_back({file.name, 1, false, "", "no header record",
                                    "the header of the employee files", Severity::Error});
            } else {
                shape.header =
                    CheckHeaderRanges(file.name, DecodeRecord<EmployeeFileHeader>(file.first), findings);
            }
        }
        const std::optional<RecordCount> expected = ExpectedRecords(file.file, shape.header);
        // At the start, only whole records and the header's ranges are judged, not the counts.
        if (!expected || checks == ShapeChecks::AtStart) continue;
        // With MaxEmployees 101, a PMF2 of 100 records is reported as "100 records" against "101
        // records (MaxEmployees)".
        if (count != expected->count)
            findings.push_back({file.name, 0, false, "", Records(count),
                                Records(expected->count) + expected->after, Severity::Error});
        if (file.file == DataFile::PIWSEG) CheckPiwsegHeader(file, expected->count, findings);
    }
    return shape;
}

std::vector<CheckFinding> CheckPayrollShape(const SharedState& state, const DriveMap& drives,
                                            ShapeChecks checks) {
    std::vector<FileShape> files;
    for (const DataFileInfo& info : DataFileSet()) {
        if (info.kind != FileKind::Random) continue;
        std::optional<PresentDataFile> present = PresentFile(state, drives, info.file);
        if (!present) continue;
        // `first` stays empty unless it is read below, which needs at least one whole record in
        // the file.
        FileShape file{info.file, DataFileName(state, info.file), present->size, {}};
        // Only the records the checks take are read; the others are judged by their size.
        if (ShapeReadsFirstRecord(info.file, checks) && file.size >= static_cast<long>(info.recordLength))
            file.first = RandomFile(present->path, info.recordLength, file.name, OpenMode::ReadOnly).Read(1);
        files.push_back(std::move(file));
    }
    return CheckFileShapes(files, checks).findings;
}

}  // namespace wh
