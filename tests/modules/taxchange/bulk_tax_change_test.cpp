// WHTAXCHG end to end through the real binary: PMF1 after a run byte for byte, the three reports
// against golden printouts, and every way of leaving that must change nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "files/employee_files.h"
#include "files/key_index.h"
#include "files/write_journal.h"
#include "framework/random_file.h"
#include "modules/tables/tables_fixture.h"
#include "modules/taxchange/tax_change_run.h"
#include "support/faulty_file_system.h"
#include "support/staff_payroll.h"
#include "support/suite_run.h"

namespace wh::test {

using namespace wh::taxchange;
namespace {

// Departments 2 (SALES), 5 (WAREHOUSE) and 7 (no name); one employee of department 5 has its code
// stored as " 5"; record 12 is free.
const StaffMember kStaff[] = {
    {2, "ADAMS", "J", "MR", "5 ", "358L"},
    {3, "BAKER", "AB", "MRS", "5 ", "1100H"},
    {4, "CLARK", "C", "MS", "7 ", "12V"},
    {5, "DAVIES", "D", "MR", "2 ", "BR"},
    {6, "EVANS", "E", "MISS", "2 ", "NT"},
    {7, "FOSTER", "F", "MR", "7 ", "D0"},
    {8, "GREEN", "G", "MR", " 5", "EMG"},
    {9, "HUGHES", "H", "MR", "5 ", "358L", "0", "8"},
    {10, "IRWIN", "I", "MRS", "2 ", "400P", "0", "9"},
    {11, "JONES", "K", "MRS", "2 ", "1250P", "1"},
    {13, "KING", "L", "MR", "7 ", "100P"},
    {14, "LEWIS", "M", "DR", "7 ", "01200H"},
    {15, "MORRIS", "N", "MR", "7 ", "9998L"},
};

// H 10 subtracted, L 5 added, P 300 subtracted, V 12 subtracted; then confirmed, the printer box
// passed and the run agreed to.
const std::string kEntries =
    "h{Enter}10{Enter}s{Enter}l{Enter}5{Enter}a{Enter}p{Enter}300{Enter}S{Enter}V{Enter}12{Enter}s{Enter}";
const std::string kConfirmed = "e{Enter}y y";

class TaxChangePayroll : public FreshPayroll {
  public:
    explicit TaxChangePayroll(bool keyIndex = true) {
        FillCompanyDetails();
        WriteStaff(State(), Drives(), kStaff, 20, keyIndex);
        before_ = FileBytes(DataFile("PMF1"));
    }
    SuiteRun Change(const std::string& keys) const { return RunModule("WHTAXCHG", keys, kPrinterCodes); }
    const std::string& Before() const { return before_; }
    // PMF1 as it was, with the codes given put into the records' TaxCode bytes (offset 31, 6 bytes).
    std::string WithCodes(const std::vector<std::pair<long, std::string>>& codes) const {
        std::string expected = before_;
        for (const auto& [number, code] : codes)
            expected.replace(static_cast<std::size_t>(number - 1) * 128 + 31, 6, code);
        return expected;
    }

