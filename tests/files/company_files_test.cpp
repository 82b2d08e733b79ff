// CODETS, PFCO and DTAB: the company details line by line, pay element order, the password's stored
// form, refusal of a damaged CODETS, and the fund and department records.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "files/company_files.h"
#include "files/expected_bytes.h"
#include "files/payroll_fixture.h"
#include "framework/expect_general_error.h"
#include "framework/random_file.h"

namespace wh {
namespace {

// A CODETS as this system writes it, every reserved and carried item set to something of its own.
std::vector<std::string> FixtureLines() {
    std::vector<std::string> lines = {
        R"("ACME WIDGETS LTD","R1")",
        "1.333",
        "1.5",
        "2",
        R"("12-34-56","MIDLAND, HIGH ST","BIRMINGHAM","123/A456")",
        R"(0.5,"R2",1)",
    };
    const char* codes[] = {"11", "25", "40"};
    for (int k = 0; k < 30; ++k) {
        const std::string tail = ",\"x" + std::to_string(k) + "\",\"y\"," + std::to_string(k) + ".25";
        if (k < 3)
            lines.push_back("\"" + std::string(codes[k]) + "\",\"BONUS\",\"A\",\"Y\",\"N\"" + tail);
        else
            lines.push_back(R"("  "," "," "," "," ")" + tail);
    }
    lines.push_back(R"("1 HIGH STREET")");
    lines.push_back(R"("LEEDS")");
    lines.push_back(R"("LS1 1AA")");
    lines.push_back(R"(-7,"400386","12345678","AB12")");
    lines.push_back(R"("S1","S2","S3","S4",1,2,3,99,"YNN       ","E1",-8,9)");
    lines.push_back(R"("N","R3","R4",4,5,-6)");
    return lines;
}

// Each line ends in CR LF, the last one included, so the text can be compared byte for byte with a
// saved file. An empty list gives an empty text, which the "empty" damage case needs.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Item by item, named by line and item for a readable failure.
void ExpectSameItems(CompanyDetails actual, CompanyDetails expected) {
    // The line items hold pointers to the values. Both parameters are copies that live until this
    // function ends, so the pointers stay valid through the loops.
    const std::vector<ItemLine> got = CompanyDetailsLines(actual);
    const std::vector<ItemLine> want = CompanyDetailsLines(expected);
    // The loops index both lists by the size of the first, so a difference in size has to stop the
    // comparison here.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t line = 0; line < got.size(); ++line) {
        ASSERT_EQ(got[line].size(), want[line].size());
        for (std::size_t item = 0; item < got[line].size(); ++item) {
            // Copies the value out from behind the pointer. Comparing the items' own variants
            // would compare addresses, which differ between two objects. An int and a double of
            // the same amount also count as different.
            const auto value = [](const LineItem& i) {
                return std::visit([](auto* v) { return std::variant<std::string, int, double>(*v); },
                                  i.value);
            };
            EXPECT_EQ(value(got[line][item]), value(want[line][item]))
                << "line " << line + 1 << ": " << got[line][item].name;
        }
    }
}

// The load is checked against details built by hand, and then a save must reproduce the file. The
// second half alone would not do: two items read into each other's fields and written back the
// same way would still give the same bytes.
TEST(CompanyDetails, ReadAndWrittenBackUnchangedWithEveryReservedItem) {
    PayrollFixture p;
    const std::string fixture = Join(FixtureLines());
    PutFileBytes(p.File("CODETS"), fixture);
    const CompanyDetails details = LoadCompanyDetails(p.state, p.drives);

    // Every item in its place, field by field from the lines above.
    CompanyDetails expected;
    expected.DetailsCompanyName = "ACME WIDGETS LTD";
    expected.ReservedText1 = "R1";
    // Numbers in the file are read at single precision, so 1.333 comes back as the nearest float,
    // which is not the double 1.333. The values 1.5 and 2 are exact either way.
    expected.OvertimeRate = {1.333f, 1.5, 2};
    expected.BankSortCode = "12-34-56";
    expected.CompanyBankName = "MIDLAND, HIGH ST";
    expected.CompanyBankBranch = "BIRMINGHAM";
    expected.TaxOfficeRef = "123/A456";
    expected.RoundingIndicator = 0.5;
    expected.ReservedText2 = "R2";
    expected.HolidayPayFactor = 1;
    const char* codes[] = {"11", "25", "40"};
    // A blank element has two spaces for its code but a single space for the other four blank
    // texts, just as the fixture lines hold them.
    for (std::size_t k = 0; k < kPayElementCount; ++k) {
        const bool used = k < 3;
        expected.PayElements[k] = {used ? codes[k] : "  ",
                                   used ? "BONUS" : " ",
                                   used ? "A" : " ",
                                   used ? "Y" : " ",
                                   used ? "N" : " ",
                                   "x" + std::to_string(k),
                                   "y",
                                   static_cast<double>(k) + 0.25};
    }
    expected.CompanyAddressLine = {"1 HIGH STREET", "LEEDS", "LS1 1AA"};
    expected.ReservedInt1 = -7;
    expected.PasswordCode = "400386";
    expected.AutopayAccountNo = "12345678";
    expected.AutopayRef = "AB12";
    expected.SchemeRefCosr = "S1";
    expected.SchemeRefComp = "S2";
    expected.SchemeRefCisr = "S3";
    expected.SchemeRefPpp = "S4";
    expected.GroupFundCosr = 1;
    expected.GroupFundComp = 2;
    expected.GroupFundCisr = 3;
    expected.GroupFundPpp = 99;
    expected.PensionSequence = "YNN       ";
    expected.SchemeRefEcon = "E1";
    expected.ReservedInt2 = -8;
    expected.ReservedInt3 = 9;
    expected.SerStatus = "N";
    expected.ReservedText3 = "R3";
    expected.ReservedText4 = "R4";
    expected.ReservedInt4 = 4;
    expected.ReservedInt5 = 5;
    expected.ReservedInt6 = -6;
    ExpectSameItems(details, expected);
    // The password is not set in the expected details, so it has a check of its own. It is decoded
    // from the stored 400386: 400 - 317 = 83 is S and 386 - 317 = 69 is E.
    EXPECT_EQ(details.Password, "SE");

    SaveCompanyDetails(p.state, p.drives, details);
    EXPECT_EQ(FileBytes(p.File("CODETS")), fixture);
    // A successful save also puts the company name into the program state. The failed save in a
    // later test leaves it empty.
    EXPECT_EQ(p.state.CompanyName, "ACME WIDGETS LTD");
}

// Codes 30, 11, 20 and 15 go in and the third is cleared, so the file must hold 11, 15 and 30,
// followed by 27 blank elements. The descriptions are built from the codes to show that they move
// together.
TEST(CompanyDetails, ElementsAreSavedInCodeOrderWithUnusedOnesLast) {
    PayrollFixture p;
    CompanyDetails details = InitialCompanyDetails("ACME", "", nullptr);
    const char* codes[] = {"30", "11", "20", "15"};
    for (std::size_t k = 0; k < 4; ++k) {
        details.PayElements[k].ElementCode = codes[k];
        details.PayElements[k].ElementDescription = std::string("E") + codes[k];
    }
    details.PayElements[2] = InitialCompanyDetails("", "", nullptr).PayElements[2];  // "20" cleared
    // Saving writes CODETS only where it is.
    ExpectGeneralError([&] { SaveCompanyDetails(p.state, p.drives, details); }, error_code::kFileNotFound,
                       "B:CODETS.001");
    // The refused save must not leave a file behind, or the next attempt would find one and go
    // through.
    EXPECT_FALSE(std::filesystem::exists(p.File("CODETS")));
    CreateEmptyDataFiles(p.state, p.drives, {DataFile::CODETS});
    SaveCompanyDetails(p.state, p.drives, details);
    const CompanyDetails loaded = LoadCompanyDetails(p.state, p.drives);
    const std::vector<std::string> expected = {"11", "15", "30"};
    for (std::size_t k = 0; k < kPayElementCount; ++k) {
        // Plain text order would put the blank codes first, since a space sorts before a digit.
        // They are expected after the used ones.
        const std::string code = k < expected.size() ? expected[k] : "  ";
        EXPECT_EQ(loaded.PayElements[k].ElementCode, code) << k;
        EXPECT_EQ(loaded.PayElements[k].ElementDescription, k < expected.size() ? "E" + code : " ") << k;
    }

    // Thirty codes in descending order take all 29 passes; every field of an element travels with it.
    std::array<PayElement, kPayElementCount> reversed;
    // The codes run from 99 down to 70, and the last field keeps the starting index k, so the
    // check below can tell where each element came from.
    for (std::size_t k = 0; k < kPayElementCount; ++k) {
        const std::string code = std::to_string(99 - k);
        reversed[k] = {code, "D" + code, "A", "Y", "N", "R" + code, "S" + code, static_cast<double>(k)};
    }
    SortPayElements(reversed);
    for (std::size_t k = 0; k < kPayElementCount; ++k) {
        const std::string code = std::to_string(70 + k);
        // Position k must now hold code 70 + k, which started at index 29 - k. Code 70 comes first
        // and carries 29, and code 99 comes last and carries 0.
        const PayElement moved{code, "D" + code, "A",        "Y",
                               "N",  "R" + code, "S" + code, 29.0 - static_cast<double>(k)};
        EXPECT_TRUE(reversed[k] == moved) << k << ": " << reversed[k].ElementCode;
    }
}

// Texts stand between double quotes in the file, so a quote inside one would end it early on the
// next load. The save drops such quotes, and every later check expects the shortened text.
TEST(CompanyDetails, DoubleQuotesNeverReachTheFile) {
    PayrollFixture p;
    CompanyDetails details = InitialCompanyDetails(R"(THE "BEST" CO)", "", nullptr);
    details.CompanyBankName = R"(BANK"X)";
    // Codes and a stored password form as a damaged file may give them: the order and the password
    // saved are those of the texts as written.
    details.PayElements[0].ElementCode = R"(2"9)";
    // Without its quote the first code is 29 and belongs after 25. Ordered as given, 2"9 would
    // come first, because the quote character sorts below the digits.
    details.PayElements[1].ElementCode = "25";
    details.PasswordCode = R"(400"386)";
    details.OvertimeRate[1] = 1.1;  // held in the file at single precision
    CreateEmptyDataFiles(p.state, p.drives, {DataFile::CODETS});
    // The returned details are what the file now holds, not what was passed in: quotes gone,
    // elements in order and 1.1 narrowed to single precision. Only so can the loaded details equal
    // them exactly below.
    const CompanyDetails saved = SaveCompanyDetails(p.state, p.drives, details);
    const std::string text = FileBytes(p.File("CODETS"));
    EXPECT_TRUE(text.starts_with("\"THE BEST CO\",\"\"\r\n")) << text;
    const CompanyDetails loaded = LoadCompanyDetails(p.state, p.drives);
    EXPECT_EQ(loaded.DetailsCompanyName, "THE BEST CO");
    EXPECT_EQ(loaded.CompanyBankName, "BANKX");
    EXPECT_EQ(loaded.PayElements[0].ElementCode, "25");
    EXPECT_EQ(loaded.PayElements[1].ElementCode, "29");
    EXPECT_EQ(loaded.Password, saved.Password);
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(p.state.CompanyName, "THE BEST CO");
}

