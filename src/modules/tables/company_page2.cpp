// Page 2 of the company details: the thirty user-definable pay elements, the Autopay/BOBS account and
// the password.
#include "framework/frame.h"
#include "framework/values.h"
#include "modules/tables/company_pages.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

// Field f edits element f - 10, so fields 10 to 39 are elements 0 to 29.
constexpr int kFirstElementField = 10;
constexpr int kValueColumn = 32;

// Where element k (from 0) stands: rows 9 to 18 of three columns.
int ElementRow(std::size_t k) {
    return 9 + static_cast<int>(k % 10);
}
int ElementColumn(std::size_t k) {
    // Element 23, which is field 33, has k / 10 = 2 and k % 10 = 3, so it stands in the third
    // column block, at column 59 on row 12.
    return 5 + 27 * static_cast<int>(k / 10);
}

bool IsUnused(const PayElement& element) {
    return element.ElementCode == kUnusedElementCode;
}

void ShowElement(CompanyScreen& screen, std::size_t k) {
    const PayElement& element = screen.details.PayElements[k];
    const int row = ElementRow(k);
    const int column = ElementColumn(k);
    // An unused element is shown as blanks over the same 12 and 5 columns that a used one fills,
    // which also wipes an element that has just been removed.
    if (IsUnused(element)) {
        ShowValue(screen, row, column, "", 12);
        ShowValue(screen, row, column + 14, "", 5);
        return;
    }
    // The 12 columns are a two-character code, a space and 9 of description. The three letters
    // then stand 14, 16 and 18 columns from the start, and EditElement opens its entries at these
    // same offsets.
    ShowValue(screen, row, column, element.ElementCode + " " + Fitted(element.ElementDescription, 9), 12);
    ShowValue(screen, row, column + 14, Fitted(element.ElementAddDeduct, 1), 1);
    ShowValue(screen, row, column + 16, Fitted(element.ElementTaxFlag, 1), 1);
    ShowValue(screen, row, column + 18, Fitted(element.ElementNiFlag, 1), 1);
}

void ShowPassword(CompanyScreen& screen) {
    // Shows one asterisk for each character up to the last that is not a space, so the page gives
    // the length of the password but not its text. An empty password shows as blanks.
    ShowValue(screen, 22, kValueColumn, std::string(TrimRight(screen.details.Password).size(), '*'), 8);
}

bool CodeInUse(const CompanyScreen& screen, std::size_t k, const std::string& code) {
    // The element's own slot is skipped, so typing its present code again is accepted. Codes are
    // compared as text.
    for (std::size_t other = 0; other < kPayElementCount; ++other)
        if (other != k && screen.details.PayElements[other].ElementCode == code) return true;
    return false;
}

// A one-letter answer, asked until it is one of `allowed`: Esc or Enter takes the stored letter (or
// `fallback` when there is none).
void EnterLetter(CompanyScreen& screen, int row, int column, std::string& value, char fallback,
                 std::string_view allowed, std::string_view message) {
    for (;;) {
        const std::optional<std::string> entry = EnterText(screen, row, column, 1);
        std::string letter;
        if (!entry || entry->empty()) {
            letter = TrimRight(value).empty() ? std::string(1, fallback) : value;
        } else {
            letter = *entry;
        }
        letter = UpperCase(letter);
        ShowValue(screen, row, column, letter, 1);
        if (letter.size() == 1 && allowed.find(letter[0]) != std::string_view::npos) {
            value = letter;
            Accepted(screen);
            return;
        }
        Refuse(screen, message);
    }
}

