/*
 * Builds one employee's record card as 51 lines of text. LoadRecordCardTemplate turns the fixed
 * captions into padded lines. FillRecordCard then makes a Card, whose constructor lays that
 * template over the caller's lines, and the Place functions write the values over it by line and
 * column, both counting from 1. The line numbers in those functions are tied to the order of the
 * template's entries, so a caption line added or removed moves the captions away from their
 * values. The small text functions return fixed widths so that the columns line up. ShortSurname
 * stands apart and serves messages.
 */
#include "modules/eprint/record_card.h"

#include <cmath>

#include "files/employee_files.h"
#include "framework/text_layout.h"
#include "framework/values.h"
#include "shared/table_texts.h"

namespace wh::eprint {
namespace {

// Loading stops at this entry and does not copy it, so it must stay last in the template, and no
// card line may consist of exactly this text.
constexpr std::string_view kEndOfTemplate = "NO MORE";

// The card's fixed text, line by line, as it is printed (trailing blanks left off).
constexpr std::string_view kCardTemplateData[] = {
    "                                                                EMPLOYEE NO.",
    "                                                 PAY & TAX",
    "                                                 ---------",
    "                                                 Tax Code",
    "                                                 Tax Basis",
    "                                                 Total Tax'l Pay TD",
    "                                                 Total Tax'l Pay Prev",
    "Birth Date                                       Gross Pay TD",
    "Start Date                                       Gross Pay Prev",
    "Leave Date                                       Gross Tax TD",
    "Pay Interval                                     Gross Tax Prev",
    "Pay Method",
    "Pay Rate Ind                                     BANK DETAILS",
    "Pay Rate                                         ------------",
    "Hours                                            Bank Code",
    "Hold Pay Ind                                     Bank Name",
    "         GROSS PAY FOR LAST 28 PERIODS           Bank Branch",
    "         -----------------------------           Bank Account",
    "[1]              [11]             [20]           BOBS/Autopay",
    "[2]              [12]             [21]",
    "[3]              [13]             [22]           STANDARDS",
    "[4]              [14]             [23]           ---------",
    "[5]              [15]             [24]           O/T Rate 1",
    "[6]              [16]             [25]           O/T Rate 2",
    "[7]              [17]             [26]           O/T Rate 3",
    "[8]              [18]             [27]           O/T Pay  1",
    "[9]              [19]             [28]           O/T Pay  2",
    "[10]                                             O/T Pay  3",
    "Avge Weekly Pay              Exc. Code           Bonus",
    "SSP To Date                  Exc. Date           Commission",
    "SMP To Date                  Lower Rate Ind",
    "",
    "                   P A Y M E N T S / D E D U C T I O N S",
    "     Code    Description       Amount      Code    Description       Amount",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "              N A T I O N A L   I N S U R A N C E   D E T A I L S",
    "       NI Number                               C/Out DSS Ref",
    "",
    "                    <- C O N T R I B U T I O N S->    < E A R N I N G S>",
    "              Let   Employee   Employer    1e Cont    1a Earn    1d Earn",
    "       Curr.",
    "       Prev.",
    "        ,,",
    "        ,,",
    kEndOfTemplate,
};

// Template lines and the blank lines of a card are both made to this width.
constexpr std::size_t kWidth = 80;
// Eight blanks, as wide as DD.MM.YY. SortCodeText returns it too when there is no sort code.
constexpr std::string_view kNoDate = "        ";

// One card being filled: its lines, and the screen that beeps for a size error.
class Card {
  public:
    Card(RecordCardLines& lines, std::span<const std::string> cardTemplate, Screen& screen)
        : lines_(lines), screen_(screen) {
        for (std::size_t i = 0; i < kCardLines; ++i) {
            if (i < cardTemplate.size())
                lines_[i].assign(cardTemplate[i]);
            else
                lines_[i].assign(kWidth, ' ');
        }
    }

