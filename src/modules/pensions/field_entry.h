// The entries of the field rules: one field at its place, with the rule that a refused entry can be left
// only with a valid value, and the entries of amounts, percentages and band limits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/pensions/scheme_screen.h"

namespace wh::pensions {

// What an empty entry or [Esc] does once an entry of the field was refused.
enum class AfterRefusal {
    Beep,   // beeps and takes the entry again
    Check,  // is checked like any other text, and so refused with the entry's message
    Leave,  // leaves the value unchanged, as before the refusal
};

class FieldEntry {
  public:
    FieldEntry(AmendScreen& a, int row, int column, int width, AfterRefusal after)
        : a_(a), row_(row), column_(column), width_(width), after_(after) {}
    // The text typed, as the field editor gives it; nothing when the value is to stay as it is.
    std::optional<std::string> Take();
    // The message with the beep; the next entry is taken under the refusal rule.
    void Refuse(std::string_view message);

  private:
    AmendScreen& a_;
    int row_;
    int column_;
    int width_;
    AfterRefusal after_;
    bool refused_ = false;
};

// An amount in pence (or a percentage times 100) and its flag: "%" or a blank.
struct EnteredAmount {
    double stored = 0;
    std::string flag = " ";
};
// A plain amount of at most 99999.99, or, with `percentAllowed`, an amount or a percentage of at most
// 100 typed with a trailing "%". Nothing when the value stays as it is.
std::optional<EnteredAmount> EnterAmount(FieldEntry& entry, bool percentAllowed);

// The two ends of a band, as stored: 0 no limit, -1 LEL, -2 UEL, otherwise pence.
enum class BandEnd { Minimum, Maximum };
struct BandLimitEntry {
    BandEnd end;
    bool employee;    // names the employee's or the employer's band in the messages
    bool codes;       // LEL and UEL are accepted
    double otherEnd;  // the stored value of the band's other end
    CycleLimits limits;
};
// A band limit, checked against the other end of its band; the message line is cleared once it is taken.
std::optional<double> EnterBandLimit(AmendScreen& a, FieldEntry& entry, const BandLimitEntry& band);

// The amount a stored band limit stands for in the employee's pay cycle.
double ResolvedLimit(double stored, const CycleLimits& limits);

}  // namespace wh::pensions
