// Saving one employee as one change that a crash or a failing disk cannot tear: his records and, for a
// newly created number above HighestInUse, the header with that number and the current date, and, when
// his place in the key order may have changed, PMFKEY rewritten, all through the write journal. After a
// failure or a crash the payroll holds either the employee as he was or as saved, and PMFKEY always
// lists the employees PMF1 holds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/employee_files.h"
#include "files/key_index.h"

namespace wh {

// Compacts the inclusions and encodes every record (a value that cannot be held throws GeneralError 6
// and nothing is written), then commits the records, the changed header and, with `keyIndex`, PMFKEY in
// the order PMF1 has with the employee saved, as one journaled change (write_journal.h); files.Header is
// updated once it is done. The files need not be open for writing: the journal writes them by name.
void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate,
                  const std::optional<KeyIndexFile>& keyIndex = std::nullopt);

}  // namespace wh
