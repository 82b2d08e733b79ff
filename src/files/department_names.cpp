/*
 * Reads the department table into memory in one go, so that names can be looked up by code without
 * going back to the file. The loader leaves entry 0 empty, and the lookup depends on that: it is
 * the answer for a code that names no department.
 */
#include "files/department_names.h"

#include "files/company_files.h"
#include "framework/random_file.h"
#include "framework/values.h"

namespace wh {

DepartmentNames LoadDepartmentNames(const SharedState& state, const DriveMap& drives) {
    DepartmentNames names;
    const RandomFile dtab = OpenDataFile(state, drives, DataFile::DTAB, OpenMode::ReadOnly);
    for (int n = 1; n <= kDepartmentCount; ++n) {
        const DepartmentRecord department = ReadRecord<DepartmentRecord>(dtab, n);
        const std::string& name = department.DepartmentName;
        names[static_cast<std::size_t>(n)] = name.empty() || name.front() == ' ' ? " " : name;
    }
    return names;
}

double DepartmentValue(std::string_view code) {
    return NumericValue(code);
}

// The result refers into `names`, so it must not outlive that array.
const std::string& DepartmentNameOf(const DepartmentNames& names, std::string_view code) {
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. "5.5" passes the range but differs from 5, so it gives entry 0.
    const double value = DepartmentValue(code);
    // A code that is not a department number (a fraction, or out of range) names no department.
    if (value < 1 || value > kDepartmentCount || value != static_cast<int>(value)) return names[0];
    return names[static_cast<std::size_t>(value)];
}

}  // namespace wh
