/*
 * Checks a whole payroll and returns a list of findings. The data files are read into memory
 * first, and the checks of presence, shape, encodings and values then work from those bytes. The
 * shape check comes early because its header decides whether employees are checked and whether the
 * key index can be compared with PMF1. The encoding scan runs on other threads beside the value
 * checks, each side filling its own list, and the lists are joined in a fixed order. A last pass
 * drops warnings on fields that already have an error.
 */
#include "modules/check/payroll_check.h"

#include <algorithm>
#include <future>
#include <set>
#include <tuple>

#include "files/key_index.h"
#include "framework/status_file.h"
#include "modules/check/check_parts.h"
#include "modules/check/field_scan.h"

namespace wh::check {
namespace {

// Each file goes into the slot given by its DataFile value, which is how files[...] finds it
// later, so the order of DataFileSet() does not matter here.
PayrollFiles ReadFiles(const SharedState& state, const DriveMap& drives) {
    PayrollFiles files;
    for (const DataFileInfo& info : DataFileSet())
        files.files[static_cast<std::size_t>(info.file)] = ReadDataFile(state, drives, info.file);
    return files;
}

// Every file but PMFKEY must be there (the key index is the key check's).
void CheckPresence(const PayrollFiles& files, std::vector<CheckFinding>& findings) {
    for (const DataFileInfo& info : DataFileSet()) {
        const WholeFile& file = files[info.file];
        // Record 0 with an empty field name marks a finding about the file as a whole.
        if (info.file != DataFile::PMFKEY && !file.bytes)
            findings.push_back(
                {file.name, 0, false, "", "missing", "the file of the payroll", Severity::Error});
    }
}

// The shape of the random-access files from the bytes read.
PayrollShape CheckShape(const PayrollFiles& files) {
    std::vector<FileShape> shapes;
    for (const DataFileInfo& info : DataFileSet()) {
        const WholeFile& file = files[info.file];
        // A file that is absent gets no shape, as CheckPresence has already reported it.
        if (info.kind != FileKind::Random || !file.bytes) continue;
        FileShape shape{info.file, file.name, static_cast<long>(file.bytes->size()), {}};
        // Record 1 is copied only when the shape rules want it and the file holds at least one
        // record; otherwise shape.first stays empty.
        if (ShapeReadsFirstRecord(info.file, ShapeChecks::Counts) &&
            file.RecordCount(info.recordLength) > 0) {
            const ConstByteSpan first = file.Record(1, info.recordLength);
            shape.first.assign(first.begin(), first.end());
        }
        shapes.push_back(std::move(shape));
    }
    return CheckFileShapes(shapes, ShapeChecks::Counts);
}

// The encodings of every record, file by file side by side; the findings follow in the order of the files.
std::vector<CheckFinding> ScanRandomFiles(const PayrollFiles& files) {
    std::vector<std::future<std::vector<CheckFinding>>> scans;
    for (const DataFileInfo& info : DataFileSet()) {
        if (info.kind != FileKind::Random) continue;
        // Each task writes only to its own vector and only reads files, so no lock is needed. The
        // tasks refer to files, which must stay alive until all of them are done.
        scans.push_back(std::async(std::launch::async, [&files, &info] {
            std::vector<CheckFinding> scanned;
            const WholeFile& file = files[info.file];
            const long count = file.RecordCount(info.recordLength);
            // Record 1 may be a header of fields of its own; the others share one layout.
            const std::vector<FieldSpan>& first = FieldSpansOf(info.file, 1);
            const std::vector<FieldSpan>& others = FieldSpansOf(info.file, 2);
            for (long number = 1; number <= count; ++number)
                ScanEncodings(file.name, number, file.Record(number, info.recordLength),
                              number == 1 ? first : others, scanned);
            return scanned;
        }));
    }
    // Collecting in launch order keeps the findings in file order, whichever task ends first. An
    // exception thrown in a task comes out of get() here.
    std::vector<CheckFinding> findings;
    for (auto& scan : scans) {
        const std::vector<CheckFinding> scanned = scan.get();
        findings.insert(findings.end(), scanned.begin(), scanned.end());
    }
    return findings;
}

// Judges the flags by position, counted from 1 in the messages and from 0 in the code: position 2
// is index 1, position 4 is index 3. A missing file or a wrong length gives one finding and ends
// the check.
void CheckStatusFile(const std::filesystem::path& programDirectory, std::vector<CheckFinding>& findings) {
    const std::optional<std::string> flags = ReadStatusFile(programDirectory);
    const std::string name = kStatusFileName;
    const RecordPlace place(findings, name, 1, true);
    if (!flags) {
        place.Error("", "missing", "the status flags of the installation");
        return;
    }
    // Must come before the positions are read, as a shorter text may have no index 3.
    if (flags->size() != 5) {
        place.Error("StatusFlags", Quoted(*flags), "five characters");
        return;
    }
    const char drive = (*flags)[1];
    if (!(drive >= 'A' && drive <= 'Z') && !(drive >= 'a' && drive <= 'z'))
        place.Error("StatusFlags", Quoted(*flags), "the letter of the data drive in position 2");
    const char scheme = (*flags)[3];
    if (scheme < '1' || scheme > '5')
        place.Warning("StatusFlags", Quoted(*flags), "a colour scheme 1 to 5 in position 4");
}

}  // namespace

// Works in three steps: the index must be readable, it must list the employees in use once each,
// and only then is its order compared. Without a sound header it stops after the first step.
void CheckKeyIndex(const SharedState& state, const DriveMap& drives, const PayrollFiles& files,
                   const std::optional<EmployeeFileHeader>& soundHeader,
                   std::vector<CheckFinding>& findings) {
    const std::string name = DataFileName(state, DataFile::PMFKEY);
    const WholeFile& pmfkey = files[DataFile::PMFKEY];
    std::optional<std::vector<long>> listed;
    // A GeneralError becomes a single finding and ends the check, because there is no list to
    // compare.
    try {
        // One that was not read (missing, no drive, no plain file) is judged as the suite's readers judge it.
        listed = pmfkey.bytes ? ReadKeyIndex(*pmfkey.bytes, name) : ReadKeyIndex(state, drives);
    } catch (const GeneralError& error) {
        findings.push_back({name, LineOf(error), true, "", GeneralErrorReport(error),
                            "an employee number on every line", Severity::Error});
        return;
    }
    if (!soundHeader) return;  // the order the reindex would build is not known
    const WholeFile& pmf1 = files[DataFile::PMF1];
    const std::vector<long> expected = KeyIndexOrder(
        *soundHeader, pmf1.RecordCount(kEmployeeRecordLength),
        [&pmf1](long number) { return NameFieldsOf(pmf1.Record(number, kEmployeeRecordLength)); });
    const std::string inKeyOrder =
        "the " + std::to_string(expected.size()) + " employees in use in key order";
    // A missing index is an error only when PMF1 has employees in use; with none there is nothing
    // to list.
    if (!listed) {
        if (!expected.empty())
            findings.push_back({name, 0, false, "", "missing", inKeyOrder, Severity::Error});
        return;
    }
    const std::set<long> inUse(expected.begin(), expected.end());
    std::set<long> seen;
    bool sameEmployees = listed->size() == expected.size();
    for (std::size_t i = 0; i < listed->size(); ++i) {
        const long number = (*listed)[i];
        const RecordPlace place(findings, name, static_cast<long>(i + 1), true);
        if (!inUse.contains(number)) {
            place.Error("EmployeeNumber", std::to_string(number), "an employee in use");
            sameEmployees = false;
        } else if (!seen.insert(number).second) {
            place.Error("EmployeeNumber", std::to_string(number), "each employee once");
            sameEmployees = false;
        }
    }
    for (const long number : expected) {
        if (seen.contains(number)) continue;
        findings.push_back({name, 0, false, "", "employee " + std::to_string(number) + " not listed",
                            "every employee in use", Severity::Error});
        sameEmployees = false;
    }
    // The order means something only for the same employees. It also keeps std::mismatch within
    // bounds, since it takes no end for the second list and relies on equal lengths.
    if (!sameEmployees) return;
    const auto [differs, wanted] = std::mismatch(listed->begin(), listed->end(), expected.begin());
    if (differs == listed->end()) return;
    RecordPlace(findings, name, static_cast<long>(differs - listed->begin()) + 1, true)
        .Error("EmployeeNumber", std::to_string(*differs),
               std::to_string(*wanted) + " (the order of department and surname)");
}

namespace {

// The values and references of the company files, the rate tables and the employees.
// The employees are checked when PMF1's header is in range.
void CheckValues(const PayrollFiles& files, const std::optional<EmployeeFileHeader>& header,
                 std::vector<CheckFinding>& findings, const CheckProgress& progress) {
    // Must run first, since the employee checks look up what these references hold.
    const References references = CheckCompanyFiles(files, findings);
    CheckRateTables(files, findings);
    if (header) CheckEmployees(files, *header, references, findings, progress);
}

}  // namespace

CheckResult CheckPayroll(const SharedState& state, const DriveMap& drives, const CheckProgress& progress) {
    CheckResult result;
    std::vector<CheckFinding>& findings = result.findings;
    const PayrollFiles files = ReadFiles(state, drives);
    CheckPresence(files, findings);
    const PayrollShape shape = CheckShape(files);
    findings.insert(findings.end(), shape.findings.begin(), shape.findings.end());
    const WholeFile& pmf1 = files[DataFile::PMF1];
    // Any shape finding that names PMF1 rules out a rebuild, even when a header was read.
    result.keyIndexRebuildable =
        pmf1.bytes && std::none_of(shape.findings.begin(), shape.findings.end(),
                                   [&](const CheckFinding& finding) { return finding.file == pmf1.name; });
    // The encodings are scanned beside the values (from the bytes read, no file is touched there); the
    // findings follow in that order.
    std::future<std::vector<CheckFinding>> encodings =
        std::async(std::launch::async, [&files] { return ScanRandomFiles(files); });
    std::vector<CheckFinding> values;
    // If this throws, the future's destructor still waits for the scan. As encodings is declared
    // after files, it is destroyed first, so the scan never reads freed bytes.
    CheckValues(files, shape.header, values, progress);
    const std::vector<CheckFinding> scanned = encodings.get();
    findings.insert(findings.end(), scanned.begin(), scanned.end());
    findings.insert(findings.end(), values.begin(), values.end());
    // The employee checks take the header as it is, but the key index needs a PMF1 without shape
    // findings, so the header is withheld otherwise.
    CheckKeyIndex(state, drives, files, result.keyIndexRebuildable ? shape.header : std::nullopt, findings);
    CheckStatusFile(drives.programDirectory, findings);
    // A field whose bytes are no value of their encoding is not judged again by the field rules.
    std::set<std::tuple<std::string, long, std::string>> unreadable;
    for (const CheckFinding& f : findings)
        if (f.severity == Severity::Error && !f.field.empty()) unreadable.emplace(f.file, f.record, f.field);
    // A separate pass over the full list, because an error may stand after the warning it
    // replaces. File, record and field must all match: an error on a field of record 12 removes
    // warnings on that field there, not in record 13. Errors themselves stay.
    std::erase_if(findings, [&](const CheckFinding& f) {
        return f.severity == Severity::Warning && unreadable.contains({f.file, f.record, f.field});
    });
    return result;
}

// Works by name, so CheckKeyIndex must go on naming its findings with the same DataFileName call.
bool KeyIndexFinding(const SharedState& state, const CheckFinding& finding) {
    return finding.file == DataFileName(state, DataFile::PMFKEY);
}

}  // namespace wh::check