// Only some of the previous items are handed on: the texts R1 to R4 and the integers 4, 5 and -6
// of the last line. The integers -7, -8 and 9 and the trailing items of the pay elements start
// again as zero or blank.
TEST(CompanyDetails, NewPayrollLinesCarryThePreviousReservedItems) {
    PayrollFixture p;
    PutFileBytes(p.File("CODETS"), Join(FixtureLines()));
    const CompanyDetails previous = LoadCompanyDetails(p.state, p.drives);
    SaveCompanyDetails(p.state, p.drives, InitialCompanyDetails("NEW CO", "ABC", &previous));
    const std::string text = FileBytes(p.File("CODETS"));
    const std::string expectedStart =
        "\"NEW CO\",\"R1\"\r\n1.333\r\n1.5\r\n2\r\n\"00-00-00\",\" \",\" \",\"999/9999\"\r\n0,\"R2\",1\r\n"
        "\"  \",\" \",\" \",\" \",\" \",\" \",\" \",0\r\n";
    const std::string expectedEnd =
        "\" \"\r\n\" \"\r\n\" \"\r\n"
        "0,\"382383384\",\" \",\" \"\r\n"  // A B C at 65 + 317, 66 + 317, 67 + 317
        "\" \",\" \",\" \",\" \",0,0,0,0,\"YNN       \",\" \",0,0\r\n"
        "\"Y\",\"R3\",\"R4\",4,5,-6\r\n";
    EXPECT_TRUE(text.starts_with(expectedStart)) << text;
    EXPECT_TRUE(text.ends_with(expectedEnd)) << text;
    // The checks of the start and the end do not see the middle of the file. The count of line
    // ends shows that no line is lost or added there.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 42);

    // Without previous details the same items become empty texts and zeros.
    SaveCompanyDetails(p.state, p.drives, InitialCompanyDetails("NEW CO", "ABC", nullptr));
    EXPECT_TRUE(FileBytes(p.File("CODETS")).ends_with("\"Y\",\"\",\"\",0,0,0\r\n"));
    // The initial details must already have the form that the file gives back, rates and password
    // included, or this comparison would fail.
    EXPECT_EQ(LoadCompanyDetails(p.state, p.drives), InitialCompanyDetails("NEW CO", "ABC", nullptr));
}

