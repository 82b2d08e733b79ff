// The tables that drive the employee detail screens: where each of the 62 fields stands, how long it is,
// whether an empty entry keeps its value and whether it may be cleared, its help line; the help and
// message lines themselves and the titles that tell the sex.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wh::employees {

constexpr int kDetailFieldCount = 62;

// The fields of the four detail screens by the numbers the operator types at "Field No :".
namespace field {
enum Number : int {
    EmployeeNumber = 1,
    Surname,
    Initials,
    TitleAndSex,
    NiNumber,
    TaxCode,
    TaxBasis,
    Department,
    BirthDate,
    JoinDate,
    LeaveDate,
    Director,
    WithholdPay,
    PaymentMethod,
    SortCode,
    BankName,
    BankBranch,
    Account,  // the account number, and the BOBS or Autopay reference
    PayFrequency,
    RateIndicator,
    RateOfPay,
    HoursWorked,
    TotalPay,
    TotalTaxablePay,
    Tax,
    PreviousPayCopy,  // never entered
    PreviousPay,
    PreviousTax,
    ContractedOutRef,
    Unused30,
    NiRow1,  // the current row
    NiRow2,
    NiRow3,
    NiRow4,
    Unused35,
    Unused36,
    Unused37,
    Unused38,
    OvertimeRate1,
    OvertimeRate2,
    OvertimeRate3,
    OvertimePay1,
    OvertimePay2,
    OvertimePay3,
    Bonus,
    Commission,
    Inclusion1,  // basic pay, shown but never entered
    Inclusion2,
    Inclusion3,
    Inclusion4,
    Inclusion5,
    Inclusion6,
    Inclusion7,
    Inclusion8,
    Inclusion9,
    Inclusion10,
    AddressLine1,
    AddressLine2,
    AddressLine3,
    AddressLine4,
    PostCode,
    Telephone,
};
static_assert(Telephone == kDetailFieldCount);
}  // namespace field

struct DetailField {
    int row;
    int column;
    int length;     // characters the field editor takes
    bool keep;      // in create mode an empty entry keeps the value (amend mode always keeps it)
    bool optional;  // may be left empty or cleared with a single space
    int helpLine;   // 0: none
};

// Field 1..62.
const DetailField& DetailFieldAt(int field);

// Help and message lines 1..38.
std::string_view HelpText(int line);

// The screen (1..4) a field number belongs to; field 1 counts as screen 1, 35 to 38 as screen 2.
int ScreenOfField(int field);
int FirstFieldOf(int screen);
int LastFieldOf(int screen);

// The sex a title implies ("M" or "F"), nothing when the title does not tell (Dr, Prof, or not in the
// table). The title is compared in capitals, padded to 4 characters.
std::optional<std::string> SexOfTitle(std::string_view title);

}  // namespace wh::employees
