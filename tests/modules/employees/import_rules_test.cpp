// The employee import refuses a value with the message the detail screen gives for the same value typed
// into its field: one bad value of each kind of column, the import's error set against the screen's
// message line (or the NI number's help box) for the same employee.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "modules/employees/detail_fixture.h"
#include "modules/employees/employee_import.h"
#include "modules/employees/field_run.h"

namespace wh::test {

using namespace wh::employees;
namespace {

// Each case types a bad value into the employee detail screen and keeps the message it answers
// with, then puts the same value through the employee import and expects that message in its
// single error. BadValue carries both forms of the value, and ImportRule runs the list from
// BadValues as a parameterized test. The cases share one payroll, so PutEmployee rewrites employee
// 2 before each import. The payroll's files are compared before and after the import, because a
// refused row must change nothing.
constexpr long kEmployee = 2;

struct BadValue {
    // Becomes the suffix of the generated test's name, so it has to be unique and made up of
    // letters, digits and underscores.
    const char* name;
    // Holds a second cell where the keys also enter another value on the way: Sex X comes with
    // Title Dr, typed as Dr{Enter}X{Enter}.
    std::map<std::string, std::string> cells;  // the row's cells besides the employee number
    std::string column;                        // the column refused
    int field;                                 // the screen field that takes the same value
    std::string keys;                          // typed there (the refusal is followed by [Esc])
    // Applied on both sides, to the screen's employee and to the one PutEmployee stores, so that
    // both refusals start from the same data.
    Setup setup = {};
    bool helpBox = false;  // the screen answers with the NI number's help box
};

const Setup kProcessedLeaver = [](EmployeeRecordSet& s) {
    s.Main.LeaveDate = "150991";
    s.Main.LeaverStatus = "8";
};

// Dates stand in each side's own notation: 1991-02-29 in the row is 290291 in the keys. Some keys
// walk through a field of several parts, as for NI Earnings 1a, where the letter A and three bare
// Enters come before 100000.
const std::vector<BadValue>& BadValues() {
    static const std::vector<BadValue> cases{
        {"SurnameWithADigit", {{"Surname", "Smith2"}}, "Surname", 2, "Smith2{Enter}"},
        {"InitialsWithADigit", {{"Initials", "J1"}}, "Initials", 3, "J1{Enter}"},
        {"SexNeitherMNorF", {{"Title", "Dr"}, {"Sex", "X"}}, "Sex", 4, "Dr{Enter}X{Enter}"},
        {"NiNumberWithADigitInThePrefix",
         {{"NI Number", "A1123456C"}},
         "NI Number",
         5,
         "A1123456C{Enter}",
         {},
         true},
        {"TaxCodeTooLarge", {{"Tax Code", "10000L"}}, "Tax Code", 6, "10000L{Enter}"},
        {"TaxCodeD5", {{"Tax Code", "D5"}}, "Tax Code", 6, "D5{Enter}"},
        {"TaxBasisTwo", {{"Tax Basis", "2"}}, "Tax Basis", 7, "2{Enter}"},
        {"DepartmentALetter", {{"Department", "A"}}, "Department", 8, "A{Enter}"},
        {"BirthDateNotALeapYear", {{"Birth Date", "1991-02-29"}}, "Birth Date", 9, "290291{Enter}"},
        {"LeaveDateDay32", {{"Leave Date", "1991-01-32"}}, "Leave Date", 11, "320191{Enter}"},
        {"LeaveDateOfAProcessedLeaverCleared",
         {{"Leave Date", ""}},
         "Leave Date",
         11,
         " {Enter}",
         kProcessedLeaver},
        {"DirectorPeriodBeyondTheWeeks",
         {{"Director", "Y"}, {"Director Period", "53"}},
         "Director Period",
         12,
         "Y53{Enter}"},
        {"WithholdPayX", {{"Withhold Pay", "X"}}, "Withhold Pay", 13, "X{Enter}"},
        {"PaymentMethodX", {{"Payment Method", "X"}}, "Payment Method", 14, "X{Enter}"},
        {"SortCodeFiveDigits", {{"Sort Code", "12345"}}, "Sort Code", 15, "12345{Enter}"},
        {"PayFrequencyX", {{"Pay Frequency", "X"}}, "Pay Frequency", 19, "X{Enter}"},
        {"RateIndicatorAnnualForTheWeeklyPaid", {{"Rate Indicator", "A"}}, "Rate Indicator", 20, "A{Enter}"},
        {"RateOfPayTwoDecimals", {{"Rate Of Pay", "4.12"}}, "Rate Of Pay", 21, "4.12{Enter}"},
        {"HoursWorkedTooMany", {{"Hours Worked", "1000000"}}, "Hours Worked", 22, "1000000{Enter}"},
        {"TotalPayTooLarge",
         {{"Total Pay To Date", "999999.99"}},
         "Total Pay To Date",
         23,
         "999999.99{Enter}"},
        {"TaxToDateOneDecimal", {{"Tax To Date", "12.5"}}, "Tax To Date", 25, "12.5{Enter}"},
        {"NiEarningsOf100000Pounds",
         {{"NI Earnings 1a", "100000"}},
         "NI Earnings 1a",
         31,
         "A{Enter}{Enter}{Enter}{Enter}100000{Enter}"},
        {"NiLetterF", {{"NI Row 2 Letter", "F"}}, "NI Row 2 Letter", 32, "F{Enter}"},
        {"OvertimeRateTwoDecimals", {{"Overtime Rate 1", "1.75"}}, "Overtime Rate 1", 39, "1.75{Enter}"},
        {"BonusThreeDecimals", {{"Bonus", "12.345"}}, "Bonus", 45, "12.345{Enter}"},
        {"InclusionCodeBelowTen",
         {{"Standard 2 Code", "03"}, {"Standard 2 Amount", "1.00"}},
         "Standard 2 Code",
         48,
         "03{Enter}"},
        {"InclusionCodeSmpForAMan",
         {{"Standard 2 Code", "6"}, {"Standard 2 Amount", "1.00"}},
         "Standard 2 Code",
         48,
         "6{Enter}"},
        {"InclusionCodeNotInTheTable",
         {{"Standard 2 Code", "12"}, {"Standard 2 Amount", "1.00"}},
         "Standard 2 Code",
         48,
         "12{Enter}"},
        {"InclusionAmountOneDecimal",
         {{"Standard 2 Code", "35"}, {"Standard 2 Amount", "2.5"}},
         "Standard 2 Amount",
         48,
         "35{Enter}2.5{Enter}"},
    };
    return cases;
}

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// BadValue; without it a failing case would be printed as raw bytes.
void PrintTo(const BadValue& c, std::ostream* out) {
    *out << c.name;
}

// The help box as one line: its text rows between the borders, without the closing prompt.
std::string HelpBoxText(const FieldRun& run) {
    for (const Snapshot& screen : run.screens) {
        if (screen.Row(19).find("Press any key to continue") == std::string::npos) continue;
        std::string text;
        for (int row = 13; row <= 18; ++row) {
            std::string line;
            // Dropping bytes from 0x80 up removes borders drawn with non-ASCII characters. The
            // cast matters where char is signed: 0xC4 would be -60 there and pass the test as if
            // it were ASCII.
            for (const char c : screen.Row(row))
                if (static_cast<unsigned char>(c) < 0x80) line += c;
            line = Trimmed(line);
            if (!line.empty()) text += (text.empty() ? "" : " ") + line;
        }
        return text;
    }
    // Not empty, so the caller's check for an empty message passes and the text turns up in the
    // failed comparison instead.
    return "(no help box)";
}

class ImportRule : public ::testing::TestWithParam<BadValue> {
  protected:
    // Built once for the whole suite, so whatever one case writes is still there for the next.
    static void SetUpTestSuite() { payroll = new DetailPayroll(); }
    static void TearDownTestSuite() {
        delete payroll;
        payroll = nullptr;
    }
    static DetailPayroll* payroll;
};
DetailPayroll* ImportRule::payroll = nullptr;

// Employee 2 as the screen test starts him, written to the payroll.
void PutEmployee(const EmployeePayroll& payroll, const Setup& setup) {
    EmployeeFiles files = OpenEmployeeFiles(payroll.State(), payroll.Drives(), OpenMode::ReadWrite);
    const EmployeeRecordSet read = ReadEmployeeRecordSet(files, kEmployee);
    EmployeeRecordSet set = NewEmployee();
    if (setup) setup(set);
    // The fields come from the new employee and the setup, while the Bytes of all five parts are
    // those already stored. As this follows the setup, a setup can change fields but not Bytes.
    set.Main.Bytes = read.Main.Bytes;
    set.Rates.Bytes = read.Rates.Bytes;
    set.YearToDate.Bytes = read.YearToDate.Bytes;
    set.Inclusions.Bytes = read.Inclusions.Bytes;
    set.Address.Bytes = read.Address.Bytes;
    WriteEmployeeRecordSet(files, kEmployee, set);
    if (NoteEmployeeCreated(files.Header, kEmployee, "01.04.91")) WriteHeader(files.Pmf1, files.Header);
}

TEST_P(ImportRule, RefusesWithTheMessageOfTheScreen) {
    const BadValue& c = GetParam();
    // The help box takes a key of its own.
    const FieldRun screen =
        Enter(*payroll, c.field, EmployeeMode::Amend, c.keys + (c.helpBox ? "{Esc}{Esc}" : "{Esc}"), c.setup);
    const std::string message = c.helpBox ? HelpBoxText(screen) : screen.message;
    ASSERT_FALSE(message.empty());

    PutEmployee(*payroll, c.setup);
    std::string header = "Employee No";
    std::string row = std::to_string(kEmployee);
    // Header and row grow in the same loop, which keeps each value under its column. The map
    // orders the columns by name, and values are not quoted, so a cell here must not contain a
    // comma.
    for (const auto& [column, value] : c.cells) {
        header += "," + column;
        row += "," + value;
    }
    // Taken after PutEmployee, so that only changes made by the import itself can fail the
    // comparison at the end.
    const std::map<std::string, std::string> before = payroll->Files();
    const ImportOutcome outcome =
        ImportEmployees(payroll->State(), payroll->Drives(), header + "\n" + row + "\n", "staff.csv", true);
    const std::string value = c.cells.at(c.column);
    // Has to stop the test on failure, because errors[0] is read next.
    ASSERT_EQ(outcome.errors.size(), 1u) << testing::PrintToString(outcome.errors);
    EXPECT_EQ(outcome.errors[0], "staff.csv line 2, column \"" + c.column +
                                     "\": " + (value.empty() ? "(empty)" : value) + ": " + message);
    EXPECT_EQ(payroll->Files(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportRule, ::testing::ValuesIn(BadValues()),
                         [](const ::testing::TestParamInfo<BadValue>& param) { return param.param.name; });

}  // namespace
}  // namespace wh::test