// Each character is stored as three digits, its code plus 317: A is 65 + 317 = 382 and Z is 90 +
// 317 = 407. An empty password has an empty stored form.
TEST(Password, StoredFormRoundTrips) {
    EXPECT_EQ(EncodePassword(""), "");
    EXPECT_EQ(EncodePassword("AZ"), "382407");
    for (const char* password : {"", "A", "SECRET7", "ZZZZZZZ"})
        EXPECT_EQ(DecodePassword(EncodePassword(password)), password);
    // The other direction: 349 - 317 = 32 is a space, and the six groups of the last code give 83,
    // 69, 67, 82, 69 and 84, which is SECRET.
    for (const char* code : {"349", "382407", "400386384399386401"})
        EXPECT_EQ(EncodePassword(DecodePassword(code).value()), code);
    // Two digits make no whole group, the letter a is no digit, 999 - 317 = 682 is too large for a
    // character, and 100 - 317 is negative.
    for (const char* bad : {"38", "38a", "999", "100"})
        EXPECT_FALSE(DecodePassword(bad)) << bad;
}

// The text 12 is shorter than one group of three digits, so no password can be decoded from it. A
// save has to write it back as it stands, or saving some other change would lose the stored form.
TEST(Password, AStoredFormThatDoesNotDecodeIsKept) {
    PayrollFixture p;
    CompanyDetails details = InitialCompanyDetails("ACME", "", nullptr);
    details.PasswordCode = "12";
    CreateEmptyDataFiles(p.state, p.drives, {DataFile::CODETS});
    details = SaveCompanyDetails(p.state, p.drives, details);
    EXPECT_EQ(LoadCompanyDetails(p.state, p.drives).PasswordCode, "12");
    // A newly set password takes the place of the kept form, so the load gives NEW.
    details.Password = "NEW";
    SaveCompanyDetails(p.state, p.drives, details);
    EXPECT_EQ(LoadCompanyDetails(p.state, p.drives).Password, "NEW");
}

