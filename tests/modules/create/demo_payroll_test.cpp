// `wageharbour --demo DIR`: the sample payroll is built once, holds what the screens would accept, and
// the main menu starts on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "files/company_files.h"
#include "files/employee_files.h"
#include "files/key_index.h"
#include "framework/status_file.h"
#include "framework/suite_entry.h"
#include "framework/values.h"
#include "modules/create/create_support.h"

namespace wh::test {

namespace {

// Starts the binary with --demo and a lone Esc as input, and gathers its exit status, error text
// and screens. The payroll goes into its own folder under the scratch directory, with the key and
// screen files beside it. One test calls this twice on the same directory to see that the second
// start leaves the payroll alone. The other builds the payroll once, opens it through the suite's
// own loaders and holds the employee records against the rules of the entry screens. Both need a
// zero exit status before they look at the files.
SuiteRun RunDemo(const ScratchDirectory& home) {
    PutFileBytes(home / "demo.keys", "{Esc}");
    SuiteRun run;
    run.exitStatus = RunBinary(
        {"--demo", (home.Path() / "payroll").string(), "--keys", (home.Path() / "demo.keys").string(),
         "--screens", (home.Path() / "demo.screens").string()},
        &run.errors);
    run.screens = ParseScreens(FileBytes(home / "demo.screens"));
    return run;
}

// Blank means exactly six spaces; any other text, an empty one included, goes to CheckDate.
bool ValidDateOrBlank(const std::string& date) {
    return date == "      " || CheckDate(date).valid;
}

// Takes plain capitals only, and is true for an empty text, so callers have to check the length
// themselves.
bool Letters(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The NI number the screen takes: two letters, six digits, a letter; or TN, the birth date (or 000000) and
// the sex.
bool ValidNiNumber(const std::string& ni, const EmployeeMainRecord& m) {
    // The length comes first because the pieces below don't prove it: AB123456 has an empty ninth
    // place, which Letters would accept.
    if (ni.size() != 9) return false;
    // TN is tried before the general rule, which it would also meet: TN000000X has the right shape
    // but must fail for an employee whose Sex is M.
    if (ni.substr(0, 2) == "TN")
        return (ni.substr(2, 6) == "000000" || CheckDate(ni.substr(2, 6)).valid) && ni.substr(8) == m.Sex;
    return Letters(ni.substr(0, 2)) && CheckDigits(ni.substr(2, 6)) && Letters(ni.substr(8));
}

TEST(DemoPayroll, IsBuiltOnceAndStartsTheMainMenu) {
    ScratchDirectory home;
    const SuiteRun first = RunDemo(home);
    ASSERT_EQ(first.exitStatus, 0) << first.errors;
    ASSERT_FALSE(first.screens.empty());
    EXPECT_NE(first.screens[0].Row(3).find("Harbour Lane Engineering Ltd"), std::string::npos);
    EXPECT_NE(first.screens[0].Row(3).find("MAIN MENU"), std::string::npos);
    const std::filesystem::path payroll = home.Path() / "payroll";
    EXPECT_EQ(ReadStatusFile(payroll), " C11 ");

    // A second start finds the payroll and leaves it as it is.
    std::filesystem::last_write_time(payroll / "C" / "PMF1.001", std::filesystem::file_time_type::min());
    // The time is read back instead of being compared with min(), as a file system may store
    // another value than the one asked for. A time this old makes a rewrite show even if it
    // follows at once.
    const auto before = std::filesystem::last_write_time(payroll / "C" / "PMF1.001");
    const SuiteRun again = RunDemo(home);
    ASSERT_EQ(again.exitStatus, 0) << again.errors;
    EXPECT_EQ(std::filesystem::last_write_time(payroll / "C" / "PMF1.001"), before);
}

TEST(DemoPayroll, HoldsValuesTheScreensAccept) {
    ScratchDirectory home;
    ASSERT_EQ(RunDemo(home).exitStatus, 0);
    const std::filesystem::path payroll = home.Path() / "payroll";
    const Settings settings;
    const SharedState state = EnterSuite(settings, payroll, "18.05.91").state;
    const DriveMap drives = MakeDriveMap(settings, payroll);

    const CompanyDetails company = LoadCompanyDetails(state, drives);
    EXPECT_NE(TrimRight(company.CompanyAddressLine[0]), "");
    EXPECT_EQ(company.BankSortCode.size(), 8u);
    EXPECT_EQ(company.GroupFundCosr, 1);

    EmployeeFiles files = OpenEmployeeFiles(state, drives, OpenMode::ReadOnly, {true, true});
    const std::optional<std::vector<long>> index = ReadKeyIndex(state, drives);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->size(), 12u);
    // The stored index must equal the order worked out afresh from PMF1, so an index that is out
    // of step with the records fails even when its length is right.
    EXPECT_EQ(*index, KeyIndexOrder(files.Pmf1));

    // These gather what occurs anywhere in the payroll. The loop checks each employee alone; the
    // checks after it ask whether the sample as a whole has enough variety.
    std::set<std::string> departments, frequencies, leavers;
    bool director = false, linkedBand = false, pollTax = false, sspHistory = false;
    for (const long number : *index) {
        const EmployeeRecordSet set = ReadEmployeeRecordSet(files, number);
        const EmployeeMainRecord& m = set.Main;
        SCOPED_TRACE(m.Surname);
        EXPECT_FALSE(m.Free);
        EXPECT_TRUE(CheckDigits(TrimRight(m.DeptCode)));
        EXPECT_NE(std::string("MF").find(m.Sex), std::string::npos);
        EXPECT_EQ(m.Initials, UpperCase(m.Initials));
        EXPECT_TRUE(m.TaxBasis == " " || m.TaxBasis == "1");
        EXPECT_TRUE(ValidNiNumber(set.Rates.NiNumber, m)) << set.Rates.NiNumber;
        EXPECT_NE(std::string("ABCDEX").find(set.YearToDate.NiLetter), std::string::npos);
        // Compares two truths, so it works both ways: a director needs a period above 0, and an
        // employee without the flag must not have one.
        EXPECT_EQ(m.DirectorFlag == "Y", set.YearToDate.DirectorPeriod > 0);
        EXPECT_NE(std::string("W24M").find(m.PayFrequency), std::string::npos);
        EXPECT_NE(std::string("CQTBA").find(m.PaymentMethod), std::string::npos);
        EXPECT_TRUE(m.RateIndicator != "A" || m.PayFrequency == "M") << "annual pay only when monthly";
        EXPECT_GT(m.RateOfPay, 0);
        EXPECT_TRUE(ValidDateOrBlank(m.BirthDate) && ValidDateOrBlank(m.JoinDate) &&
                    ValidDateOrBlank(m.LeaveDate));
        // A leave date and a leaver status come together or not at all.
        EXPECT_EQ(m.LeaveDate == "      ", m.LeaverStatus == " ");
        // Methods T, A and B need a sort code of six digits; C and Q are left unchecked.
        if (m.PaymentMethod == "T" || m.PaymentMethod == "A" || m.PaymentMethod == "B") {
            EXPECT_TRUE(CheckDigits(m.SortCode) && m.SortCode.size() == 6);
        }
        EXPECT_EQ(set.Inclusions.Entries[0].InclusionCode, "01");
        // The first inclusion is basic pay, and its standard amount must agree with what
        // BasicPayStandard works out from the main record.
        EXPECT_EQ(set.Inclusions.Entries[0].InclusionStandard, BasicPayStandard(m));
        for (const InclusionEntry& entry : set.Inclusions.Entries) {
            if (!IsEmptyCode(entry.InclusionCode)) {
                EXPECT_TRUE(FindCodeDescription(entry.InclusionCode, company.PayElements))
                    << entry.InclusionCode;
            }
        }
        departments.insert(m.DeptCode);
        frequencies.insert(m.PayFrequency);
        leavers.insert(m.LeaverStatus);
        director = director || (m.DirectorFlag == "Y" && set.YearToDate.DirectorPeriod == 1);
        sspHistory = sspHistory || set.SspSmp->AveragePayGuide > 0;
        for (const SchemeSlot& slot : set.Pension->Slots) {
            pollTax = pollTax || IsPollTaxSlot(slot);
            // A slot linked to "1" depends on the first slot, which must be marked M and have the
            // same type and fund. The result is assigned, not or-ed, so the last linked slot read
            // decides it and a bad link after a good one still shows.
            if (slot.LinkedTo == "1") {
                const SchemeSlot& master = set.Pension->Slots[0];
                linkedBand = master.LinkedTo == "M" && master.TypeCode == slot.TypeCode &&
                             master.FundTableNo == slot.FundTableNo;
            }
            if (slot.Active == "Y") {
                // What the pension screen's save check asks of an active scheme.
                EXPECT_NE(TrimRight(slot.PayMethod), "");
                // Poll tax slots follow their own rule: they need a maximum, and an employee
                // amount only for type "PTF ", whose trailing blank is part of the code. Other
                // schemes need an employee or an employer amount.
                if (IsPollTaxSlot(slot)) {
                    EXPECT_NE(slot.EePayMax, 0);
                    EXPECT_TRUE(slot.TypeCode != "PTF " || slot.EeAmount != 0);
                } else {
                    EXPECT_NE(TrimRight(slot.EmployeeContributes), "");
                    EXPECT_TRUE(slot.EeAmount != 0 || slot.ErAmount != 0);
                }
                EXPECT_NE(slot.FundTableNo, 0);
                // The slot's fund number is the record number in PFCO, and that record must hold a
                // fund in use.
                EXPECT_FALSE(IsUnusedFund(ReadRecord<FundRecord>(
                    OpenDataFile(state, drives, DataFile::PFCO, OpenMode::ReadOnly), slot.FundTableNo)));
            }
        }
    }
    EXPECT_EQ(departments.size(), 3u);
    // Four different values mean that W, 2, 4 and M all occur, given the check on each employee
    // above.
    EXPECT_EQ(frequencies.size(), 4u);
    EXPECT_EQ(leavers, (std::set<std::string>{" ", "8", "9"}));
    EXPECT_TRUE(director);
    EXPECT_TRUE(linkedBand);
    EXPECT_TRUE(pollTax);
    EXPECT_TRUE(sspHistory);
    // Twelve employees end at record 13, because PMF1 has one record more than its employees, as
    // in a new payroll.
    EXPECT_EQ(files.Header.HighestInUse, 13);
}

}  // namespace
}  // namespace wh::test
