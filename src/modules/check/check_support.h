// What the parts of the payroll check share: the place a finding belongs to, the value checks that many
// fields take, and the data files read whole.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/payroll_shape.h"
#include "files/record_image.h"
#include "framework/data_file_set.h"
#include "framework/general_error.h"
#include "framework/random_file.h"
#include "framework/shared_state.h"

namespace wh::check {

// The name of a field as a finding gives it, put together only when there is a finding: a field of a
// repeated group carries its entry number ("InclusionCode 3").
struct FieldName {
    // A plain field converts from its name.
    template <class Name>
    requires std::convertible_to<const Name&, std::string_view> FieldName(const Name& field)
        : name(field) {}  // NOLINT(google-explicit-constructor)
    FieldName(std::string_view field, std::size_t index) : name(field), entry(index + 1) {}
    std::string Text() const;

    std::string_view name;
    std::size_t entry = 0;  // from 1; 0: no group
};

// Findings about one record (or line) of one file; `file` must outlive it.
class RecordPlace {
  public:
    RecordPlace(std::vector<CheckFinding>& findings, const std::string& file, long record, bool line = false)
        : findings_(findings), file_(file), record_(record), line_(line) {}

    void Error(FieldName field, std::string found, std::string expected) const;
    void Warning(FieldName field, std::string found, std::string expected) const;

    // A text of one letter: one of `letters`, or blank when `blankAllowed`.
    void Letter(FieldName field, std::string_view value, std::string_view letters, bool blankAllowed) const;
    // Blank, or a date DDMMYY.
    void Date(FieldName field, std::string_view value) const;
    // A whole number from `lowest` to `highest` (a number of pence, thousandths or hundredths).
    void Whole(FieldName field, double value, double lowest, double highest) const;
    // Whole pounds held in pence (NI earnings), below `below` pounds either way.
    void WholePounds(FieldName field, double value, double below) const;

  private:
    std::vector<CheckFinding>& findings_;
    const std::string& file_;
    long record_;
    bool line_;
};

// A text as a finding shows it: in double quotes, with its padding.
std::string Quoted(std::string_view text);
// A number as a finding shows it.
std::string Shown(double value);
// The line that the failure of reading a text file names ("line 7: ..."); 0 when it names none.
long LineOf(const GeneralError& error);

// The bytes of a data file that is there, read whole; nothing when it is missing (or its drive is).
struct WholeFile {
    std::string name;  // C:PMF1.001
    std::optional<std::string> bytes;
    long RecordCount(std::size_t length) const;
    // Record n (from 1); bytes past the end read as zeros, as in the file.
    ConstByteSpan Record(long number, std::size_t length) const;
    // Record n decoded by the layout of R.
    template <class R>
    R RecordOf(long number) const {
        return DecodeRecord<R>(Record(number, RecordFormat<R>::kLength));
    }
};
WholeFile ReadDataFile(const SharedState& state, const DriveMap& drives, DataFile file);

}  // namespace wh::check