  private:
    std::string before_;
};

const std::vector<std::pair<long, std::string>> kNewCodes = {
    {2, "363L  "}, {3, "1090H "}, {4, "0V    "}, {11, "950P  "}, {14, "1190H "},
};

TEST(BulkTaxChange, RunChangesTheCodesAndPrintsTheThreeReports) {
    TaxChangePayroll payroll;
    const SuiteRun run = payroll.Change(kEntries + kConfirmed);
    ASSERT_EQ(payroll.Printouts().size(), 1u) << run.errors;
    EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.WithCodes(kNewCodes));
    ExpectPrintout(payroll.Printouts()[0], "taxchange/tax_code_changes.txt");
    EXPECT_TRUE(EverSaid(run, "Please wait"));
    // Then back at the utilities menu.
    EXPECT_NE(run.screens.back().Row(3).find("UTILITIES"), std::string::npos);
}

// The golden reports checked against their layout: the points and actions of the input parameters, a
// changed code's line column by column, each department heading a new page numbered 1, and the reason
// of a code left as it was.
TEST(BulkTaxChange, TheReportsFollowTheirLayout) {
    TaxChangePayroll payroll;
    (void)payroll.Change(kEntries + kConfirmed);
    ASSERT_EQ(payroll.Printouts().size(), 1u);
    const std::vector<std::string> lines = PrintedLines(payroll.Printouts()[0]);
    const std::size_t points = LineHolding(lines, "CHANGE POINTS");
    EXPECT_EQ(TextAt(lines[points], 30, 28), "CHANGE POINTS         ACTION");
    EXPECT_EQ(TextAt(lines[points + 3], 15, 45),
              "SUFFIX H       " + std::string("     10") + std::string(15, ' ') + "SUBTRACT");
    EXPECT_EQ(TextAt(lines[points + 5], 15, 42),
              "SUFFIX L       " + std::string("      5") + std::string(15, ' ') + "  ADD");
    // Jones (record 11, week 1/month 1): 1250P less 300 points.
    const std::size_t jones = LineHolding(lines, "JONES");
    const std::string& line = lines[jones];
    ExpectColumns(line,
                  {{1, "  11"}, {6, "JONES"}, {23, "K"}, {28, "MRS"}, {38, " 1250P/1"}, {60, "  950P/1"}});
    // Its department's heading: a new page numbered 1 of seven heading lines and a blank one, the code and
    // name on heading line 5 from column 14.
    EXPECT_EQ(lines[jones - 8].substr(0, 4), "[NP]");
    EXPECT_EQ(TextAt(lines[jones - 7], 71, 6), "PAGE 1");
    EXPECT_EQ(TextAt(lines[jones - 4], 1, 24), "  DEPARTMENT 2  - SALES ");
    const std::string heading = "    EMPLOYEE NO. AND NAME         OLD TAX CODE         NEW TAX CODE";
    EXPECT_EQ(TextAt(lines[jones - 2], 1, heading.size()), heading);
    const std::size_t davies = LineHolding(lines, "DAVIES", jones);
    ExpectColumns(lines[davies], {{1, "   5"}, {38, "    BR"}, {60, "NOT H,L,P OR V SUFFIX"}});
}

TEST(BulkTaxChange, NoPointsRewritesEveryCodeUnchangedAndListsIt) {
    TaxChangePayroll payroll;
    const SuiteRun run = payroll.Change(kConfirmed);
    ASSERT_EQ(payroll.Printouts().size(), 1u) << run.errors;
    // Only the code that filled its field is written in the form of a new code.
    EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.WithCodes({{14, "1200H "}}));
    ExpectPrintout(payroll.Printouts()[0], "taxchange/no_points.txt");
}

TEST(BulkTaxChange, WithoutAKeyIndexTheOrderOfARebuildIsUsedAndNothingIsWritten) {
    TaxChangePayroll payroll(false);
    const SuiteRun run = payroll.Change(kEntries + kConfirmed);
    ASSERT_EQ(payroll.Printouts().size(), 1u) << run.errors;
    EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.WithCodes(kNewCodes));
    ExpectPrintout(payroll.Printouts()[0], "taxchange/tax_code_changes.txt");
    EXPECT_FALSE(std::filesystem::exists(payroll.DataFile("PMFKEY")));
}

TEST(BulkTaxChange, KeyIndexLinesOfAFreeRecordOrPastTheHighestEmployeeArePassedOver) {
    TaxChangePayroll payroll;
    // Record 12 is free; record 18 holds an employee's details but lies past HighestInUse (15).
    {
        RandomFile pmf1 =
            OpenDataFile(payroll.State(), payroll.Drives(), DataFile::PMF1, OpenMode::ReadWrite);
        EmployeeMainRecord stray = ReadMainRecord(pmf1, 2);
        stray.Surname = "STRAY";
        WriteMainRecord(pmf1, 18, stray);
    }
    PutFileBytes(payroll.DataFile("PMFKEY"), FileBytes(payroll.DataFile("PMFKEY")) + " 12 \r\n 18 \r\n");
    const std::string before = FileBytes(payroll.DataFile("PMF1"));
    const SuiteRun run = payroll.Change(kEntries + kConfirmed);
    ASSERT_EQ(payroll.Printouts().size(), 1u) << run.errors;
    ExpectPrintout(payroll.Printouts()[0], "taxchange/tax_code_changes.txt");
    EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")).substr(17 * 128, 128), before.substr(17 * 128, 128));
}

TEST(BulkTaxChange, OnAReadOnlyPayrollTheRunFailsBeforeAnyCodeIsChanged) {
    // Looking and leaving need no write.
    TaxChangePayroll browsed;
    const SuiteRun left = browsed.RunOnReadOnlyPayroll("l{Enter}5{Enter}a{Enter}{Esc}y", "WHTAXCHG");
    EXPECT_NE(left.screens.back().Row(3).find("UTILITIES"), std::string::npos) << left.errors;

    TaxChangePayroll payroll;
    const SuiteRun run = payroll.RunOnReadOnlyPayroll(kEntries + kConfirmed, "WHTAXCHG", kPrinterCodes);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find("Error 70: Permission denied - C:PMF1.001"), std::string::npos) << run.errors;
    EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.Before());
    EXPECT_TRUE(payroll.Printouts().empty());
    EXPECT_FALSE(std::filesystem::exists(payroll.Home().Path() / kJournalFileName));
}

