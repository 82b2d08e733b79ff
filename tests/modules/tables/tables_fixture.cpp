/*
 * Builds a small but complete payroll on disk, runs the real program on it and checks what it
 * prints. The constructor writes every data file through the program's own file functions, so the
 * tests start from records in the real format. The runs all go through Arguments(), which fixes
 * the date and company name, and so screens and printouts do not depend on the day of the test.
 * Printouts are then read back from the PRINT folder, split into lines and compared with golden
 * files, or picked apart by line and column.
 */
#include "modules/tables/tables_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "files/payroll_fixture.h"
#include "files/rate_tables.h"
#include "framework/printer_output.h"
#include "framework/random_file.h"
#include "framework/status_file.h"
#include "support/unprivileged.h"

namespace wh::test {

namespace {

// An ending separator adds no empty line, but two in a row give one: "a\n\nb\n" split at "\n" is
// "a", "" and "b". Text after the last separator is still a line, and empty text gives none. `end`
// must not be empty, as the search would then never move on.
std::vector<std::string> SplitLines(const std::string& text, std::string_view end) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
        lines.push_back(text.substr(start, at - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Throws on a file that cannot be opened, so that a missing printout or golden file fails the test
// instead of being compared as an empty one.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The folder C, the state and the drive map come first, since every file below is found through
// them. The steps after that put in what the program expects to find: company details, funds,
// departments and the five rate tables.
FreshPayroll::FreshPayroll() {
    WriteStatusFile(home_.Path(), " C 1 ");
    std::filesystem::create_directory(home_.Path() / "C");
    state_.DataDrive = {"C", "C", "C", "C", "C"};
    state_.DataExtension = ".001";
    // The same day as the suite.current_date that Arguments() gives the program; change the two
    // together.
    state_.CurrentDateNumber = 911231;
    drives_.programDirectory = home_.Path();

    const CompanyDetails details = InitialCompanyDetails(kTestCompany, "SECRET", nullptr);
    // The file is given twice: by its real path, and by the drive name in the form in which error
    // reports show it.
    WriteCompanyDetails(DataFile("CODETS"), "C:CODETS.001", details, OpenMode::Create);
    RandomFile pfco = OpenDataFile(state_, drives_, DataFile::PFCO, OpenMode::Create);
    // Every fund and department gets a record, even if it holds nothing yet, so that the modules
    // can read any number in range.
    for (int n = 1; n <= kFundCount; ++n)
        WriteRecord(pfco, n, RecordFormat<FundRecord>::Form());
    RandomFile dtab = OpenDataFile(state_, drives_, DataFile::DTAB, OpenMode::Create);
    for (int n = 1; n <= kDepartmentCount; ++n)
        WriteRecord(dtab, n, NewDepartment(n));
    CreateEmptyDataFiles(
        state_, drives_,
        {DataFile::NIRATES, DataFile::EBTAB, DataFile::TAXRATES, DataFile::SSPRATES, DataFile::SMPRATES});
    SaveNiRates(state_, drives_, InitialNiRates());
    SaveEarningsBrackets(state_, drives_, InitialEarningsBrackets());
    SaveTaxRates(state_, drives_, InitialTaxRates());
    SaveSspRates(state_, drives_, InitialSspRates());
    SaveSmpRates(state_, drives_, InitialSmpRates());
}

// Const because it changes only the files and no member. The details are loaded first, so that the
// fields not set here keep what the constructor wrote.
void FreshPayroll::FillCompanyDetails() const {
    CompanyDetails details = LoadCompanyDetails(state_, drives_);
    details.CompanyAddressLine = {"1 QUAY STREET", "PORTHAVEN", "PH1 2AB"};
    details.BankSortCode = "12-34-56";
    details.CompanyBankName = "NORTHERN BANK";
    details.CompanyBankBranch = "QUAYSIDE";
    details.TaxOfficeRef = "123/A456";
    details.AutopayRef = "AP12";
    details.AutopayAccountNo = "87654321";
    // The three elements leave gaps between their places in the list, and their codes 25, 40 and
    // 11 are not in ascending order, so place and code cannot be mistaken for each other.
    details.PayElements[4] = {"25", "UNION SUBS", "D", "N", "N", " ", " ", 0};
    details.PayElements[10] = {"40", "CAR", "A", "Y", "N", " ", " ", 0};
    details.PayElements[20] = {"11", "BONUS", "A", "Y", "Y", " ", " ", 0};
    details.SchemeRefEcon = "E1234567";
    details.SchemeRefCosr = "S7654321";
    // Must be the number of the fund record written below, which is 3, or the scheme would point
    // to a fund without a name.
    details.GroupFundCosr = 3;
    WriteCompanyDetails(DataFile("CODETS"), "C:CODETS.001", details, OpenMode::Create);

    RandomFile pfco = OpenDataFile(state_, drives_, DataFile::PFCO, OpenMode::Create);
    FundRecord fund = RecordFormat<FundRecord>::Form();
    fund.FundName = "HARBOUR PENSION FUND";
    fund.GroupPolicyRefCosr = "POL-COSR-1";
    WriteRecord(pfco, 3, fund);
    RandomFile dtab = OpenDataFile(state_, drives_, DataFile::DTAB, OpenMode::Create);
    // The first pair is written out because the list takes its type from it; the others are then
    // built to match. Numbers 2, 5 and 9 leave unnamed departments between the named ones.
    for (const auto& [number, name] : {std::pair{2, "SALES"}, {5, "WAREHOUSE"}, {9, "OFFICE"}}) {
        DepartmentRecord department = NewDepartment(number);
        department.DepartmentName = name;
        WriteDepartment(dtab, number, department);
    }
}

// The folder and extension repeat what the constructor puts into state_. If they differed, tests
// would look at, or remove, a file the program does not use.
std::filesystem::path FreshPayroll::DataFile(const std::string& name) const {
    return home_.Path() / "C" / (name + ".001");
}

// The fixed settings come first, then those of the test, and the module name last. Run("6{Enter}",
// {"--set", "suite.capital_titles=0"}) therefore ends in suite.capital_titles=0 WHTABLES.
std::vector<std::string> FreshPayroll::Arguments(std::vector<std::string> arguments,
                                                 const std::string& module) const {
    std::vector<std::string> all{"--set", "suite.current_date=31.12.91", "--set",
                                 std::string("suite.company_name=") + kTestCompany};
    all.insert(all.end(), arguments.begin(), arguments.end());
    all.push_back(module);
    return all;
}

SuiteRun FreshPayroll::Run(const std::string& keys, std::vector<std::string> arguments,
                           bool withColours) const {
    return RunModule("WHTABLES", keys, std::move(arguments), withColours);
}

SuiteRun FreshPayroll::RunModule(const std::string& module, const std::string& keys,
                                 std::vector<std::string> arguments, bool withColours) const {
    return RunSuiteBinary(home_.Path(), keys, Arguments(std::move(arguments), module), withColours);
}

SuiteRun FreshPayroll::RunOnReadOnlyPayroll(const std::string& keys, const std::string& module,
                                            std::vector<std::string> arguments) const {
    // The order matters: everything is closed first, then the program directory alone is opened
    // again. The data files below it stay read-only, and nothing here undoes that after the run.
    MakeReadOnlyForAll(home_.Path());
    std::filesystem::permissions(home_.Path(), std::filesystem::perms::all);
    return RunSuiteBinaryUnprivileged(home_.Path(), keys, Arguments(std::move(arguments), module));
}

std::vector<std::filesystem::path> FreshPayroll::Printouts() const {
    return KeptPrintouts(home_.Path());
}

// No PRINT folder means that nothing was kept, and gives an empty list, not an error.
std::vector<std::filesystem::path> KeptPrintouts(const std::filesystem::path& home) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = home / "PRINT";
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    // Named by date and time first.
    std::sort(files.begin(), files.end());
    // A directory is listed in no fixed order. With date and time leading the names, sorting them
    // as text also puts the oldest first.
    return files;
}

namespace {

// Re-recording is asked for by WH_UPDATE_GOLDENS=1 alone (docs/testing.md): never by a test of itself.
bool UpdatingGoldens() {
    // The null check has to come first: a string_view must not be made from a null pointer.
    const char* update = std::getenv("WH_UPDATE_GOLDENS");
    return update != nullptr && std::string_view(update) == "1";
}

// The golden file written afresh from the printout: its lines without their trailing blanks, ended by LF.
void RecordGolden(const std::vector<std::string>& printed, const std::string& golden) {
    std::string text;
    for (std::string line : printed) {
        // On a line of blanks nothing is found, and npos + 1 wraps to 0, so the whole line is
        // erased as it should be.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    std::ofstream out(std::filesystem::path(WH_TEST_DATA) / golden, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) ADD_FAILURE() << "cannot re-record " << golden;
    std::cerr << "re-recorded tests/data/" << golden << " (WH_UPDATE_GOLDENS=1): check its diff\n";
}

}  // namespace

// When re-recording is asked for, it happens before the comparison, which then reads the new
// golden file. The check of the line width does not depend on the golden file and still applies.
void ExpectPrintout(const std::filesystem::path& printout, const std::string& golden) {
    const std::vector<std::string> printed = PrintedLines(printout);
    if (UpdatingGoldens()) RecordGolden(printed, golden);
    // No line runs past the 80 columns of the printer (the control strings take none).
    for (std::size_t i = 0; i < printed.size(); ++i) {
        std::string columns = printed[i];
        // Each code is taken out as often as it occurs, on a copy, so that the comparison below
        // still sees them. The bracketed ones are the strings that kPrinterCodes sets; the two
        // lists must agree.
        for (const std::string_view code : {"\f", "[NP]", "[W]", "[w]"})
            for (std::size_t at; (at = columns.find(code)) != std::string::npos;)
                columns.erase(at, code.size());
        EXPECT_LE(columns.size(), kPrinterColumns) << golden << " line " << i + 1;
    }
    const std::vector<std::string> expected = GoldenLines(golden);
    // Only the lines both sides have are compared one by one. A missing or extra line is reported
    // by the count at the end, without reading past either list.
    for (std::size_t i = 0; i < std::min(printed.size(), expected.size()); ++i) {
        std::string line = printed[i];
        line.erase(line.find_last_not_of(' ') + 1);
        EXPECT_EQ(line, expected[i]) << golden << " line " << i + 1;
    }
    EXPECT_EQ(printed.size(), expected.size()) << golden;
}

SteppedRun RunSteps(const FreshPayroll& payroll, const std::vector<std::string>& steps,
                    std::vector<std::string> arguments, const std::string& module) {
    // The overload for steps decides which keys to run; the lambda supplies the payroll and
    // module. `arguments` is copied on each call, so every run gets the full set.
    return RunSteps(steps,
                    [&](const std::string& keys) { return payroll.RunModule(module, keys, arguments); });
}

std::vector<std::string> PrintedLines(const std::filesystem::path& printout) {
    return SplitLines(ReadAll(printout), "\r\n");
}

// The failure does not stop the test, and the index returned then is one past the last line: check
// it before using it on `lines`.
std::size_t LineHolding(const std::vector<std::string>& lines, const std::string& text, std::size_t from) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    ADD_FAILURE() << "no line holds " << text;
    return lines.size();
}

// TextAt("ABC", 3, 4) starts at index 2 and gives "C" and three blanks. A start past the end gives
// blanks only, where substr alone could throw.
std::string TextAt(const std::string& line, std::size_t column, std::size_t width) {
    std::string text = column - 1 < line.size() ? line.substr(column - 1, width) : "";
    text.resize(width, ' ');
    return text;
}

void ExpectColumns(const std::string& line,
                   std::initializer_list<std::pair<std::size_t, std::string>> columns) {
    for (const auto& [column, text] : columns)
        EXPECT_EQ(TextAt(line, column, text.size()), text) << "column " << column << " of \"" << line << "\"";
}

std::vector<std::string> GoldenLines(const std::string& name) {
    return SplitLines(ReadAll(std::filesystem::path(WH_TEST_DATA) / name), "\n");
}

// These replace the printer's control strings with plain text that can be read in a golden file.
// ExpectPrintout leaves them out when it counts columns.
const std::vector<std::string> kPrinterCodes = {"--set", "printer.new_page=[NP]",
                                                "--set", "printer.enlarged_on=[W]",
                                                "--set", "printer.enlarged_off=[w]"};

}  // namespace wh::test
