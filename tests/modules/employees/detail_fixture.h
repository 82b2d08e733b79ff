// What the tests of the employee detail screens share: a payroll with pay elements and reserved bytes
// set in its free records, the keys that take create mode through the four screens, and record images
// laid by hand (MBF numbers encoded here from their definition, not by the suite's writers).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "files/expected_bytes.h"
#include "modules/employees/employees_fixture.h"
#include "support/mbf_encoding.h"

namespace wh::test {

// A record image laid over what it held.
class RecordImage {
  public:
    explicit RecordImage(std::string bytes) : bytes_(std::move(bytes)) {}
    RecordImage& At(std::size_t offset, const std::string& bytes) {
        bytes_.replace(offset, bytes.size(), bytes);
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Ten employee records; CODETS with the pay elements 11 OVERTIME, 20 PENSION and 35 UNION SUBS; the
// reserved bytes of every record of PMF1, PMF2, PMF3 and PMF6 set to letters, which every save must keep.
class DetailPayroll : public EmployeePayroll {
  public:
    DetailPayroll();
    // The records of every employee file as they stand.
    std::map<std::string, std::string> Files() const;
    // Employee 3, BROWN, with a value in nearly every field (HighestInUse 3): a monthly paid director on
    // annual pay, paid through BOBS, processed as a leaver.
    void PutBrown() const;
    // WHEMPL with `keys`, the screens with their colours.
    SuiteRun RunWithColours(const std::string& keys) const;
};

constexpr long kBrown = 3;

// Every employee file as `before` but for the records given, each a whole record of one file.
struct RecordChange {
    std::string file;
    long number;
    std::string bytes;
};
void ExpectOnlyChanged(const DetailPayroll& payroll, const std::map<std::string, std::string>& before,
                       const std::vector<RecordChange>& changes);
// The changes of one employee's records, by file.
std::vector<RecordChange> ChangesOf(long number, const std::map<std::string, std::string>& records);

// An 80-character row with texts placed at columns.
std::string RowOf(std::initializer_list<std::pair<int, std::string>> texts);

constexpr const char* kEmployeeFiles[] = {"PMF1", "PMF2", "PMF3", "PMF4", "PMF5", "PMF6", "PMF7"};
std::size_t RecordLengthOf(const std::string& file);
std::string RecordOf(const std::string& fileBytes, const std::string& file, long number);

// The text of row 25 without the blanks around it.
std::string MessageOf(const Snapshot& screen);

// A cash-paid weekly employee with a value in most fields of every screen, as typed into them.
std::map<int, std::string> CashEmployee();

// The keys of create mode for one employee, from the menu on: option 1, [Enter] for the next number, then
// every field of the four screens in the order create mode takes them ([Enter] where `typed` has nothing;
// the bank fields only with `bank`), each screen confirmed with [Enter] (Y).
std::string CreateKeys(const std::map<int, std::string>& typed, bool bank);
// The keys of one screen only, without its confirmation.
std::string ScreenKeys(int screen, const std::map<int, std::string>& typed, bool bank);

}  // namespace wh::test
