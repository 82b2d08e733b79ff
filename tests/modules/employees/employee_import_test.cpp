// `wageharbour import employees`: new employees and changes to employees in use from the export's CSV,
// all or nothing, through the real binary and in-process; the round trips with the export; a crash in
// the middle of the change.
#include "modules/employees/employee_import.h"
#include "support/suite_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "files/csv_export.h"
#include "files/csv_reader.h"
#include "files/employee_save.h"
#include "files/key_index.h"
#include "files/write_journal.h"
#include "framework/general_error.h"
#include "framework/left_temporaries.h"
#include "framework/payroll_location.h"
#include "framework/session_lock.h"
#include "modules/create/new_payroll.h"
#include "modules/employees/detail_fixture.h"
#include "modules/employees/import_columns.h"
#include "support/faulty_file_system.h"
#include "support/unprivileged.h"

namespace wh::test {

using namespace wh::employees;

namespace {

namespace fs = std::filesystem;

// Every file of a program directory and its drive folder (the lock file and the CSV files aside), by name.
std::map<std::string, std::string> AllFiles(const fs::path& home) {
    // The keys are paths relative to the home, so a file of the drive folder is listed under `C`
    // and cannot collide with one of the same name in the home. The iterator does not descend;
    // that is why both directories are named. A journal left behind is not skipped, so it shows up
    // as a difference.
    std::map<std::string, std::string> files;
    for (const fs::path& directory : {home, home / "C"}) {
        for (const auto& entry : fs::directory_iterator(directory)) {
            // CSV files are the tests' own input. Some tests rewrite `staff.csv` between two
            // snapshots, which must not count as a change to the payroll.
            if (!entry.is_regular_file() || entry.path().filename() == kLockFileName ||
                entry.path().extension() == ".csv")
                continue;
            files[fs::relative(entry.path(), home).string()] = FileBytes(entry.path());
        }
    }
    return files;
}

// The files of `actual` against those of `expected`, each difference reported at its first byte.
void ExpectSameFiles(const std::map<std::string, std::string>& actual,
                     const std::map<std::string, std::string>& expected) {
    // This loop finds files that are missing or differ; only the second loop, over `actual`, finds
    // files that should not be there. Both are needed for equality.
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end()) {
            ADD_FAILURE() << name << " is missing";
            continue;
        }
        const std::string& other = found->second;
        // `at` stops at the first differing byte or at the end of the shorter text, and the files
        // are equal only if it reached the end of both. ABC against ABCD stops at 3, which is the
        // end of one only, so it is reported as differing from byte 3.
        std::size_t at = 0;
        while (at < bytes.size() && at < other.size() && bytes[at] == other[at]) ++at;
        EXPECT_TRUE(at == bytes.size() && at == other.size())
            << name << " differs from byte " << at << " (sizes " << other.size() << ", " << bytes.size() << ")";
    }
    for (const auto& [name, bytes] : actual)
        EXPECT_TRUE(expected.contains(name)) << name << " is there too";
}

// Only text closed by a line feed counts as a line: "a\nb" gives just "a", and text without a line
// feed gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Binary mode keeps CRLF and LF exactly as the test spells them. The stream is a temporary, closed
// at the end of the statement, so the whole text is on disk before a command is started on it. A
// file already there is replaced.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Pins the program's date for imports and exports alike, so that nothing compared byte for byte
// depends on the day the tests run.
std::vector<std::string> FixedDate() {
    return {"--set", std::string("suite.current_date=") + kEmployeesDate};
}

struct CommandRun {
    // Stays at -1 until the binary has run, so an unset result cannot pass for success.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the real binary. The options in `more`, such as `--dry-run`, go before the file, which is
// the last argument; the file may also be "-" for standard input.
CommandRun RunImport(const fs::path& home, const fs::path& file, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"import", "employees", "--home", home.string()};
    for (const std::string& argument : FixedDate())
        arguments.push_back(argument);
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.push_back(file.string());
    CommandRun run;
    // RunBinary takes the error text before the output, the reverse of the order in CommandRun.
    run.status = RunBinary(arguments, &run.err, &run.out);
    return run;
}

// The rows without the column of that name, every value quoted.
std::string WithoutColumn(const CsvText& text, const std::string& name) {
    // Needs at least a header row. A name that is not in the header gives an index past the last
    // column, and then no column is dropped.
    const std::vector<std::string>& header = text.rows.front().fields;
    const std::size_t left = static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    std::string csv;
    for (const CsvRow& row : text.rows) {
        // The comma depends on `line` being empty, not on the index, so dropping the first column
        // leaves no leading comma. An empty value still adds its two quotes, so the line is never
        // empty after the first value kept.
        std::string line;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            if (i == left) continue;
            std::string quoted = "\"";
            // A quote inside a value is doubled, as CSV requires: a"b becomes "a""b".
            for (const char c : row.fields[i])
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            line += (line.empty() ? "" : ",") + quoted + "\"";
        }
        csv += line + "\r\n";
    }
    return csv;
}

