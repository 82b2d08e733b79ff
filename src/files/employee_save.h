// Saving employees as one change that a crash or a failing disk cannot tear: their records and, for a
// newly created number above HighestInUse, the header with that number and the current date, and, when
// a place in the key order may have changed, PMFKEY rewritten, all through the write journal. After a
// failure or a crash the payroll holds either the employees as they were or as saved, and PMFKEY always
// lists the employees PMF1 holds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/employee_files.h"
#include "files/key_index.h"
#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh {

// Compacts the inclusions and encodes every record (a value that cannot be held throws GeneralError 6
// and nothing is written), then commits the records, the changed header and, with `keyIndex`, PMFKEY in
// the order PMF1 has with the employee saved, as one journaled change (write_journal.h); files.Header is
// updated once it is done. The files need not be open for writing: the journal writes them by name.
void SaveEmployee(EmployeeFiles& files, const std::filesystem::path& programDirectory, long number,
                  EmployeeRecordSet& set, const std::string& currentDate,
                  const std::optional<KeyIndexFile>& keyIndex = std::nullopt);

struct EmployeeToSave {
    long number = 0;
    EmployeeRecordSet set;
};

// Several employees saved as SaveEmployee saves one (PMF1, PMF2, PMF3, PMF4 and PMF6, and the PMF5 and
// PMF7 records that an employee's set carries when those files are open), the header raised to the highest new number above HighestInUse and dated, and PMFKEY
// rebuilt from PMF1 as the change leaves it, all in one journaled change: the new index is written to a
// temporary beside PMFKEY first and takes its name within the change.
void SaveEmployees(EmployeeFiles& files, const SharedState& state, const DriveMap& drives,
                   std::vector<EmployeeToSave>& employees);

}  // namespace wh
