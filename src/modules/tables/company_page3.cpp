// Page 3 of the company details: the default group pension scheme references with their funds from the
// pension fund table, and the special key of the pension calculation.
#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/values.h"
#include "modules/tables/company_pages.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

constexpr int kRefColumn = 16;
constexpr int kFundColumn = 26;
// From column 26 this reaches column 78, enough to blank the number, name and policy reference
// together.
constexpr std::size_t kFundAreaWidth = 53;

// The scheme types with a group fund, fields 44 to 47 on rows 10 to 13.
struct SchemeType {
    // Pointers to members let one routine edit four similar schemes: each entry names where its
    // reference and fund number are kept in the details, and which policy reference to read from
    // the fund's record.
    std::string CompanyDetails::*reference;
    int CompanyDetails::*fund;
    std::string FundRecord::*policy;
};
// The order is fixed by the page: entry i is field 44 + i on row 10 + i, and its label is the one
// after "EmpER ECON" by the same count. A new entry or another order needs the labels and field
// numbers changed with it.
constexpr SchemeType kSchemeTypes[] = {
    {&CompanyDetails::SchemeRefCosr, &CompanyDetails::GroupFundCosr, &FundRecord::GroupPolicyRefCosr},
    {&CompanyDetails::SchemeRefComp, &CompanyDetails::GroupFundComp, &FundRecord::GroupPolicyRefComp},
    {&CompanyDetails::SchemeRefCisr, &CompanyDetails::GroupFundCisr, &FundRecord::GroupPolicyRefCisr},
    {&CompanyDetails::SchemeRefPpp, &CompanyDetails::GroupFundPpp, &FundRecord::GroupPolicyRefPpp},
};

void ShowFund(CompanyScreen& screen, int row, const SchemeType& type) {
    const int fund = screen.details.*type.fund;
    Screen& display = screen.console.GetScreen();
    const ColourPair value = Colours(screen.state, ColourRole::ValueText, ColourRole::ValueBack);
    // Fund 0 means that no fund is chosen, so no record is read. The area is blanked in the
    // background colours, which removes a fund shown there before.
    if (fund == 0) {
        PutAt(display, row, kFundColumn, std::string(kFundAreaWidth, ' '),
              Colours(screen.state, ColourRole::Label, ColourRole::Background));
        return;
    }
    const FundRecord record = ReadRecord<FundRecord>(screen.pfco, fund);
    PutAt(display, row, kFundColumn, RightJustified(fund, 2), value);
    // A name of 21 characters or more fills columns 31 to 51, under its heading, and puts the
    // policy reference in column 54. The cut starts at 0, so a shorter or empty name does not
    // throw.
    PutAt(display, row, kFundColumn + 4, "[" + record.FundName.substr(0, 21) + "] " + record.*type.policy,
          value);
}

void EditReference(CompanyScreen& screen, int row, std::string& reference) {
    const std::optional<std::string> entry = EnterText(screen, row, kRefColumn, 8);
    // "@" stores a single space, which clears the reference, since an empty entry already means
    // that it is kept.
    if (entry && !entry->empty()) reference = *entry == "@" ? " " : *entry;
    ShowValue(screen, row, kRefColumn, reference, 8);
}

void EditFund(CompanyScreen& screen, int row, const SchemeType& type) {
    // Every way out of the loop leads to ShowFund, so the number typed is replaced by the fund
    // stored, whether it was changed, kept or cleared.
    for (;;) {
        const std::optional<std::string> entry = EnterText(screen, row, kFundColumn, 2);
        if (!entry || entry->empty()) break;
        // "@", spaces, "0" and "00" all remove the fund. This must come before the digit test
        // below, which would refuse the first two as not being a number.
        if (*entry == "@" || TrimRight(*entry).empty() || (CheckDigits(*entry) && std::stoi(*entry) == 0)) {
            screen.details.*type.fund = 0;
            break;
        }
        if (!CheckDigits(*entry)) {
            Refuse(screen, "Enter a pension fund table NUMBER");
            continue;
        }
        const int fund = std::stoi(*entry);
        // The record is read before the number is stored, so a fund not yet set up never gets into
        // the details from here. The operator sees the message, the earlier fund stays, and the
        // field ends without asking again.
        if (IsUnusedFund(ReadRecord<FundRecord>(screen.pfco, fund))) {
            PressAnyKey(screen.console, screen.state,
                        " Pension Fund details must be set up first - menu option 4.1.   Press a key. ",
                        true);
            break;
        }
        screen.details.*type.fund = fund;
        break;
    }
    ShowFund(screen, row, type);
}