// Besides giving the CSV, this is an ordinary command on the payroll, and the crash test uses it
// to set off the recovery. A failed run is recorded as a test failure, but the text is still
// returned.
std::string Export(const fs::path& home) {
    std::vector<std::string> arguments{"export", "employees", "--home", home.string()};
    for (const std::string& argument : FixedDate())
        arguments.push_back(argument);
    std::string out;
    std::string err;
    EXPECT_EQ(RunBinary(arguments, &err, &out), 0) << err;
    return out;
}

// The cash-paid weekly employee of the create dialogue's test as a row.
const char* const kCashEmployeeCsv =
    "Employee No,Surname,Initials,Title,NI Number,Tax Basis,Department,Birth Date,Join Date,Payment Method,"
    "Pay Frequency,Rate Indicator,Rate Of Pay,Hours Worked,Total Pay To Date,Taxable Pay To Date,Tax To Date,"
    "Previous Pay,Previous Tax,Contracted Out Ref,NI Employee To Date,NI Employer To Date,NI Earnings 1a,"
    "NI Row 2 Letter,NI Row 2 Employee,NI Row 2 Employer,NI Row 2 1e,NI Row 2 1a,NI Row 2 1d,"
    "Overtime Rate 2,Overtime 1,Overtime 1 Unit,Bonus,Standard 2 Code,Standard 2 Amount,Standard 3 Code,"
    "Standard 3 Amount,Address 1,Address 2,Post Code,Telephone\r\n"
    ",SMITH,ja,Mr,AB123456C,Week 1/Month 1,12,1971-05-25,1991-04-01,C,W,H,4.125,39.50,1234.56,1200,-12.50,"
    "500,50.25,COR123,10.00,11,1000.99,d,1,2,3,4,5,1.750,10.50,H,25,35,2,11,12.34,1 HIGH ST,PORTHAVEN,"
    "PH1 2AB,01234 567890\r\n";

// Two payrolls start out alike; one gets the employee through keystrokes, the other through the
// CSV row, and then all their files are compared. The row's Employee No is empty, so the import
// has to pick the same record, 2, as the screens did.
TEST(EmployeeImport, ANewEmployeeIsByteForByteTheOneTheCreateScreensMake) {
    DetailPayroll screens;
    const SuiteRun run = screens.Run(CreateKeys(CashEmployee(), false) + "{Enter}{Esc}{Enter}");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    // Proves that the keystrokes really created the employee. Without it a change in the dialogue
    // would show up only as a confusing difference in the files. Record 1 is the header, so the
    // first employee is in record 2.
    ASSERT_EQ(screens.Header().HighestInUse, 2);

    DetailPayroll imported;
    const fs::path file = imported.Home() / "staff.csv";
    WriteText(file, kCashEmployeeCsv);
    const CommandRun result = RunImport(imported.Home().Path(), file);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1 employee created, 0 updated\n");
    ExpectSameFiles(imported.Files(), screens.Files());
    EXPECT_EQ(imported.Bytes("PMFKEY"), screens.Bytes("PMFKEY"));
    // The literal value guards against both ways of creating an employee writing the same wrong
    // index.
    EXPECT_EQ(imported.Bytes("PMFKEY"), " 2 \r\n");
}

class ImportIntoPayroll : public ::testing::Test {
  protected:
    // Runs the import inside the test process on text, without a file; "staff.csv" is the name
    // that the messages begin with. With `write` false it is the dry run.
    ImportOutcome Import(const std::string& csv, bool write = true) const {
        return ImportEmployees(payroll.State(), payroll.Drives(), csv, "staff.csv", write);
    }
    DetailPayroll payroll;
};

// The expected records are built from the old bytes with only the new value patched in, so a byte
// disturbed elsewhere in the record fails the test. The surname is given but unchanged, so the
// index must stay as it was.
TEST_F(ImportIntoPayroll, AnUpdateChangesOnlyTheColumnsGiven) {
    payroll.PutBrown();
    const std::map<std::string, std::string> before = payroll.Files();
    const ImportOutcome outcome = Import("Employee No,Tax Code,Bonus,Surname\n3,500l,30,BROWN\n");
    ASSERT_TRUE(outcome.errors.empty()) << testing::PrintToString(outcome.errors);
    EXPECT_EQ(ImportSummary(outcome), "0 employees created, 1 updated");
    // The code is stored in capitals and padded to six characters: 500l becomes "500L  ".
    const std::string pmf1 = RecordImage(RecordOf(before.at("PMF1"), "PMF1", kBrown)).At(31, "500L  ").Bytes();
    // Money is stored in hundredths, so a bonus of 30 becomes 3000.
    const std::string pmf2 = RecordImage(RecordOf(before.at("PMF2"), "PMF2", kBrown)).At(85, MbfSingle(3000)).Bytes();
    ExpectOnlyChanged(payroll, before, {{"PMF1", kBrown, pmf1}, {"PMF2", kBrown, pmf2}});
    EXPECT_EQ(payroll.Bytes("PMFKEY"), " 3 \r\n");
}

