/*
 * Runs the prompt for one detail field until it is accepted, cancelled or sent back to the pay
 * frequency. Help, the clear request and an empty entry that keeps the value are settled here;
 * other entries go to ApplyFieldRule with a copy of the employee's records. The copy replaces the
 * session's records only on acceptance, so a refused or abandoned entry leaves them as they were.
 */
#include "modules/employees/field_entry.h"

#include <array>
#include <string>

#include "framework/frame.h"
#include "framework/screen_save.h"
#include "modules/employees/detail_fields.h"
#include "modules/employees/detail_parts.h"
#include "modules/employees/employee_session.h"
#include "modules/employees/field_rules.h"

namespace wh::employees {
namespace {

const std::array<std::string, 5> kDirectorBox{"Directors  are subject to special rules affecting",
                                              "the calculation of National Insurance.           ", " ",
                                              "Refer to Appendix F of the Payroll Manual for    ",
                                              "further details.                                 "};

const std::array<std::string, 7> kTaxablePayBox{"TOTAL TAXABLE PAY",
                                                " ",
                                                "IGNORE THE FREE PAY TABLE VALUES",
                                                "Enter the total pay subject to tax",
                                                " ",
                                                "i.e. TOTAL PAY less non-taxable additions",
                                                "     and allowable  pension contributions"};

// The box shown before the director and the taxable pay fields, removed when the field is done.
class HelpBox {
  public:
    HelpBox(EmployeeSession& session, int field) : session_(session) {
        if (field != 12 && field != 24) return;
        Screen& screen = session.GetConsole().GetScreen();
        const SharedState& state = session.State();
        const ColourPair colours = Colours(state, ColourRole::BoxText, ColourRole::BoxBack);
        SetColours(screen, colours);
        // TextBox fills save_ and returns the box drawn; the destructor needs both to put the
        // screen back. For other fields shown_ stays false and nothing is restored.
        box_ = field == 12 ? TextBox(screen, state, kDirectorBox, 13, colours, Box{}, &save_)
                           : TextBox(screen, state, kTaxablePayBox, 11, colours, Box{}, &save_);
        shown_ = true;
    }
    ~HelpBox() {
        if (shown_) save_.Restore(session_.GetConsole().GetScreen(), box_);
    }
    // A copy would restore the screen a second time, over whatever had been drawn since.
    HelpBox(const HelpBox&) = delete;
    HelpBox& operator=(const HelpBox&) = delete;

  private:
    EmployeeSession& session_;
    ScreenSave save_;
    Box box_{};
    bool shown_ = false;
};

}  // namespace

FieldEnd EnterDetailField(EmployeeSession& session, int field) {
    const DetailField& place = DetailFieldAt(field);
    // Named, so that it lives until the function returns and the box stands through every retry;
    // an unnamed object would be gone before the first prompt.
    const HelpBox helpBox(session, field);
    for (;;) {
        const TypedEntry entry = EnterAt(session, place.row, place.column, place.length);
        if (entry.cancelled) {
            ShowField(session, session.current, field);
            return FieldEnd::Cancelled;
        }
        if (entry.text == "?") {
            PutValue(session, place.row, place.column, " ");
            ShowFieldHelp(session, session.current, field, HelpReason::Asked);
            continue;
        }
        // One space asks to clear, which is not the same as an empty entry. The rule receives it
        // as "" with `clear` set, also for a field that is not optional, and decides.
        const bool clear = entry.text == " ";
        if (clear && place.optional)
            PutValue(session, place.row, place.column, std::string(place.length, ' '));
        // Keeping the value passes the rule by, so ENTER at a kept surname does not set
        // nameOrDepartmentEntered and brings no reindex.
        if (entry.text.empty() && EmptyEntryKeepsValue(session.fieldMode, field)) {
            ShowField(session, session.current, field);
            return FieldEnd::Accepted;
        }
        // Taken afresh on each turn, because a rule may already have changed part of the set when
        // a later step is refused or cancelled.
        EmployeeRecordSet changed = session.current;
        const RuleResult result = ApplyFieldRule(session, changed, field, clear ? "" : entry.text, clear);
        switch (result.verdict) {
            case RuleVerdict::Accepted:
                session.current = std::move(changed);
                ShowField(session, session.current, field, true);
                // A rule works on the whole set, not just on the field entered; without these two
                // lines a change it made to field 5 or 24 would not show.
                if (field == 4) ShowField(session, session.current, 5);
                if (field == 23) ShowField(session, session.current, 24);
                return FieldEnd::Accepted;
            case RuleVerdict::Cancelled:
                ShowField(session, session.current, field);
                return FieldEnd::Cancelled;
            case RuleVerdict::BackToPayFrequency:
                return FieldEnd::BackToPayFrequency;
            case RuleVerdict::Refused:
                // The rule has already given its message, so only the prompt is repeated: this
                // break leaves the switch, not the loop.
                if (result.shown) break;
                if (!result.message.empty()) {
                    Refuse(session, result.message);
                } else {
                    ShowFieldHelp(session, changed, field, HelpReason::Refused);
                }
                break;
        }
    }
}

}  // namespace wh::employees
