// The company files: CODETS (company details and the thirty pay elements, a text file of 42 lines),
// PFCO (the pension fund table) and DTAB (the department names).
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/layout.h"
#include "files/line_items.h"
#include "files/record_image.h"
#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh {

// One user-defined payment or deduction code (a line of CODETS).
struct PayElement {
    std::string ElementCode;  // "11" to "99", or two blanks when unused
    std::string ElementDescription;
    std::string ElementAddDeduct;  // "A" addition, "D" deduction
    std::string ElementTaxFlag;
    std::string ElementNiFlag;
    std::string ElementReserved1;
    std::string ElementReserved2;
    double ElementReservedNumber = 0;

    bool operator==(const PayElement&) const = default;
};

constexpr std::size_t kPayElementCount = 30;
constexpr std::string_view kUnusedElementCode = "  ";

// The contents of CODETS. Arrays count from 0: OvertimeRate[0] is overtime rate 1, PayElements[0] pay
// element 1 (line 7). The Reserved fields belong to other programs of the suite and go back as read.
struct CompanyDetails {
    std::string DetailsCompanyName;
    std::string ReservedText1;
    std::array<double, 3> OvertimeRate{};
    std::string BankSortCode;
    std::string CompanyBankName;
    std::string CompanyBankBranch;
    std::string TaxOfficeRef;
    double RoundingIndicator = 0;
    std::string ReservedText2;
    double HolidayPayFactor = 0;
    std::array<PayElement, kPayElementCount> PayElements;
    std::array<std::string, 3> CompanyAddressLine;
    int ReservedInt1 = 0;
    std::string PasswordCode;  // the stored form of Password
    std::string AutopayAccountNo;
    std::string AutopayRef;
    std::string SchemeRefCosr;
    std::string SchemeRefComp;
    std::string SchemeRefCisr;
    std::string SchemeRefPpp;
    int GroupFundCosr = 0;  // PFCO record numbers, 0 = none
    int GroupFundComp = 0;
    int GroupFundCisr = 0;
    int GroupFundPpp = 0;
    std::string PensionSequence;
    std::string SchemeRefEcon;
    int ReservedInt2 = 0;
    int ReservedInt3 = 0;
    std::string SerStatus;
    std::string ReservedText3;
    std::string ReservedText4;
    int ReservedInt4 = 0;
    int ReservedInt5 = 0;
    int ReservedInt6 = 0;
    // The plain password (not in the file): decoded from PasswordCode on loading (empty when the stored
    // form does not decode), encoded into it on saving. A stored form that does not decode is kept as
    // long as Password stays as loaded.
    std::string Password;

    bool operator==(const CompanyDetails&) const = default;
};

// The 42 lines of CODETS bound to `details`: the one description of the file's items.
std::vector<ItemLine> CompanyDetailsLines(CompanyDetails& details);

// Reading and writing CODETS at a given place. Reading fails with GeneralError naming `displayName` and
// the line when a line or an item is missing or a number is not one (line_items.h). Writing removes
// the characters a text item cannot hold, sorts the pay elements, encodes the password, replaces the
// file whole (opened as `mode` says: only data file creation makes it), and returns the details as
// written.
CompanyDetails ReadCompanyDetails(const std::filesystem::path& path, const std::string& displayName);
CompanyDetails WriteCompanyDetails(const std::filesystem::path& path, const std::string& displayName,
                                   CompanyDetails details, OpenMode mode);

// CODETS of the payroll in use. Saving also makes the saved company name the shared state's; a missing
// CODETS is not made again (error 53).
CompanyDetails LoadCompanyDetails(const SharedState& state, const DriveMap& drives);
CompanyDetails SaveCompanyDetails(SharedState& state, const DriveMap& drives, const CompanyDetails& details);

// Used elements in ascending order of code, unused ones (code of two blanks) last.
void SortPayElements(std::array<PayElement, kPayElementCount>& elements);

// The stored form of a password: three digits per character, (character code + kPasswordCodeOffset).
// Every byte stays below 1000 with this offset, and at or above 100, so each takes exactly three digits.
constexpr int kPasswordCodeOffset = 317;
std::string EncodePassword(std::string_view password);
// Nothing when `code` is not a stored form (not a multiple of three digits, or a character out of range).
std::optional<std::string> DecodePassword(std::string_view code);

// CODETS of a new payroll. The items carried over (ReservedText1 to 4, ReservedInt4 to 6) come from
// `previous`, the details of the payroll being replaced, when there is one; otherwise they are empty
// or 0.
CompanyDetails InitialCompanyDetails(std::string_view companyName, std::string_view initialPassword,
                                     const CompanyDetails* previous);

// PFCO record n (1 to 99): pension fund n. The further fund details that the pension fund management
// program keeps lie in bytes that no field covers and go back as read.
struct FundRecord {
    std::string FundName;  // begins "UNUSED" for a fund never set up
    std::string GroupPolicyRefCosr;
    std::string GroupPolicyRefComp;
    std::string GroupPolicyRefCisr;
    std::string GroupPolicyRefPpp;
    RecordBytes Bytes;
};

template <>
struct RecordFormat<FundRecord> {
    static constexpr std::size_t kLength = 480;
    static std::span<const Field<FundRecord>> Fields();
    static void Decode(ConstByteSpan bytes, FundRecord& record);
    static std::optional<std::string_view> Lay(const FundRecord& record, ByteSpan bytes);
    // The record of a new payroll: "UNUSED" and blanks over the whole record.
    static const FundRecord& Form();
};

constexpr int kFundCount = 99;
bool IsUnusedFund(const FundRecord& fund);

// DTAB record n (1 to 99): department n.
struct DepartmentRecord {
    int DepartmentNumber = 0;
    std::string DepartmentName;  // 25 characters, blank when none
    RecordBytes Bytes;
};

template <>
struct RecordFormat<DepartmentRecord> {
    static constexpr std::size_t kLength = 64;
    static std::span<const Field<DepartmentRecord>> Fields();
    static void Decode(ConstByteSpan bytes, DepartmentRecord& record);
    static std::optional<std::string_view> Lay(const DepartmentRecord& record, ByteSpan bytes);
    static const DepartmentRecord& Form();  // number 0, blanks
};

constexpr int kDepartmentCount = 99;
// Department n of a new payroll: its number and a blank name.
DepartmentRecord NewDepartment(int number);
// Writes `department` as record n with DepartmentNumber n (the name padded to its 25 characters).
void WriteDepartment(RandomFile& dtab, int number, DepartmentRecord department);

}  // namespace wh