TEST_F(ImportIntoPayroll, ABasicPayWorkedOutAgainAndCrossFieldRulesOfTheFieldsLeftAsTheyAre) {
    payroll.PutBrown();  // monthly paid, annual pay 15000.000, director from period 4
    // Hours of a salaried employee change nothing of his basic pay; a rate of pay does.
    ImportOutcome outcome = Import("Employee No,Rate Of Pay,Standard 1 Amount\n3,18000,1250.00\n");
    ASSERT_TRUE(outcome.errors.empty()) << testing::PrintToString(outcome.errors);
    // The files are opened anew after each import, so the values checked are those on disk.
    EmployeeFiles files = OpenEmployeeFiles(payroll.State(), payroll.Drives(), OpenMode::ReadOnly);
    // 18000 a year over 12 months is 1500.00, stored as 150000. The row also gave 1250.00, the
    // basic pay before the change (15000 / 12). That is accepted because it is the employee's own
    // figure, and the recalculated one replaces it.
    EXPECT_EQ(ReadEmployeeRecordSet(files, kBrown).Inclusions.Entries[0].InclusionStandard, 150000);
    // A weekly frequency for annual pay is refused; with a weekly rate it is taken, and his director's
    // period 4 stays within the year.
    const std::map<std::string, std::string> before = payroll.Files();
    // The file has no Rate Indicator column, so the rule can only fail by checking the new
    // frequency against the annual indicator already stored. Cross-field rules cover the merged
    // employee, not just the columns given.
    outcome = Import("Employee No,Pay Frequency\n3,W\n");
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"staff.csv line 2, column \"Pay Frequency\": W: ANNUAL "
                                                       "hours and pay can apply only to MONTHLY paid employees"});
    EXPECT_EQ(payroll.Files(), before);
    outcome = Import("Employee No,Pay Frequency,Rate Indicator,Rate Of Pay\n3,W,W,300\n");
    ASSERT_TRUE(outcome.errors.empty()) << testing::PrintToString(outcome.errors);
    files = OpenEmployeeFiles(payroll.State(), payroll.Drives(), OpenMode::ReadOnly);
    // A weekly rate for a weekly paid employee is the basic pay itself: 300.00, stored as 30000
    // with no division.
    EXPECT_EQ(ReadEmployeeRecordSet(files, kBrown).Inclusions.Entries[0].InclusionStandard, 30000);
    // A director appointed in period 40 of a weekly year is out of a monthly one.
    outcome = Import("Employee No,Director Period\n3,40\n");
    ASSERT_TRUE(outcome.errors.empty()) << testing::PrintToString(outcome.errors);
    // The error names Director Period although the row does not give it: the stored 40 becomes
    // invalid through the change to monthly pay.
    outcome = Import("Employee No,Pay Frequency\n3,M\n");
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"staff.csv line 2, column \"Director Period\": 40: If a "
                                                       "director, Y followed by period appointed (eg Y2), "
                                                       "otherwise blank or N"});
    // A basic pay that is neither the employee's nor the one the row works out is refused.
    outcome = Import("Employee No,Standard 1 Amount\n3,99.00\n");
    EXPECT_EQ(outcome.errors,
              std::vector<std::string>{"staff.csv line 2, column \"Standard 1 Amount\": 99.00: not imported: basic "
                                       "pay is worked out from the rate of pay and the hours worked"});
}

