/*
 * Runs the payroll check as a command: it opens the payroll, collects the findings, rebuilds the
 * key index if asked, then writes one line per finding and a summary. The severities carry the
 * result through: a repair changes them in place, and both the summary and the exit status are
 * worked out from them afterwards. The status is 0 when nothing is left to mend, 1 when errors or
 * warnings remain and 2 when the check could not be carried out.
 */
#include "modules/check/check_command.h"

#include "files/held_payroll.h"
#include "files/json_fields.h"
#include "files/key_index.h"
#include "files/progress_line.h"
#include "files/write_journal.h"
#include "framework/general_error.h"
#include "framework/session_lock.h"
#include "modules/check/payroll_check.h"

namespace wh::check {
namespace {

constexpr int kSound = 0;
constexpr int kProblems = 1;
constexpr int kCannotRun = 2;
// Payrolls of fewer employees are checked too quickly for a progress line to be of use.
constexpr long kProgressFrom = 200;

std::string SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Repaired:
            return "repaired";
    }
    // Reached only by a value outside the enumeration, which then counts as the gravest severity
    // in the text.
    return "error";
}

std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The last line: how many problems are left, and what was mended.
std::string Summary(const std::vector<CheckFinding>& findings) {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t repaired = 0;
    for (const CheckFinding& finding : findings) {
        // Each comparison adds 1 or 0. One error, two warnings and one repair end the line with "3
        // problems (1 error, 2 warnings); 1 problem of the key index repaired".
        errors += finding.severity == Severity::Error;
        warnings += finding.severity == Severity::Warning;
        repaired += finding.severity == Severity::Repaired;
    }
    std::string line = Count(DataFileSet().size(), "file", "files") + " checked: ";
    if (errors + warnings == 0) {
        line += "no problems";
    } else {
        line += Count(errors + warnings, "problem", "problems") + " (" + Count(errors, "error", "errors") +
                ", " + Count(warnings, "warning", "warnings") + ")";
    }
    if (repaired > 0) line += "; " + Count(repaired, "problem", "problems") + " of the key index repaired";
    return line;
}

// Rebuilds PMFKEY as the reindex does, when PMF1 allows it; the key index's findings are then repaired.
void RepairKeyIndex(const PayrollLocation& payroll, const CheckResult& result,
                    std::vector<CheckFinding>& findings, std::ostream& err) {
    const auto stale = [&](const CheckFinding& f) { return KeyIndexFinding(payroll.state, f); };
    if (std::none_of(findings.begin(), findings.end(), stale)) return;
    // The findings keep their severity here, so the summary still counts them and the command ends
    // with status 1.
    if (!result.keyIndexRebuildable) {
        err << "wageharbour: " << DataFileName(payroll.state, DataFile::PMFKEY)
            << " was not rebuilt: the employee file PMF1 is damaged\n";
        return;
    }
    // The rebuild gets its own copy of the state, and stale goes on judging findings by the
    // unchanged payroll.state.
    SharedState state = payroll.state;
    RebuildEmployeeIndex(state, payroll.drives);
    // Comes after the rebuild, so an exception from it leaves no finding marked as repaired.
    for (CheckFinding& finding : findings)
        if (stale(finding)) finding.severity = Severity::Repaired;
}

}  // namespace

std::string FindingLine(const CheckFinding& finding) {
    return SeverityName(finding.severity) + ": " + FindingText(finding);
}

std::string FindingJsonLine(const CheckFinding& finding) {
    Json json;
    json["file"] = finding.file;
    // Record 0 and an empty field name mean that the finding has none, and become null so that a
    // reader need not know these markers.
    json["record"] = finding.record == 0 ? Json(nullptr) : Json(finding.record);
    json["field"] = finding.field.empty() ? Json(nullptr) : Json(finding.field);
    json["found"] = TextToJson(finding.found);
    json["expected"] = TextToJson(finding.expected);
    json["severity"] = SeverityName(finding.severity);
    return json.dump();
}

int CheckCommand(const PayrollCommand& command, const CheckOptions& options, std::ostream& out,
                 std::ostream& err) {
    try {
        const PayrollLocation payroll = HoldPayroll(command.home, command.assignments);
        CheckResult result;
        {
            // The inner block ends the progress line's life before any finding or message is
            // written.
            ProgressLine line(options.progress, err);
            const CopyProgress report = line.Report();
            result = CheckPayroll(payroll.state, payroll.drives, [&](long done, long total) {
                // The report may be empty, which is tested before it is called. A payroll of 199
                // employees shows no progress, one of 200 does.
                if (report && total >= kProgressFrom)
                    report("Checking", "employees", static_cast<std::uint64_t>(done),
                           static_cast<std::uint64_t>(total));
            });
        }
        std::vector<CheckFinding>& findings = result.findings;
        // Must come before the output, which would otherwise list mended findings as errors or
        // warnings.
        if (options.repair) RepairKeyIndex(payroll, result, findings, err);
        for (const CheckFinding& finding : findings)
            out << (options.json ? FindingJsonLine(finding) : FindingLine(finding)) << '\n';
        (options.json ? err : out) << Summary(findings) << '\n';
        out << std::flush;
        // Without findings this is true as well. A single warning is enough to make it false.
        const bool sound = std::all_of(findings.begin(), findings.end(), [](const CheckFinding& f) {
            return f.severity == Severity::Repaired;
        });
        return sound ? kSound : kProblems;
    } catch (const NoPayroll& error) {
        err << "wageharbour: " << error.what() << "\n";
    } catch (const SessionInUse& inUse) {
        err << "wageharbour: " << inUse.what() << "; nothing was checked\n";
    } catch (const JournalDamaged& damaged) {
        err << "wageharbour: " << damaged.what() << "\n";
    } catch (const GeneralError& error) {
        err << GeneralErrorReport(error) << "\nwageharbour: the check could not be completed\n";
    }
    // Each handler above ends up here. Findings are written only after check and repair are
    // through, so a failure in either leaves none of them in out.
    return kCannotRun;
}

}  // namespace wh::check
