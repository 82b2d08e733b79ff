// `wageharbour export`: the CSV read back with the same library, against the sample payroll.
#include "files/csv_export.h"

#include <csv.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "framework/scratch_directory.h"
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

// Each test gets its own scratch payroll, so a test that edits the data files cannot disturb
// another.
class Export : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sample payroll, built as `--demo` builds it.
        ASSERT_EQ(test::RunBinary({"--demo", home_.Path().string(), "--keys", "-"}), 0);
    }
    // The CSV of `what` written to a file, split into its records; the byte-order mark is checked and taken
    // off.
    Rows Exported(const std::string& what) {
        const std::filesystem::path file = home_.Path() / (what + ".csv");
        std::string errors;
        EXPECT_EQ(test::RunBinary({"export", what, "--home", home_.Path().string(), file.string()}, &errors),
                  0)
            << errors;
        const std::string text = ReadAll(file);
        EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        // The three bytes of the mark have to go first, or they would become part of the first
        // column's name.
        return ParseCsv(text.substr(3));
    }
    // Each data row by employee number, as column name -> value.
    std::map<std::string, std::map<std::string, std::string>> ByNumber(const Rows& rows) {
        // Row 0 gives the column names and column 0 the key. Two rows with the same number would
        // merge here, so a duplicate shows only in a list of numbers taken from the rows
        // themselves.
        std::map<std::string, std::map<std::string, std::string>> employees;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
            for (std::size_t c = 0; c < rows[0].size(); ++c)
                employees[rows[r][0]][rows[0][c]] = rows[r][c];
        }
        return employees;
    }
    std::filesystem::path DataFile(const std::string& name) const { return home_.Path() / "C" / name; }
    ScratchDirectory home_;
};

TEST_F(Export, EveryEmployeeInUseInTheUnitsOfTheScreens) {
    // Record 6 made free, as if never created: it is left out.
    {
        // The streams live in this block so that they are closed, and their bytes written out,
        // before the export runs. Opening for both reading and writing keeps the rest of the file.
        std::fstream pmf1(DataFile("PMF1.001"), std::ios::in | std::ios::out | std::ios::binary);
        // Records are 128 bytes long and count from 1, so record 6 starts at 5 * 128. The surname
        // lies 4 bytes in, and the text is padded to its 15 characters.
        pmf1.seekp(5 * 128 + 4);
        pmf1.write("NOT USED       ", 15);
        // Adams's first address line with a quote, a comma and a pound sign of the PC character set.
        std::fstream pmf6(DataFile("PMF6.001"), std::ios::in | std::ios::out | std::ios::binary);
        pmf6.seekp(1 * 256);
        // The literal is split because a \x escape takes every hex digit that follows. With the 5
        // attached it would be read as one number, 9C5.
        const std::string line =
            "12 \"Dock\", Rd \x9c"
            "5";
        // Padding to the field's 25 characters overwrites whatever was left of the old address
        // line.
        pmf6.write((line + std::string(25 - line.size(), ' ')).data(), 25);
    }
    const Rows rows = Exported("employees");
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> numbers;
    for (std::size_t r = 1; r < rows.size(); ++r)
        numbers.push_back(rows[r][0]);
    // The numbers start at 2 because record 1 is the file's header. Only 6 is missing, while the
    // leavers 4 and 5 stay in the list.
    EXPECT_EQ(numbers, (std::vector<std::string>{"2", "3", "4", "5", "7", "8", "9", "10", "11", "12", "13"}));
    auto employees = ByNumber(rows);
    const auto& adams = employees["2"];
    EXPECT_EQ(adams.at("Surname"), "Adams");
    EXPECT_EQ(adams.at("Rate Of Pay"), "4.125");          // thousandths of a pound
    EXPECT_EQ(adams.at("Hours Worked"), "39.00");         // hundredths of an hour
    EXPECT_EQ(adams.at("Total Pay To Date"), "1303.52");  // pence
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
    EXPECT_EQ(employees["11"].at("Tax Basis"), "Week 1/Month 1");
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
    ASSERT_EQ(test::RunBinary({"export", "tables", "--home", home_.Path().string()}, nullptr, &output), 0);
    EXPECT_EQ(output.substr(0, 3), "\xEF\xBB\xBF");
    ScratchDirectory empty;
    std::string errors;
    EXPECT_EQ(test::RunBinary({"export", "employees", "--home", empty.Path().string()}, &errors), 2);
    EXPECT_NE(errors.find("no payroll in"), std::string::npos) << errors;
    // A refused export must not set up a payroll in the empty folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(empty.Path() / "STATUS.PAY"));  // nothing written
    // A payroll exists here, so this refusal is about the unknown name payslips.
    EXPECT_EQ(test::RunBinary({"export", "payslips", "--home", home_.Path().string()}, &errors), 2);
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
