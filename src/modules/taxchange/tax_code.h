// The parts of a tax code, and the code that a change of the points of its suffix gives an employee.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "files/employee_records.h"

namespace wh::taxchange {

// The suffixes whose codes move, in the order the screen and the reports give them.
constexpr std::string_view kChangedSuffixes = "HLPV";

struct SuffixChange {
    int ChangePoints = 0;      // 0 to 9999
    std::string ChangeAction;  // "A" adds; anything else (empty included) subtracts
};
// One change per suffix, in the order of kChangedSuffixes.
using SuffixChanges = std::array<SuffixChange, kChangedSuffixes.size()>;

struct TaxCodeParts {
    std::string codeText;  // the code before its first blank (all six characters when it has none)
    char suffix = ' ';     // the last character of the code text; a blank when the code is empty
    long number = 0;       // the digits before the suffix, read as a whole number
};
TaxCodeParts SplitTaxCode(std::string_view taxCode);

enum class CodeOutcome {
    Changed,
    Leaver,
    OtherSuffix,
    NegativeResult,  // more points subtracted than the code holds: the code stays
    ResultOver9999,  // no more than four digits fit before the suffix: the code stays
};

struct CodeChange {
    CodeOutcome outcome = CodeOutcome::Changed;
    std::string newCode;  // six characters, left-justified; the old code when it stays
};

// The leaver statuses "8" and "9".
bool IsLeaver(const EmployeeMainRecord& employee);
CodeChange ChangeTaxCode(const EmployeeMainRecord& employee, const SuffixChanges& changes);
// Why a code stays, as the report of codes not changed gives it; empty for a changed code.
std::string_view ReasonNotChanged(CodeOutcome outcome);

}  // namespace wh::taxchange
