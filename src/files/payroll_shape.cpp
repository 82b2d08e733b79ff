#include "files/payroll_shape.h"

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
        default:
            return RecordCount{1, ""};  // the rate tables
    }
}

// The path of a data file that is there; nothing when it is not, or its drive is not.
std::optional<std::filesystem::path> PresentFile(const SharedState& state, const DriveMap& drives,
                                                 DataFile file) {
    try {
        std::filesystem::path path = ResolveDosName(drives, DataFileName(state, file));
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
        return path;
    } catch (const GeneralError&) {
        return std::nullopt;
    }
}

void CheckPiwsegHeader(const std::string& name, const RandomFile& piwseg, long expected,
                       std::vector<CheckFinding>& findings) {
    if (piwseg.RecordCount() == 0) return;
    const PiwsegHeader header = ReadRecord<PiwsegHeader>(piwseg, 1);
    if (header.SegmentCount != expected)
        findings.push_back({name, 1, false, "SegmentCount", std::to_string(header.SegmentCount),
                            std::to_string(expected) + " (10 x MaxEmployees)", Severity::Error});
}

}  // namespace

std::string FindingText(const CheckFinding& finding) {
    const auto utf8 = [](std::string_view text) {
        std::string shown;
        for (const char c : text)
            shown += Cp437ToUtf8(static_cast<std::uint8_t>(c));
        return shown;
    };
    std::string text = finding.file;
    if (finding.record != 0) text += (finding.line ? " line " : " record ") + std::to_string(finding.record);
    if (!finding.field.empty()) text += " " + finding.field;
    return text + ": found " + utf8(finding.found) + "; expected " + utf8(finding.expected);
}

int HighestMaxEmployees() {
    return kMostEmployees + 1;
}

std::optional<EmployeeFileHeader> CheckHeaderRanges(const std::string& file, const RandomFile& pmf1,
                                                    std::vector<CheckFinding>& findings) {
    if (pmf1.RecordCount() == 0) {
        findings.push_back({file, 1, false, "", "no header record", "the header of the employee files",
                            Severity::Error});
        return std::nullopt;
    }
    const EmployeeFileHeader header = ReadHeader(pmf1);
    const int most = HighestMaxEmployees();
    if (header.MaxEmployees < 1 || header.MaxEmployees > most) {
        findings.push_back({file, 1, false, "MaxEmployees", std::to_string(header.MaxEmployees),
                            "1 to " + std::to_string(most), Severity::Error});
        return std::nullopt;
    }
    if (header.HighestInUse < 1 || header.HighestInUse > header.MaxEmployees) {
        findings.push_back({file, 1, false, "HighestInUse", std::to_string(header.HighestInUse),
                            "1 to " + std::to_string(header.MaxEmployees) + " (MaxEmployees)", Severity::Error});
        return std::nullopt;
    }
    return header;
}

std::vector<CheckFinding> CheckPayrollShape(const SharedState& state, const DriveMap& drives, ShapeChecks checks) {
    std::vector<CheckFinding> findings;
    std::optional<EmployeeFileHeader> header;
    for (const DataFileInfo& info : DataFileSet()) {
        if (info.kind != FileKind::Random) continue;
        const std::optional<std::filesystem::path> path = PresentFile(state, drives, info.file);
        if (!path) continue;
        const std::string name = DataFileName(state, info.file);
        const RandomFile file(*path, info.recordLength, name, OpenMode::ReadOnly);
        std::error_code error;
        const auto size = static_cast<long>(std::filesystem::file_size(*path, error));
        const auto length = static_cast<long>(info.recordLength);
        if (size % length != 0) {
            findings.push_back({name, 0, false, "",
                                std::to_string(size) + " bytes: " + Records(size / length) + " and " +
                                    std::to_string(size % length) + " bytes over",
                                "a whole number of " + std::to_string(length) + "-byte records", Severity::Error});
        }
        if (info.file == DataFile::PMF1) header = CheckHeaderRanges(name, file, findings);
        const std::optional<RecordCount> expected = ExpectedRecords(info.file, header);
        if (!expected || checks == ShapeChecks::AtStart) continue;
        if (file.RecordCount() != expected->count)
            findings.push_back({name, 0, false, "", Records(file.RecordCount()),
                                Records(expected->count) + expected->after, Severity::Error});
        if (info.file == DataFile::PIWSEG) CheckPiwsegHeader(name, file, expected->count, findings);
    }
    return findings;
}

}  // namespace wh
