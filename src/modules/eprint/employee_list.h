// The employee list: one line per employee, to the printer under seven heading lines, or to the screen
// under the same headings with a pause every 15 lines.
#pragma once

#include <string>
#include <string_view>

#include "files/employee_files.h"
#include "framework/console.h"
#include "framework/print_job.h"
#include "framework/printer_output.h"
#include "framework/shared_state.h"
#include "shared/employee_selection.h"

namespace wh::eprint {

// The page set-up of a list run: the standard headings titled cycle name + " EMPLOYEE LIST", the column
// headings between lines of dashes, 60 lines a page, numbered pages.
PrintJob EmployeeListJob(const SharedState& state, const PayCycle& cycle);

// The records a list line reads besides the main record: the NI number (PMF2) and the NI letter (PMF3).
constexpr EmployeeRecordsTaken kEmployeeListRecords{.Rates = true,
                                                    .YearToDate = true,
                                                    .Inclusions = false,
                                                    .Address = false,
                                                    .SspSmp = false,
                                                    .Pension = false};

// What a list line shows of an employee, as views of the bytes of its records.
struct EmployeeListFields {
    long number = 0;
    std::string_view DeptCode;
    std::string_view Surname;
    std::string_view Initials;
    std::string_view LeaverStatus;
    std::string_view PayFrequency;
    std::string_view NiNumber;
    std::string_view NiLetter;
};

// The fields of employee `number` in records read with at least kEmployeeListRecords; they stay valid
// while `records` does.
EmployeeListFields ListFieldsOf(const EmployeeFileBlocks& records, long number);

// The list line of an employee; `department` is what the department column shows (blanks or the code).
std::string EmployeeListLine(const EmployeeListFields& employee, std::string_view department);

// One run of the list.
class EmployeeListRun {
  public:
    // A screen list clears the screen and shows the title and the column headings on rows 1 to 5; its
    // lines scroll in rows 7 to 23. `byKeyIndex`: the department column follows department changes.
    EmployeeListRun(Console& console, const SharedState& state, const PayCycle& cycle, bool toScreen,
                    bool byKeyIndex);

    void Print(const EmployeeListFields& employee);
    // A screen list the operator cancelled at a pause lists no more.
    bool Cancelled() const { return cancelled_; }
    // A screen list asks for a key when lines stood since the last pause.
    void Finish();
    const PrintDocument& Document() const { return document_; }

  private:
    void Pause();

    Console& console_;
    const SharedState& state_;
    bool toScreen_;
    bool byKeyIndex_;
    PrintJob job_;
    PrintDocument document_;
    std::string previousDepartment_ = " ";
    int screenLines_ = 0;
    bool cancelled_ = false;
};

}  // namespace wh::eprint
