// The check that the program file of a module that runs apart (<MODULE>.EXE in the program directory)
// is there before the main menu hands over to it, with its disk prompt and its program error report.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "framework/console.h"
#include "framework/shared_state.h"

namespace wh {

// The existence test itself failed (not just "no such file"); `line` is the place of the failing
// statement, for the maintainer.
class ProgramFileError : public std::runtime_error {
  public:
    ProgramFileError(std::error_code error, int line)
        : std::runtime_error("program file check: " + error.message()), error_(error), line_(line) {}
    std::error_code Error() const { return error_; }
    int Line() const { return line_; }

  private:
    std::error_code error_;
    int line_;
};

// <programDirectory>/<module>.EXE, or the file there whose name differs only in letter case.
std::filesystem::path ProgramFilePath(const std::filesystem::path& programDirectory, std::string_view module);

enum class ProgramFileCheckResult { Proceed, Cancel };
// Tests, without opening it, that the module's program file is there; while it is not (or its drive is
// not ready) asks for the disk `diskLabel` and tests again, until the operator cancels with C or [Esc].
// Throws ProgramFileError for any other failure of the test.
ProgramFileCheckResult ProgramFileCheck(Console& console, const SharedState& state,
                                        const std::filesystem::path& programDirectory,
                                        std::string_view module, std::string_view diskLabel);

// "PROGRAM ERROR - CODE = n" at the cursor and "LINE NO n" on the next row.
void ProgramErrorReport(Screen& screen, const ProgramFileError& error);

}  // namespace wh
