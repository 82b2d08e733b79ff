#include "modules/eprint/employee_list.h"

#include "files/department_names.h"
#include "framework/frame.h"
#include "framework/values.h"
#include "shared/table_texts.h"

namespace wh::eprint {
namespace {

constexpr int kFirstListRow = 7;
constexpr int kLinesBeforePause = 15;

std::string Dashes() {
    return std::string(80, '-');
}

}  // namespace

PrintJob EmployeeListJob(const SharedState& state, const PayCycle& cycle) {
    PrintJob job;
    SetStandardHeadings(job, state, cycle.name + " EMPLOYEE LIST");
    job.headings[3] = Dashes();
    job.headings[4] = Fitted("Dept   Emp   Surname          Inits    NI Number  NI    Pay ", 80);
    job.headings[5] = Fitted("       No.                                        Let  Cycle", 80);
    job.headings[6] = Dashes();
    job.headingCount = 7;
    job.pageLength = 60;
    job.linesLeft = 0;
    job.pageNumbers = true;
    job.pageCounter = 0;
    return job;
}

std::string EmployeeListLine(const WalkedEmployee& employee, std::string_view department) {
    const EmployeeRecordSet& r = employee.records;
    const std::string number = "  " + NumberText(static_cast<double>(employee.number));
    PrintLineText line;
    line.At(2, Fitted(department, 2))
        .At(7, number.substr(number.size() - 4))
        .At(14, Fitted(r.Main.Surname, 15))
        .At(32, Fitted(r.Main.Initials, 3))
        .At(40, Fitted(r.Rates.NiNumber, 9))
        .At(52, Fitted(r.YearToDate.NiLetter, 1))
        .At(58, Fitted(r.Main.PayFrequency, 1));
    if (r.Main.LeaverStatus == "8") line.At(69, "[Leaver]");
    return line.Text();
}

EmployeeListRun::EmployeeListRun(Console& console, const SharedState& state, const PayCycle& cycle,
                                 bool toScreen, bool byKeyIndex)
    : console_(console),
      state_(state),
      toScreen_(toScreen),
      byKeyIndex_(byKeyIndex),
      job_(EmployeeListJob(state, cycle)),
      document_(cycle.name + " EMPLOYEE LIST") {
    if (!toScreen_) return;
    Screen& screen = console_.GetScreen();
    ClearScreen(screen, state_);
    const std::string title = cycle.name + " EMPLOYEE LIST";
    PrintAt(screen, 1, 1, std::string(static_cast<std::size_t>(CentreColumn(title, 80, 1)), ' ') + title);
    for (int i = 3; i < 7; ++i)
        PrintAt(screen, i - 1, 1, job_.headings[static_cast<std::size_t>(i)]);
    screen.ShowCursor(false);
}

void EmployeeListRun::Print(const WalkedEmployee& employee) {
    const std::string& code = employee.records.Main.DeptCode;
    std::string shown = code;
    if (byKeyIndex_) {
        const bool changed = DepartmentValue(code) != DepartmentValue(previousDepartment_);
        // A new department starts a printer page; the first line of a page shows its department.
        if (changed && !toScreen_) job_.linesLeft = 0;
        if (!changed && job_.linesLeft > 0) shown = "  ";
        previousDepartment_ = code;
    }
    const std::string line = EmployeeListLine(employee, shown);
    if (!toScreen_) {
        PrintLine(job_, document_, state_, line);
        return;
    }
    Screen& screen = console_.GetScreen();
    SetColours(screen, Colours(state_, ColourRole::Label, ColourRole::Background));
    PrintAt(screen, kFirstListRow + screenLines_, 1, line);
    if (++screenLines_ == kLinesBeforePause) Pause();
}

void EmployeeListRun::Pause() {
    Screen& screen = console_.GetScreen();
    MessageLine(screen, state_, "Press any key to continue or [Esc] to Cancel");
    screen.ShowCursor(false);
    screenLines_ = 0;
    if (console_.ReadKey() == key::kEsc) {
        cancelled_ = true;
        return;
    }
    ClearRows(screen, state_, kFirstListRow, 1);
}

void EmployeeListRun::Finish() {
    if (!toScreen_) return;
    Screen& screen = console_.GetScreen();
    if (screenLines_ > 0) {
        MessageLine(screen, state_, "List complete - press any key to continue");
        screen.ShowCursor(false);
        console_.ReadKey();
    }
    ClearToEndOfRow(screen, state_, 25, 1);
}

}  // namespace wh::eprint
