/*
 * Applies the pension and poll tax cells of one import row to the employee's scheme slots, slot by
 * slot and in a fixed order of fields within a slot. A cell that changes nothing is skipped. The
 * others become the text an operator would type and go through the scheme rules, which alter the
 * slot or give a refusal for the caller's list. Later fields are judged on the slot as earlier
 * ones left it, so the order of the steps matters. The save check at the end runs only when some
 * cell asked for a change and no scheme cell was refused.
 */
#include "modules/employees/import_schemes.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "files/pension_file.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/pensions/scheme_screen.h"
#include "modules/pensions/scheme_values.h"

namespace wh::employees {
namespace {

using namespace wh::pensions;

// Keeps references to the row, the record set and the error list, so it must not outlive the call
// that made it. The helpers work on the scheme that scheme_ and prefix_ point to; Run sets the two
// together before it calls them.
class SchemeImport {
  public:
    // Both row.schemes and its pfco are dereferenced here and must be set. The pay frequency picks
    // the cycle limits at this point, so a frequency given by the same row has to be in `set`
    // already.
    SchemeImport(const ImportRow& row, EmployeeRecordSet& set, std::vector<CellError>& errors)
        : row_(row),
          set_(set),
          errors_(errors),
          files_(*row.schemes),
          context_{files_.groups, *files_.pfco, set.YearToDate.NiLetter,
                   CycleLimitsFor(files_.limits, set.Main.PayFrequency)} {}

    // Each step returns true when its columns asked for a change, even if it was refused. The |=
    // on bool does not short-circuit, so every step runs whatever came before. The amounts and
    // bands read MinimumOnly from the slot and therefore follow that column.
    void Run() {
        bool given = false;
        for (scheme_ = 1; scheme_ <= kSchemeSlots; ++scheme_) {
            prefix_ = "Scheme " + std::to_string(scheme_) + " ";
            given |= Status();
            given |= Text(2, "Type", [&](const std::string& t) { return ApplySchemeType(context_, Slot(), t); });
            given |= Text(3, "Minimum Only", [&](const std::string& t) { return ApplyMinimumOnly(Slot(), t); });
            given |= JoinDate();
            given |= Text(5, "Employee Contributes",
                         [&](const std::string& t) { return ApplyContributes(Slot(), t); });
            given |= Link();
            given |= Fund();
            given |= Text(8, "Policy Ref",
                         [&](const std::string& t) { return ApplyPolicyRef(context_, Slot(), t); });
            given |= Text(9, "Pay Method", [&](const std::string& t) { return ApplySchemePayMethod(Slot(), t); });
            given |= CycleAmounts();
            given |= Bands();
            given |= Totals("To Date", &SchemeSlot::EeYearToDate, &SchemeSlot::ErYearToDate);
            given |= Totals("Due", &SchemeSlot::EeRemittanceDue, &SchemeSlot::ErRemittanceDue);
        }
        // The check the screen makes before it saves the schemes, once the row changed them.
        if (!given || !NoNewErrors()) return;
        // Field 0 means that the check passed. Otherwise the field number counts on through all
        // the schemes and is split into scheme and field below.
        const SaveFailure failure = SaveCheck(*set_.Pension, files_.groups);
        if (failure.field == 0) return;
        // With N fields to a scheme, field N + 3 gives (N + 2) / N + 1 = 2 here and (N + 2) % N +
        // 1 = 3 for f: Minimum Only of scheme 2. The loop has left scheme_ past the last slot, so
        // it must be set before Slot() is used again.
        scheme_ = (failure.field - 1) / kFieldsPerScheme + 1;
        prefix_ = "Scheme " + std::to_string(scheme_) + " ";
        const int f = (failure.field - 1) % kFieldsPerScheme + 1;
        // A failure without a message of its own takes its text from the group fund rule, asked
        // about the slot that failed.
        const std::string message = !failure.message.empty()
                                        ? failure.message
                                        : GroupFundRefusal(files_.groups, Slot()).value_or(std::string());
        Fail(ColumnOfField(f), message);
    }

  private:
    // Compares with the count taken at construction, so refusals from other columns of the row,
    // already in the list, do not hold back the save check.
    bool NoNewErrors() const { return errors_.size() == errorCount_; }

