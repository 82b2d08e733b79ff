// Address labels, two across: the stationery set-up with its sample rows, and the rows of labels.
#pragma once

#include <array>
#include <string>

#include "framework/console.h"
#include "framework/print_job.h"
#include "framework/printer_output.h"
#include "framework/shared_state.h"
#include "shared/employee_selection.h"

namespace wh::eprint {

// The records a label reads besides the main record: the address (PMF6).
constexpr EmployeeRecordsTaken kLabelRecords{.Rates = false,
                                             .YearToDate = false,
                                             .Inclusions = false,
                                             .Address = true,
                                             .SspSmp = false,
                                             .Pension = false};

// One run of labels: printed continuously, without headings or page breaks.
class LabelRun {
  public:
    LabelRun(const SharedState& state, bool withAddress);

    // Asks for the stationery to be loaded and prints sample rows while the operator wants them. False
    // when the operator abandons ("C", "E" or [Esc]); true when the labels are to start ("N").
    bool SetUp(Console& console);

    // The employee's label: left in a new row, right in a row begun; a full row is printed.
    void Print(const WalkedEmployee& employee);
    // Prints a row holding only its left label.
    void Finish();
    const PrintDocument& Document() const { return document_; }

  private:
    void PrintRow();
    void PrintSampleRow();
    void Place(std::size_t line, std::size_t column, std::string_view text);

    const SharedState& state_;
    bool withAddress_;
    PrintJob job_;
    PrintDocument document_;
    std::array<std::string, 9> row_;
    bool leftFilled_ = false;
};

}  // namespace wh::eprint
