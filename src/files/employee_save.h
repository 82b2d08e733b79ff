// Saving one employee as one change that a crash cannot tear: his records and, for a newly created
// number above HighestInUse, the header with that number and the current date, all through the write
// journal. After a crash the next start sees either the employee as he was or as saved.
#pragma once

#include <filesystem>
#include <string>

#include "files/employee_files.h"

namespace wh {

// Compacts the inclusions and encodes every record (a value that cannot be held throws GeneralError 6
// and nothing is written), then commits the records and the changed header as one journaled change
// (write_journal.h); files.Header is updated once it is done. The files need not be open for writing:
// the journal writes them by name.
void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate);

}  // namespace wh