    // The slot follows scheme_, so a reference taken from it belongs to one pass of the loop. The
    // wh:: is needed because this member hides the function of the same name.
    SchemeSlot& Slot() { return wh::Slot(*set_.Pension, scheme_); }

    // The positions are the field numbers that the steps also give to FieldOf for the widths: Type
    // is 2, Join Date 4, Fund 7. Position 0 is no field.
    static std::string ColumnSuffix(int f) {
        static const char* kFirst[] = {"",          "Active",           "Type",     "Minimum Only",
                                       "Join Date", "Employee Contributes", "Link", "Fund",
                                       "Policy Ref", "Pay Method",       "Employee Amount", "Employee Pay Min",
                                       "Employee Pay Max", "Employee To Date", "Employee Due"};
        return kFirst[f];
    }
    std::string ColumnOfField(int f) const { return prefix_ + ColumnSuffix(f); }

    const ImportCell* Cell(const std::string& suffix) const { return CellOf(row_, prefix_ + suffix); }

    // Has to be true before Typed or a direct use of Cell's result: a column the file lacks gives
    // no value, and Cell returns nullptr for it.
    bool Changes(const std::string& suffix) const { return CellChanges(row_, set_, prefix_ + suffix); }
    bool AnyChanges(std::initializer_list<std::string> suffixes) const {
        for (const std::string& suffix : suffixes)
            if (Changes(suffix)) return true;
        return false;
    }

    // Only records the refusal; the caller has to leave the step itself. It takes the full column
    // name, prefix included.
    void Fail(const std::string& column, const std::string& message) {
        CellFailure(row_, column, message, errors_);
    }

    // What the cell gives as typed on the screen: an empty cell is the single space of a clear request.
    std::string Typed(const std::string& suffix) const {
        const std::string& text = Cell(suffix)->text;
        return text.empty() ? " " : text;
    }

    // Adds the refusal itself, so a caller that gets false just returns, with no Fail of its own.
    bool Fits(const std::string& suffix, const std::string& typed, int width) {
        return FitsField(row_, prefix_ + suffix, typed, width, errors_);
    }

    // The common path of the plain fields: `rule` gets the typed text and alters the slot or
    // returns a refusal. The result tells whether the column asked for a change, not whether it
    // was accepted.
    template <typename Rule>
    bool Text(int f, const std::string& suffix, Rule rule) {
        if (!Changes(suffix)) return false;
        const std::string typed = Typed(suffix);
        if (!Fits(suffix, typed, FieldOf(f).width)) return true;
        if (const SchemeRefusal refusal = rule(typed)) Fail(prefix_ + suffix, *refusal);
        CopyMasterToLinked(*set_.Pension, scheme_);
        return true;
    }

    bool JoinDate() {
        if (!Changes("Join Date")) return false;
        std::string message;
        // No value means a refused year, with the reason in `message`; an empty string is an empty
        // cell and becomes the clear request below.
        const std::optional<std::string> typed =
            IsoDateTyped(Cell("Join Date")->text, row_.currentDateNumber, message);
        if (!typed) {
            Fail(prefix_ + "Join Date", message);
            return true;
        }
        const std::string entry = typed->empty() ? " " : *typed;
        // The width is measured on the converted date, six characters for a full ISO date of ten,
        // not on the cell.
        if (!Fits("Join Date", entry, FieldOf(4).width)) return true;
        if (const SchemeRefusal refusal = ApplySchemeJoinDate(Slot(), entry)) Fail(prefix_ + "Join Date", *refusal);
        CopyMasterToLinked(*set_.Pension, scheme_);
        return true;
    }

    // "Z" is never stored as a status: it empties the whole slot, provided CheckSchemeZap has no
    // objection. Any other accepted status is stored as CheckSchemeStatus returned it. The step
    // runs first, so the row's other columns then fill the emptied slot.
    bool Status() {
        if (!Changes("Active")) return false;
        std::string status;
        if (const SchemeRefusal refusal = CheckSchemeStatus(Typed("Active"), status)) {
            Fail(prefix_ + "Active", *refusal);
        } else if (status != "Z") {
            Slot().Active = status;
            CopyMasterToLinked(*set_.Pension, scheme_);
        } else if (const SchemeRefusal master = CheckSchemeZap(Slot())) {
            Fail(prefix_ + "Active", *master);
        } else {
            ClearSchemeSlot(*set_.Pension, scheme_);
        }
        return true;
    }

