// Page 1 of the company details: address, overtime rates, bank, tax office, rounding, holiday pay and
// Small Employer's Relief.
#include <string>
#include <string_view>

#include "framework/frame.h"
#include "framework/values.h"
#include "modules/tables/company_pages.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

constexpr int kValueColumn = 33;
// The rates stand 14 columns apart, and the last one, 5 wide from column 61, ends in column 65,
// just inside the panel that DrawPage1 draws to column 66.
constexpr int kRateColumns[3] = {33, 47, 61};
constexpr std::size_t kRateWidth = 5;
constexpr std::size_t kAmountWidth = 4;

// The page shows the rightmost characters of a value's text: a longer text would show another value.
bool FitsDisplay(std::string_view text, std::size_t width) {
    // Leading spaces are padding and do not count: "  1.500" fits a width of 5, while "10.500"
    // needs 6 and does not. A text that is all spaces or empty fits.
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos || text.size() - start <= width;
}

void ShowOvertimeRate(CompanyScreen& screen, std::size_t rate) {
    ShowValue(screen, 13, kRateColumns[rate], RateRight(screen.details.OvertimeRate[rate], kRateWidth),
              kRateWidth);
}

std::string AmountText(CompanyScreen& screen, double value, std::size_t count) {
    return AmountRight(screen.console.GetScreen(), value, count);
}

void EditAddress(CompanyScreen& screen) {
    // Each line is stored as soon as it is entered, so Esc on the second line leaves the rest
    // alone but keeps a change already made to the first. An empty entry keeps the stored line and
    // goes on to the next.
    for (std::size_t line = 0; line < 3; ++line) {
        const int row = 8 + static_cast<int>(line);
        const std::optional<std::string> entry = EnterText(screen, row, kValueColumn, 30);
        if (!entry) return;
        if (!entry->empty()) screen.details.CompanyAddressLine[line] = *entry;
        ShowValue(screen, row, kValueColumn, screen.details.CompanyAddressLine[line], 30);
    }
}

void EditOvertimeRates(CompanyScreen& screen) {
    for (std::size_t rate = 0; rate < 3;) {
        const std::optional<std::string> entry = EnterText(screen, 13, kRateColumns[rate], kRateWidth);
        if (!entry) return;
        if (!entry->empty()) {
            const ValueCheck check = CheckRate(*entry, RateDisplay::ThreeDecimals);
            if (!check.valid || !FitsDisplay(RateRight(check.value, std::string::npos), kRateWidth)) {
                Refuse(screen, "Must be a number with 3 decimal places (if any)");
                continue;
            }
            screen.details.OvertimeRate[rate] = check.value;
        }
        Accepted(screen);
        ShowOvertimeRate(screen, rate);
        ++rate;
    }
}

// Six digits become nn-nn-nn; the code must then read like 12-34-56.
std::optional<std::string> SortCode(const std::string& entry) {
    std::string code = entry;
    if (code.size() == 6) code = SortCodeWithDashes(code);
    if (code.size() != 8 || code[2] != '-' || code[5] != '-') return std::nullopt;
    if (!CheckDigits(code.substr(0, 2) + code.substr(3, 2) + code.substr(6, 2))) return std::nullopt;
    return code;
}

void EditSortCode(CompanyScreen& screen) {
    // Asks again until the code is valid, the entry is empty or Esc is pressed. An empty entry
    // keeps the stored code without checking it, so a code loaded in another form stays until a
    // new one is typed. The screen shows the stored form, with dashes even when six digits were
    // typed.
    for (;;) {
        const std::optional<std::string> entry = EnterText(screen, 14, kValueColumn, 8);
        if (!entry) return;
        if (!entry->empty()) {
            const std::optional<std::string> code = SortCode(*entry);
            if (!code) {
                Refuse(screen, "Enter your bank sort code in 12-34-56 format");
                continue;
            }
            screen.details.BankSortCode = *code;
        }
        ShowValue(screen, 14, kValueColumn, screen.details.BankSortCode, 8);
        return;
    }
}

// `value` refers to a member of the details in memory, so assigning it is all that amends the
// field. No content is refused here; `width` limits both the entry and what is shown.
void EditText(CompanyScreen& screen, int row, int width, std::string& value) {
    const std::optional<std::string> entry = EnterText(screen, row, kValueColumn, width);
    if (!entry) return;
    if (!entry->empty()) value = *entry;
    ShowValue(screen, row, kValueColumn, value, static_cast<std::size_t>(width));
}

// The amount's text carries no sign, so a negative amount cannot be shown either.
void EditAmount(CompanyScreen& screen, int row, double& value) {
    for (;;) {
        const std::optional<std::string> entry = EnterText(screen, row, kValueColumn, kAmountWidth);
        if (!entry) return;
        // An empty entry must be dealt with before the number check, as it means "keep the value"
        // and not a wrong number. The stored amount is redrawn from the number, which restores its
        // usual form on the screen.
        if (entry->empty()) {
            ShowValue(screen, row, kValueColumn, AmountText(screen, value, kAmountWidth), kAmountWidth);
            return;
        }
        const ValueCheck check = CheckAmount(*entry);
        // `value` changes only when all three tests hold, so a refused entry leaves the earlier
        // amount in place while the operator is asked again. The length test uses the formatted
        // text, because the decimals added by formatting also take up room.
        if (check.valid && check.value >= 0 && FitsDisplay(FormatAmount(check.value).text, kAmountWidth)) {
            value = check.value;
            ShowValue(screen, row, kValueColumn, AmountText(screen, value, kAmountWidth), kAmountWidth);
            return;
        }
        Refuse(screen, "Must be a number with 2 decimal places (if any)");
    }
}

