/*
 * Reads, writes and sets up a company's details, kept in the CODETS file as lines of typed items.
 * CompanyDetailsLines is the one description of the layout: it pairs item names and types with
 * pointers into a CompanyDetails, and reading, writing and rounding go through those pointers.
 * LoadCompanyDetails and SaveCompanyDetails find the file from the shared state and the drive map,
 * then hand over to ReadCompanyDetails and WriteCompanyDetails. The password is held twice, plain
 * in Password and as digits in PasswordCode; only PasswordCode goes into the file.
 */
#include "files/company_files.h"

#include <utility>

#include "framework/general_error.h"

namespace wh {

namespace {

using T = ItemType;

}  // namespace

// The pointers aim at d itself, so d must stay in place and outlive the lines. The order and types
// of the items are the file format: moving one changes how existing files are read.
std::vector<ItemLine> CompanyDetailsLines(CompanyDetails& d) {
    std::vector<ItemLine> lines{
        {{"DetailsCompanyName", T::Text, &d.DetailsCompanyName},
         {"ReservedText1", T::Text, &d.ReservedText1}},
        {{"OvertimeRate", T::Single, &d.OvertimeRate[0]}},
        {{"OvertimeRate", T::Single, &d.OvertimeRate[1]}},
        {{"OvertimeRate", T::Single, &d.OvertimeRate[2]}},
        {{"BankSortCode", T::Text, &d.BankSortCode},
         {"CompanyBankName", T::Text, &d.CompanyBankName},
         {"CompanyBankBranch", T::Text, &d.CompanyBankBranch},
         {"TaxOfficeRef", T::Text, &d.TaxOfficeRef}},
        {{"RoundingIndicator", T::Single, &d.RoundingIndicator},
         {"ReservedText2", T::Text, &d.ReservedText2},
         {"HolidayPayFactor", T::Single, &d.HolidayPayFactor}},
    };
    for (PayElement& e : d.PayElements) {
        lines.push_back({{"ElementCode", T::Text, &e.ElementCode},
                         {"ElementDescription", T::Text, &e.ElementDescription},
                         {"ElementAddDeduct", T::Text, &e.ElementAddDeduct},
                         {"ElementTaxFlag", T::Text, &e.ElementTaxFlag},
                         {"ElementNiFlag", T::Text, &e.ElementNiFlag},
                         {"ElementReserved1", T::Text, &e.ElementReserved1},
                         {"ElementReserved2", T::Text, &e.ElementReserved2},
                         {"ElementReservedNumber", T::Double, &e.ElementReservedNumber}});
    }
    for (std::string& address : d.CompanyAddressLine)
        lines.push_back({{"CompanyAddressLine", T::Text, &address}});
    lines.push_back({{"ReservedInt1", T::Integer, &d.ReservedInt1},
                     {"PasswordCode", T::Text, &d.PasswordCode},
                     {"AutopayAccountNo", T::Text, &d.AutopayAccountNo},
                     {"AutopayRef", T::Text, &d.AutopayRef}});
    lines.push_back({{"SchemeRefCosr", T::Text, &d.SchemeRefCosr},
                     {"SchemeRefComp", T::Text, &d.SchemeRefComp},
                     {"SchemeRefCisr", T::Text, &d.SchemeRefCisr},
                     {"SchemeRefPpp", T::Text, &d.SchemeRefPpp},
                     {"GroupFundCosr", T::Integer, &d.GroupFundCosr},
                     {"GroupFundComp", T::Integer, &d.GroupFundComp},
                     {"GroupFundCisr", T::Integer, &d.GroupFundCisr},
                     {"GroupFundPpp", T::Integer, &d.GroupFundPpp},
                     {"PensionSequence", T::Text, &d.PensionSequence},
                     {"SchemeRefEcon", T::Text, &d.SchemeRefEcon},
                     {"ReservedInt2", T::Integer, &d.ReservedInt2},
                     {"ReservedInt3", T::Integer, &d.ReservedInt3}});
    lines.push_back({{"SerStatus", T::Text, &d.SerStatus},
                     {"ReservedText3", T::Text, &d.ReservedText3},
                     {"ReservedText4", T::Text, &d.ReservedText4},
                     {"ReservedInt4", T::Integer, &d.ReservedInt4},
                     {"ReservedInt5", T::Integer, &d.ReservedInt5},
                     {"ReservedInt6", T::Integer, &d.ReservedInt6}});
    return lines;
}

CompanyDetails ReadCompanyDetails(const std::filesystem::path& path, const std::string& displayName) {
    SequentialReader reader(path, displayName);
    CompanyDetails details;
    ReadLines(reader, displayName, CompanyDetailsLines(details));
    // A stored code that does not decode reads as an empty password. PasswordCode still holds it,
    // and WriteCompanyDetails leaves it alone while Password stays empty.
    details.Password = DecodePassword(details.PasswordCode).value_or("");
    return details;
}

// Works on its own copy of the details and returns that copy as written, so a caller should go on
// with the result, not with what it passed in.
CompanyDetails WriteCompanyDetails(const std::filesystem::path& path, const std::string& displayName,
                                   CompanyDetails details, OpenMode mode) {
    // What an item cannot hold goes first, so that the element order, the password and the details
    // returned are those of the file as written.
    const std::vector<ItemLine> lines = CompanyDetailsLines(details);
    RemoveUnwritableCharacters(lines);
    RoundToItemPrecision(lines);
    // Sorting swaps values between array slots while the lines keep pointing at the slots, so the
    // lines built above come out in sorted order.
    SortPayElements(details.PayElements);
    // A stored form that does not decode stays as it was unless a password was given.
    if (details.Password != DecodePassword(details.PasswordCode).value_or(""))
        details.PasswordCode = EncodePassword(details.Password);
    SequentialWriter writer(path, displayName, mode);
    WriteLines(writer, displayName, lines);
    writer.Commit();
    return details;
}

CompanyDetails LoadCompanyDetails(const SharedState& state, const DriveMap& drives) {
    const std::string name = DataFileName(state, DataFile::CODETS);
    return ReadCompanyDetails(ResolveDosName(drives, name), name);
}

CompanyDetails SaveCompanyDetails(SharedState& state, const DriveMap& drives, const CompanyDetails& details) {
    const std::string name = DataFileName(state, DataFile::CODETS);
    CompanyDetails saved =
        WriteCompanyDetails(ResolveDosName(drives, name), name, details, OpenMode::ReadWrite);
    // Reached only when the write did not throw, so a failed save leaves the shared name
    // unchanged. The name comes from the returned details, with unwritable characters already
    // removed.
    state.CompanyName = saved.DetailsCompanyName;
    return saved;
}

// Bubble sort by ElementCode, with unused elements last. Equal codes in use count as out of order
// and change places on each pass, so with duplicates the pass limit ends the sort, not the
// exchanged flag.
void SortPayElements(std::array<PayElement, kPayElementCount>& elements) {
    for (std::size_t pass = 1; pass < kPayElementCount; ++pass) {
        bool exchanged = false;
        for (std::size_t k = 0; k + 1 < kPayElementCount; ++k) {
            const std::string& first = elements[k].ElementCode;
            const std::string& second = elements[k + 1].ElementCode;
            // With an unused code first and "B" second neither half holds and the two swap; two
            // unused codes stay put.
            const bool keep = second == kUnusedElementCode || (first != kUnusedElementCode && first < second);
            if (!keep) {
                std::swap(elements[k], elements[k + 1]);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
}

std::string EncodePassword(std::string_view password) {
    std::string code;
    for (const char c : password) {
        // The cast keeps characters above 127 from going negative. Taking the last three digits
        // needs a sum of at least 100, and DecodePassword can undo it only while the sum stays
        // under 1000.
        const std::string digits = std::to_string(static_cast<unsigned char>(c) + kPasswordCodeOffset);
        code += digits.substr(digits.size() - 3);
    }
    return code;
}

// Undoes EncodePassword three digits at a time. An empty code gives an empty password; a length
// such as 4, a character that is not a digit or a number outside the byte range gives nullopt.
std::optional<std::string> DecodePassword(std::string_view code) {
    if (code.size() % 3 != 0) return std::nullopt;
    std::string password;
    for (std::size_t i = 0; i < code.size(); i += 3) {
        int number = 0;
        for (std::size_t j = i; j < i + 3; ++j) {
            if (code[j] < '0' || code[j] > '9') return std::nullopt;
            number = number * 10 + (code[j] - '0');
        }
        const int character = number - kPasswordCodeOffset;
        // Checked before the cast, which would wrap 256 to 0 and so accept a code that stands for
        // no character.
        if (character < 0 || character > 255) return std::nullopt;
        password += static_cast<char>(static_cast<unsigned char>(character));
    }
    return password;
}

// previous may be null. When given, just its reserved texts and ReservedInt4 to ReservedInt6 carry
// over; the rest starts afresh.
CompanyDetails InitialCompanyDetails(std::string_view companyName, std::string_view initialPassword,
                                     const CompanyDetails* previous) {
    CompanyDetails d;
    d.DetailsCompanyName = companyName;
    d.OvertimeRate = {1.333, 1.5, 2};
    d.BankSortCode = "00-00-00";
    d.CompanyBankName = " ";
    d.CompanyBankBranch = " ";
    d.TaxOfficeRef = "999/9999";
    d.RoundingIndicator = 0;
    d.HolidayPayFactor = 1;
    for (PayElement& e : d.PayElements) {
        e = {std::string(kUnusedElementCode), " ", " ", " ", " ", " ", " ", 0};
    }
    d.CompanyAddressLine = {" ", " ", " "};
    d.Password = initialPassword;
    d.PasswordCode = EncodePassword(initialPassword);
    d.AutopayAccountNo = " ";
    d.AutopayRef = " ";
    d.SchemeRefCosr = d.SchemeRefComp = d.SchemeRefCisr = d.SchemeRefPpp = " ";
    d.PensionSequence = "YNN       ";
    d.SchemeRefEcon = " ";
    d.SerStatus = "Y";
    if (previous) {
        d.ReservedText1 = previous->ReservedText1;
        d.ReservedText2 = previous->ReservedText2;
        d.ReservedText3 = previous->ReservedText3;
        d.ReservedText4 = previous->ReservedText4;
        d.ReservedInt4 = previous->ReservedInt4;
        d.ReservedInt5 = previous->ReservedInt5;
        d.ReservedInt6 = previous->ReservedInt6;
    }
    // 1.333 has no exact binary form, so the rounding brings the returned details to the precision
    // their items have in the file.
    RoundToItemPrecision(CompanyDetailsLines(d));
    return d;
}

}  // namespace wh