    // Puts `text` on line `line` from `column` (both counting from 1), cut at column 80.
    void At(std::size_t line, std::size_t column, std::string_view text) {
        // The line must lie between 1 and 51, as it indexes the array directly after 1 is taken
        // off.
        OverwriteAt(lines_[line - 1], column, text);
    }

    // Pence as pounds with two decimals, right-aligned in 10 characters.
    std::string Money(double pence) { return AmountRight(screen_, pence / 100, 10); }
    // The rightmost 8 characters of the money text.
    std::string ShortMoney(double pence) { return AmountRight(screen_, pence / 100, 8); }
    // Money with a minus sign directly before the first digit when the amount is negative.
    std::string SignedMoney(double pence) { return WithMinusSign(Money(pence), pence); }
    // Money, or 10 blanks when the amount is 0.
    std::string MoneyOrBlank(double pence) { return pence == 0 ? std::string(10, ' ') : Money(pence); }
    // A paid item (14 characters): blanks when its indicator is blank, otherwise the amount and "/PAY"
    // for an amount paid, "/HRS" for hours.
    std::string PaidItem(std::string_view unit, double pence) {
        // Amounts and hours are both held in hundredths, so one conversion serves both: 1250 gives
        // "12.50/PAY" with indicator "P" and "12.50/HRS" with any other non-blank one, each with
        // blanks in front to fill 14 characters.
        if (unit.empty() || unit == " ") return std::string(14, ' ');
        return Money(pence) + (unit == "P" ? "/PAY" : "/HRS");
    }

