// What the check of a payroll finds, and the part of the check that is cheap enough for every start of the
// suite: the sizes of the random-access files and the ranges of the employee files' header.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/employee_records.h"
#include "framework/data_file_set.h"
#include "framework/random_file.h"
#include "framework/shared_state.h"

namespace wh {

enum class Severity {
    Error,     // the file or a value cannot be what the layouts allow, or a reference leads nowhere
    Warning,   // a value that no field rule would have let in, though the files still read
    Repaired,  // found and mended by the check itself
};

// One problem: where it lies and what was found instead of what was expected.
struct CheckFinding {
    std::string file;   // the data file's name as the suite builds it (C:PMF1.001), or STATUS.PAY
    long record = 0;    // the record, or the line of a text file; 0: the file as a whole
    bool line = false;  // `record` counts lines
    std::string field;  // empty: the record or the file as a whole
    std::string found;
    std::string expected;
    Severity severity = Severity::Error;
};

// "C:PMF1.001 record 1 MaxEmployees: found -14484; expected 1 to 1000", the texts in UTF-8.
std::string FindingText(const CheckFinding& finding);

// The highest MaxEmployees a header holds: the most employees of a payroll plus the header record.
int HighestMaxEmployees();

// The PMF1 header when its MaxEmployees and HighestInUse lie in range (MaxEmployees from 1 to
// HighestMaxEmployees(), HighestInUse from 1 to MaxEmployees); problems with them are added to `findings`.
std::optional<EmployeeFileHeader> CheckHeaderRanges(const std::string& file, const EmployeeFileHeader& header,
                                                    std::vector<CheckFinding>& findings);

// A data file that is there: a plain file on a drive that is set up, and its size.
struct PresentDataFile {
    std::filesystem::path path;
    long size = 0;
};
// Nothing when the file or its drive is not there.
std::optional<PresentDataFile> PresentFile(const SharedState& state, const DriveMap& drives, DataFile file);

// The checks of shape, cheap enough for every start: every random-access file that is there holds a whole
// number of records, and the header's ranges. With `Counts` also as many records as the header's
// MaxEmployees gives (PMF1 to PMF7, and ten times as many for PIWSEG, whose header counts them too) or
// the table's fixed count; a start leaves that to the whole check, as a short file reads as free records.
// A file that is not there is passed over (the whole check reports it).
enum class ShapeChecks { AtStart, Counts };

// A random-access file that is there, as the shape check takes it.
struct FileShape {
    DataFile file;
    std::string name;  // C:PMF1.001
    long size = 0;     // in bytes
    // Record 1 when the file holds one and the checks read it (PMF1's header, PIWSEG's with `Counts`).
    RecordBytes first;
};
// True when the checks read record 1 of `file`.
bool ShapeReadsFirstRecord(DataFile file, ShapeChecks checks);

struct PayrollShape {
    std::vector<CheckFinding> findings;
    std::optional<EmployeeFileHeader> header;  // PMF1's, when it is there and in range
};
// The checks over the random-access files that are there, in the order of DataFileSet().
PayrollShape CheckFileShapes(const std::vector<FileShape>& files, ShapeChecks checks);

// The same for the payroll on disk: the type and size of each file taken, and record 1 read where the
// checks read it.
std::vector<CheckFinding> CheckPayrollShape(const SharedState& state, const DriveMap& drives,
                                            ShapeChecks checks);

}  // namespace wh