TEST(CompanyDetails, ADamagedFileIsTheGeneralErrorReportNamingTheLine) {
    PayrollFixture p;
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int code;
        const char* line;
    };
    std::vector<Case> cases;
    const auto mutate = [&](const char* what, int code, const char* line, auto change) {
        std::vector<std::string> lines = FixtureLines();
        change(lines);
        cases.push_back({what, lines, code, line});
    };
    mutate("line 42 missing", error_code::kInputPastEnd, "line 42", [](auto& l) { l.pop_back(); });
    mutate("line 5 missing", error_code::kInputPastEnd, "line 5", [](auto& l) { l.erase(l.begin() + 4); });
    mutate("item missing", error_code::kInputPastEnd, "line 41",
           [](auto& l) { l[40].resize(l[40].rfind(',')); });
    mutate("item too many", error_code::kTypeMismatch, "line 2", [](auto& l) { l[1] += ",5"; });
    mutate("not a number", error_code::kTypeMismatch, "line 6", [](auto& l) { l[5] = R"(X,"R2",1)"; });
    mutate("text for number", error_code::kTypeMismatch, "line 9", [](auto& l) { l[8].back() = '"'; });
    mutate("integer too big", error_code::kOverflow, "line 40",
           [](auto& l) { l[39].replace(0, 2, "40000"); });
    mutate("line 43", error_code::kTypeMismatch, "line 43", [](auto& l) { l.push_back("1"); });
    mutate("empty", error_code::kInputPastEnd, "line 1", [](auto& l) { l.clear(); });
    for (const Case& c : cases) {
        PutFileBytes(p.File("CODETS"), Join(c.lines));
        const std::string detail =
            ExpectGeneralError([&] { LoadCompanyDetails(p.state, p.drives); }, c.code, "B:CODETS.001");
        EXPECT_TRUE(detail.starts_with(std::string(c.line) + ":") || detail == c.line)
            << c.what << " -> " << detail;
    }
    std::filesystem::remove(p.File("CODETS"));
    ExpectGeneralError([&] { LoadCompanyDetails(p.state, p.drives); }, error_code::kFileNotFound,
                       "B:CODETS.001");
}

