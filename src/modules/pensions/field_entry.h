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

// An amount of field 10, 13 or 14 (CheckSchemeAmount). Nothing when the value stays as it is.
std::optional<EnteredAmount> EnterAmount(FieldEntry& entry, bool percentAllowed);

// A band limit, checked against the other end of its band; the message line is cleared once it is taken.
std::optional<double> EnterBandLimit(AmendScreen& a, FieldEntry& entry, const BandLimitEntry& band);

}  // namespace wh::pensions
