/*
 * Builds the lines of an employee list and sends each one to a print document or to the screen.
 * ListFieldsOf takes views straight from the record bytes, EmployeeListLine sets them in fixed
 * columns, and EmployeeListRun carries the page or screen state from one line to the next. The
 * caller constructs the run, calls Print for each employee, stops once Cancelled is true, and
 * calls Finish in either case.
 */
#include "modules/eprint/employee_list.h"

#include "files/department_names.h"
#include "framework/frame.h"
#include "framework/values.h"
#include "shared/table_texts.h"

namespace wh::eprint {
namespace {

// Fifteen lines from row 7 fill rows 7 to 21 before the list pauses.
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
    // With no lines left, the first line printed starts a page and so brings out the headings.
    job.linesLeft = 0;
    job.pageNumbers = true;
    job.pageCounter = 0;
    return job;
}

EmployeeListFields ListFieldsOf(const EmployeeFileBlocks& records, long number) {
    using M = EmployeeMainRecord;
    // The places of the fields are worked out once, on the first call; later calls only apply them
    // to other bytes.
    static const std::span<const Field<M>> main = RecordFormat<M>::Fields();
    static const TextPlace initials = TextPlaceOf(main, &M::Initials);
    static const TextPlace leaver = TextPlaceOf(main, &M::LeaverStatus);
    static const TextPlace niNumber =
        TextPlaceOf(RecordFormat<EmployeeRatesRecord>::Fields(), &EmployeeRatesRecord::NiNumber);
    static const TextPlace niLetter =
        TextPlaceOf(RecordFormat<EmployeeYearToDateRecord>::Fields(), &EmployeeYearToDateRecord::NiLetter);
    const ConstByteSpan pmf1 = records.Bytes(DataFile::PMF1, number);
    const EmployeeNameFields fields = NameFieldsOf(pmf1);
    const ConstByteSpan pmf2 = records.Bytes(DataFile::PMF2, number);
    const ConstByteSpan pmf3 = records.Bytes(DataFile::PMF3, number);
    return {.number = number,
            .DeptCode = fields.DeptCode,
            .Surname = fields.Surname,
            .Initials = initials.In(pmf1),
            .LeaverStatus = leaver.In(pmf1),
            .PayFrequency = fields.PayFrequency,
            .NiNumber = niNumber.In(pmf2),
            .NiLetter = niLetter.In(pmf3)};
}

std::string EmployeeListLine(const EmployeeListFields& employee, std::string_view department) {
    // The two blanks give even a one-digit number the four characters that substr needs; without
    // them the start position would wrap below zero. The last four characters are then
    // right-justified: 7 shows as "   7" and 1234 as "1234".
    const std::string number = "  " + NumberText(static_cast<double>(employee.number));
    PrintLineText line;
    line.At(2, Fitted(department, 2))
        .At(7, number.substr(number.size() - 4))
        .At(14, Fitted(employee.Surname, 15))
        .At(32, Fitted(employee.Initials, 3))
        .At(40, Fitted(employee.NiNumber, 9))
        .At(52, Fitted(employee.NiLetter, 1))
        .At(58, Fitted(employee.PayFrequency, 1));
    if (employee.LeaverStatus == "8") line.At(69, "[Leaver]");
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
    // The row is the heading's index less one, so headings 3 to 6 stand on rows 2 to 5 and row 6
    // stays blank above the list.
    for (int i = 3; i < 7; ++i)
        PrintAt(screen, i - 1, 1, job_.headings[static_cast<std::size_t>(i)]);
    screen.ShowCursor(false);
}

void EmployeeListRun::Print(const EmployeeListFields& employee) {
    const std::string_view code = employee.DeptCode;
    std::string_view shown = code;
    if (byKeyIndex_) {
        // Codes are compared by numeric value, as the walk through the employees groups them, so
        // two spellings of one number do not start a new page.
        const bool changed = DepartmentValue(code) != DepartmentValue(previousDepartment_);
        // A new department starts a printer page; the first line of a page shows its department.
        if (changed && !toScreen_) job_.linesLeft = 0;
        // On the printer the code is blanked while the department runs on within a page. A screen
        // list leaves linesLeft at 0, so its lines all show their code.
        if (!changed && job_.linesLeft > 0) shown = "  ";
        // Kept as a copy, because the code is a view of record bytes and the comparison is made in
        // a later call.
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
    // Zeroed before the key is read: after [Esc] Finish then finds no lines to ask about, and
    // after another key the next line goes to row 7 again.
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
    // A list that ended exactly at a pause has been acknowledged already: 30 employees ask nothing
    // more, while 32 leave two lines and one last question. An empty list asks nothing either.
    if (screenLines_ > 0) {
        MessageLine(screen, state_, "List complete - press any key to continue");
        screen.ShowCursor(false);
        console_.ReadKey();
    }
    ClearToEndOfRow(screen, state_, 25, 1);
}

}  // namespace wh::eprint
