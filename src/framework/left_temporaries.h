// What a session stopped by a crash or a kill can leave beside the data files: the temporaries of files
// that were being written (".PMF1.001.Ab12Cd") and the folder made for the files of a replaced payroll
// while it is still empty. They are removed at the start, after the write journal has been carried out
// (which may still give a temporary its name), while the session lock keeps every other session away.
#pragma once

#include <string_view>

#include "framework/data_file_set.h"

namespace wh {

// The folder of a drive that keeps the files of a payroll that creation replaced: replaced-<date>-<time>.
constexpr std::string_view kReplacedFolderPrefix = "replaced-";

// True for the name of a temporary of a data file or of STATUS.PAY.
bool IsLeftTemporary(std::string_view fileName);

// Removes the temporaries in the program directory and in the folders of every drive letter, and the
// empty replaced-<date>-<time> folders of the drives. What cannot be removed stays (the next start tries
// again); it is never mistaken for a data file.
void RemoveLeftTemporaries(const DriveMap& drives);

}  // namespace wh