void EditSequence(CompanyScreen& screen) {
    std::string& sequence = screen.details.PensionSequence;
    for (;;) {
        const std::optional<std::string> entry = EnterText(screen, 16, 45, 10);
        if (!entry || entry->empty()) break;
        const std::string typed = UpperCase(*entry == "@" ? " " : *entry);
        // Capitals are made first, so "ynyn" is stored as "YNYN". The length is limited only by
        // the 10 columns of the entry.
        if (typed.find_first_not_of("YN") == std::string::npos) {
            sequence = typed;
            break;
        }
        // A refused entry such as "YX" replaces the stored sequence at once. "YNN" is then the
        // default on the screen, and Esc or Enter at the next try keeps it and not the earlier
        // sequence.
        sequence = "YNN";
        ShowValue(screen, 16, 45, sequence, 10);
        Refuse(screen, "Enter a sequence of Y's or N's to vary the pension calculation - see the manual");
    }
    ShowValue(screen, 16, 45, sequence, 10);
}

}  // namespace

void DrawPage3(CompanyScreen& screen) {
    Screen& display = screen.console.GetScreen();
    const SharedState& state = screen.state;
    const CompanyDetails& details = screen.details;
    DrawPageFrame(screen, 3);
    const ColourPair number = Colours(state, ColourRole::FieldNumber, ColourRole::Background);
    const ColourPair label = Colours(state, ColourRole::Label, ColourRole::Background);
    PutAt(display, 5, 21, "DEFAULT GROUP PENSION SCHEME REFERENCES", number);
    PutAt(display, 7, kRefColumn, "SCON     Fund", label);
    PutAt(display, 8, kRefColumn, "Ref       No  [ Fund Name           ] Policy Reference No", label);
    const char* const labels[] = {"EmpER ECON", "C/Out COSR", "C/Out COMP", "C/In  CISR", "P.P.P.    "};
    for (int i = 0; i < 5; ++i) {
        PutAt(display, 9 + i, 1, std::to_string(43 + i) + ":", number);
        PutAt(display, 9 + i, 5, labels[i], label);
    }
    PutAt(display, 16, 27, "48:", number);
    PutAt(display, 16, 31, "Special Key", label);
    ShowValue(screen, 9, kRefColumn, details.SchemeRefEcon, 8);
    for (std::size_t i = 0; i < 4; ++i) {
        const int row = 10 + static_cast<int>(i);
        ShowValue(screen, row, kRefColumn, details.*kSchemeTypes[i].reference, 8);
        // With no fund there is nothing to wipe on a page just drawn, so ShowFund is called only
        // where there is a record to read.
        if (details.*kSchemeTypes[i].fund != 0) ShowFund(screen, row, kSchemeTypes[i]);
    }
    ShowValue(screen, 16, 45, details.PensionSequence, 10);
}

void EditPage3Field(CompanyScreen& screen, int field) {
    if (field == 43) {
        EditReference(screen, 9, screen.details.SchemeRefEcon);
    } else if (field == kLastField) {
        EditSequence(screen);
    } else {
        // Only fields 44 to 47 may reach this branch, as the number is used as an index without a
        // check. Field 46 gives entry 2 on row 12, the CISR scheme. The fund is asked for even
        // when the reference was left with Esc.
        const int row = 10 + (field - 44);
        const SchemeType& type = kSchemeTypes[field - 44];
        EditReference(screen, row, screen.details.*type.reference);
        EditFund(screen, row, type);
    }
}

}  // namespace wh::tables
