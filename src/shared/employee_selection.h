// The choices every employee printout starts with (the pay cycle and the order of the employees) and the
// walk over the employees of a run in the chosen order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/employee_files.h"
#include "framework/console.h"
#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh {

// "Your Choice : " at (row, column) and a one-character entry after it; the message line is cleared
// afterwards. The typed text as the field editor gives it (empty for [Enter], "C" for [Esc]).
std::string MenuChoice(Console& console, const SharedState& state, int row, int column);

struct PayCycle {
    std::string letter;  // the PayFrequency of its employees: "W", "2", "4" or "M"
    std::string name;    // "WEEKLY", "FORTNIGHTLY", "FOUR WEEKLY" or "MONTHLY"
    int number = 1;      // 1..4: the cycle's place among the header's cycles
};

// The pay cycle menu; the current period of the chosen cycle ("Week 5", "Month 11") stands centred on
// row 5 when the header holds one. Nothing when the operator leaves ("E" or [Esc]).
std::optional<PayCycle> CycleSelection(Console& console, const SharedState& state,
                                       const EmployeeFileHeader& header);

enum class SequenceOrder {
    EmployeeNumber,  // "S": record number order
    KeyIndex,        // "I": surname/department order of PMFKEY
    SingleEmployee,
};

// The order menu. Nothing when the operator leaves ("E" or [Esc]).
std::optional<SequenceOrder> SequenceSelection(Console& console, const SharedState& state);

// One run over the employees in order "S" or "I", or over a single employee. The key order is read when
// the run starts, so every run goes through PMFKEY from its beginning; a run in order "S" covers records 2
// to HighestInUse of PMF1's header as it stands at the start. Records 2 to HighestInUse of PMF1 and of the
// employee files `taken` names are read then too, each file in one go.
class EmployeeWalk {
  public:
    EmployeeWalk(SequenceOrder order, const SharedState& state, const DriveMap& drives,
                 const EmployeeFiles& files, const EmployeeRecordsTaken& taken = {});
    // The run of the single employee `number` (2 and above), its records read as above.
    EmployeeWalk(long number, const EmployeeFiles& files, const EmployeeRecordsTaken& taken = {});

    // The next record number in the order, whether in use or not; nothing at the end of the run.
    std::optional<long> NextNumber();
    const EmployeeFileBlocks& Records() const { return records_; }

  private:
    EmployeeWalk(SequenceOrder order, const SharedState& state, const DriveMap& drives,
                 const EmployeeFiles& files, const EmployeeRecordsTaken& taken,
                 const EmployeeFileHeader& header);

    SequenceOrder order_;
    long current_ = 1;
    long last_ = 1;
    std::vector<long> keyOrder_;
    std::size_t position_ = 0;
    EmployeeFileBlocks records_;
};

struct WalkedEmployee {
    long number = 0;
    EmployeeRecordSet records;
};

// Advances to the next employee in use (free records are skipped); when `payFrequency` is given,
// employees of other pay cycles are skipped too. Only the surname and the pay frequency of the records
// passed are looked at. Nothing when the run has ended.
std::optional<long> NextEmployeeNumber(EmployeeWalk& walk,
                                       std::optional<std::string_view> payFrequency = std::nullopt);

// The same, with the employee's records that the walk read (PMF5 and PMF7 only when the files are open).
std::optional<WalkedEmployee> NextEmployee(EmployeeWalk& walk,
                                           std::optional<std::string_view> payFrequency = std::nullopt);

}  // namespace wh
