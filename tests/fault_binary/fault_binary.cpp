// The program as the end-to-end tests run it when a call of the disk is to fail or the program is to
// stop there: the whole command line of wageharbour, with the test file system put in place from
//
//     WH_TEST_FAULT="<what> <call> <n> [<file name>]"
//
// <what>: crash (the process ends at once, status 86, before the call is made), sigterm (SIGTERM is
// sent just before the call, which is then made) or an errno name (EIO, ENOSPC, EINTR: the call fails
// so); <call>: open, temporary, write, truncate, sync, close, rename, unlink, mkdir, rmdir; <n>: the
// n-th such call from 1, counting only those on a file of that name when one is given. A test-only
// binary: it is never installed, and the wageharbour binary has no such hook.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "suite_main.h"
#include "support/faulty_file_system.h"

namespace {

using wh::test::Call;
using wh::test::Fault;

constexpr int kCrashStatus = 86;

std::unique_ptr<wh::test::FaultyFileSystem> FaultFromEnvironment() {
    const char* text = std::getenv("WH_TEST_FAULT");
    if (text == nullptr) return nullptr;
    static const std::map<std::string, Call> calls = {
        {"open", Call::Open},           {"temporary", Call::MakeTemporary},
        {"write", Call::Write},         {"truncate", Call::Truncate},
        {"sync", Call::Sync},           {"close", Call::Close},
        {"rename", Call::Rename},       {"unlink", Call::Unlink},
        {"mkdir", Call::MakeDirectory}, {"rmdir", Call::RemoveDirectory}};
    static const std::map<std::string, int> errors = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EINTR", EINTR}};
    std::istringstream words(text);
    std::string what;
    std::string call;
    std::size_t at = 0;
    std::string fileName;
    words >> what >> call >> at >> fileName;
    if (!calls.contains(call) || at == 0 ||
        !(what == "crash" || what == "sigterm" || errors.contains(what))) {
        std::cerr << "WH_TEST_FAULT: not a fault: " << text << "\n";
        std::exit(2);
    }
    Fault fault{.kind = Fault::Kind::FailOnce, .at = at, .only = calls.at(call), .fileName = fileName};
    std::function<void()> hook;
    if (what == "crash") {
        fault.kind = Fault::Kind::Crash;
        hook = [] { ::_exit(kCrashStatus); };
    } else if (what == "sigterm") {
        fault.kind = Fault::Kind::Hook;
        hook = [] { ::kill(::getpid(), SIGTERM); };
    } else {
        fault.error = errors.at(what);
    }
    return std::make_unique<wh::test::FaultyFileSystem>(fault, hook);
}

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<wh::test::FaultyFileSystem> faults = FaultFromEnvironment();
    return wh::RunCommandLine(argc, argv);
}
