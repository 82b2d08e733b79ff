// The panel that shows the files of a new payroll as they are created: a line per file (one line for the
// five rate tables) and, for the random-access files, the count of records written so far.
#pragma once

#include "framework/console.h"
#include "framework/shared_state.h"
#include "modules/create/new_payroll.h"

namespace wh::create {

class ProgressPanel : public CreationProgress {
  public:
    // Clears the screen from row 7, draws the panel and shows the "Please wait" message.
    ProgressPanel(Console& console, const SharedState& state);

    void FileStarted(DataFile file) override;
    void RecordsWritten(long count) override;
    void FileDone(long count) override;

  private:
    void ShowCount(long count);

    Console& console_;
    const SharedState& state_;
    int row_;               // row of the line shown last
    bool counted_ = false;  // the file being written shows its count
    bool lined_ = false;    // the file being written has a line of its own
    long shownToTerminal_ = 0;
};

}  // namespace wh::create