  private:
    RecordCardLines& lines_;
    Screen& screen_;
};

// Keeps the leftmost characters of a text that is too long. Cutting first also keeps the unsigned
// subtraction below from wrapping round.
std::string RightAligned(std::string_view text, std::size_t width) {
    const std::string cut(text.substr(0, width));
    return std::string(width - cut.size(), ' ') + cut;
}

// A value held in thousandths with exactly three decimals, right-aligned in 10 characters.
std::string ThreeDecimals(double thousandths) {
    // Rounds to a whole number of thousandths first, so that the digits can be split exactly. 5025
    // splits into 5 and 25, and the zero filled in front of 25 makes it "5.025". The sign is
    // handled separately, because -50 divided by 1000 is 0 and would lose it; the result is
    // "-0.050". The largest value that fits is 999999.999; a longer text becomes "SIZE ERROR",
    // itself 10 characters wide. No beep is given here, as the function has no screen.
    const long long whole = std::llround(thousandths);
    const long long magnitude = whole < 0 ? -whole : whole;
    std::string fraction = std::to_string(magnitude % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    const std::string text = (whole < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." + fraction;
    return text.size() > 10 ? "SIZE ERROR" : RightAligned(text, 10);
}

// DD.MM.YY of a DDMMYY field, or 8 blanks when the field is not a valid date.
std::string CardDate(std::string_view field) {
    const DateCheck date = CheckDate(field);
    return date.valid ? date.text : std::string(kNoDate);
}

// The code ends at its first double blank, so a single blank inside it is kept. "500L" followed by
// blanks becomes "  500L", and a field that begins with two blanks gives six blanks.
std::string TaxCodeText(std::string_view taxCode) {
    const std::size_t gap = taxCode.find("  ");
    return RightAligned(gap == std::string_view::npos ? taxCode : taxCode.substr(0, gap), 6);
}

// Any basis other than "1" counts as cumulative, whatever the pay frequency. With "1", only
// monthly pay shows MONTH 1; the other frequencies show WEEK 1.
std::string TaxBasisText(const EmployeeMainRecord& main) {
    if (main.TaxBasis != "1") return "    CUMM";
    return main.PayFrequency == "M" ? " MONTH 1" : "  WEEK 1";
}

// Each text is 8 characters, padded on the left so that it ends in the same column as the others.
// A blank or unknown frequency is shown as monthly.
std::string PayIntervalText(std::string_view frequency) {
    if (frequency == "W") return "  WEEKLY";
    if (frequency == "2") return "2 WEEKLY";
    if (frequency == "4") return "4 WEEKLY";
    return " MONTHLY";
}

// The last line is the fallback: a blank or unknown method prints as cash.
std::string PayMethodText(std::string_view method) {
    if (method == "T") return "TRANSFER";
    if (method == "Q") return "  CHEQUE";
    if (method == "A") return " AUTOPAY";
    if (method == "B") return "    BOBS";
    return "    CASH";
}

// Whatever is neither "A" nor "W" is shown as hourly, a blank included.
std::string RateIndicatorText(std::string_view indicator) {
    if (indicator == "A") return "  ANNUAL";
    if (indicator == "W") return "  WEEKLY";
    return "  HOURLY";
}

// Only capital "Y" and "H" count as held, and the letter is shown so that the two can be told
// apart.
std::string HoldPayText(std::string_view hold) {
    if (hold == "Y") return "Held [Y]";
    if (hold == "H") return "Held [H]";
    return "Not Held";
}

// The blank test comes first so that an employee without a sort code gets an empty column and no
// dashes.
std::string SortCodeText(std::string_view code) {
    if (IsBlank(code)) return std::string(kNoDate);
    return SortCodeWithDashes(code);
}

std::string TelephoneText(std::string_view telephone) {
    if (IsBlank(telephone)) return std::string(26, ' ');
    return "  [Tel: " + TrimRight(telephone) + "]";
}

// With "S" the rate held in the record is ignored and the word fills the same 10 characters as a
// figure would.
std::string OvertimeRateText(std::string_view standard, double rate) {
    return standard == "S" ? "  STANDARD" : ThreeDecimals(rate);
}

// A code that the table does not hold still gets a description, "CODE " and the code itself.
// Either text is fitted to 9 characters, which keeps it clear of the amount further right.
std::string CodeDescription(std::string_view code,
                            const std::array<PayElement, kPayElementCount>& codeTable) {
    return Fitted(FindCodeDescription(code, codeTable).value_or("CODE " + std::string(code)), 9);
}

void PlaceInclusions(Card& card, const StandardInclusionsRecord& inclusions,
                     const std::array<PayElement, kPayElementCount>& codeTable) {
    constexpr std::size_t kRows = 5;
    const auto place = [&](std::size_t line, std::size_t column, const InclusionEntry& entry) {
        card.At(line, column, entry.InclusionCode);
        card.At(line, column + 7, CodeDescription(entry.InclusionCode, codeTable));
        card.At(line, column + 23, card.ShortMoney(entry.InclusionStandard));
    };
    for (std::size_t row = 0; row < kRows; ++row) {
        const InclusionEntry& left = inclusions.Entries[row];
        // An empty code on the left ends the whole table, so the right-hand entries of this row
        // and the rows below are not placed either. An empty code on the right skips only itself.
        if (IsEmptyCode(left.InclusionCode)) break;
        place(35 + row, 7, left);
        const InclusionEntry& right = inclusions.Entries[row + kRows];
        if (!IsEmptyCode(right.InclusionCode)) place(35 + row, 45, right);
    }
}

// Returns 39 blanks for anyone who is not a director. Periods 0 and 1 give the notice alone; a
// later period is added in brackets, and with two digits the text is again 39 characters long.
std::string DirectorNotice(const EmployeeMainRecord& main, const EmployeeYearToDateRecord& ytd) {
    if (main.DirectorFlag != "Y" && main.DirectorFlag != "y") return std::string(39, ' ');
    const std::string notice = " N.B. THIS EMPLOYEE IS A DIRECTOR";
    if (ytd.DirectorPeriod == 0 || ytd.DirectorPeriod == 1) return notice;
    return notice + " [P" + NumberText(ytd.DirectorPeriod).substr(1) + "]";
}

void PlacePersonal(Card& card, long number, const EmployeeRecordSet& r) {
    const EmployeeMainRecord& m = r.Main;
    card.At(1, 1, Fitted(m.Title, 4) + " " + Fitted(m.Initials, 3) + " " + Fitted(m.Surname, 15));
    card.At(1, 77, NumberText(static_cast<double>(number)).substr(1));
    for (std::size_t i = 0; i < r.Address.AddressLines.size(); ++i)
        card.At(2 + i, 1, r.Address.AddressLines[i].AddressLine);
    card.At(6, 1, Fitted(r.Address.PostCode, 8) + TelephoneText(r.Address.Telephone));
    card.At(8, 18, CardDate(m.BirthDate));
    card.At(9, 18, CardDate(m.JoinDate));
    card.At(10, 18, CardDate(m.LeaveDate));
    card.At(11, 18, PayIntervalText(m.PayFrequency));
    card.At(12, 18, PayMethodText(m.PaymentMethod));
    card.At(13, 18, RateIndicatorText(m.RateIndicator));
    card.At(14, 16, ThreeDecimals(m.RateOfPay));
    // Hours are held in hundredths like pence, so the money format suits them: 3750 prints as
    // 37.50.
    card.At(15, 16, card.Money(m.HoursWorked));
    card.At(16, 18, HoldPayText(r.YearToDate.WithholdPay));
}

// The start columns differ with the width of the text so that the figures end together at column
// 79: 6 characters from 74, 8 from 72, 10 from 70. The two tax totals go through SignedMoney,
// which puts the minus sign next to the first digit of a negative amount.
void PlacePayAndBank(Card& card, const EmployeeRecordSet& r) {
    const EmployeeMainRecord& m = r.Main;
    card.At(4, 74, TaxCodeText(m.TaxCode));
    card.At(5, 72, TaxBasisText(m));
    card.At(6, 70, card.Money(r.YearToDate.YtdTaxablePay));
    card.At(7, 70, card.Money(r.Rates.PreviousPay));
    card.At(8, 70, card.Money(r.YearToDate.YtdTotalPay));
    card.At(9, 70, card.Money(r.Rates.PreviousPayCopy));
    card.At(10, 70, card.SignedMoney(r.YearToDate.YtdTax));
    card.At(11, 70, card.SignedMoney(r.Rates.PreviousTax));
    card.At(15, 65, SortCodeText(m.SortCode));
    card.At(16, 65, m.BankName);
    card.At(17, 65, m.BankBranch);
    card.At(18, 65, m.AccountNo);
    card.At(19, 65, r.Address.BankRef);
}

// Rates are held in thousandths and fill 10 characters from column 70; the paid items are in
// hundredths and fill 14 from column 66, so both end at column 79.
void PlaceStandards(Card& card, const EmployeeRatesRecord& rates) {
    card.At(23, 70, OvertimeRateText(rates.OvertimeRate1Std, rates.OvertimeRate1));
    card.At(24, 70, OvertimeRateText(rates.OvertimeRate2Std, rates.OvertimeRate2));
    card.At(25, 70, OvertimeRateText(rates.OvertimeRate3Std, rates.OvertimeRate3));
    card.At(26, 66, card.PaidItem(rates.OvertimePay1Unit, rates.OvertimePay1));
    card.At(27, 66, card.PaidItem(rates.OvertimePay2Unit, rates.OvertimePay2));
    card.At(28, 66, card.PaidItem(rates.OvertimePay3Unit, rates.OvertimePay3));
    card.At(29, 66, card.PaidItem(rates.BonusPayUnit, rates.BonusPay));
    card.At(30, 66, card.PaidItem(rates.CommissionPayUnit, rates.CommissionPay));
}

void PlaceSspSmp(Card& card, const SspSmpRecord& ssp, std::string_view payFrequency) {
    // Entries 1-9, 11-19 and 20-28 stand in three columns from line 19; entry 10 below the first.
    for (std::size_t k = 1; k <= 28; ++k) {
        const std::string amount = card.ShortMoney(ssp.History[k - 1].GrossPayHistory);
        if (k <= 9)
            card.At(18 + k, 5, amount);
        else if (k == 10)
            card.At(28, 5, amount);
        else if (k <= 19)
            card.At(8 + k, 22, amount);
        else
            card.At(k - 1, 39, amount);
    }
    // When ZeroPayPresent answers true, the word takes the place of the average and the stored
    // guide figure is not printed.
    card.At(29, 18, ZeroPayPresent(ssp, payFrequency) ? "MANUALLY" : card.Money(ssp.AveragePayGuide));
    card.At(29, 47, ssp.SspExclusionCode);
    card.At(30, 18, card.Money(ssp.SspPaidToDate));
    card.At(30, 40, CardDate(ssp.SspExclusionEndDate));
    card.At(31, 18, card.Money(ssp.SmpPaidToDate));
    card.At(31, 47, ssp.LowerRateFlag);
}

void PlaceNi(Card& card, const EmployeeRecordSet& r) {
    card.At(43, 20, r.Rates.NiNumber);
    card.At(43, 65, r.Rates.ContractedOutRef);
    card.At(47, 16, r.YearToDate.NiLetter);
    card.At(47, 19, card.Money(r.YearToDate.NiEmployeeYtd));
    card.At(47, 30, card.Money(r.YearToDate.NiEmployerYtd));
    card.At(47, 41, card.Money(r.Rates.NiContractedOut1e));
    card.At(47, 52, card.Money(r.Rates.NiEarnings1a));
    card.At(47, 63, card.Money(r.Rates.NiEarnings1d));
    for (std::size_t k = 0; k < r.Address.PrevNi.size(); ++k) {
        const PrevNiRow& row = r.Address.PrevNi[k];
        card.At(48 + k, 16, row.PrevNiLetter);
        card.At(48 + k, 19, card.MoneyOrBlank(row.PrevNiEmployee));
        card.At(48 + k, 30, card.MoneyOrBlank(row.PrevNiEmployer));
        card.At(48 + k, 41, card.MoneyOrBlank(row.PrevNi1e));
        card.At(48 + k, 52, card.MoneyOrBlank(row.PrevNi1a));
        card.At(48 + k, 63, card.MoneyOrBlank(row.PrevNi1d));
    }
}

}  // namespace

// Padding gives even the empty caption lines their full 80 columns, so values placed far to the
// right fall inside the line.
std::vector<std::string> LoadRecordCardTemplate() {
    std::vector<std::string> lines;
    for (std::string_view line : kCardTemplateData) {
        if (line == kEndOfTemplate) break;
        lines.push_back(Fitted(line, kWidth));
    }
    return lines;
}

// A single blank does not end the name: "VAN DYKE" followed by two blanks stays whole. A field
// that begins with two blanks is returned uncut, since cutting there would leave nothing.
std::string ShortSurname(std::string_view surname) {
    const std::size_t gap = surname.find("  ");
    return std::string(gap == std::string_view::npos || gap == 0 ? surname : surname.substr(0, gap));
}

// The Card must be made before anything is placed, because its constructor overwrites all the
// lines. The Place functions then work on separate areas of the card.
void FillRecordCard(RecordCardLines& lines, std::span<const std::string> cardTemplate,
                    const WalkedEmployee& employee, const std::array<PayElement, kPayElementCount>& codeTable,
                    Screen& screen) {
    const EmployeeRecordSet& r = employee.records;
    Card card(lines, cardTemplate, screen);
    PlacePersonal(card, employee.number, r);
    PlacePayAndBank(card, r);
    PlaceStandards(card, r.Rates);
    // Without this record the captions and the numbers 1 to 28 are still printed, with no figures
    // beside them.
    if (r.SspSmp) PlaceSspSmp(card, *r.SspSmp, r.Main.PayFrequency);
    PlaceInclusions(card, r.Inclusions, codeTable);
    PlaceNi(card, r);
    card.At(51, 21, DirectorNotice(r.Main, r.YearToDate));
}

}  // namespace wh::eprint
