// The amend screen's layout and the display of a scheme.
#include <cmath>

#include "files/stored_values.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/values.h"
#include "modules/pensions/scheme_screen.h"
#include "shared/table_texts.h"

namespace wh::pensions {
namespace {

// Entry f - 1 describes field f, so the order is part of the numbering. The two labels of a row
// have the same length, blanks included, because ShowRowLabels writes one over the other without
// clearing the row.
constexpr std::array<SchemeField, kFieldsPerScheme> kFields{{
    {7, 1, "Scheme Active", "Scheme Active"},
    {8, 4, "Scheme Type Code", "Scheme Type Code"},
    {9, 1, "COMP Minimum Only", "Unused           "},
    {10, 6, "Scheme Join Date", "Date of Order   "},
    {11, 1, "Does EmpEE Contrib?", "Unused             "},
    {12, 1, "Linked to Scheme No", "Unused             "},
    {13, 2, "Fund Table No.    ", "Authority Table No"},
    {14, 25, "EmpEE's Policy Ref", "Chargepayer's Ref "},
    {15, 1, "Pay Method to Fund", "Pay Method        "},
    {18, 8, "Cycle Amount or %", "Amount           "},
    {19, 8, "Between Pay Min", "Unused         "},
    {20, 8, "        and Max", "Amount of Order"},
    {21, 8, "Year to Date", "Paid to Date"},
    {22, 8, "Remittance Due", "Remittance Due"},
}};

// Eight characters for the amount and one for the percent sign or a blank.
constexpr std::size_t kCellWidth = 9;
// The width of the panel for fields 1 to 9, columns 24 to 48 on the left and 54 to 78 on the
// right.
constexpr std::size_t kValueWidth = 25;

ColourPair ValueColours(const SharedState& state) {
    return Colours(state, ColourRole::ValueText, ColourRole::ValueBack);
}

// A money value of rows 18 to 22 right-aligned in 8 characters; LEL and UEL for the band limit codes. A
// value of 0 stands blank unless it was just entered.
std::string CellText(AmendScreen& a, double value, std::string_view flag, bool limit, bool entered) {
    // Returns blanks instead of an empty text, so that an amount shown before is overwritten.
    if (value == 0 && !entered) return std::string(kCellWidth, ' ');
    std::string text;
    // The codes count only in the pay band rows; in the other rows the same number would be an
    // ordinary amount.
    if (limit && value == kLowerEarningsLimitCode) {
        text = "     LEL";
    } else if (limit && value == kUpperEarningsLimitCode) {
        text = "     UEL";
    } else {
        // Amounts are held in hundredths: 1250 is shown as 12.50.
        text = AmountRight(a.console.GetScreen(), value / 100, 8);
    }
    // An empty flag becomes a blank, which keeps the cell at nine characters.
    return text + (flag.empty() ? std::string(" ") : std::string(flag.substr(0, 1)));
}

// Covers fields 1 to 9 only, with field 9 as the default case; ShowFieldValue sends fields 10 to
// 14 to ShowAmountCell.
std::string FieldValueText(AmendScreen& a, int scheme, int f) {
    const SchemeSlot& slot = a.SlotOf(scheme);
    switch (f) {
        case 1:
            return slot.Active;
        case 2:
            return slot.TypeCode + "    ";
        case 3:
            return slot.MinimumOnly;
        case 4:
            return ShownDate(slot.SchemeJoinDate);
        case 5:
            return slot.EmployeeContributes;
        case 6:
            // One character for the link and 24 for the list. The longest list, "  [Link from
            // 2,3,4,5,6]", takes 23, and the padding wipes a longer list shown before.
            return Fitted(slot.LinkedTo, 1) + Fitted(LinkList(a.record, scheme), kValueWidth - 1);
        case 7:
            // Shows the fund that applies, which for COSR and COMP is the company's and not the
            // number in the slot.
            return FundText(a.module.pfco, ShownFund(a.module.groups, slot));
        case 8:
            return Fitted(slot.PolicyRef, kValueWidth);
        default:
            return slot.PayMethod;
    }
}

}  // namespace

const SchemeField& FieldOf(int f) {
    // The checked access throws for an f outside 1 to 14 instead of reading past the table.
    return kFields.at(static_cast<std::size_t>(f - 1));
}

SchemeColumns ColumnsOf(int scheme) {
    if (scheme % 2 == 1) return {21, 24, 27, 40, 32, 39};
    return {51, 54, 57, 70, 62, 69};
}

FieldAddress AddressOf(int number) {
    // The last field of a scheme leaves remainder 0 and is turned back into 14. Number 14 is
    // scheme 1, field 14; number 15 is scheme 2, field 1.
    const int f = number % kFieldsPerScheme;
    return {(number - 1) / kFieldsPerScheme + 1, f == 0 ? kFieldsPerScheme : f};
}

int PageOf(int number) {
    // A page holds two schemes of 14 fields, so page 2 starts at number 29 and page 3 at 57.
    return number < 29 ? 1 : number < 57 ? 2 : 3;
}

std::string LinkList(const PensionPollTaxRecord& record, int scheme) {
    if (Slot(record, scheme).LinkedTo != "M") return {};
    std::string list;
    // The search starts after the master because CheckSchemeLink accepts links to earlier schemes
    // only.
    for (int k = scheme + 1; k <= kSchemeSlots; ++k) {
        if (Slot(record, k).LinkedTo != std::to_string(scheme)) continue;
        list += (list.empty() ? "" : ",") + std::to_string(k);
    }
    return list.empty() ? list : "  [Link from " + list + "]";
}

std::string FundText(const RandomFile& pfco, int fund) {
    // Fund 0 has no record, and ReadFund would throw for it. The blanks are as wide as the text
    // below: 2 + 2 + 20 + 1 = 25.
    if (fund == 0) return std::string(kValueWidth, ' ');
    return RightJustified(fund, 2) + " [" + Fitted(ReadFund(pfco, fund).FundName, 20) + "]";
}

void ShowText(AmendScreen& a, int row, int column, std::string_view text) {
    PutAt(a.console.GetScreen(), row, column, text, ValueColours(a.state));
}

// Draws the frame without values. It leaves a.page alone, so a later ShowPage fills in the schemes
// only if the page asked for differs from the one noted there.
void DrawSkeleton(AmendScreen& a) {
    Screen& screen = a.console.GetScreen();
    TitleBar(screen, a.state, PensionsTitle(a.state));
    ClearValueAreas(a);
    // Forgetting the wording on screen makes ShowRowLabels write the labels even when the kind of
    // scheme has not changed.
    a.pollTaxLabels.reset();
    ShowRowLabels(a);
    const ColourPair label = Colours(a.state, ColourRole::Label, ColourRole::Background);
    // The strings place their second halves at columns 62 and 57, the positions that ColumnsOf
    // gives for even schemes; a change to one needs the other.
    PutAt(screen, 6, 32, "SCHEME 1" + std::string(22, ' ') + "SCHEME 2", label);
    PutAt(screen, 17, 27, "EMPLOYEE     EMPLOYER" + std::string(9, ' ') + "EMPLOYEE     EMPLOYER", label);
}

void ClearValueAreas(AmendScreen& a) {
    Screen& screen = a.console.GetScreen();
    DrawValuePanel(screen, a.state, 7, 24, 15, 48, false);
    DrawValuePanel(screen, a.state, 7, 54, 15, 78, false);
    for (const int left : {25, 38, 55, 68})
        DrawValuePanel(screen, a.state, 18, left, 22, left + 10, false);
}

void ShowRowLabels(AmendScreen& a) {
    // Both schemes of a page share one column of labels, so the current field decides the wording.
    // Before a field is chosen, scheme 1 does.
    const int scheme = a.current >= 1 && a.current <= kLastField ? AddressOf(a.current).scheme : 1;
    const bool pollTax = IsPollTaxSlot(a.SlotOf(scheme));
    // An empty optional equals neither true nor false, so the first call after a reset always
    // draws.
    if (a.pollTaxLabels == pollTax) return;
    a.pollTaxLabels = pollTax;
    const ColourPair label = Colours(a.state, ColourRole::Label, ColourRole::Background);
    for (const SchemeField& field : kFields)
        PutAt(a.console.GetScreen(), field.row, 2, pollTax ? field.pollTaxLabel : field.pensionLabel, label);
}

void ShowHeadings(AmendScreen& a, int scheme) {
    const bool pollTax = IsPollTaxSlot(a.SlotOf(scheme));
    const SchemeColumns c = ColumnsOf(scheme);
    const ColourPair label = Colours(a.state, ColourRole::Label, ColourRole::Background);
    Screen& screen = a.console.GetScreen();
    PutAt(screen, 6, c.heading, pollTax ? "POLL TAX" : "SCHEME " + std::to_string(scheme), label);
    // Both texts are nine characters long, so either one fully covers the other when the scheme
    // type changes.
    PutAt(screen, 17, c.employerHeading, pollTax ? "ADMIN CHG" : " EMPLOYER", label);
}

void ShowPage(AmendScreen& a, int page) {
    if (a.page == page) return;
    // Set before the schemes are displayed, because DisplayScheme returns at once for a scheme
    // that is not on a.page.
    a.page = page;
    PutAt(a.console.GetScreen(), 5, 73, "Page " + std::to_string(page),
          Colours(a.state, ColourRole::FieldNumber, ColourRole::Background));
    // Page 2 shows schemes 2 * 2 - 1 = 3 and 2 * 2 = 4.
    DisplayScheme(a, 2 * page - 1);
    DisplayScheme(a, 2 * page);
}

// Does not test the page itself: called for a scheme that is not on screen, it would write over
// the one standing in the same columns. ShowFieldValue makes that test first.
void ShowAmountCell(AmendScreen& a, int scheme, int f, bool employee, bool entered) {
    const SchemeSlot& slot = a.SlotOf(scheme);
    const SchemeColumns c = ColumnsOf(scheme);
    const int row = FieldOf(f).row;
    const int column = employee ? c.employee : c.employer;
    std::string text;
    switch (f) {
        case 10:
            // ApplySchemeType sets the employee amount of a PT order to 0, so the word TABLE
            // stands where the cell would otherwise be blank.
            if (employee && IsType(slot, "PT  ")) {
                text = "   TABLE ";
            } else {
                text = employee ? CellText(a, slot.EeAmount, slot.EePercent, false, entered)
                                : CellText(a, slot.ErAmount, slot.ErPercent, false, entered);
            }
            break;
        case 11:
            text = CellText(a, employee ? slot.EePayMin : slot.ErPayMin, "", true, entered);
            break;
        case 12:
            text = CellText(a, employee ? slot.EePayMax : slot.ErPayMax, "", true, entered);
            break;
        case 13:
            text = CellText(a, employee ? slot.EeYearToDate : slot.ErYearToDate, "", false, entered);
            break;
        default:
            // Field 14. A poll tax order shows no remittance on the employer side, and the blanks
            // remove what a pension scheme may have left there.
            text =
                employee || !IsPollTaxSlot(slot)
                    ? CellText(a, employee ? slot.EeRemittanceDue : slot.ErRemittanceDue, "", false, entered)
                    : std::string(kCellWidth, ' ');
            break;
    }
    ShowText(a, row, column, text);
}

void ShowFieldValue(AmendScreen& a, int scheme, int f) {
    // The scheme's first field number tells its page: for scheme 3 that is 2 * 14 + 1 = 29, page
    // 2.
    if (PageOf((scheme - 1) * kFieldsPerScheme + 1) != a.page) return;
    if (f >= 10) {
        ShowAmountCell(a, scheme, f, true);
        ShowAmountCell(a, scheme, f, false);
        return;
    }
    ShowText(a, FieldOf(f).row, ColumnsOf(scheme).value, FieldValueText(a, scheme, f));
}

void DisplayScheme(AmendScreen& a, int scheme) {
    // Lets callers refresh any scheme after a change, for instance a linked one on another page,
    // without disturbing the screen.
    if (PageOf((scheme - 1) * kFieldsPerScheme + 1) != a.page) return;
    ShowRowLabels(a);
    ShowHeadings(a, scheme);
    const SchemeColumns c = ColumnsOf(scheme);
    const ColourPair number = Colours(a.state, ColourRole::FieldNumber, ColourRole::Background);
    for (int f = 1; f <= kFieldsPerScheme; ++f) {
        // Numbers run on through the schemes, so field 1 of scheme 2 is shown as 15.
        PutAt(a.console.GetScreen(), FieldOf(f).row, c.number,
              RightJustified((scheme - 1) * kFieldsPerScheme + f, 2) + ":", number);
        ShowFieldValue(a, scheme, f);
    }
}

}  // namespace wh::pensions
