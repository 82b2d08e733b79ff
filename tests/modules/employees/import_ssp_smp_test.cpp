// The SSP/SMP columns of the employee import: a bad value refused with the help line the SSP/SMP
// details screen gives for it, and a change of one column that changes only its field.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/values.h"
#include "modules/pensions/pensions_fixture.h"
#include "support/mbf_encoding.h"

namespace wh::test {
namespace {

// These tests run the SSP/SMP screen and the employee import against a PensionPayroll and look at
// the results in the raw records of PMF5. The first test takes the message from the import's error
// output and matches it with the screen reached by typing the same value. The second patches bytes
// into a record, imports a change and compares all 160 bytes. The rows name employee 2, which has
// to be the record kAdams stands for.
constexpr std::size_t kSspRecordLength = 160;

SuiteRun RunSspSmp(const PensionPayroll& payroll, const std::string& keys) {
    return RunSuiteBinary(payroll.Home(), keys, {"--set", "suite.current_date=31.12.91", "WHSSP"});
}

std::string Pmf5Record(const PensionPayroll& payroll, long number) {
    std::ifstream in(payroll.DataFile("PMF5"), std::ios::binary);
    std::string bytes(kSspRecordLength, '\0');
    // Record numbers start at 1, so record 2 begins at byte 160.
    in.seekg(static_cast<std::streamoff>((number - 1) * kSspRecordLength));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void PatchPmf5(const PensionPayroll& payroll, long number, std::size_t offset, const std::string& bytes) {
    // Opening with both in and out keeps the existing contents; out alone would truncate the file.
    std::fstream file(payroll.DataFile("PMF5"), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>((number - 1) * kSspRecordLength + offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(SspSmpImport, ABadValueIsRefusedWithTheHelpOfTheScreensField) {
    const struct {
        const char* column;
        std::string value;
        std::string keys;  // the same value typed in its field for ADAMS
    } cases[] = {
        {"SSP Paid To Date", "1,000", "30{Enter}1,000{Enter}"},
        {"SSP Paid To Date", "12.5", "30{Enter}12.5{Enter}"},
        {"SMP Lower Rate", "X", "31{Enter}X{Enter}"},
        {"SMP Lower Rate", "", "31{Enter} {Enter}"},
        {"SSP Exclusion End", "1991-04-31", "33{Enter}310491{Enter}"},
        {"SMP Paid To Date", "671089", "34{Enter}671089{Enter}"},
        {"SMP Paid To Date", "-1.5", "34{Enter}-1.5{Enter}"},
    };
    PensionPayroll payroll;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        const SteppedRun screen =
            RunSteps({"2{Enter}", c.keys}, [&](const std::string& keys) { return RunSspSmp(payroll, keys); });
        const Snapshot& s = screen.After(1);
        // Read after the screen run, so that nothing done there counts as a change by the import.
        const std::string before = Pmf5Record(payroll, kAdams);
        // The quotes keep 1,000 together as one cell; unquoted, its comma would split it in two.
        const ImportRun run = Import(payroll, std::string("Employee No,") + c.column + "\n2,\"" + c.value + "\"\n");
        EXPECT_EQ(run.status, 1);
        const std::string prefix = "staff.csv line 2, column \"" + std::string(c.column) + "\": " +
                                   (c.value.empty() ? "(empty)" : c.value) + ": ";
        const std::size_t at = run.err.find(prefix);
        ASSERT_NE(at, std::string::npos) << run.err;
        // The message runs from the end of the prefix to the end of that line, leaving out any
        // further output.
        const std::string message = run.err.substr(at + prefix.size(), run.err.find('\n', at) - at - prefix.size());
        EXPECT_TRUE(MessageIs(s, message)) << message << " / " << s.Row(25);
        EXPECT_EQ(Pmf5Record(payroll, kAdams), before);
    }
}

TEST(SspSmpImport, AChangeOfOneColumnChangesOnlyItsFieldAndKeepsTheOtherBytes) {
    PensionPayroll payroll;
    // Bytes that routine payroll processing keeps, which no rule of the screen sets.
    PatchPmf5(payroll, kAdams, 112, std::string("\x12\x34\x56\x00", 4));
    PatchPmf5(payroll, kAdams, 154, "\xF0\xF1\xF2\xF3\xF4\xF5");
    // Copied after the patches, so a later difference in any byte outside the two replaced fields
    // fails the comparison.
    std::string expected = Pmf5Record(payroll, kAdams);
    // The amount is held in pence as an eight-byte number: 12.34 becomes 1234 in bytes 124 to 131.
    expected.replace(124, 8, MbfDouble(1234));
    // The y of the row is stored as a capital.
    expected.replace(147, 1, "Y");
    const ImportRun run = Import(payroll, "Employee No,SSP Paid To Date,SMP Lower Rate\n2,12.34,y\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0 employees created, 1 updated\n");
    EXPECT_EQ(Pmf5Record(payroll, kAdams), expected);

    // An exclusion code cleared clears its end date, as on the screen.
    PatchPmf5(payroll, kAdams, 132, "A150691");
    // The empty cell clears the code, whereas a column left out of the header, as in the import
    // above, leaves its field alone.
    const ImportRun cleared = Import(payroll, "Employee No,SSP Exclusion Code\n2,\n");
    ASSERT_EQ(cleared.status, 0) << cleared.err;
    // Byte 132 held the code A and the next six the date 150691; all seven must now be blanks.
    EXPECT_EQ(Pmf5Record(payroll, kAdams).substr(132, 7), "       ");
}

}  // namespace
}  // namespace wh::test