    // An empty cell reaches this as a single space and removes the link. For other text `master`
    // is filled by CheckSchemeLink and used only when that gives no refusal.
    bool Link() {
        if (!Changes("Link")) return false;
        const std::string typed = Typed("Link");
        int master = 0;
        if (typed == " ") {
            if (const SchemeRefusal linked = CheckLinkClear(*set_.Pension, scheme_))
                Fail(prefix_ + "Link", *linked);
            else
                ClearSchemeLink(*set_.Pension, scheme_);
        } else if (const SchemeRefusal refusal = CheckSchemeLink(*set_.Pension, scheme_, typed, master)) {
            Fail(prefix_ + "Link", *refusal);
        } else {
            SetSchemeLink(*set_.Pension, scheme_, master);
        }
        return true;
    }

    bool Fund() {
        if (!Changes("Fund")) return false;
        // The group rule comes before any look at the number, so a slot it closes gets that
        // message whatever the cell holds.
        if (const SchemeRefusal group = GroupFundRefusal(files_.groups, Slot())) {
            Fail(prefix_ + "Fund", *group);
            return true;
        }
        // The limit of nine digits below keeps std::stol in range even where long has 32 bits:
        // 999999999 still fits. Longer numbers go on to the width check.
        const std::string typed = Typed("Fund");
        // A number past the end of the fund file is no fund in use.
        if (CheckDigits(typed) && typed.size() <= 9 && std::stol(typed) > files_.pfco->RecordCount()) {
            Fail(prefix_ + "Fund", "That Pension Fund Fund Number is not in use");
            return true;
        }
        if (!Fits("Fund", typed, FieldOf(7).width)) return true;
        if (const SchemeRefusal refusal = ApplySchemeFund(*files_.pfco, Slot(), typed)) Fail(prefix_ + "Fund", *refusal);
        CopyMasterToLinked(*set_.Pension, scheme_);
        return true;
    }

    // The amount typed on the screen: the amount, and "%" after it when the row's percent column says Y.
    std::optional<std::string> AmountTyped(const std::string& amountSuffix, const std::string& percentSuffix,
                                           const std::string& flag) {
        const ImportCell* amount = Cell(amountSuffix);
        const ImportCell* percent = Cell(percentSuffix);
        // Without a percent column the slot's own flag decides. A "%" can come only from that
        // flag, since a cell with anything but Y, N or nothing is refused next.
        const std::string mark = percent == nullptr ? flag : UpperCase(percent->text);
        if (percent != nullptr && mark != "Y" && mark != "N" && !mark.empty()) {
            Fail(prefix_ + percentSuffix, "Y when the amount is a percentage, else N");
            return std::nullopt;
        }
        // A row that gives only the percent column keeps the amount the employee has now, in the
        // form the export writes. An amount of 5 with Y becomes "5%"; an empty one with N becomes
        // "0".
        const std::string text =
            amount != nullptr ? amount->text
                              : ExportedValue(prefix_ + amountSuffix,
                                              ExportedEmployee{row_.number, set_, row_.currentDateNumber});
        return (text.empty() ? "0" : text) + (mark == "Y" || mark == "%" ? "%" : "");
    }

    // Refuses just the columns that ask for a change. The result is true throughout, so a step can
    // return it directly as its own.
    bool Closed(std::initializer_list<std::string> suffixes, std::string_view why) {
        for (const std::string& suffix : suffixes)
            if (Changes(suffix)) Fail(prefix_ + suffix, std::string(why));
        return true;
    }

    bool CycleAmounts() {
        if (!AnyChanges({"Employee Amount", "Employee Percent", "Employer Amount", "Employer Percent"})) return false;
        SchemeSlot& slot = Slot();
        if (slot.MinimumOnly == "Y")
            return Closed({"Employee Amount", "Employee Percent", "Employer Amount", "Employer Percent"},
                          kMinimumOnlyClosed);
        // Handles one side, and only if that side changed, so a new employee's amount leaves the
        // employer's alone. The "%" counts towards the width, and a refused amount is reported on
        // the Amount column even when only the percent changed.
        const auto side = [&](bool employee) {
            const std::string who = employee ? "Employee" : "Employer";
            if (!AnyChanges({who + " Amount", who + " Percent"})) return;
            const std::string flag = employee ? slot.EePercent : slot.ErPercent;
            const std::optional<std::string> typed = AmountTyped(who + " Amount", who + " Percent", flag);
            if (!typed || !Fits(who + " Amount", *typed, FieldOf(10).width)) return;
            EnteredAmount amount;
            const bool percentAllowed = PercentAllowed(slot, employee);
            if (const SchemeRefusal refusal = CheckSchemeAmount(*typed, percentAllowed, amount))
                return Fail(prefix_ + who + " Amount", *refusal);
            StoreCycleAmount(slot, employee, amount);
        };
        // A closed employee's side does not stop the employer's, which is still taken below.
        if (!EmployeeAmountOpen(slot))
            Closed({"Employee Amount", "Employee Percent"}, "This scheme takes no employee's amount");
        else
            side(true);
        side(false);
        return true;
    }

