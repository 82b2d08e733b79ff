// The rules of the employee fields on the values alone, without the screen: what each accepts, how it
// converts it to its unit and stores it in the EmployeeRecordSet, and the message it refuses with. The
// detail screens put these rules behind their entries; the employee import applies them to the cells
// of a spreadsheet. Fields taken in several entries (the title and the sex, the account and the BOBS or
// Autopay reference, an NI row, a standard payment) have a rule for each step.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "files/company_files.h"
#include "files/employee_files.h"

namespace wh::employees {

// The menu option in progress, and the mode the field rules test.
enum class EmployeeMode { Create, Amend, Display };

enum class RuleVerdict {
    Accepted,
    Refused,             // the field is entered again
    Cancelled,           // [Esc] in a later step of the field: nothing of it is kept
    BackToPayFrequency,  // create mode: the annual rule sends the operator back to field 19
};

struct RuleResult {
    RuleVerdict verdict = RuleVerdict::Accepted;
    // The rule's own message; empty: the field's help line (RefusalText). Not shown again when `shown`.
    std::string message;
    bool shown = false;
};

// What the rules depend on besides the employee: the modes (the field mode for the rules that differ
// between creating and amending, the menu mode for the defaults of a new employee) and the company's
// payment and deduction codes.
struct RuleContext {
    EmployeeMode menuMode = EmployeeMode::Create;
    EmployeeMode fieldMode = EmployeeMode::Create;
    std::span<const PayElement> payElements;
};

// What a new employee starts with beyond the free record: department 1, the default tax code, the
// temporary NI number TN000000M and NI letter A.
void PutNewEmployeeDefaults(EmployeeRecordSet& set, std::string_view defaultTaxCode);

// An empty entry keeps the value in amend mode, and in create mode for the fields so marked; the current
// NI row of a new employee goes on to its amounts instead.
bool EmptyEntryKeepsValue(EmployeeMode fieldMode, int field);

// The rule of a field taken in one entry: 2, 3, 5 to 17, 19 to 29, 39 to 46 and 57 to 62. `typed` is
// empty for a clear request, which `clear` marks.
RuleResult ApplyValueRule(const RuleContext& context, EmployeeRecordSet& set, int field,
                          std::string_view typed, bool clear);

// Field 4: the title with its first letter in capitals; the sex when the title tells it (TitleTellsSex).
void ApplyTitle(EmployeeRecordSet& set, std::string_view typed);
bool TitleTellsSex(std::string_view title);
// The sex asked when the title does not tell it: M or F.
RuleResult ApplySex(EmployeeRecordSet& set, std::string_view answer);
// The temporary NI number of a new employee with no birth date follows the sex.
void TemporaryNiFollowsSex(const RuleContext& context, EmployeeRecordSet& set);

// Field 18: the account number (an empty entry keeps it), then the BOBS or Autopay reference (a single
// space clears it; an empty entry keeps it in amend mode).
void ApplyAccount(EmployeeRecordSet& set, std::string_view typed, bool clear);
void ApplyBankRef(const RuleContext& context, EmployeeRecordSet& set, std::string_view typed);

// One row of the NI year to date as its six values: row 1 is the current letter (PMF3 and PMF2), rows 2
// to 4 the earlier letters of the year (PMF6).
struct NiRow {
    std::string letter;
    std::array<double, 5> amounts;  // employee, employer, 1e, 1a, 1d
};
NiRow ReadNiRow(const EmployeeRecordSet& set, int row);
void WriteNiRow(EmployeeRecordSet& set, int row, const NiRow& values);

// Fields 31 to 34, the letter of NI row `row` (1 to 4) into `values`. A clear request empties an earlier
// row in `set` at once and sets `rowDone`: no amounts follow.
RuleResult ApplyNiLetter(EmployeeRecordSet& set, int row, std::string_view typed, bool clear, NiRow& values,
                         bool& rowDone);
// Amount `step` (0 to 4: employee, employer, 1e, 1a, 1d) of an NI row, typed in pounds, into `pence`; the
// 1a and 1d earnings keep whole pounds. An empty entry keeps the value and is not given to the rule.
RuleResult ApplyNiAmount(std::size_t step, std::string_view typed, double& pence);

// Fields 48 to 56, the code of standard payment `field` - 46: a clear request empties the entry, an
// empty entry leaves it (both set `entryDone`); otherwise the code, checked, is put in `code`.
RuleResult ApplyInclusionCode(const RuleContext& context, EmployeeRecordSet& set, int field,
                              std::string_view typed, bool clear, std::string& code, bool& entryDone);
// Its standard amount in pounds; stores the code and the amount when accepted.
RuleResult ApplyInclusionAmount(EmployeeRecordSet& set, int field, const std::string& code,
                                std::string_view typed);

// The help of a field as one line: its help line, or the special help of the rate of pay and the hours
// (which depend on the rate indicator) and of the NI number (the lines of its box, joined).
std::string RefusalText(int field, const EmployeeRecordSet& set);
// The lines of the NI number's help box for an employee of sex `sex`.
std::array<std::string, 7> NiHelpLines(const std::string& sex);

}  // namespace wh::employees
