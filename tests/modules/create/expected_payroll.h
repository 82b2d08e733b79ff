// The files of a new payroll as they must be byte for byte, built here by hand from the file layouts (MBF
// values as their bytes), apart from the writers under test.
#pragma once

#include <map>
#include <string>

namespace wh::test {

// What CODETS carries over from the payroll it replaces.
struct CarriedItems {
    std::string reservedText1, reservedText2, reservedText3, reservedText4;
    int reservedInt4 = 0, reservedInt5 = 0, reservedInt6 = 0;
};

// File name (PMF1, CODETS, ...) -> contents, for a payroll of `employees` employees.
std::map<std::string, std::string> ExpectedPayroll(const std::string& companyName, int employees,
                                                   const std::string& password,
                                                   const CarriedItems& carried = {});

}  // namespace wh::test
