/*
 * Prints the pension or poll tax schemes of one employee or of a pay cycle's employees.
 * PrintSchemes settles the options and builds a PrintRun, whose Employee method turns a record set
 * into lines through EmployeeBlock and SchemeLines and feeds them to PrintLine. The print job in
 * the run carries the lines left on the page from one employee to the next, so one run has to
 * serve the whole printout. The finished document is delivered once, after the last employee, and
 * only when something was printed.
 */
#include "modules/pensions/pension_print.h"

#include <cmath>
#include <string>
#include <vector>

#include "files/stored_values.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/print_job.h"
#include "framework/print_run.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "shared/employee_number_entry.h"
#include "shared/employee_selection.h"

namespace wh::pensions {
namespace {

// Just enough room for the rightmost item, the employer's percent mark at column 79.
constexpr std::size_t kLineWidth = 79;
// An employee block starts a new page when fewer lines than this are left.
constexpr int kBlockStartLines = 9;

std::string Blank() {
    return std::string(80, ' ');
}

// Money of the printouts: pounds with two decimals in 8 characters, a "-" before a negative amount.
std::string Money(double pence) {
    // The text from FormatAmount has to be at least 8 characters long: with fewer, size() - 8
    // wraps round and substr throws. For example, 123456 pence go in as 1234.56.
    const std::string text = WithMinusSign(FormatAmount(pence / 100).text, pence);
    return text.substr(text.size() - 8);
}

std::string Limit(double code) {
    // Two stored values are codes for an earnings limit and not sums of money, so they have to be
    // caught before Money formats them. The texts are padded to the same 8 characters.
    if (code == kLowerEarningsLimitCode) return "     LEL";
    if (code == kUpperEarningsLimitCode) return "     UEL";
    return Money(code);
}

// A total of the payroll run, which may hold fractions of a penny, in whole pence rounded down.
std::string Total(double pence) {
    // Rounding goes towards minus infinity: 1050.7 becomes 1050, but -1050.5 becomes -1051.
    return Money(std::floor(pence));
}

std::string Line(const PrintLineText& line) {
    return line.Text().substr(0, kLineWidth);
}

bool Printed(const SchemeSlot& slot, PrintKind kind, bool inactiveToo) {
    // The answer about inactive schemes relaxes only this test; kind and emptiness still decide.
    if (slot.Active != "Y" && !inactiveToo) return false;
    if (IsPollTaxSlot(slot) != (kind == PrintKind::PollTax)) return false;
    return !IsEmptySlot(slot);
}

void SchemeLines(std::vector<std::string>& lines, const SchemeSlot& slot, int n, const GroupSchemes& groups) {
    // Poll tax shares the slot layout but leaves out the items it has no use for, with the others
    // at unchanged columns. An unlinked pension scheme gives 8 lines with the closing blank, a
    // linked one 5.
    const bool pension = !IsPollTaxSlot(slot);
    PrintLineText scheme;
    scheme.At(1, std::to_string(n)).At(6, slot.Active).At(12, slot.TypeCode);
    if (pension) scheme.At(19, slot.MinimumOnly);
    if (!TrimRight(slot.SchemeJoinDate).empty()) scheme.At(23, ShownDate(slot.SchemeJoinDate));
    if (pension) scheme.At(34, slot.EmployeeContributes).At(39, slot.LinkedTo);
    const int fund = ShownFund(groups, slot);
    if (fund != 0) scheme.At(44, RightJustified(fund, 2));
    scheme.At(49, slot.PayMethod).At(54, slot.PolicyRef);
    lines.push_back(Line(scheme));

    // Type PT shows the word Table where others show the employee amount, padded to the 8
    // characters of Money.
    lines.push_back(Line(PrintLineText()
                             .At(43, pension ? "Cycle Amount" : "Amount")
                             .At(59, IsType(slot, "PT  ") ? "   Table" : Money(slot.EeAmount))
                             .At(67, slot.EePercent)
                             .At(71, Money(slot.ErAmount))
                             .At(79, slot.ErPercent)));
    if (pension)
        lines.push_back(Line(PrintLineText()
                                 .At(43, "Between Pay Min")
                                 .At(59, Limit(slot.EePayMin))
                                 .At(71, Limit(slot.ErPayMin))));
    PrintLineText maximum;
    // For poll tax EePayMax holds the amount of the order instead of a band limit, and there is no
    // employer figure.
    maximum.At(43, pension ? "        and Max" : "Amount of Order").At(59, Limit(slot.EePayMax));
    if (pension) maximum.At(71, Limit(slot.ErPayMax));
    lines.push_back(Line(maximum));

    if (!IsLinkedSlot(slot)) {
        // This period is added before rounding: 1000.6 + 0.6 = 1001.2 gives 1001, whereas rounding
        // each part first would give 1000.
        lines.push_back(Line(PrintLineText()
                                 .At(43, pension ? "Year to Date" : "Paid to Date")
                                 .At(59, Total(slot.EeYearToDate + slot.EeThisPeriod))
                                 .At(71, Total(slot.ErYearToDate + slot.ErThisPeriod))));
        lines.push_back(Line(PrintLineText()
                                 .At(43, "This Period ")
                                 .At(59, Total(slot.EeThisPeriod))
                                 .At(71, Total(slot.ErThisPeriod))));
        PrintLineText remittance;
        remittance.At(43, "Remittance Due").At(59, Total(slot.EeRemittanceDue));
        if (pension) remittance.At(71, Total(slot.ErRemittanceDue));
        lines.push_back(Line(remittance));
    }
    lines.push_back(Blank());
}

// The surname up to its first double blank (the whole field when it holds none or begins with one).
std::string ShortSurname(const std::string& surname) {
    // A single blank belongs to the name: "VAN DYKE   " gives "VAN DYKE".
    const std::size_t at = surname.find("  ");
    return at == std::string::npos || at == 0 ? surname : surname.substr(0, at);
}

// The page logic of a run: headings of the kind, 60 lines a page, numbered pages.
PrintJob SchemesPrintJob(const SharedState& state, PrintKind kind) {
    const bool pension = kind == PrintKind::Pension;
    PrintJob job;
    SetStandardHeadings(job, state, pension ? "EMPLOYEE PENSION DETAILS" : "EMPLOYEE POLL TAX DETAILS");
    const std::string dashes(80, '-');
    // 58 blanks put "Employee" at column 59 and, 12 characters on, "Employer" at column 71, the
    // columns in which SchemeLines prints its amounts.
    const std::string margin(58, ' ');
    job.headings[3] = dashes;
    job.headings[4] = pension
                          ? "No  Act    Type  Min    Join    EE   Link  PF  Pay     EmpEE Policy Reference"
                          : "No  Act    Type         Order              LA  Pay     Chargepayer's Ref";
    job.headings[5] = pension ? "    ive          Only   Date    Con   To   No  Meth"
                              : "    ive                 Date               No  Meth";
    job.headings[6] = dashes;
    job.headings[7] = margin + (pension ? "Employee    Employer" : "Employee       Admin");
    job.headings[8] = margin + (pension ? "========    ========" : "========       =====");
    // Counts headings 0 to 8; those below 3 are left as SetStandardHeadings set them.
    job.headingCount = 9;
    job.pageLength = 60;
    job.pageNumbers = true;
    // No lines left makes the first printed line open a page with its headings.
    job.linesLeft = 0;
    return job;
}

// The lines of one employee's block, each printed through the page logic; none for a leaver or an
// employee without a scheme of the kind to print.
std::vector<std::string> EmployeeBlock(const EmployeeRecordSet& set, long number, PrintKind kind,
                                       bool inactiveToo, const GroupSchemes& groups) {
    std::vector<std::string> lines;
    if (set.Main.LeaverStatus == "8" || !set.Pension) return lines;
    for (int n = 1; n <= kSchemeSlots; ++n) {
        const SchemeSlot& slot = Slot(*set.Pension, n);
        if (Printed(slot, kind, inactiveToo)) SchemeLines(lines, slot, n, groups);
    }
    // The employee's heading is added only once a scheme was found, so an empty list tells the
    // caller there is nothing to print.
    if (lines.empty()) return lines;
    lines.insert(lines.begin(), {"Employee No." + NumberText(static_cast<double>(number)) + "   " +
                                     set.Main.Initials + " " + ShortSurname(set.Main.Surname) + "  [" +
                                     set.Rates.NiNumber + " - " + set.YearToDate.NiLetter + "]",
                                 Blank()});
    lines.push_back(std::string(80, '-'));
    lines.push_back(Blank());
    return lines;
}

std::string EmployeeText(const EmployeeMainRecord& main, long number) {
    return NumberText(static_cast<double>(number)) + ":  " + main.Initials + " " + ShortSurname(main.Surname);
}

// One run of a printout: the employees' blocks through the page logic into one document.
struct PrintRun {
    PensionsModule& module;
    PrintKind kind;
    bool inactiveToo;
    PrintJob job;
    PrintDocument document;