// Changes to an employee in use, each a row of the export's columns for BROWN with one column changed (and
// its partners as the export gives them): the field as its rule stores the value, as amend mode would.
TEST_F(ImportIntoPayroll, AChangeGoesThroughTheRuleOfItsFieldAsAmendModeTakesIt) {
    payroll.PutBrown();
    // Exported in-process once, as the base row for every case. BROWN is the only employee, hence
    // the two rows expected below: the header and his.
    const std::string exported = [&] {
        std::ostringstream csv;
        ExportEmployees(payroll.State(), payroll.Drives(), csv);
        return csv.str();
    }();
    const CsvText text = ReadCsv(exported);
    ASSERT_EQ(text.rows.size(), 2u);
    const std::vector<std::string>& header = text.rows[0].fields;
    // `changed` maps column names to new values, `stored` reads the affected fields back as one
    // string, and `expected` is that string with its padding. Joining fields lets one case check
    // the side effects as well, such as the sex that follows from the title.
    const struct {
        std::map<std::string, std::string> changed;
        std::function<std::string(const EmployeeRecordSet&)> stored;
        std::string expected;
    } cases[] = {
        {{{"Birth Date", ""}}, [](const EmployeeRecordSet& s) { return s.Main.BirthDate; }, "      "},
        {{{"Title", "mr"}}, [](const EmployeeRecordSet& s) { return s.Main.Title + s.Main.Sex; }, "Mr  M"},
        {{{"Tax Basis", "Cumulative"}}, [](const EmployeeRecordSet& s) { return s.Main.TaxBasis; }, " "},
        {{{"Leave Date", "-L"}},
         [](const EmployeeRecordSet& s) { return s.Main.LeaveDate + "/" + s.Main.LeaverStatus; }, "      / "},
        {{{"Director", "N"}},
         [](const EmployeeRecordSet& s) { return s.Main.DirectorFlag + std::to_string(s.YearToDate.DirectorPeriod); },
         "N0"},
        {{{"Overtime Rate 1", "Standard"}},
         [](const EmployeeRecordSet& s) { return s.Rates.OvertimeRate1Std + std::to_string(s.Rates.OvertimeRate1); },
         "S1500.000000"},
        {{{"Bonus Unit", "H"}},
         [](const EmployeeRecordSet& s) { return std::to_string(s.Rates.BonusPay) + s.Rates.BonusPayUnit; },
         "2500.000000H"},
        {{{"NI Row 2 Letter", ""}},
         [](const EmployeeRecordSet& s) { return s.Address.PrevNi[0].PrevNiLetter + std::to_string(s.Address.PrevNi[0].PrevNi1a); },
         " 0.000000"},
        {{{"NI Earnings 1d", "123.45"}},
         [](const EmployeeRecordSet& s) { return std::to_string(s.Rates.NiEarnings1d); }, "12300.000000"},
        {{{"Standard 2 Code", ""}},
         [](const EmployeeRecordSet& s) {
             // Each code is two characters and a comma, so the first 12 characters are the first
             // four entries. With Standard 2 cleared, 35 is expected right after 01: the list has
             // no gap in it.
             std::string codes;
             for (const InclusionEntry& entry : s.Inclusions.Entries) codes += entry.InclusionCode + ",";
             return codes.substr(0, 12);
         },
         "01,35,  ,  ,"},
        {{{"Sort Code", "44-55-66"}, {"Bank Ref", ""}},
         [](const EmployeeRecordSet& s) { return s.Main.SortCode + s.Main.AccountNo + s.Address.BankRef; },
         "44556699887766            "},
    };
    // Each case gets its own payroll, so a change made by one case cannot hide or cause a failure
    // in the next.
    for (const auto& c : cases) {
        DetailPayroll fresh;
        fresh.PutBrown();
        std::string row;
        for (std::size_t i = 0; i < header.size(); ++i) {
            const auto changed = c.changed.find(header[i]);
            // Columns not named in the case keep the exported value, so the import must also
            // accept all of the export's own values unchanged.
            std::string value = changed != c.changed.end() ? changed->second : text.rows[1].fields[i];
            // Values are quoted but quotes inside them are not doubled, so a value used in a case
            // must not contain one.
            row += (i == 0 ? "" : ",") + ("\"" + value + "\"");
        }
        std::string headerLine;
        for (std::size_t i = 0; i < header.size(); ++i) headerLine += (i == 0 ? "" : ",") + header[i];
        const ImportOutcome outcome =
            ImportEmployees(fresh.State(), fresh.Drives(), headerLine + "\n" + row + "\n", "staff.csv", true);
        // The case is named by its first column in sorted order; for the sort code case that is
        // Bank Ref.
        ASSERT_TRUE(outcome.errors.empty()) << c.changed.begin()->first << testing::PrintToString(outcome.errors);
        EXPECT_EQ(ImportSummary(outcome), "0 employees created, 1 updated") << c.changed.begin()->first;
        EmployeeFiles files = OpenEmployeeFiles(fresh.State(), fresh.Drives(), OpenMode::ReadOnly);
        EXPECT_EQ(c.stored(ReadEmployeeRecordSet(files, kBrown)), c.expected) << c.changed.begin()->first;
    }
}

TEST_F(ImportIntoPayroll, EveryErrorIsReportedAndNothingIsWritten) {
    payroll.PutBrown();
    const std::map<std::string, std::string> before = AllFiles(payroll.Home().Path());
    const fs::path file = payroll.Home() / "staff.csv";
    WriteText(file,
              "Employee No,Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,"
              "Hours Worked,Tax Code\n"
              ",NEWMAN,A,Mr,W,C,H,4.000,40,10000L\n"
              "3,BROWN,AB,Mrs,M,B,A,15000.000,2080,344H\n"
              "12,FAR,A,Mr,W,C,H,4.000,40,BR\n"
              "1,HEAD,A,Mr,W,C,H,4.000,40,BR\n"
              ",OK,A,Mr,W,C,H,4.000,0,NT\n"
              "3,AGAIN,A,Mr,W,C,H,4.000,40,BR\n");
    const CommandRun run = RunImport(payroll.Home().Path(), file);
    EXPECT_EQ(run.status, 1);
    const std::string name = file.string();
    // The whole list is compared, in the order of the file's lines, so an extra message fails too.
    // The closing line comes from the program itself and has no file name.
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{
                  name + " line 2, column \"Tax Code\": 10000L: Enter the tax code and suffix  e.g. 358L",
                  name + " line 4, column \"Employee No\": 12: At installation you requested a maximum of  10 "
                         "employees",
                  name + " line 5, column \"Employee No\": 1: Header record. Cannot be accessed",
                  name + " line 7, column \"Employee No\": 3: employee 3 is also on line 3",
                  "wageharbour: nothing was imported"}));
    EXPECT_EQ(run.out, "");
    ExpectSameFiles(AllFiles(payroll.Home().Path()), before);

    // The same with --dry-run, and a file that passes: the report, and still nothing written.
    const CommandRun dry = RunImport(payroll.Home().Path(), file, {"--dry-run"});
    EXPECT_EQ(dry.status, 1);
    // A dry run must find exactly the errors that a real run finds, otherwise it could not be
    // relied on as a rehearsal.
    EXPECT_EQ(dry.err, run.err);
    WriteText(file, "Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,Hours Worked\n"
                    "NEWMAN,A,Mr,W,C,H,4.000,40\n");
    const CommandRun passes = RunImport(payroll.Home().Path(), file, {"--dry-run"});
    EXPECT_EQ(passes.status, 0) << passes.err;
    EXPECT_EQ(passes.out, "1 employee created, 0 updated\ndry run: nothing was written\n");
    ExpectSameFiles(AllFiles(payroll.Home().Path()), before);
}

