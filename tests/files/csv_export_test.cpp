// `wageharbour export`: the CSV read back with the same library, against a payroll whose employees are
// laid down here.
#include "files/csv_export.h"

#include <csv.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "files/pension_file.h"
#include "framework/random_file.h"
#include "framework/scratch_directory.h"
#include "modules/eprint/eprint_fixture.h"
#include "support/suite_run.h"

namespace wh {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The records of a CSV text, as the library parses it (strictly: a malformed record fails the test).
Rows ParseCsv(const std::string& text) {
    // The library hands its callbacks a single untyped pointer, so the finished rows and the
    // record being built travel together in this struct.
    struct Reading {
        Rows rows;
        std::vector<std::string> record;
    } reading;
    csv_parser parser;
    EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI), 0);
    // The callbacks capture nothing, because the library takes plain function pointers. The size
    // is used because the field's data need not end in a null character.
    auto field = [](void* data, std::size_t size, void* into) {
        static_cast<Reading*>(into)->record.emplace_back(static_cast<const char*>(data), size);
    };
    auto end = [](int, void* into) {
        auto* r = static_cast<Reading*>(into);
        r->rows.push_back(std::move(r->record));
        // A vector that has been moved from has no guaranteed content, so it is cleared before the
        // next record's fields are added.
        r->record.clear();
    };
    // The return value is the number of bytes consumed. Anything less than the whole text means
    // that parsing stopped at an error.
    EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), field, end, &reading), text.size());
    // Closes a last record that has no line end. With the strict flags, a quoted field still open
    // at this point is an error.
    EXPECT_EQ(csv_fini(&parser, field, end, &reading), 0);
    csv_free(&parser);
    return reading.rows;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Employees 2 to 7 of a fresh payroll: 2 a weekly employee paid by the hour, 3 paid by transfer, 4 and
// 5 leavers, 6 free, 7 on week 1/month 1. Every value is held in the units of its record.
class Export : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            // No pension details: every record of PMF7 as a new payroll holds it.
            RandomFile pmf7 = OpenDataFile(payroll_.Base().State(), payroll_.Base().Drives(), DataFile::PMF7,
                                           OpenMode::Create);
            for (long n = 2; n <= 11; ++n)
                WritePensionRecord(pmf7, n, RecordFormat<PensionPollTaxRecord>::Form());
        }
        EmployeeRecordSet adams = test::TestEmployee("Adams", "J", "1 ", "W");
        adams.Main.RateOfPay = 4125;      // thousandths of a pound
        adams.Main.HoursWorked = 3900;    // hundredths of an hour
        adams.Main.BirthDate = "120365";  // DDMMYY
        adams.Main.TaxBasis = "0";
        adams.Rates.OvertimeRate1Std = "S";
        adams.YearToDate.YtdTotalPay = 130352;  // pence
        adams.YearToDate.YtdTax = 18240;
        adams.Address.AddressLines[0].AddressLine =
            "12 \"Dock\", Rd \x9c"
            "5";  // a pound sign of the PC set
        adams.Address.AddressLines[1].AddressLine = "Fratton";
        payroll_.Add(2, adams);
        EmployeeRecordSet baker = test::TestEmployee("Baker", "S", "1 ", "M");
        baker.Main.SortCode = "401122";
        baker.Main.PaymentMethod = "T";
        payroll_.Add(3, baker);
        EmployeeRecordSet obrien = test::TestEmployee("O'Brien", "P", "2 ", "W");
        obrien.Main.LeaverStatus = "8";
        obrien.Main.LeaveDate = "310591";
        payroll_.Add(4, obrien);
        EmployeeRecordSet dean = test::TestEmployee("Dean", "R", "2 ", "W");
        dean.Main.LeaverStatus = "9";
        payroll_.Add(5, dean);
        EmployeeRecordSet evans = test::TestEmployee("Evans", "T", "2 ", "W");
        evans.Main.TaxBasis = "1";
        payroll_.Add(7, evans);
    }
    // The CSV of `what` written to a file, split into its records; the byte-order mark is checked and taken
    // off.
    Rows Exported(const std::string& what) {
        const std::filesystem::path file = payroll_.Base().Home().Path() / (what + ".csv");
        std::string errors;
        EXPECT_EQ(
            test::RunBinary({"export", what, "--home", payroll_.Base().Home().Path().string(), file.string()},
                            &errors),
            0)
            << errors;
        const std::string text = ReadAll(file);
        EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        return ParseCsv(text.substr(3));
    }
    // Each data row by employee number, as column name -> value.
    std::map<std::string, std::map<std::string, std::string>> ByNumber(const Rows& rows) {
        std::map<std::string, std::map<std::string, std::string>> employees;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
            for (std::size_t c = 0; c < rows[0].size(); ++c)
                employees[rows[r][0]][rows[0][c]] = rows[r][c];
        }
        return employees;
    }
    test::EprintPayroll payroll_{10};
};

