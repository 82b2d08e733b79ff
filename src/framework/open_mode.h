// How a data file is opened. A module opens a file for writing only when it will write it, so that a
// payroll on a read-only disk can still be looked at, and only data file creation makes missing files.
#pragma once

namespace wh {

enum class OpenMode {
    ReadOnly,   // looked at only: nothing is written; a missing file is error 53
    ReadWrite,  // an existing file that is written; a missing file is error 53 and nothing is created
    Create,     // data file creation: a missing file is created empty (owner read/write only)
    Staged,     // the temporary that data file creation stages a file in: written in place, no temporary
};

}  // namespace wh