TEST_F(ImportIntoPayroll, TheFileIsTheExportsCsvInEveryFormASpreadsheetSavesIt) {
    // The first employee has a comma inside a quoted value, which must not split the column; the
    // second ends in an empty value, which must still count as the ninth column.
    const std::string rows[] = {"Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,"
                                "Hours Worked,Address 1",
                                "\"O'NEIL\",A,Mr,W,C,H,4.000,40,\"1, The Quay\"", "JONES,B,Mrs,W,C,H,4.000,40,"};
    const std::string forms[] = {
        "\xEF\xBB\xBF" + rows[0] + "\r\n" + rows[1] + "\r\n" + rows[2] + "\r\n",  // as the export writes it
        rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n\n,,,,,,,,\n",  // LF, no mark, blank rows after
        rows[0] + "\n" + rows[1] + "\n" + rows[2],                    // no line end at the end
    };
    for (const std::string& form : forms) {
        // A new payroll for each form, so the two employees land in records 2 and 3 every time.
        DetailPayroll fresh;
        const ImportOutcome outcome = ImportEmployees(fresh.State(), fresh.Drives(), form, "staff.csv", true);
        ASSERT_TRUE(outcome.errors.empty()) << testing::PrintToString(outcome.errors);
        EmployeeFiles files = OpenEmployeeFiles(fresh.State(), fresh.Drives(), OpenMode::ReadOnly);
        // Text fields are padded with spaces to their width: 15 characters for a surname, and 25
        // for an address line (11 characters of text and 14 spaces).
        EXPECT_EQ(ReadEmployeeRecordSet(files, 2).Main.Surname, "O'NEIL         ");
        EXPECT_EQ(ReadEmployeeRecordSet(files, 2).Address.AddressLines[0].AddressLine, "1, The Quay" + std::string(14, ' '));
        EXPECT_EQ(ReadEmployeeRecordSet(files, 3).Main.Title, "Mrs ");
        // The blank rows of the second form must not have become employees, or this would be
        // higher than 3.
        EXPECT_EQ(files.Header.HighestInUse, 3);
    }
}

TEST_F(ImportIntoPayroll, TheHeaderRowNamesTheExportsColumns) {
    const struct {
        std::string csv;
        std::vector<std::string> errors;
    } cases[] = {
        {"Surname,Salary\nA,1\n", {"staff.csv line 1, column \"Salary\": not a column of the employee export"}},
        {"Initials\nA\n", {"staff.csv line 1, the file needs an \"Employee No\" or a \"Surname\" column"}},
        {"Surname,Surname\nA,A\n", {"staff.csv line 1, column \"Surname\": given twice"}},
        {"", {"staff.csv line 1, no header row: the first row names the columns, as the export writes them"}},
        {"Employee No,Surname\n2,\"SMITH\n", {"staff.csv line 2, error parsing data while strict checking enabled"}},
        {"Employee No,Surname\n2\n", {"staff.csv line 2, 1 values for 2 columns"}},
        {"Employee No,Surname\n2,SM\xC3\x9F\xE2\x82\xAC\n",
         {"staff.csv line 2, column \"Surname\": SM\xC3\x9F\xE2\x82\xAC: a character that the payroll's character "
          "set does not have"}},
        {"Employee No,Surname\n2,ABCDEFGHIJKLMNOP\n",
         {"staff.csv line 2, column \"Surname\": ABCDEFGHIJKLMNOP: longer than the 15 characters of the field"}},
        {"Employee No,Surname\nX,A\n", {"staff.csv line 2, column \"Employee No\": X: Must be a NUMBER"}},
    };
    // Employee 2 exists, so the rows numbered 2 are changes to an employee in use and fail for the
    // reason being tested alone.
    payroll.PutEmployee(2, "SMITH");
    const std::map<std::string, std::string> before = payroll.Files();
    for (const auto& c : cases) {
        // Comparing the whole list also checks that one mistake yields one message, with no
        // further errors following from it.
        EXPECT_EQ(Import(c.csv).errors, c.errors) << c.csv;
        EXPECT_EQ(payroll.Files(), before);
    }
}