TEST_F(Export, EveryEmployeeInUseInTheUnitsOfTheScreens) {
    const Rows rows = Exported("employees");
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> numbers;
    for (std::size_t r = 1; r < rows.size(); ++r)
        numbers.push_back(rows[r][0]);
    // Record 6 is free and left out; so are the free records above HighestInUse.
    EXPECT_EQ(numbers, (std::vector<std::string>{"2", "3", "4", "5", "7"}));
    auto employees = ByNumber(rows);
    const auto& adams = employees["2"];
    EXPECT_EQ(adams.at("Surname"), "Adams");
    EXPECT_EQ(adams.at("Rate Of Pay"), "4.125");
    EXPECT_EQ(adams.at("Hours Worked"), "39.00");
    EXPECT_EQ(adams.at("Total Pay To Date"), "1303.52");
    EXPECT_EQ(adams.at("Tax To Date"), "182.40");
    EXPECT_EQ(adams.at("Birth Date"), "1965-03-12");
    EXPECT_EQ(adams.at("Pay Frequency"), "W");
    EXPECT_EQ(adams.at("Tax Basis"), "Cumulative");
    EXPECT_EQ(adams.at("Overtime Rate 1"), "Standard");
    EXPECT_EQ(adams.at("Address 1"), "12 \"Dock\", Rd £5");
    EXPECT_EQ(adams.at("Address 2"), "Fratton");
    const auto& baker = employees["3"];
    EXPECT_EQ(baker.at("Sort Code"), "40-11-22");
    EXPECT_EQ(baker.at("Payment Method"), "T");
    // Leavers are there, with their status.
    EXPECT_EQ(employees["4"].at("Surname"), "O'Brien");
    EXPECT_EQ(employees["4"].at("Leaver Status"), "8");
    EXPECT_EQ(employees["4"].at("Leave Date"), "1991-05-31");
    EXPECT_EQ(employees["5"].at("Leaver Status"), "9");
    EXPECT_EQ(employees["7"].at("Tax Basis"), "Week 1/Month 1");
}

TEST_F(Export, TheRateTablesOneValueARow) {
    const Rows rows = Exported("tables");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Table", "Effective From", "Row", "Item", "Value"}));
    std::map<std::string, std::string> values;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 5u) << "row " << r;
        // The four columns together make the key, so equal item names in different tables or rows
        // stay apart. The Row column can be empty, as for the emergency code, which leaves two
        // bars side by side.
        values[rows[r][0] + "|" + rows[r][1] + "|" + rows[r][2] + "|" + rows[r][3]] = rows[r][4];
    }
    // The 1991/92 tables of a new payroll.
    EXPECT_EQ(values.at("Earnings brackets|1991-04-06|B|Weekly lower limit"), "52");
    EXPECT_EQ(values.at("NI rates not contracted out|1991-04-06|B|Employee rate B %"), "3.85");
    EXPECT_EQ(values.at("Tax rates|1991-05-18||Emergency code"), "329L");
    EXPECT_EQ(values.at("Tax rates|1991-05-18|Band 1|Bandwidth"), "23700");
}

TEST_F(Export, WithoutAFileToStandardOutputAndWithoutAPayrollAClearRefusal) {
    std::string output;
    ASSERT_EQ(test::RunBinary({"export", "tables", "--home", payroll_.Base().Home().Path().string()}, nullptr,
                              &output),
              0);
    EXPECT_EQ(output.substr(0, 3), "\xEF\xBB\xBF");
    ScratchDirectory empty;
    std::string errors;
    EXPECT_EQ(test::RunBinary({"export", "employees", "--home", empty.Path().string()}, &errors), 2);
    EXPECT_NE(errors.find("no payroll in"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(empty.Path() / "STATUS.PAY"));  // nothing written
    EXPECT_EQ(
        test::RunBinary({"export", "payslips", "--home", payroll_.Base().Home().Path().string()}, &errors),
        2);
}

TEST(IsoDate, TheCenturyFollowsTheCurrentDate) {
    // Stored dates run day, month, year, while the current date is a number with the year first. A
    // year ten ahead counts as still to come and one eleven ahead falls back a century: from 1991,
    // 01 is 2001 but 02 is 1902; from 2026, 36 is 2036 but 37 is 1937. A text that is not a full
    // date comes back without its trailing spaces, so blanks give an empty text.
    const struct {
        std::string stored;
        double current;
        std::string iso;
    } cases[] = {
        {"120365", 910518, "1965-03-12"}, {"010101", 910518, "2001-01-01"}, {"010102", 910518, "1902-01-01"},
        {"311299", 261220, "1999-12-31"}, {"010136", 261220, "2036-01-01"}, {"010137", 261220, "1937-01-01"},
        {"      ", 910518, ""},           {"1203  ", 910518, "1203"},       {"AB1234", 910518, "AB1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoDate(c.stored, c.current), c.iso) << c.stored << " at " << c.current;
}

}  // namespace
}  // namespace wh
