/*
 * Runs one employee detail field against typed keys inside the test process and gathers the
 * outcome into a FieldRun. Enter builds a session from the sample employee and pay elements, lets
 * the caller adjust that employee, drives the field, then reads the message and bells from the
 * captured screens.
 */
#include "modules/employees/field_run.h"

namespace wh::test {

using namespace wh::employees;

std::array<PayElement, kPayElementCount> PayElements() {
    std::array<PayElement, kPayElementCount> elements{};
    // Slots past the three filled below keep the unused code.
    for (PayElement& element : elements)
        element.ElementCode = std::string(kUnusedElementCode);
    elements[0].ElementCode = "11";
    elements[0].ElementDescription = "OVERTIME  ";
    elements[1].ElementCode = "20";
    elements[1].ElementDescription = "PENSION   ";
    elements[2].ElementCode = "35";
    elements[2].ElementDescription = "UNION SUBS";
    return elements;
}

// An employee as create mode starts him: the free record with the defaults, a man paid weekly.
EmployeeRecordSet NewEmployee() {
    EmployeeRecordSet set = FreeEmployeeRecordSet();
    set.Main.Surname = "SMITH          ";
    set.Main.Sex = "M";
    set.Main.PayFrequency = "W";
    set.Main.RateIndicator = "H";
    set.Main.DeptCode = "1 ";
    set.Rates.NiNumber = "TN000000M";
    set.YearToDate.NiLetter = "A";
    set.Inclusions.Entries[0].InclusionCode = "01";
    set.Inclusions.InclusionCount = 1;
    return set;
}

std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    // For "  AB " start is 2 and the last non-blank is 3, so the length is 3 + 1 - 2 = 2; all
    // blanks give an empty string.
    return start == std::string::npos ? "" : text.substr(start, text.find_last_not_of(' ') + 1 - start);
}

FieldRun Enter(const EmployeePayroll& payroll, int field, EmployeeMode mode, const std::string& keys,
               const Setup& setup) {
    InProcessRun run(payroll, keys);
    EmployeeFiles files = OpenEmployeeFiles(payroll.State(), payroll.Drives(), OpenMode::ReadOnly);
    EmployeeSession session{.context = run.Context(),
                            .files = files,
                            .menuMode = mode,
                            .fieldMode = mode,
                            .currentNumber = 2,
                            .payElements = PayElements(),
                            .current = NewEmployee()};
    // An empty std::function throws when called, hence the test; changes must land before the
    // field is entered.
    if (setup) setup(session.current);
    FieldRun result;
    // A KeysExhausted that leaves this call is not caught here and reaches the test; only the
    // extra read below may run dry quietly.
    result.end = EnterDetailField(session, field);
    try {
        run.Context().console.ReadKey();  // the screen as the field left it
    } catch (const KeysExhausted&) {
    }
    result.screens = run.Screens();
    // The NI amounts clear row 25 after each step: the message is the last one shown.
    for (const Snapshot& screen : result.screens)
        if (const std::string line = Trimmed(screen.Row(25)); !line.empty()) result.message = line;
    // Bells add up over the snapshots: 1, 0 and 2 give 3.
    for (const Snapshot& screen : result.screens)
        result.beeps += screen.beeps;
    result.nameOrDepartment = session.nameOrDepartmentEntered;
    result.set = session.current;
    return result;
}

}  // namespace wh::test