// A payroll that may not be written (an archive) is refused before any row is taken, and nothing is left
// behind; a dry run checks it all the same.
TEST_F(ImportIntoPayroll, APayrollThatMayNotBeWrittenIsRefusedAndADryRunChecksIt) {
    const std::string csv = "Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,"
                            "Hours Worked\nNEWMAN,A,Mr,W,C,H,4.000,40\n";
    MakeReadOnlyForAll(payroll.Home().Path() / "C");
    const std::map<std::string, std::string> before = AllFiles(payroll.Home().Path());
    // Run without privileges because the superuser may write regardless of the permission bits.
    // The lambda reports through its number: 1 if the import did not throw, 2 if it threw another
    // error, 3 if the dry run did not count one employee, 0 if all is as expected.
    const int status = RunUnprivileged([&] {
        try {
            Import(csv);
            return 1;
        } catch (const GeneralError& error) {
            if (error.Code() != error_code::kPermissionDenied) return 2;
        }
        // Reached only after the expected refusal, so it also shows that the refused import does
        // not stand in the way of a dry run.
        return Import(csv, false).created == 1 ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    ExpectSameFiles(AllFiles(payroll.Home().Path()), before);
    fs::permissions(payroll.Home() / "C", fs::perms::owner_all, fs::perm_options::add);  // to be removed
}

TEST(ImportNumbers, NewEmployeesTakeTheFirstFreeRecordsAndAFullPayrollRefusesMore) {
    DetailPayroll payroll;  // records 2 to 11
    payroll.PutEmployee(2, "ADAMS");
    payroll.PutEmployee(4, "BAKER");
    std::string csv = "Employee No,Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,"
                      "Hours Worked\n";
    // Starts with a comma because it is appended directly to a surname.
    const std::string rest = ",A,Mr,W,C,H,4.000,40\n";
    // A number given is kept for its row, the others go to the free records from 2 up.
    csv += ",NEW" + rest + "3,THIRD" + rest + ",NEXT" + rest + "11,LAST" + rest;
    ImportOutcome outcome = ImportEmployees(payroll.State(), payroll.Drives(), csv, "staff.csv", true);
    ASSERT_TRUE(outcome.errors.empty()) << testing::PrintToString(outcome.errors);
    EXPECT_EQ(ImportSummary(outcome), "4 employees created, 0 updated");
    EmployeeFiles files = OpenEmployeeFiles(payroll.State(), payroll.Drives(), OpenMode::ReadOnly);
    const std::pair<long, std::string> expected[] = {{2, "ADAMS"}, {3, "THIRD"}, {4, "BAKER"},
                                                     {5, "NEW"},   {6, "NEXT"},  {11, "LAST"}};
    for (const auto& [number, surname] : expected)
        EXPECT_EQ(TrimRight(ReadMainRecord(files.Pmf1, number).Surname), surname) << number;
    // The highest record in use, not a count: it is 11 although records 7 to 10 are empty.
    EXPECT_EQ(files.Header.HighestInUse, 11);
    EXPECT_EQ(files.Header.HeaderDate, kEmployeesDate);

    // Five records are free (7 to 10 and none else): a sixth new employee is refused, and none is written.
    std::string six = "Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,Hours Worked\n";
    for (int i = 0; i < 5; ++i) six += "S" + std::string(1, static_cast<char>('A' + i)) + rest;
    const std::map<std::string, std::string> before = payroll.Files();
    outcome = ImportEmployees(payroll.State(), payroll.Drives(), six, "staff.csv", true);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"staff.csv line 6, column \"Employee No\": (empty): No "
                                                       "unused records between 2 and 11"});
    EXPECT_EQ(payroll.Files(), before);
}

TEST(ImportNumbers, NineHundredAndNinetyNineNewEmployeesFillTheLargestPayroll) {
    // 999 employees occupy records 2 to 1000, which is why the highest record is 1000 below.
    EmployeePayroll payroll(999);
    std::string csv = "Surname,Department,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,"
                      "Hours Worked\n";
    // The two letters give 26 * 26 = 676 different names, so the later rows repeat earlier ones: i
    // = 676 is NAA again, but in department 4 instead of 0. The index thus has to order equal
    // surnames too.
    for (int i = 0; i < 999; ++i)
        csv += std::string{'N', static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26 % 26)} + "," +
               std::to_string(i % 7) + ",A,Mr,W,C,H,4.000,40\n";
    const ImportOutcome outcome = ImportEmployees(payroll.State(), payroll.Drives(), csv, "staff.csv", true);
    ASSERT_TRUE(outcome.errors.empty()) << outcome.errors.front();
    EXPECT_EQ(outcome.created, 999);
    EXPECT_EQ(payroll.Header().HighestInUse, 1000);
    // PMFKEY as a rebuild writes it.
    const std::string after = payroll.Bytes("PMFKEY");
    SharedState state = payroll.State();
    RebuildEmployeeIndex(state, payroll.Drives());
    EXPECT_EQ(payroll.Bytes("PMFKEY"), after);
}

