/*
 * Takes a payroll's locks before it undoes an interrupted change and clears left temporaries, and
 * returns the location as it stands after that.
 */
#include "files/held_payroll.h"

#include "files/write_journal.h"
#include "framework/left_temporaries.h"
#include "framework/print_run.h"
#include "framework/session_lock.h"

namespace wh {

// The set holds a letter once, however many data files share the drive.
std::set<char> DriveLetters(const SharedState& state) {
    std::set<char> letters;
    for (const DataFileInfo& info : DataFileSet())
        letters.insert(DataFileName(state, info.file).front());
    return letters;
}

void LockDrives(const PayrollLocation& payroll) {
    for (const char letter : DriveLetters(payroll.state))
        if (payroll.drives.DriveReady(letter))
            LockDriveFolder(payroll.drives.DriveDirectory(letter), std::string(1, letter) + ":");
}

PayrollLocation HoldPayroll(const std::filesystem::path& programDirectory,
                            std::span<const std::string> assignments) {
    PayrollLocation payroll = LocatePayroll(programDirectory, assignments);
    LockProgramDirectory(payroll.programDirectory);
    LockDrives(payroll);
    // The change may have replaced STATUS.PAY: the payroll is located again.
    if (RecoverWriteJournal(payroll.programDirectory)) {
        // The payroll located anew may use other drives than those locked above, so LockDrives
        // runs again before temporaries are removed.
        payroll = LocatePayroll(programDirectory, assignments);
        LockDrives(payroll);
    }
    RemoveLeftTemporaries(payroll.drives, PrintFolder(payroll.settings, payroll.drives));
    return payroll;
}

}  // namespace wh
