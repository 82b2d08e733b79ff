// A sample payroll of three employees for the tests of the payroll check, built byte by byte from the file
// layouts (MBF values given as their bytes), apart from the program's writers: a new payroll of four
// employees with employees 2 (Smith, department 5), 3 (Adams, department 12) and 5 (Lee, no department)
// laid into it, pay element 11 in CODETS, fund 1 in PFCO and the key index 5, 2, 3.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "framework/data_file_set.h"
#include "framework/scratch_directory.h"
#include "framework/shared_state.h"

namespace wh::test {

class SamplePayroll {
  public:
    // `employees`: the employee records of the new payroll the three employees are laid into.
    explicit SamplePayroll(int employees = 4);

    // The bytes of a file by its name (PMF1, CODETS, ...); a file taken out of the map is not written.
    std::map<std::string, std::string> files;
    std::string status = " C 1 ";  // STATUS.PAY

    // Lays `bytes` at `offset` of record `number` of a random-access file.
    void Put(const std::string& file, long number, std::size_t offset, std::string_view bytes);
    // The same with the bytes given in hex ("00 E8 00 8D").
    void PutHex(const std::string& file, long number, std::size_t offset, std::string_view hex);

    // Writes the files into the program directory (STATUS.PAY) and drive C under it.
    void Write() const;
    const std::filesystem::path& Home() const { return home_.Path(); }
    std::filesystem::path File(const std::string& name) const;
    std::string FileName(const std::string& name) const { return "C:" + name + ".001"; }
    // The payroll's files on disk, by name.
    std::map<std::string, std::string> OnDisk() const;

  private:
    ScratchDirectory home_;
};

}  // namespace wh::test
