#include "modules/eprint/print_cycle.h"

#include <optional>
#include <type_traits>
#include <variant>

#include "framework/frame.h"
#include "framework/print_run.h"
#include "framework/values.h"
#include "modules/eprint/employee_list.h"
#include "modules/eprint/labels.h"
#include "modules/eprint/record_card.h"
#include "shared/employee_number_entry.h"
#include "shared/employee_selection.h"

namespace wh::eprint {
namespace {

constexpr int kEmployeeNumberRow = 19;
constexpr std::string_view kCardDepartmentHeading = "  DEPARTMENT     ";

// The record cards of one run: a page per card, the department of each group in heading line 4.
class CardRun {
  public:
    CardRun(const SharedState& state, const PrintoutData& data, Console& console)
        : state_(state), data_(data), console_(console), document_("EMPLOYEE RECORD CARDS") {
        SetStandardHeadings(job_, state, "EMPLOYEE RECORD CARD");
        job_.headings[3] = DepartmentHeading();
        job_.headingCount = 4;
        job_.pageLength = 999;
        job_.linesLeft = 0;
        job_.pageNumbers = false;
    }

    // Each department group starts a page headed by its code and name. The heading is set up afresh, so
    // that a short name leaves nothing of the one before.
    void StartDepartment(const std::string& code) {
        std::string& heading = job_.headings[3];
        heading = DepartmentHeading();
        const std::string text = code + " - " + DepartmentNameOf(data_.departments, code);
        heading.replace(13, text.size(), text);
        job_.linesLeft = 0;
    }

    void Print(const WalkedEmployee& employee) {
        const EmployeeMainRecord& main = employee.records.Main;
        Screen& screen = console_.GetScreen();
        InfoMessage(screen, state_,
                    "Preparing the card for employee " + NumberText(static_cast<double>(employee.number)) +
                        ":  " + main.Initials + " " + ShortSurname(main.Surname));
        console_.Flush();
        FillRecordCard(lines_, data_.cardTemplate, employee, data_.codeTable, screen);
        for (const std::string& line : lines_)
            PrintLine(job_, document_, state_, line);
        job_.linesLeft = 0;
    }

    const PrintDocument& Document() const { return document_; }

  private:
    static std::string DepartmentHeading() {
        return std::string(kCardDepartmentHeading) + std::string(30, ' ');
    }

