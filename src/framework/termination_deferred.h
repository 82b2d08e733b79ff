// A request to end the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT) that comes while a write is under way
// waits until the write is complete, and takes effect then (the terminal is restored as ever): a change
// of several files, or a file replaced whole, is finished rather than left half done.
#pragma once

#include <signal.h>

namespace wh {

// While one lives the requests wait; they take effect as the outermost one goes.
class TerminationDeferred {
  public:
    TerminationDeferred();
    TerminationDeferred(const TerminationDeferred&) = delete;
    TerminationDeferred& operator=(const TerminationDeferred&) = delete;
    ~TerminationDeferred();

  private:
    sigset_t previous_;
};

}  // namespace wh
