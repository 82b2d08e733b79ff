// What the employee printouts share once the kind of printout is chosen: the data read at the module's
// start, and the cycle of pay cycle, order and employee choices that each run of a printout goes through.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/company_files.h"
#include "files/department_names.h"
#include "files/employee_files.h"
#include "framework/module.h"
#include "shared/employee_selection.h"

namespace wh::eprint {

struct PrintoutData {
    DepartmentNames departments;
    std::vector<std::string> cardTemplate;
    std::array<PayElement, kPayElementCount> codeTable;
    EmployeeFiles files;
};

enum class PrintoutKind { RecordCards, EmployeeList, Labels };

struct PrintoutChoice {
    PrintoutKind kind = PrintoutKind::RecordCards;
    bool toScreen = false;     // the list only
    bool withAddress = false;  // labels only
    std::string title;         // the screen title of the printout
};

// Reads DTAB, the card's template and the code table of CODETS, and opens PMF1 to PMF6 for reading.
PrintoutData LoadPrintoutData(const SharedState& state, const DriveMap& drives);

// One run of the printout over the employees of the cycle in the order (or the single employee): its
// set-up, the employees, the printout handed on. False when the operator abandoned the label set-up.
bool PrintRun(ModuleContext& context, const PrintoutData& data, const PrintoutChoice& choice,
              const PayCycle& cycle, SequenceOrder order, std::optional<long> single);

// Runs printouts of the chosen kind until the operator leaves the pay cycle choice.
void PrintCycle(ModuleContext& context, const PrintoutData& data, const PrintoutChoice& choice);

}  // namespace wh::eprint