TEST(ImportRoundTrip, ExportThenImportOfTheSameFileChangesNoByte) {
    ScratchDirectory home;
    ASSERT_EQ(RunBinary({"--demo", home.Path().string(), "--keys", "-"}), 0);
    const fs::path file = home / "staff.csv";
    WriteText(file, Export(home.Path()));
    // Taken after the export, so only what the import does is compared.
    const std::map<std::string, std::string> before = AllFiles(home.Path());
    const CommandRun run = RunImport(home.Path(), file);
    ASSERT_EQ(run.status, 0) << run.err;
    // The first 30 characters are exactly the two counts; whatever the summary adds after them is
    // left out of the comparison.
    EXPECT_EQ(run.out.substr(0, 30), "0 employees created, 0 updated");
    ExpectSameFiles(AllFiles(home.Path()), before);
}

// The sample payroll's pension and poll tax schemes and SSP/SMP figures come across. The average pay guide
// does not: it is worked out from a pay history that the file does not carry, so the file goes in without
// it and the two exports are compared without it.
TEST(ImportRoundTrip, IntoANewPayrollWithTheSameTablesTheExportIsTheSame) {
    ScratchDirectory home;
    ASSERT_EQ(RunBinary({"--demo", home.Path().string(), "--keys", "-"}), 0);
    // Only the header leaves the lambda; the location and the opened files are gone before the
    // binary is run on the same directory.
    const EmployeeFileHeader header = [&] {
        const PayrollLocation payroll = LocatePayroll(home.Path());
        return OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly).Header;
    }();
    // The header's maximum is one more than the number of employees that EmployeePayroll takes, as
    // record 1 is the header.
    EmployeePayroll fresh(header.MaxEmployees - 1);
    // The tables have to be in place before the import, and they replace the ones the new payroll
    // came with.
    for (const char* name : {"CODETS", "DTAB", "PFCO"})
        fs::copy_file(home / "C" / (std::string(name) + ".001"), fresh.DataFile(name),
                      fs::copy_options::overwrite_existing);
    const std::string exported = Export(home.Path());
    const CsvText rows = ReadCsv(exported);
    ASSERT_GT(rows.rows.size(), 2u);
    // The sample has schemes to carry: active ones with their to-date figures.
    const std::vector<std::string>& names = rows.rows.front().fields;
    // Gives `names.size()` for a column that is not there, which the ASSERT_LT below catches for
    // the to-date column before any row is indexed with it.
    const auto at = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    // Without an active scheme with a figure other than zero, the comparison at the end would pass
    // without having carried any scheme data.
    const std::size_t status = at("Scheme 1 Active");
    const std::size_t toDate = at("Scheme 1 Employee To Date");
    ASSERT_LT(toDate, names.size());
    EXPECT_TRUE(std::any_of(rows.rows.begin() + 1, rows.rows.end(), [&](const CsvRow& row) {
        return row.fields[status] == "Y" && row.fields[toDate] != "0.00";
    }));

    // The same check for the SSP figures: at least one employee must have some.
    const std::size_t ssp = at("SSP Paid To Date");
    EXPECT_TRUE(std::any_of(rows.rows.begin() + 1, rows.rows.end(),
                            [&](const CsvRow& row) { return row.fields[ssp] != "0.00"; }));

    const fs::path file = fresh.Home() / "staff.csv";
    WriteText(file, WithoutColumn(rows, "Average Pay Guide"));
    const CommandRun run = RunImport(fresh.Home().Path(), file);
    ASSERT_EQ(run.status, 0) << run.err;
    // One row is the header, and every other row must have become a new employee.
    EXPECT_EQ(run.out, std::to_string(rows.rows.size() - 1) + " employees created, 0 updated\n");
    // Both sides pass through the same reader and quoting, so what is compared is the values and
    // the order of columns and rows.
    EXPECT_EQ(WithoutColumn(ReadCsv(Export(fresh.Home().Path())), "Average Pay Guide"),
              WithoutColumn(rows, "Average Pay Guide"));
}