void EditElement(CompanyScreen& screen, std::size_t k) {
    PayElement& element = screen.details.PayElements[k];
    const int row = ElementRow(k);
    const int column = ElementColumn(k);
    for (;;) {
        const std::optional<std::string> entry = EnterText(screen, row, column, 2);
        if (!entry) return;
        if (*entry == "@" || (!entry->empty() && TrimRight(*entry).empty())) {
            element = PayElement{std::string(kUnusedElementCode), " ", " ", " ", " ", " ", " ", 0};
            ShowElement(screen, k);
            return;
        }
        if (entry->empty()) {
            ShowValue(screen, row, column, element.ElementCode, 2);
            Accepted(screen);
            if (IsUnused(element)) return;
            break;
        }
        if (CheckDigits(*entry) && std::stoi(*entry) >= 11 && std::stoi(*entry) <= 99 &&
            !CodeInUse(screen, k, *entry)) {
            element.ElementCode = *entry;
            ShowValue(screen, row, column, element.ElementCode, 2);
            Accepted(screen);
            break;
        }
        Refuse(screen, "Must be 11 to 99 and not already in use");
    }
    const std::optional<std::string> description = EnterText(screen, row, column + 3, 9);
    if (description && !description->empty()) element.ElementDescription = *description;
    ShowValue(screen, row, column + 3, element.ElementDescription, 9);
    EnterLetter(screen, row, column + 14, element.ElementAddDeduct, 'A', "AD",
                "A for Addition or D for Deduction");
    const bool addition = element.ElementAddDeduct == "A";
    EnterLetter(
        screen, row, column + 16, element.ElementTaxFlag, 'Y', "YN",
        addition ? "Y if subject to TAXATION, otherwise N" : "Y if subject to TAX RELIEF, otherwise N");
    EnterLetter(screen, row, column + 18, element.ElementNiFlag, 'Y', "YN",
                addition ? "Y if subject to NI, otherwise N" : "Y if subject to NI RELIEF, otherwise N");
}

void EditAccount(CompanyScreen& screen, int row, int width, std::string& value) {
    const std::optional<std::string> entry = EnterText(screen, row, kValueColumn, width);
    // Esc and an empty entry both keep the stored value. The value is shown 8 wide even where
    // fewer characters can be entered, as with the reference, which takes 4.
    if (entry && !entry->empty()) value = *entry;
    ShowValue(screen, row, kValueColumn, value, 8);
}

}  // namespace

void DrawPage2(CompanyScreen& screen) {
    Screen& display = screen.console.GetScreen();
    const SharedState& state = screen.state;
    DrawPageFrame(screen, 2);
    const ColourPair number = Colours(state, ColourRole::FieldNumber, ColourRole::Background);
    const ColourPair label = Colours(state, ColourRole::Label, ColourRole::Background);
    PutAt(display, 5, 27, "USER DEFINABLE PAY ELEMENTS", number);
    for (int block = 0; block < 3; ++block) {
        const int left = 27 * block;
        PutAt(display, 7, 4 + left, "Code Descrip   A T N", label);
        PutAt(display, 8, 19 + left, "D X I", label);
        // The number follows the element order down each block: block 2 starts with 10 + 20 = 30,
        // in column 55, four columns left of its code.
        for (int i = 0; i < 10; ++i)
            PutAt(display, 9 + i, 1 + left, std::to_string(kFirstElementField + 10 * block + i) + ":",
                  number);
        DrawValuePanel(display, state, 9, 5 + left, 18, 16 + left, false);
        DrawValuePanel(display, state, 9, 19 + left, 18, 23 + left, false);
    }
    const char* const labels[] = {"Autopay/BOBS A/C No", "Autopay/BOBS    Ref", "Password"};
    for (int i = 0; i < 3; ++i) {
        PutAt(display, 20 + i, 6, std::to_string(40 + i) + ":", number);
        PutAt(display, 20 + i, 10, labels[i], label);
    }
    PutAt(display, 22, 55, "43: [ Next Screen ]", number);
    DrawValuePanel(display, state, 20, 32, 22, 39, false);
    for (std::size_t k = 0; k < kPayElementCount; ++k)
        ShowElement(screen, k);
    ShowValue(screen, 20, kValueColumn, screen.details.AutopayAccountNo, 8);
    ShowValue(screen, 21, kValueColumn, screen.details.AutopayRef, 8);
    ShowPassword(screen);
}

void EditPage2Field(CompanyScreen& screen, int field) {
    CompanyDetails& details = screen.details;
    // Relies on the caller sending only fields 10 to 42: a lower number would give an index below
    // zero, and whatever is not an element, 40 or 41 is taken as the password.
    if (field < 40) {
        EditElement(screen, static_cast<std::size_t>(field - kFirstElementField));
    } else if (field == 40) {
        EditAccount(screen, 20, 8, details.AutopayAccountNo);
    } else if (field == 41) {
        EditAccount(screen, 21, 4, details.AutopayRef);
    } else {
        const std::optional<std::string> entry = EnterSecret(screen, 22, kValueColumn, 7);
        if (entry && !entry->empty()) details.Password = UpperCase(*entry);
        // Redrawn on every path, because EnterSecret does not put the old asterisks back on Esc.
        // It also replaces the typed asterisks with the count for the stored password.
        ShowPassword(screen);
    }
}

}  // namespace wh::tables
