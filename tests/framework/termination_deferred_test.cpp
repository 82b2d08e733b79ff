/*
 * Checks that a SIGTERM arriving during nested TerminationDeferred objects takes effect when the
 * outermost one is destroyed. The signal would end the test program, so the work runs in a forked
 * child that leaves marker files for the parent to look at.
 */
#include "framework/termination_deferred.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "framework/scratch_directory.h"

namespace wh {
namespace {

// Runs `work` in a child process with the default action for SIGTERM; the status it ends with.
int StatusOf(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGTERM, SIG_DFL);
        // Leaves without the exit handlers copied from the parent.
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(TerminationDeferred, ASigtermWaitsUntilTheOutermostDeferralEnds) {
    ScratchDirectory dir;
    const int status = StatusOf([&] {
        {
            const TerminationDeferred outer;
            {
                const TerminationDeferred inner;
                ::kill(::getpid(), SIGTERM);
            }
            PutFileBytes(dir / "after inner", "");
        }
        PutFileBytes(dir / "after outer", "");
    });
    // Death by the signal shows that it was held back and not lost.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(std::filesystem::exists(dir / "after inner")) << "still deferred by the outer one";
    EXPECT_FALSE(std::filesystem::exists(dir / "after outer")) << "ended as the outer one went";
}

}  // namespace
}  // namespace wh