    bool Bands() {
        if (!AnyChanges({"Employee Pay Min", "Employer Pay Min", "Employee Pay Max", "Employer Pay Max"}))
            return false;
        SchemeSlot& slot = Slot();
        const std::initializer_list<std::string> all = {"Employee Pay Min", "Employee Pay Max", "Employer Pay Min",
                                                        "Employer Pay Max"};
        if (slot.MinimumOnly == "Y") return Closed(all, kMinimumOnlyClosed);
        // An empty cell stands for "0" here, not for the space that clears a text field.
        // BandEntryOf is asked anew for each limit, so it works from the slot as it stands then.
        const auto limit = [&](bool employee, BandEnd end) {
            const std::string suffix = std::string(employee ? "Employee" : "Employer") +
                                       (end == BandEnd::Minimum ? " Pay Min" : " Pay Max");
            if (!Changes(suffix)) return;
            if (!BandOpen(slot, employee)) return Fail(prefix_ + suffix, std::string(kBandsClosed));
            const std::string typed = Cell(suffix)->text.empty() ? "0" : Cell(suffix)->text;
            if (!Fits(suffix, typed, FieldOf(10).width)) return;
            const BandLimitEntry band = BandEntryOf(slot, employee, end, context_.limits);
            if (const SchemeRefusal refusal = CheckBandLimit(typed, band, BandLimitOf(slot, employee, end)))
                Fail(prefix_ + suffix, *refusal);
        };
        // Both minimums are taken before either maximum, so a maximum is checked on a slot that
        // has already been through the row's minimums.
        for (const BandEnd end : {BandEnd::Minimum, BandEnd::Maximum}) {
            limit(true, end);
            limit(false, end);
        }
        return true;
    }

    // The member pointers let one body serve both the To Date and the Due pair. Each side is
    // checked by itself, and a refused amount leaves the slot's total as it was.
    bool Totals(const std::string& what, double SchemeSlot::*employee, double SchemeSlot::*employer) {
        if (!AnyChanges({"Employee " + what, "Employer " + what})) return false;
        SchemeSlot& slot = Slot();
        const auto side = [&](const std::string& suffix, double SchemeSlot::*member, bool open) {
            if (!Changes(suffix)) return;
            if (!open) return Fail(prefix_ + suffix, "This scheme keeps no such total");
            const std::string typed = Cell(suffix)->text.empty() ? "0" : Cell(suffix)->text;
            if (!Fits(suffix, typed, FieldOf(10).width)) return;
            EnteredAmount amount;
            // The false rules out a percentage: a total is an amount of money.
            if (const SchemeRefusal refusal = CheckSchemeAmount(typed, false, amount))
                return Fail(prefix_ + suffix, *refusal);
            slot.*member = amount.stored;
        };
        side("Employee " + what, employee, TotalOpen(slot, true));
        side("Employer " + what, employer, TotalOpen(slot, false));
        return true;
    }

    const ImportRow& row_;
    EmployeeRecordSet& set_;
    std::vector<CellError>& errors_;
    const SchemeImportFiles& files_;
    // Built from files_, so it must stay declared after it: members are initialised in order of
    // declaration.
    SchemeRuleContext context_;
    // Needs errors_ to be bound first, so it too must stay below that member.
    std::size_t errorCount_ = errors_.size();
    int scheme_ = 0;
    std::string prefix_;
};

}  // namespace

// The object lives for this one call, so every row starts with its own error count.
void ApplySchemeColumns(const ImportRow& row, EmployeeRecordSet& set, std::vector<CellError>& errors) {
    SchemeImport(row, set, errors).Run();
}

}  // namespace wh::employees
