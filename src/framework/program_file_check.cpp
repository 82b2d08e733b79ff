/*
 * Makes sure a module's program file can be found before control passes to it, and keeps asking
 * for its disk until it turns up or the operator gives up. The path is resolved and tested afresh
 * on each pass, so a disk changed between key presses is noticed. A missing file and a drive that
 * is not ready both lead to the prompt; another failure leaves as a ProgramFileError, whose code
 * and line the report function prints at the cursor.
 */
#include "framework/program_file_check.h"

#include <cerrno>
#include <string>

#include "framework/data_file_set.h"
#include "framework/frame.h"
#include "framework/general_error.h"
#include "framework/values.h"

namespace wh {
namespace {

// A drive that is not ready counts as a missing program file: the operator is asked for the disk.
bool DriveNotReady(std::error_code error) {
    // Maps a system code to its generic condition, so that the comparison with errno values holds.
    // A code without a generic counterpart keeps its own category and does not match.
    const std::error_condition condition = error.default_error_condition();
    return condition.category() == std::generic_category() &&
           (condition.value() == ENXIO || condition.value() == ENODEV || condition.value() == ENOMEDIUM);
}

bool ProgramFilePresent(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A missing file, or a missing directory on the way to it, is not_found.
    if (status.type() == std::filesystem::file_type::not_found) return false;
    // Existence is all that counts here, so a directory of that name passes too.
    if (!error) return true;
    if (DriveNotReady(error)) return false;
    throw ProgramFileError(error, __LINE__);
}

}  // namespace

std::filesystem::path ProgramFilePath(const std::filesystem::path& programDirectory,
                                      std::string_view module) {
    return ResolveInDirectory(programDirectory, std::string(module) + ".EXE");
}

ProgramFileCheckResult ProgramFileCheck(Console& console, const SharedState& state,
                                        const std::filesystem::path& programDirectory,
                                        std::string_view module, std::string_view diskLabel) {
    Screen& screen = console.GetScreen();
    const std::string prompt = " Insert " + std::string(diskLabel) + " then press any key to continue ";
    for (;;) {
        if (ProgramFilePresent(ProgramFilePath(programDirectory, module))) {
            ClearToEndOfRow(screen, state, 25, 1);
            return ProgramFileCheckResult::Proceed;
        }
        MessageLine(screen, state, prompt);
        const int answer = console.ReadKey();
        // Any other value, a lower-case c included, goes round and tests again.
        if (answer == 'C' || answer == key::kEsc) {
            ClearToEndOfRow(screen, state, 25, 1);
            return ProgramFileCheckResult::Cancel;
        }
    }
}

void ProgramErrorReport(Screen& screen, const ProgramFileError& error) {
    // Taken before printing, because Print can wrap and move the cursor to another row.
    const int row = screen.CursorRow();
    screen.Print("PROGRAM ERROR - CODE =" + NumberText(ErrorCodeFor(error.Error())));
    // From row 25 the second line stays on row 25, since Locate throws for row 26.
    screen.Locate(row < Screen::kRows ? row + 1 : row, 1);
    screen.Print("LINE NO" + NumberText(error.Line()));
}

}  // namespace wh