TEST(ImportCommand, RefusedWhileASessionHoldsThePayrollAndUndoesAPendingChangeFirst) {
    DetailPayroll payroll;
    const fs::path file = payroll.Home() / "staff.csv";
    WriteText(file, "Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,Hours Worked\n"
                    "NEWMAN,A,Mr,W,C,H,4.000,40\n");
    // The test process itself plays the session that holds the payroll, while the import runs as a
    // separate process.
    LockProgramDirectory(payroll.Home().Path());
    const std::map<std::string, std::string> before = AllFiles(payroll.Home().Path());
    const CommandRun held = RunImport(payroll.Home().Path(), file);
    // Released before the checks, as the commands further down need the payroll free.
    ReleaseSessionLocks();
    // A payroll in use gives status 2, while errors in the file give 1.
    EXPECT_EQ(held.status, 2);
    EXPECT_NE(held.err.find("nothing was imported"), std::string::npos) << held.err;
    ExpectSameFiles(AllFiles(payroll.Home().Path()), before);

    // A save that a crash stopped just before its journal was removed: undone before the import reads.
    payroll.PutBrown();
    EmployeeFiles files = OpenEmployeeFiles(payroll.State(), payroll.Drives(), OpenMode::ReadOnly);
    EmployeeRecordSet brown = ReadEmployeeRecordSet(files, kBrown);
    // Kept before the change below, as the value that the undo must bring back.
    const std::string oldCode = brown.Main.TaxCode;
    brown.Main.TaxCode = "600L  ";
    {
        // The crash strikes at the first unlink of the journal, when the records are already
        // written. The block ends the fault, so later calls reach the real file system again.
        const FaultyFileSystem crashing(
            {.kind = Fault::Kind::Crash, .at = 1, .only = Call::Unlink, .fileName = kJournalFileName});
        EXPECT_THROW(SaveEmployee(files, payroll.Home().Path(), kBrown, brown, kEmployeesDate), GeneralError);
    }
    // Makes sure there is something to undo: the new code is on disk. If the save had written
    // nothing, the check for the old code at the end would pass without any recovery.
    ASSERT_EQ(ReadMainRecord(files.Pmf1, kBrown).TaxCode, "600L  ") << "written, the journal in place";
    // The row gives only the bonus, so the import cannot itself restore the tax code. If the old
    // code is back afterwards, it came from the undo, and the bonus of 4000 shows that the import
    // ran on top of it.
    WriteText(file, "Employee No,Bonus\n3,40\n");
    const CommandRun run = RunImport(payroll.Home().Path(), file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0 employees created, 1 updated\n");
    files = OpenEmployeeFiles(payroll.State(), payroll.Drives(), OpenMode::ReadOnly);
    EXPECT_EQ(ReadMainRecord(files.Pmf1, kBrown).TaxCode, oldCode);
    EXPECT_EQ(ReadEmployeeRecordSet(files, kBrown).Rates.BonusPay, 4000);
    EXPECT_FALSE(fs::exists(payroll.Home() / kJournalFileName));

    // "-" reads standard input (here nothing, which has no header row).
    const CommandRun stdinRun = RunImport(payroll.Home().Path(), "-");
    EXPECT_EQ(stdinRun.status, 1);
    EXPECT_EQ(Lines(stdinRun.err)[0], "(standard input) line 1, no header row: the first row names the columns, as "
                                      "the export writes them");
}

// The import command itself killed (the test binary) at a write of its change, at the rename of PMFKEY
// and just before its journal is removed: the next command on the payroll (an export holds it too) puts
// the old payroll back, PMFKEY included. (Every call of the change in turn: every_change_walk_test.)
TEST(ImportCrash, AKillDuringTheCommitLeavesTheOldPayroll) {
    // A new employee and a changed surname in one file, so the commit writes records of two
    // employees and has to replace the index as well.
    const std::string csv =
        "Employee No,Surname,Initials,Title,Pay Frequency,Payment Method,Rate Indicator,Rate Of Pay,Hours Worked\n"
        ",NEWMAN,A,Mr,W,C,H,4.000,40\n"
        "3,BROWNE,AB,Mrs,M,B,A,15000.000,2080\n";
    DetailPayroll payroll;
    payroll.PutBrown();
    const fs::path file = payroll.Home() / "staff.csv";
    WriteText(file, csv);
    // Taken while no journal exists, so the comparison after each recovery also shows that the
    // journal is gone.
    const std::map<std::string, std::string> old = AllFiles(payroll.Home().Path());
    // Each text names the action, the call, which occurrence of it and the file: "crash write 2
    // PMF3.001" strikes at the second write to that file.
    for (const char* fault : {"crash write 1 PMF1.001", "crash write 2 PMF3.001", "crash rename 1 PMFKEY.001",
                              "crash unlink 1 wageharbour.journal"}) {
        SCOPED_TRACE(fault);
        // The fault is set only around the import, so the export that follows runs undisturbed.
        const CommandRun killed =
            WithTestFault(fault, [&] { return RunImport(payroll.Home().Path(), file); });
        EXPECT_EQ(killed.status, 86) << killed.err;
        // The journal must survive the kill at each of these points, as it is what the next
        // command restores from.
        EXPECT_TRUE(fs::exists(payroll.Home() / kJournalFileName));
        // Run for its recovery, not its text. It leaves the payroll as it was at the start, ready
        // for the next fault in the loop.
        Export(payroll.Home().Path());
        ExpectSameFiles(AllFiles(payroll.Home().Path()), old);
    }
}

TEST(ImportColumnsDoc, TheDocumentListsTheExportsColumnsAsTheImportTakesThem) {
    const std::string doc = FileBytes(fs::path(WH_SOURCE_DIR) / "docs" / "import.md");
    // On a mismatch the message prints the table as the code builds it, ready to be put into the
    // document.
    EXPECT_NE(doc.find(ImportColumnsTable()), std::string::npos)
        << "docs/import.md is to hold this table:\n" << ImportColumnsTable();
    // An ASSERT, because the loop reads both lists by the same index. The names must agree in
    // order as well as in number.
    ASSERT_EQ(ImportColumns().size(), EmployeeColumns().size());
    for (std::size_t i = 0; i < ImportColumns().size(); ++i)
        EXPECT_EQ(ImportColumns()[i].name, EmployeeColumns()[i].name);
}

}  // namespace
}  // namespace wh::test
