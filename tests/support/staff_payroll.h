// Employees written into a payroll's PMF1 for the tests of the modules that go through the payroll.
#pragma once

#include <span>
#include <string>

#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh::test {

struct StaffMember {
    long number;
    std::string surname;
    std::string initials;
    std::string title;
    std::string deptCode;
    std::string taxCode;
    std::string taxBasis = "0";
    std::string leaverStatus = " ";
};

// PMF1 with records up to `maxEmployees` + 1: the header, the staff at their numbers and every other
// record free. The staff's records lie over bytes that are nowhere blank, so that every byte a module
// must keep is one it could spoil. HighestInUse is the highest number given. With `keyIndex` PMFKEY is
// written in the order a rebuild gives.
void WriteStaff(const SharedState& state, const DriveMap& drives, std::span<const StaffMember> staff,
                int maxEmployees, bool keyIndex);

}  // namespace wh::test
