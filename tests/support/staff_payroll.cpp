/*
 * Builds the employee file PMF1 for a test from a short list of staff. Every record is first
 * written as an empty form, then the listed members are written over theirs, and the header and
 * the optional key index follow.
 */
#include "support/staff_payroll.h"

#include <algorithm>

#include "files/employee_files.h"
#include "files/expected_bytes.h"
#include "files/key_index.h"

namespace wh::test {

void WriteStaff(const SharedState& state, const DriveMap& drives, std::span<const StaffMember> staff,
                int maxEmployees, bool keyIndex) {
    RandomFile pmf1 = OpenDataFile(state, drives, DataFile::PMF1, OpenMode::Create);
    EmployeeFileHeader header = NewEmployeeFileHeader(maxEmployees);
    // Employee records start at 2, so 1 means that none is in use, and it stays so for an empty
    // list.
    header.HighestInUse = 1;
    for (long number = 2; number <= maxEmployees + 1; ++number)
        WriteMainRecord(pmf1, number, RecordFormat<EmployeeMainRecord>::Form());
    for (const StaffMember& member : staff) {
        // Only the seven fields set below come from the list; the rest keep what the generated
        // bytes decode to.
        auto employee = DecodeRecord<EmployeeMainRecord>(
            NonBlankBytes(kEmployeeRecordLength, static_cast<unsigned>(member.number)));
        employee.Surname = member.surname;
        employee.Initials = member.initials;
        employee.Title = member.title;
        employee.DeptCode = member.deptCode;
        employee.TaxCode = member.taxCode;
        employee.TaxBasis = member.taxBasis;
        employee.LeaverStatus = member.leaverStatus;
        WriteMainRecord(pmf1, member.number, employee);
        header.HighestInUse = std::max<int>(header.HighestInUse, static_cast<int>(member.number));
    }
    // The highest number is known only after the loop. The index comes last because its order is
    // worked out from the finished file.
    WriteHeader(pmf1, header);
    if (keyIndex) WriteKeyIndex(state, drives, KeyIndexOrder(pmf1));
}

}  // namespace wh::test