// The run stopped as a power cut would stop it (the test binary): at the first, third and last of the five
// records written, or just before its journal is removed. Not yet made: the next module to start puts
// every old code back, nothing was printed, and the change made again then changes each code once.
TEST(BulkTaxChange, ARunStoppedPartWayIsUndoneAtTheNextStart) {
    for (const char* fault : {"crash write 1 PMF1.001", "crash write 3 PMF1.001", "crash write 5 PMF1.001",
                              "crash unlink 1 wageharbour.journal"}) {
        SCOPED_TRACE(fault);
        TaxChangePayroll payroll;
        const SuiteRun stopped = WithTestFault(fault, [&] { return payroll.Change(kEntries + kConfirmed); });
        ASSERT_EQ(stopped.exitStatus, 86) << stopped.errors;
        EXPECT_TRUE(payroll.Printouts().empty());

        payroll.Change("{Esc}y");
        EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.Before());
        EXPECT_FALSE(std::filesystem::exists(payroll.Home().Path() / kJournalFileName));
        const SuiteRun again = payroll.Change(kEntries + kConfirmed);
        EXPECT_EQ(again.exitStatus, 0) << again.errors;
        EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.WithCodes(kNewCodes));
    }
}

// A write that fails part way is reported and changes nothing, now and at the next start: the operator
// who runs the change again gets each code changed once (329L becomes 334L for +5, never 339L).
TEST(BulkTaxChange, ARunThatFailsPartWayChangesNothing) {
    for (const char* fault :
         {"EIO write 3 PMF1.001", "ENOSPC sync 1 PMF1.001", "EIO write 1 wageharbour.journal.tmp"}) {
        SCOPED_TRACE(fault);
        TaxChangePayroll payroll;
        const SuiteRun failed = WithTestFault(fault, [&] { return payroll.Change(kEntries + kConfirmed); });
        EXPECT_EQ(failed.exitStatus, 1) << failed.errors;
        EXPECT_NE(failed.errors.find("Error "), std::string::npos) << failed.errors;
        EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.Before());
        EXPECT_TRUE(payroll.Printouts().empty());
        payroll.Change("{Esc}y");
        EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.Before());
        payroll.Change(kEntries + kConfirmed);
        EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.WithCodes(kNewCodes));
    }
}

// The codes are changed and then the reports cannot be written: the report says that the change itself
// was made, so that nobody makes it a second time.
TEST(BulkTaxChange, ReportsThatCannotBePrintedSayTheCodesWereChanged) {
    TaxChangePayroll payroll;
    // The journal's rename comes first; the second is the printout's.
    const SuiteRun run =
        WithTestFault("ENOSPC rename 2", [&] { return payroll.Change(kEntries + kConfirmed); });
    EXPECT_EQ(run.exitStatus, 1) << run.errors;
    EXPECT_NE(run.errors.find("The tax codes have been changed; the reports could not be printed"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.WithCodes(kNewCodes));
}

// A crash while the journal itself is written leaves no journal to carry out: every code is old.
TEST(BulkTaxChange, ACrashWhileTheJournalIsWrittenLeavesEveryOldCode) {
    TaxChangePayroll payroll;
    SuffixChanges changes{};
    changes[1] = {5, "A"};
    std::vector<PlannedEmployee> plan;
    {
        const RandomFile pmf1 =
            OpenDataFile(payroll.State(), payroll.Drives(), DataFile::PMF1, OpenMode::ReadOnly);
        plan = PlanTaxCodeChange(pmf1, EmployeeKeyOrder(payroll.State(), payroll.Drives(), pmf1), changes);
        for (const Call call : {Call::Open, Call::Write, Call::Sync, Call::Close}) {
            {
                const FaultyFileSystem crashing(
                    {.kind = Fault::Kind::Crash, .at = 1, .only = call, .fileName = kJournalTemporaryName});
                EXPECT_THROW(CommitTaxCodes(payroll.Home().Path(), pmf1, plan), GeneralError);
            }
            EXPECT_FALSE(RecoverWriteJournal(payroll.Home().Path()));
            EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.Before());
        }
    }
    // Carried out at last, the same plan changes the L codes once.
    const RandomFile pmf1 =
        OpenDataFile(payroll.State(), payroll.Drives(), DataFile::PMF1, OpenMode::ReadOnly);
    CommitTaxCodes(payroll.Home().Path(), pmf1, plan);
    // (H, P and V codes are rewritten as they stand: the one that filled its field takes the new form.)
    EXPECT_EQ(FileBytes(payroll.DataFile("PMF1")), payroll.WithCodes({{2, "363L  "}, {14, "1200H "}}));
}

}  // namespace
}  // namespace wh::test
