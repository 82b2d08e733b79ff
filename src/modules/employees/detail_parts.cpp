// The values of the detail fields as the screens show them, one entry of a field, refusals and helps.
#include "modules/employees/detail_parts.h"

#include <array>
#include <cmath>
#include <string>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/screen_save.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "modules/employees/detail_fields.h"
#include "modules/employees/detail_formats.h"
#include "modules/employees/employee_session.h"

namespace wh::employees {
namespace {

// The period is appended to the flag only for a Y with a period other than 0; in the other cases
// the flag stands alone.
std::string DirectorShown(const EmployeeRecordSet& set) {
    std::string text = set.Main.DirectorFlag;
    if (set.Main.DirectorFlag == "Y" && set.YearToDate.DirectorPeriod != 0)
        text += std::to_string(set.YearToDate.DirectorPeriod);
    return text;
}

// ShowField calls this only for fields 23 to 28, so the default case can stand for PreviousTax.
// Another field brought into that range needs a case of its own, or it would show the previous
// tax.
std::string MoneyField(const EmployeeRecordSet& set, int field) {
    switch (field) {
        case field::TotalPay:
            return MoneyShown(set.YearToDate.YtdTotalPay, 9);
        case field::TotalTaxablePay:
            return MoneyShown(set.YearToDate.YtdTaxablePay, 9);
        case field::Tax:
            return MoneyShown(set.YearToDate.YtdTax, 9);
        case field::PreviousPayCopy:
            return MoneyShown(set.Rates.PreviousPayCopy, 9);
        case field::PreviousPay:
            return MoneyShown(set.Rates.PreviousPay, 9);
        default:
            return MoneyShown(set.Rates.PreviousTax, 9);
    }
}

// `row` counts from 1, the current row, so the four rows fall on screen rows 18 to 21. The current
// row shows its zero amounts as 0.00; the rows for earlier letters leave them blank.
void ShowNiRow(EmployeeSession& session, const EmployeeRecordSet& set, int row) {
    const int screenRow = 17 + row;
    const NiRow values = ReadNiRow(set, row);
    PutValue(session, screenRow, 16, Fitted(values.letter, 1));
    for (std::size_t i = 0; i < kNiAmountColumns.size(); ++i)
        PutValue(session, screenRow, kNiAmountColumns[i],
                 row == 1 ? MoneyShown(values.amounts[i], 8) : MoneyOrBlank(values.amounts[i], 8));
}

// The rate text is 10 characters and the field 6, so the first four are dropped: 12500 gives "
// 12.50 " and is shown as "12.50 ". " STD  " is 6 characters too, so either form overwrites the
// other completely.
void ShowOvertimeRate(EmployeeSession& session, int field, double rate, const std::string& standard) {
    const DetailField& place = DetailFieldAt(field);
    PutValue(session, place.row, place.column, standard == "S" ? " STD  " : RateText(rate).substr(4));
}

// Seven columns of amount and one of unit: 1250 with unit H reads "  12.50H". Right after entry a
// unit other than H is shown as a blank; on a redraw the stored unit itself is shown.
void ShowStandardPay(EmployeeSession& session, int field, double value, const std::string& unit,
                     bool justEntered) {
    const DetailField& place = DetailFieldAt(field);
    const std::string flag = justEntered ? (unit == "H" ? "H" : " ") : Fitted(unit, 1);
    PutValue(session, place.row, place.column, HundredthsShown(value, 7) + flag);
}

// One inclusion is four separate pieces on a row, at offsets 0, 4, 16 and 26 from the field's
// column. From column 5 that gives 5, 9, 21 and 31, the left edges of the areas painted for it on
// screen 3, so offsets and areas must change together.
void ShowInclusion(EmployeeSession& session, const EmployeeRecordSet& set, int field) {
    const DetailField& place = DetailFieldAt(field);
    // Field 47 is entry 0 and field 56 entry 9; a field outside that range would index past the
    // entries.
    const InclusionEntry& entry = set.Inclusions.Entries[static_cast<std::size_t>(field - field::Inclusion1)];
    // An entry without a code is written as blanks in all four pieces, so that a former code,
    // description or amount does not stay on the screen.
    const bool empty = IsEmptyCode(entry.InclusionCode);
    PutValue(session, place.row, place.column, empty ? "  " : Fitted(entry.InclusionCode, 2));
    PutValue(session, place.row, place.column + 4,
             empty ? std::string(9, ' ')
                   : Fitted(DescribeInclusionCode(entry.InclusionCode, session.payElements), 9));
    PutValue(session, place.row, place.column + 16,
             empty ? std::string(8, ' ') : MoneyOrBlank(entry.InclusionStandard, 8));
    PutValue(session, place.row, place.column + 26,
             empty ? std::string(8, ' ') : MoneyOrBlank(entry.InclusionTemporary, 8));
}

// Serves the fields that ShowField has not dealt with by group. The default takes the address
// lines, fields 57 to 60, as entries 0 to 3; a field that reaches this function without a case of
// its own would index outside AddressLines.
std::string TextField(const EmployeeRecordSet& set, int field) {
    const EmployeeMainRecord& main = set.Main;
    switch (field) {
        case field::Surname:
            return main.Surname;
        case field::Initials:
            return main.Initials;
        case field::TitleAndSex:
            // Four characters of title and four blanks put the sex 8 columns to the right of the
            // title's start.
            return Fitted(main.Title, 4) + "    " + Fitted(main.Sex, 1);
        case field::NiNumber:
            return set.Rates.NiNumber;
        case field::TaxCode:
            return main.TaxCode;
        case field::TaxBasis:
            return main.TaxBasis;
        case field::Department:
            return main.DeptCode;
        case field::BirthDate:
            return ShownDate(main.BirthDate);
        case field::JoinDate:
            return ShownDate(main.JoinDate);
        case field::LeaveDate:
            // Without the mark a blank is still written, which wipes a star left from an earlier
            // showing.
            return ShownDate(main.LeaveDate) + (main.LeaverStatus == "8" ? "*" : " ");
        case field::Director:
            return DirectorShown(set);
        case field::WithholdPay:
            return set.YearToDate.WithholdPay;
        case field::PaymentMethod:
            return main.PaymentMethod;
        case field::SortCode:
            return main.SortCode;
        case field::BankName:
            return main.BankName;
        case field::BankBranch:
            return main.BankBranch;
        case field::Account:
            return main.AccountNo;
        case field::PayFrequency:
            return main.PayFrequency;
        case field::RateIndicator:
            return main.RateIndicator;
        case field::RateOfPay:
            return RateOfPayShown(main.RateOfPay);
        case field::HoursWorked:
            return HundredthsShown(main.HoursWorked, 8);
        case field::ContractedOutRef:
            return set.Rates.ContractedOutRef;
        case field::PostCode:
            return set.Address.PostCode;
        case field::Telephone:
            return set.Address.Telephone;
        default:
            return set.Address.AddressLines[static_cast<std::size_t>(field - field::AddressLine1)]
                .AddressLine;
    }
}

}  // namespace

// The colours are set on every call because other drawing on the same screen leaves its own
// colours behind.
void PutValue(EmployeeSession& session, int row, int column, std::string_view text) {
    Screen& screen = session.GetConsole().GetScreen();
    SetColours(screen, Colours(session.State(), ColourRole::ValueText, ColourRole::ValueBack));
    PrintAt(screen, row, column, text);
}

void Refuse(EmployeeSession& session, std::string_view message) {
    MessageLine(session.GetConsole().GetScreen(), session.State(), message);
}

// Loops until an entry is finished or cancelled; the only way round again is an [Esc] after typing
// in amend mode.
TypedEntry EnterAt(EmployeeSession& session, int row, int column, int length) {
    for (;;) {
        session.GetConsole().GetScreen().Locate(row, column);
        // Built afresh on each pass: the editor changes keepDefault and the test below reads it,
        // so an input kept across passes would carry the flag of the last attempt into the next.
        FieldEditorInput input{
            .length = length,
            .entryColours = Colours(session.State(), ColourRole::EntryText, ColourRole::EntryBack),
            .keepDefault = true,
            .cancelAllowed = true};
        const FieldEditorResult entry = FieldEditor(session.GetConsole(), session.State(), input);
        // Only [Esc] cancels: a single c typed is the letter C (cash, say), which the result gives in
        // capitals.
        if (entry.raw != "\x1b") return {false, entry.result};
        // The editor leaves keep-default set when [Esc] was the first key. In amend mode [Esc] after
        // typing takes back what was typed and the field starts again with its value on offer.
        if (session.menuMode != EmployeeMode::Amend || input.keepDefault) return {true, {}};
        // The editor offers what stands at the field as the default, so the value has to be back
        // on the screen before the next pass.
        PutValue(session, row, column, entry.shown);
    }
}

// Sorts the field into a group by its number and hands it to the function that knows the layout of
// that group. Field 1 and the unused numbers return at once, so a caller may run through a whole
// range of fields without leaving them out itself.
void ShowField(EmployeeSession& session, const EmployeeRecordSet& set, int field, bool justEntered) {
    if (field < field::Surname || field == field::Unused30 ||
        (field >= field::Unused35 && field <= field::Unused38))
        return;
    const DetailField& place = DetailFieldAt(field);
    const EmployeeRatesRecord& rates = set.Rates;
    if (field >= field::TotalPay && field <= field::PreviousTax) {
        // Field 26 is passed over on an ordinary redraw and appears only when it is shown as just
        // entered.
        if (field != field::PreviousPayCopy || justEntered)
            PutValue(session, place.row, place.column, MoneyField(set, field));
    } else if (field >= field::NiRow1 && field <= field::NiRow4) {
        // Turns fields 31 to 34 into rows 1 to 4.
        ShowNiRow(session, set, field - field::NiRow1 + 1);
    } else if (field == field::OvertimeRate1) {
        ShowOvertimeRate(session, field, rates.OvertimeRate1, rates.OvertimeRate1Std);
    } else if (field == field::OvertimeRate2) {
        ShowOvertimeRate(session, field, rates.OvertimeRate2, rates.OvertimeRate2Std);
    } else if (field == field::OvertimeRate3) {
        ShowOvertimeRate(session, field, rates.OvertimeRate3, rates.OvertimeRate3Std);
    } else if (field == field::OvertimePay1) {
        ShowStandardPay(session, field, rates.OvertimePay1, rates.OvertimePay1Unit, justEntered);
    } else if (field == field::OvertimePay2) {
        ShowStandardPay(session, field, rates.OvertimePay2, rates.OvertimePay2Unit, justEntered);
    } else if (field == field::OvertimePay3) {
        ShowStandardPay(session, field, rates.OvertimePay3, rates.OvertimePay3Unit, justEntered);
    } else if (field == field::Bonus) {
        ShowStandardPay(session, field, rates.BonusPay, rates.BonusPayUnit, justEntered);
    } else if (field == field::Commission) {
        ShowStandardPay(session, field, rates.CommissionPay, rates.CommissionPayUnit, justEntered);
    } else if (field >= field::Inclusion1 && field <= field::Inclusion10) {
        ShowInclusion(session, set, field);
    } else {
        // The title is followed by the sex and the leave date by the leaver mark, beyond the typed length.
        const std::string text = TextField(set, field);
        // A short text is padded to the field's length to wipe a longer old value; a text longer
        // than the typed length is written whole, since cutting it would lose the sex or the
        // leaver mark.
        PutValue(session, place.row, place.column,
                 Fitted(text, std::max(text.size(), static_cast<std::size_t>(place.length))));
        // Field 18 covers two rows: the account number at its own place and, on row 22 beside the
        // BOBS/Autopay label, the bank reference kept with the address record.
        if (field == field::Account) PutValue(session, 22, 23, Fitted(set.Address.BankRef, 5));
    }
}

void ShowFieldValue(EmployeeSession& session, int field) {
    ShowField(session, session.current, field);
}

// The help text itself chooses the path: a text beginning with SPECIAL: is a marker and never
// shown, and any other is printed as it is. `reason` counts only for those ordinary texts.
void ShowFieldHelp(EmployeeSession& session, const EmployeeRecordSet& set, int field, HelpReason reason) {
    const std::string_view help = HelpText(DetailFieldAt(field).helpLine);
    Screen& screen = session.GetConsole().GetScreen();
    const SharedState& state = session.State();
    if (help == "SPECIAL:NI") {
        // The lines depend on the sex in `set`, so the caller must pass the record being edited,
        // not an older copy.
        const std::array<std::string, 7> lines = NiHelpLines(Fitted(set.Main.Sex, 1));
        ScreenSave save;
        const Box box =
            ShadowTextBox(screen, state, lines, 12, 10,
                          Colours(state, ColourRole::BoxText, ColourRole::BoxBack), Box{}, save, true);
        screen.Beep();
        // Holds the box until a key is pressed. The key is thrown away, and only then is the
        // screen under the box put back.
        session.GetConsole().ReadKey();
        save.Restore(screen, box);
    } else if (help == "SPECIAL:RATE" || help == "SPECIAL:HOURS") {
        // These two have no fixed line: the message is worked out from the field and the values in
        // the record.
        Refuse(session, RefusalText(field, set));
    } else if (help.empty()) {
        return;
    } else if (reason == HelpReason::Refused) {
        Refuse(session, help);
    } else {
        InfoMessage(screen, state, help);
    }
}

}  // namespace wh::employees