    void Employee(const EmployeeRecordSet& set, long number) {
        Screen& screen = module.context.console.GetScreen();
        InfoMessage(screen, module.context.state,
                    "Processing details for employee " + EmployeeText(set.Main, number));
        module.context.console.Flush();
        const std::vector<std::string> lines = EmployeeBlock(set, number, kind, inactiveToo, module.groups);
        if (lines.empty()) return;
        for (const std::string& line : lines)
            PrintLine(job, document, module.context.state, line);
        // Tested after the block: with 8 lines left the next employee starts a new page, with 9
        // the next block begins on this page and may run over to another.
        if (job.linesLeft < kBlockStartLines) job.linesLeft = 0;
    }
};

// The single employee's number, asked until it names an employee of the cycle; nothing when abandoned.
std::optional<long> SingleEmployee(PensionsModule& module, const PayCycle& cycle, long& current) {
    Console& console = module.context.console;
    const SharedState& state = module.context.state;
    for (;;) {
        const std::optional<long> number =
            EmployeeNumberEntry(console, state, module.files.Pmf1, EmployeeNumberPrompt{}, current);
        if (!number) return std::nullopt;
        const EmployeeMainRecord main = ReadMainRecord(module.files.Pmf1, *number);
        // Both refusals go round to the number entry again; only an abandoned entry gives nothing.
        if (main.Free) {
            MessageLine(console.GetScreen(), state, "Record not on file");
        } else if (main.PayFrequency != cycle.letter) {
            MessageLine(console.GetScreen(), state, "Employee not for this pay cycle");
        } else {
            return number;
        }
    }
}

}  // namespace

void PrintSchemes(PensionsModule& module, PrintKind kind) {
    Console& console = module.context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = module.context.state;
    const bool pension = kind == PrintKind::Pension;
    SetColours(screen, Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    const char answer =
        PromptLine(console, state,
                   {.question = "Would you like to print schemes that are not active ?",
                    .allowed = "YyNnCc",
                    .defaultAnswer = 'N',
                    .answerColours = Colours(state, ColourRole::PromptText, ColourRole::MessageBack)});
    // Cancelling ends the printout before any selection; N goes on with active schemes only.
    if (answer == 'C' || answer == 'c') return;
    const std::string_view title =
        pension ? ScreenTitle(state, "PRINT PENSION DETAILS", "Print Pension Details")
                : ScreenTitle(state, "PRINT POLL TAX DETAILS", "Print Poll Tax Details");
    TitleBar(screen, state, title);
    long current = 1;
    for (;;) {
        const std::optional<PayCycle> cycle = CycleSelection(console, state, ReadHeader(module.files.Pmf1));
        if (!cycle) return;
        for (;;) {
            const std::optional<SequenceOrder> order = SequenceSelection(console, state);
            // Abandoning the order goes back to the choice of cycle, and abandoning the cycle
            // leaves the printout.
            if (!order) break;
            // Built afresh on each pass, so the document starts empty and the first line opens a
            // page.
            PrintRun run{module, kind, answer == 'Y' || answer == 'y', SchemesPrintJob(state, kind),
                         PrintDocument(pension ? "EMPLOYEE PENSION DETAILS" : "EMPLOYEE POLL TAX DETAILS")};
            if (*order == SequenceOrder::SingleEmployee) {
                const std::optional<long> number = SingleEmployee(module, *cycle, current);
                // Back to the choice of order; the run just built is dropped unused.
                if (!number) continue;
                run.Employee(ReadEmployeeRecordSet(module.files, *number), *number);
            } else {
                EmployeeWalk walk(*order, state, module.context.drives, module.files);
                while (const std::optional<WalkedEmployee> employee =
                           NextEmployee(walk, std::string_view(cycle->letter)))
                    run.Employee(employee->records, employee->number);
            }
            // The document stays empty when no employee had a scheme to print, and then nothing is
            // delivered.
            if (!run.document.Bytes().empty())
                DeliverPrintout(console, state, module.context.settings, module.context.drives, run.document);
            ClearToEndOfRow(screen, state, 25, 1);
            return;
        }
    }
}

}  // namespace wh::pensions