    const SharedState& state_;
    const PrintoutData& data_;
    Console& console_;
    PrintJob job_;
    PrintDocument document_;
    RecordCardLines lines_;
};

using Run = std::variant<CardRun, EmployeeListRun, LabelRun>;

// The single employee's number, asked again until the employee is in use and on the chosen cycle;
// nothing when the operator abandons.
std::optional<long> SingleEmployee(ModuleContext& context, const PrintoutData& data, const PayCycle& cycle,
                                   long& current) {
    Screen& screen = context.console.GetScreen();
    for (;;) {
        ClearToEndOfRow(screen, context.state, kEmployeeNumberRow, 1);
        const std::optional<long> number = EmployeeNumberEntry(
            context.console, context.state, data.files.Pmf1, EmployeeNumberPrompt{}, current);
        if (!number) return std::nullopt;
        const EmployeeMainRecord main = ReadMainRecord(data.files.Pmf1, *number);
        if (main.Free) {
            MessageLine(screen, context.state, "Employee not on file");
        } else if (main.PayFrequency != cycle.letter) {
            MessageLine(screen, context.state, "Employee not on " + cycle.name + " pay cycle");
        } else {
            return number;
        }
    }
}

// The run's printout set up; nothing when the operator abandoned the label set-up.
std::optional<Run> SetUpRun(ModuleContext& context, const PrintoutData& data, const PrintoutChoice& choice,
                            const PayCycle& cycle, SequenceOrder order) {
    switch (choice.kind) {
        case PrintoutKind::RecordCards:
            return Run(std::in_place_type<CardRun>, context.state, data, context.console);
        case PrintoutKind::EmployeeList:
            return Run(std::in_place_type<EmployeeListRun>, context.console, context.state, cycle,
                       choice.toScreen, order == SequenceOrder::KeyIndex);
        case PrintoutKind::Labels: {
            Run run(std::in_place_type<LabelRun>, context.state, choice.withAddress);
            if (!std::get<LabelRun>(run).SetUp(context.console)) {
                // Sample rows already printed are the printer's, whether or not the labels follow.
                const PrintDocument& samples = std::get<LabelRun>(run).Document();
                if (!samples.Bytes().empty())
                    DeliverPrintout(context.console, context.state, context.settings, context.drives,
                                    samples);
                return std::nullopt;
            }
            return run;
        }
    }
    return std::nullopt;
}

bool Cancelled(const Run& run) {
    const EmployeeListRun* list = std::get_if<EmployeeListRun>(&run);
    return list != nullptr && list->Cancelled();
}

// Prints the employee on the run's printout: the list takes the fields of its line straight from the
// records read, the cards and labels the employee's whole set of records.
void PrintEmployee(Run& run, const EmployeeFileBlocks& records, long number) {
    std::visit(
        [&](auto& printout) {
            if constexpr (std::is_same_v<std::decay_t<decltype(printout)>, EmployeeListRun>)
                printout.Print(ListFieldsOf(records, number));
            else
                printout.Print(WalkedEmployee{number, records.RecordSet(number)});
        },
        run);
}

// The list and the labels read few records of each employee; the cards take them all.
EmployeeRecordsTaken RecordsTaken(const Run& run) {
    if (std::holds_alternative<EmployeeListRun>(run)) return kEmployeeListRecords;
    if (std::holds_alternative<LabelRun>(run)) return kLabelRecords;
    return {};
}

// Goes through the employees of the run, group by group of departments of equal numeric value.
void RunEmployees(ModuleContext& context, const PrintoutData& data, const PayCycle& cycle,
                  SequenceOrder order, std::optional<long> single, Run& run) {
    const EmployeeRecordsTaken taken = RecordsTaken(run);
    EmployeeWalk walk = single ? EmployeeWalk(*single, data.files, taken)
                               : EmployeeWalk(order, context.state, context.drives, data.files, taken);
    const auto fields = [&walk](long number) {
        return NameFieldsOf(walk.Records().Bytes(DataFile::PMF1, number));
    };
    std::optional<long> number = NextEmployeeNumber(walk);
    while (number) {
        const std::string department(fields(*number).DeptCode);
        if (CardRun* cards = std::get_if<CardRun>(&run)) cards->StartDepartment(department);
        do {
            if (fields(*number).PayFrequency == cycle.letter)
                PrintEmployee(run, walk.Records(), *number);
            if (Cancelled(run)) return;
            number = NextEmployeeNumber(walk);
        } while (number && DepartmentValue(fields(*number).DeptCode) == DepartmentValue(department));
    }
}

// Ends the run: a half-filled row of labels printed, the screen list's last question, the printout
// handed to the printer while the message of the run still stands.
void FinishRun(ModuleContext& context, Run& run) {
    if (LabelRun* labels = std::get_if<LabelRun>(&run)) labels->Finish();
    if (EmployeeListRun* list = std::get_if<EmployeeListRun>(&run)) list->Finish();
    const PrintDocument& document =
        std::visit([](const auto& r) -> const PrintDocument& { return r.Document(); }, run);
    if (!document.Bytes().empty())
        DeliverPrintout(context.console, context.state, context.settings, context.drives, document);
    ClearToEndOfRow(context.console.GetScreen(), context.state, 25, 1);
}

}  // namespace

PrintoutData LoadPrintoutData(const SharedState& state, const DriveMap& drives) {
    return {LoadDepartmentNames(state, drives), LoadRecordCardTemplate(),
            LoadCompanyDetails(state, drives).PayElements,
            OpenEmployeeFiles(state, drives, OpenMode::ReadOnly, EmployeeFileChoice{.SspSmp = true})};
}

bool PrintRun(ModuleContext& context, const PrintoutData& data, const PrintoutChoice& choice,
              const PayCycle& cycle, SequenceOrder order, std::optional<long> single) {
    std::optional<Run> run = SetUpRun(context, data, choice, cycle, order);
    if (!run) return false;
    Screen& screen = context.console.GetScreen();
    if (choice.kind != PrintoutKind::RecordCards && !choice.toScreen) {
        InfoMessage(screen, context.state, "Printing - please wait");
        context.console.Flush();
    }
    RunEmployees(context, data, cycle, order, single, *run);
    FinishRun(context, *run);
    if (choice.toScreen) TitleBar(screen, context.state, choice.title);
    return true;
}

namespace {

// The printouts go from the pay cycle to the order to the employees, and back a step as each is left.
enum class Step { Cycle, Order, Employees, Left };

struct CycleChoices {
    PayCycle cycle;
    SequenceOrder order = SequenceOrder::EmployeeNumber;
    long current = 1;  // the employee number offered for a single employee
};

Step ChooseCycle(ModuleContext& context, const PrintoutData& data, CycleChoices& choices) {
    const std::optional<PayCycle> cycle =
        CycleSelection(context.console, context.state, ReadHeader(data.files.Pmf1));
    if (!cycle) return Step::Left;
    choices = {*cycle, SequenceOrder::EmployeeNumber, 1};
    return Step::Order;
}

Step ChooseOrder(ModuleContext& context, CycleChoices& choices) {
    const std::optional<SequenceOrder> order = SequenceSelection(context.console, context.state);
    if (!order) return Step::Cycle;
    choices.order = *order;
    return Step::Employees;
}

// A whole order printed goes back to the pay cycle. Abandoning the label set-up goes back to the order
// choice: a number asked there would select nothing.
Step PrintOrder(ModuleContext& context, const PrintoutData& data, const PrintoutChoice& choice,
                const CycleChoices& choices) {
    return PrintRun(context, data, choice, choices.cycle, choices.order, std::nullopt) ? Step::Cycle
                                                                                       : Step::Order;
}

// Single employees one after another until the operator leaves the number (back to the order choice);
// a list to the screen goes back to the pay cycle once shown. Abandoning the label set-up asks for the
// number again.
Step PrintSingleEmployees(ModuleContext& context, const PrintoutData& data, const PrintoutChoice& choice,
                          CycleChoices& choices) {
    for (;;) {
        const std::optional<long> single = SingleEmployee(context, data, choices.cycle, choices.current);
        if (!single) return Step::Order;
        if (PrintRun(context, data, choice, choices.cycle, choices.order, single) && choice.toScreen)
            return Step::Cycle;
    }
}

}  // namespace

void PrintCycle(ModuleContext& context, const PrintoutData& data, const PrintoutChoice& choice) {
    CycleChoices choices;
    for (Step step = Step::Cycle; step != Step::Left;) {
        switch (step) {
            case Step::Cycle:
                step = ChooseCycle(context, data, choices);
                break;
            case Step::Order:
                step = ChooseOrder(context, choices);
                break;
            case Step::Employees:
                step = choices.order == SequenceOrder::SingleEmployee
                           ? PrintSingleEmployees(context, data, choice, choices)
                           : PrintOrder(context, data, choice, choices);
                break;
            case Step::Left:
                break;
        }
    }
}

}  // namespace wh::eprint
