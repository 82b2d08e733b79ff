// The department names of DTAB as the printouts use them, and the numeric value of a department
// code by which employees are grouped.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh {

// Entry n is the name of department n (25 characters), or a single blank when the name is empty or
// begins with a blank; entry 0 is empty.
using DepartmentNames = std::array<std::string, 100>;

// Reads DTAB records 1 to 99; the file is closed again.
DepartmentNames LoadDepartmentNames(const SharedState& state, const DriveMap& drives);

// The numeric value of a department code as the suite reads numbers from text: blanks ignored, an
// optional sign, digits and an optional fraction; anything else ends the number ("5 " and " 5" are 5, a
// blank code and "AB" are 0).
double DepartmentValue(std::string_view code);

// The name of the department the code stands for; empty for a code outside 1 to 99.
const std::string& DepartmentNameOf(const DepartmentNames& names, std::string_view code);

}  // namespace wh
