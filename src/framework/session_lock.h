// One session per payroll. A session holds the advisory lock (flock) of a lock file in its program
// directory, which also records its process id, and of every data drive folder it works on, so that a
// second start on the same program directory, or on another one whose drives reach the same folder, is
// refused before it shows a screen or opens a data file. The locks belong to the process: they are held
// across the hand-overs between modules, passed on to an outside module (and taken over by the suite it
// starts again with --state), and released by the operating system when the session ends in any way.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace wh {

constexpr const char* kLockFileName = "wageharbour.lock";
// Names the inherited descriptors of the locks for the suite an outside module starts again.
constexpr const char* kInheritedLocksVariable = "WAGEHARBOUR_LOCKS";

// Another session holds a lock; what() is the one-line message naming the directory and its process id.
class SessionInUse : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Locks the program directory for this process (a second call is no harm) and records the process id in
// its lock file; a program directory that may not be written is locked itself. Throws SessionInUse, or GeneralError for a failure of the operating system.
void LockProgramDirectory(const std::filesystem::path& programDirectory);

// Locks a data drive folder for this process (a second call is no harm). Throws SessionInUse, or
// GeneralError naming `displayName` for a failure of the operating system.
void LockDriveFolder(const std::filesystem::path& folder, const std::string& displayName);

// Takes over the locks named by WAGEHARBOUR_LOCKS that this process inherited (descriptors that are not
// locks of a program directory or a drive folder are left alone), and forgets the variable.
void TakeOverInheritedLocks();

// Keeps the locks open across the exec of an outside module and names them in WAGEHARBOUR_LOCKS.
void PassLocksToOutsideProgram();

// Gives up every lock this process holds (the end of a session that goes on running, such as a test).
void ReleaseSessionLocks();

}  // namespace wh
