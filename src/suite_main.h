// The whole program behind the wageharbour binary: its command line, its commands and the suite.
#pragma once

namespace wh {

// Runs the command line `argv` and gives the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace wh