TEST(CompanyDetails, ANumberTheFileCannotHoldIsAFailedWrite) {
    PayrollFixture p;
    PutFileBytes(p.File("CODETS"), Join(FixtureLines()));
    CompanyDetails details = LoadCompanyDetails(p.state, p.drives);
    // The field is a wider integer in memory and takes 40000, so the failure comes at the save and
    // not here.
    details.GroupFundCosr = 40000;
    const std::string detail = ExpectGeneralError([&] { SaveCompanyDetails(p.state, p.drives, details); },
                                                  error_code::kOverflow, "B:CODETS.001");
    EXPECT_EQ(detail, "line 41: GroupFundCosr");
    // The old bytes and the empty company name show that the number is refused before the file or
    // the program state changes.
    EXPECT_EQ(FileBytes(p.File("CODETS")), Join(FixtureLines()));
    EXPECT_EQ(p.state.CompanyName, "");
}

// A record full of non-blank bytes is decoded and encoded again. A byte that no field carries
// would come out as filler and show as a difference.
TEST(FundsAndDepartments, RecordsWriteBackTheBytesTheyWereReadFrom) {
    PayrollFixture p;
    RandomFile pfco(p.File("PFCO"), 480, "B:PFCO.001", OpenMode::Create);
    pfco.Write(1, NonBlankBytes(480));
    WriteRecord(pfco, 2, ReadRecord<FundRecord>(pfco, 1));
    EXPECT_EQ(pfco.Read(2), NonBlankBytes(480));

    RandomFile dtab(p.File("DTAB"), 64, "B:DTAB.001", OpenMode::Create);
    dtab.Write(7, NonBlankBytes(64));
    DepartmentRecord department = ReadRecord<DepartmentRecord>(dtab, 7);
    department.DepartmentName = "SALES";
    WriteDepartment(dtab, 7, department);
    // Only the first 27 bytes may change: two for the number, low byte first, and 25 for the name
    // padded with spaces. The other 37 bytes must keep what was in the record.
    RecordBytes expected = NonBlankBytes(64);
    ExpectedBytes laid(64);
    laid.Raw(0, {7, 0}).Text(2, "SALES");
    std::copy(laid.Bytes().begin(), laid.Bytes().begin() + 27, expected.begin());
    EXPECT_EQ(dtab.Read(7), expected);
}

TEST(FundsAndDepartments, FundFieldsAreReadFromTheirOffsets) {
    // The further fund details on either side of the policy references hold text of their own.
    const FundRecord fund = DecodeRecord<FundRecord>(ExpectedBytes(480)
                                                         .Text(0, "NORTHERN LIFE")
                                                         .Text(140, std::string(25, '#'))
                                                         .Text(165, "COSR-1")
                                                         .Text(190, "COMP-2")
                                                         .Text(215, "CISR-3")
                                                         .Text(240, "PPP-4")
                                                         .Text(265, std::string(25, '#'))
                                                         .Bytes());
    // Texts keep their padding: each field is 25 wide, so the 13 characters of the name are
    // followed by 12 spaces. The # runs touch the first and the last policy reference, so an
    // offset wrong by one byte would bring a # into the text.
    EXPECT_EQ(fund.FundName, "NORTHERN LIFE" + std::string(12, ' '));
    EXPECT_EQ(fund.GroupPolicyRefCosr, "COSR-1" + std::string(19, ' '));
    EXPECT_EQ(fund.GroupPolicyRefComp, "COMP-2" + std::string(19, ' '));
    EXPECT_EQ(fund.GroupPolicyRefCisr, "CISR-3" + std::string(19, ' '));
    EXPECT_EQ(fund.GroupPolicyRefPpp, "PPP-4" + std::string(20, ' '));
    EXPECT_FALSE(IsUnusedFund(fund));
}

TEST(FundsAndDepartments, NewPayrollRecords) {
    ExpectedBytes unused(480);
    unused.Text(0, "UNUSED");
    EXPECT_EQ(RecordFormat<FundRecord>::Form().Bytes, unused.Bytes());
    EXPECT_TRUE(IsUnusedFund(RecordFormat<FundRecord>::Form()));

    PayrollFixture p;
    RandomFile dtab(p.File("DTAB"), 64, "B:DTAB.001", OpenMode::Create);
    // Records are numbered from 1, and each department's number equals its record number, which
    // the reads of 99 and 42 below rely on.
    for (int n = 1; n <= kDepartmentCount; ++n)
        WriteRecord(dtab, n, NewDepartment(n));
    EXPECT_EQ(dtab.RecordCount(), 99);
    ExpectedBytes ninetyNine(64);
    ninetyNine.Raw(0, {99, 0});
    EXPECT_EQ(dtab.Read(99), ninetyNine.Bytes());
    EXPECT_EQ(ReadRecord<DepartmentRecord>(dtab, 42).DepartmentNumber, 42);
}

}  // namespace
}  // namespace wh
