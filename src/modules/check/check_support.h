// What the parts of the payroll check share: the place a finding belongs to, the value checks that many
// fields take, and the data files read whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/payroll_shape.h"
#include "framework/data_file_set.h"
#include "framework/general_error.h"
#include "framework/random_file.h"
#include "framework/shared_state.h"

namespace wh {

// Findings about one record (or line) of one file.
class RecordPlace {
  public:
    RecordPlace(std::vector<CheckFinding>& findings, std::string file, long record, bool line = false)
        : findings_(findings), file_(std::move(file)), record_(record), line_(line) {}

    void Error(std::string_view field, std::string found, std::string expected) const;
    void Warning(std::string_view field, std::string found, std::string expected) const;

    // A text of one letter: one of `letters`, or blank when `blankAllowed`.
    void Letter(std::string_view field, std::string_view value, std::string_view letters, bool blankAllowed) const;
    // Blank, or a date DDMMYY.
    void Date(std::string_view field, std::string_view value) const;
    // A whole number from `lowest` to `highest` (a number of pence, thousandths or hundredths).
    void Whole(std::string_view field, double value, double lowest, double highest) const;
    // Whole pounds held in pence (NI earnings), below `below` pounds either way.
    void WholePounds(std::string_view field, double value, double below) const;

  private:
    std::vector<CheckFinding>& findings_;
    std::string file_;
    long record_;
    bool line_;
};

// A text as a finding shows it: in double quotes, with its padding.
std::string Quoted(std::string_view text);
// A number as a finding shows it.
std::string Shown(double value);
bool IsBlank(std::string_view text);
// The line that the failure of reading a text file names ("line 7: ..."); 0 when it names none.
long LineOf(const GeneralError& error);

// The bytes of a data file that is there, read whole; nothing when it is missing (or its drive is).
struct WholeFile {
    std::string name;  // C:PMF1.001
    std::filesystem::path path;
    std::optional<RecordBytes> bytes;
    long RecordCount(std::size_t length) const;
    // Record n (from 1); bytes past the end read as zeros, as in the file.
    ConstByteSpan Record(long number, std::size_t length) const;
};
WholeFile ReadWholeFile(const SharedState& state, const DriveMap& drives, DataFile file);

}  // namespace wh
