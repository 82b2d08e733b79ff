// Saving one employee as one change: his records and, for a newly created number above HighestInUse,
// the header with that number and the current date.
#pragma once

#include <filesystem>
#include <string>

#include "files/employee_files.h"

namespace wh {

// Compacts the inclusions and writes the employee's records, then the header when it changes
// (files.Header is updated once the save is done). Every record is encoded before anything is written,
// so a value that cannot be held (GeneralError 6) leaves every file as it was.
void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate);

}  // namespace wh