void EditSerStatus(CompanyScreen& screen) {
    for (;;) {
        const std::optional<std::string> entry = EnterText(screen, 20, kValueColumn, 1);
        if (!entry) return;
        const std::string answer = UpperCase(*entry);
        // An empty answer passes the test but is not stored, so this method can put only "Y" or
        // "N" in the details. Capitals are made first, so "y" and "n" are accepted too.
        if (answer.empty() || answer == "Y" || answer == "N") {
            if (!answer.empty()) screen.details.SerStatus = answer;
            ShowValue(screen, 20, kValueColumn, screen.details.SerStatus, 1);
            return;
        }
        Refuse(screen, std::string("Enter Y if the total NI (employee+employer) was less than ") +
                           pc::kPound + "15,000 LAST year");
    }
}

}  // namespace

void DrawPage1(CompanyScreen& screen) {
    Screen& display = screen.console.GetScreen();
    const SharedState& state = screen.state;
    const CompanyDetails& details = screen.details;
    DrawPageFrame(screen, 1);
    const ColourPair number = Colours(state, ColourRole::FieldNumber, ColourRole::Background);
    const ColourPair label = Colours(state, ColourRole::Label, ColourRole::Background);
    PutAt(display, 8, 11, "1:", number);
    // Fields 2 to 10 stand on row 11 + field, so field 2 is on row 13 and field 10, the next
    // screen, on row 21. The edit routines use the same rows as fixed numbers, so moving a line
    // here means changing them as well. The added space keeps the colons of one- and two-digit
    // numbers in one column.
    for (int field = 2; field <= 10; ++field)
        PutAt(display, 11 + field, 6, (field < 10 ? " " : "") + std::to_string(field) + ":", number);
    PutAt(display, 21, 9, " [ Next Screen ]", label);
    PutAt(display, 7, 15, "Company Name  :", label);
    PutAt(display, 8, 15, "Address       :", label);
    const char* const labels[] = {
        "Overtime Rates     :", "Bank Code          :", "Bank Name          :", "Bank Branch        :",
        "Tax Office Ref     :", "Rounding Indicator :", "Holiday Pay Factor :", "SER Status  [Y/N]  :"};
    // Label i belongs to field i + 2, so the order of the list must follow the field numbers: "Tax
    // Office Ref" is label 4, on row 17, for field 6.
    for (int i = 0; i < 8; ++i)
        PutAt(display, 13 + i, 10, labels[i], label);

    DrawValuePanel(display, state, 7, 32, 10, 63, true);
    DrawValuePanel(display, state, 13, 32, 20, 66, true);
    // The name comes from the shared state and not from the details being amended. It has no field
    // number, so it is shown on this page but cannot be changed here.
    ShowValue(screen, 7, kValueColumn, state.CompanyName, 30);
    for (std::size_t line = 0; line < 3; ++line)
        ShowValue(screen, 8 + static_cast<int>(line), kValueColumn, details.CompanyAddressLine[line], 30);
    for (std::size_t rate = 0; rate < 3; ++rate)
        ShowOvertimeRate(screen, rate);
    ShowValue(screen, 14, kValueColumn, details.BankSortCode, 8);
    ShowValue(screen, 15, kValueColumn, details.CompanyBankName, 30);
    ShowValue(screen, 16, kValueColumn, details.CompanyBankBranch, 33);
    ShowValue(screen, 17, kValueColumn, details.TaxOfficeRef, 15);
    ShowValue(screen, 18, kValueColumn, AmountText(screen, details.RoundingIndicator, kAmountWidth),
              kAmountWidth);
    ShowValue(screen, 19, kValueColumn, AmountText(screen, details.HolidayPayFactor, kAmountWidth),
              kAmountWidth);
    ShowValue(screen, 20, kValueColumn, details.SerStatus, 1);
    const ColourPair note = Colours(state, ColourRole::PanelHeading, ColourRole::ValueBack);
    PutAt(display, 19, 39, "[ Normally left as 1 ]", note);
    PutAt(display, 20, 39, "[ Small Employer's Relief ]", note);
}

void EditPage1Field(CompanyScreen& screen, int field) {
    CompanyDetails& details = screen.details;
    // The caller sends only fields 1 to 9 here; 10 turns the page before it gets this far. The row
    // and width given to each field must match those used in DrawPage1, or the entry would open
    // beside the value it amends.
    switch (field) {
        case 1:
            EditAddress(screen);
            break;
        case 2:
            EditOvertimeRates(screen);
            break;
        case 3:
            EditSortCode(screen);
            break;
        case 4:
            EditText(screen, 15, 30, details.CompanyBankName);
            break;
        case 5:
            EditText(screen, 16, 33, details.CompanyBankBranch);
            break;
        case 6:
            EditText(screen, 17, 15, details.TaxOfficeRef);
            break;
        case 7:
            EditAmount(screen, 18, details.RoundingIndicator);
            break;
        case 8:
            EditAmount(screen, 19, details.HolidayPayFactor);
            break;
        case 9:
            EditSerStatus(screen);
            break;
        default:
            break;
    }
}

}  // namespace wh::tables
