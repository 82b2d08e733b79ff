/*
 * Hands the session over by replacing the process image: the shared state goes into a file, the
 * environment and the current directory are set, and execv starts the other program under the same
 * process id. A failed step raises an error before the steps after it are taken.
 */
#include "framework/outside_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "framework/general_error.h"
#include "framework/session_lock.h"
#include "framework/state_file.h"

namespace wh {

void StartOutsideProgram(const std::filesystem::path& program, const SharedState& state,
                         const std::filesystem::path& programDirectory) {
    std::error_code error;
    const std::filesystem::path home = std::filesystem::absolute(programDirectory, error);
    if (error) RaiseSystemError(error, programDirectory.string());
    const std::filesystem::path stateFile = home / kStateFileName;
    // Made absolute before the chdir below, which would change what a relative path refers to.
    std::string programText = std::filesystem::absolute(program, error).string();
    if (error) RaiseSystemError(error, program.filename().string());
    WriteStateFile(stateFile, state);

    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, WAGEHARBOUR keeps whatever value it had.
    if (!error) ::setenv("WAGEHARBOUR", self.c_str(), 1);
    ::setenv("WAGEHARBOUR_HOME", home.c_str(), 1);
    if (::chdir(home.c_str()) != 0) RaiseSystemError({errno, std::generic_category()}, home.string());

    // The outside module keeps the session's locks; the suite it starts again takes them over.
    PassLocksToOutsideProgram();
    // execv discards unwritten stdio buffers, so they are written out first.
    std::fflush(nullptr);
    std::string option = "--state";
    std::string stateText = stateFile.string();
    char* arguments[] = {programText.data(), option.data(), stateText.data(), nullptr};
    ::execv(programText.c_str(), arguments);
    // Reached only when execv failed, since on success it does not return.
    RaiseSystemError({errno, std::generic_category()}, program.filename().string());
}

}  // namespace wh
