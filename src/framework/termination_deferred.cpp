/*
 * The constructor blocks the signals for the calling thread and saves its earlier mask, which the
 * destructor restores, so nested objects unwind correctly.
 */
#include "framework/termination_deferred.h"

#include <pthread.h>

#include <initializer_list>

namespace wh {

TerminationDeferred::TerminationDeferred() {
    sigset_t deferred;
    sigemptyset(&deferred);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
        sigaddset(&deferred, signal);
    ::pthread_sigmask(SIG_BLOCK, &deferred, &previous_);
}

TerminationDeferred::~TerminationDeferred() {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace wh
