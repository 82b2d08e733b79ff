#include "files/employee_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "files/expected_bytes.h"
#include "files/payroll_fixture.h"
#include "files/write_journal.h"
#include "framework/general_error.h"
#include "modules/create/new_payroll.h"
#include "support/faulty_file_system.h"
#include "support/unprivileged.h"

namespace wh {
namespace {

constexpr std::size_t kLength = kEmployeeRecordLength;

std::string Record(const std::string& file, long number, std::size_t length) {
    return file.substr(static_cast<std::size_t>(number - 1) * length, length);
}

RecordBytes RecordOf(const std::string& file, long number, std::size_t length = kLength) {
    const std::string text = Record(file, number, length);
    return RecordBytes(text.begin(), text.end());
}

std::string AsText(const ExpectedBytes& bytes) {
    return std::string(bytes.Bytes().begin(), bytes.Bytes().end());
}

// MBF encodings worked out by hand.
constexpr std::initializer_list<int> kSingleOne = {0x00, 0x00, 0x00, 0x81};
constexpr std::initializer_list<int> kSingleTwo = {0x00, 0x00, 0x00, 0x82};
constexpr std::initializer_list<int> kSingleHundred = {0x00, 0x00, 0x48, 0x87};
constexpr std::initializer_list<int> kDoubleHundred = {0, 0, 0, 0, 0, 0, 0x48, 0x87};
constexpr std::initializer_list<int> kDoubleMinusOne = {0, 0, 0, 0, 0, 0, 0x80, 0x81};

// A new payroll of five employee records (2 to 6) whose record 3 holds no blank anywhere in PMF1, PMF2,
// PMF3 and PMF6: every byte the save does not own must come back as it was.
class EmployeeSave : public ::testing::Test {
  protected:
    void SetUp() override {
        create::NoProgress quiet;
        create::CreatePayroll(payroll.state, payroll.drives, {"ACME", 5, "SECRET", std::nullopt}, quiet);
        EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadWrite);
        files.Pmf1.Write(3, NonBlankBytes(kLength, 1));
        files.Pmf2.Write(3, NonBlankBytes(kLength, 2));
        files.Pmf3.Write(3, NonBlankBytes(kLength, 3));
        files.Pmf6.Write(3, NonBlankBytes(kAddressRecordLength, 6));
        for (const char* name : {"PMF1", "PMF2", "PMF3", "PMF4", "PMF6"})
            before[name] = FileBytes(payroll.File(name));
    }

    // The file is as before but for the records given.
    void ExpectOnly(const std::string& name, const std::map<long, std::string>& changed,
                    std::size_t length = kLength) const {
        const std::string after = FileBytes(payroll.File(name));
        ASSERT_EQ(after.size(), before.at(name).size()) << name;
        for (long n = 1; n <= 6; ++n) {
            const auto it = changed.find(n);
            const std::string expected =
                it != changed.end() ? it->second : Record(before.at(name), n, length);
            EXPECT_EQ(Record(after, n, length), expected) << name << " record " << n;
        }
    }
    // Employee 3 as saved by Change, and the header raised to him.
    void ExpectSaved() const {
        const auto changed = ChangedRecords();
        const std::string header =
            AsText(ExpectedBytes(RecordOf(before.at("PMF1"), 1)).Text(0, "31.12.91").Raw(10, {3, 0}));
        ExpectOnly("PMF1", {{1, header}, {3, changed.at("PMF1")}});
        for (const char* name : {"PMF2", "PMF3", "PMF4"})
            ExpectOnly(name, {{3, changed.at(name)}});
        ExpectOnly("PMF6", {{3, changed.at("PMF6")}}, kAddressRecordLength);
    }
    void ExpectUnchanged() const {
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(FileBytes(payroll.File(name)), bytes) << name;
    }

    // Some changes on each of the five records of employee 3.
    static void Change(EmployeeRecordSet& set) {
        set.Main.Surname = "JONES";
        set.Main.RateOfPay = 100;
        set.Rates.NiNumber = "AB123456C";
        set.YearToDate.YtdTax = -1;
        set.Inclusions.Entries[0] = {"07", 100, 0};
        set.Inclusions.Entries[2] = {"01", 1, 0};
        set.Address.PostCode = "LS1 1AA";
    }
    // The records of employee 3 as Change leaves them, laid by hand over what they held.
    std::map<std::string, std::string> ChangedRecords() const {
        return {
            {"PMF1", AsText(ExpectedBytes(RecordOf(before.at("PMF1"), 3))
                                .Text(4, "JONES          ")
                                .Raw(101, kDoubleHundred))},
            {"PMF2", AsText(ExpectedBytes(RecordOf(before.at("PMF2"), 3)).Text(4, "AB123456C"))},
            {"PMF3", AsText(ExpectedBytes(RecordOf(before.at("PMF3"), 3)).Raw(20, kDoubleMinusOne))},
            // Compacted: basic pay first, then 07; the count is 2.
            {"PMF4", AsText(ExpectedBytes(RecordOf(before.at("PMF4"), 3))
                                .Raw(4, kSingleTwo)
                                .Text(8, "01")
                                .Raw(10, kSingleOne)
                                .Zeros(14, 4)
                                .Text(18, "07")
                                .Raw(20, kSingleHundred)
                                .Zeros(24, 4))},
            {"PMF6",
             AsText(
                 ExpectedBytes(RecordOf(before.at("PMF6"), 3, kAddressRecordLength)).Text(100, "LS1 1AA "))},
        };
    }

    PayrollFixture payroll;
    std::map<std::string, std::string> before;
};

TEST_F(EmployeeSave, ANewEmployeeAboveTheHighestWritesHisRecordsAndRaisesAndDatesTheHeader) {
    EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
    ASSERT_EQ(files.Header.HighestInUse, 1);
    EmployeeRecordSet set = ReadEmployeeRecordSet(files, 3);
    Change(set);
    SaveEmployee(files, payroll.dir.Path(), 3, set, "31.12.91");

    ExpectSaved();
    EXPECT_EQ(files.Header.HighestInUse, 3);
    EXPECT_EQ(files.Header.HeaderDate, "31.12.91");
}

TEST_F(EmployeeSave, AnEmployeeAtOrBelowTheHighestLeavesTheHeader) {
    EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadWrite);
    files.Header.HighestInUse = 3;
    WriteHeader(files.Pmf1, files.Header);
    before["PMF1"] = FileBytes(payroll.File("PMF1"));
    EmployeeRecordSet set = ReadEmployeeRecordSet(files, 3);
    Change(set);
    SaveEmployee(files, payroll.dir.Path(), 3, set, "31.12.91");
    ExpectOnly("PMF1", {{3, ChangedRecords().at("PMF1")}});
    EXPECT_EQ(files.Header.HeaderDate, "00.00.00");
}

TEST_F(EmployeeSave, AValueThatCannotBeHeldWritesNothingAnywhere) {
    EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
    EmployeeRecordSet set = ReadEmployeeRecordSet(files, 3);
    Change(set);
    set.Address.PrevNi[2].PrevNi1d = 1e40;
    try {
        SaveEmployee(files, payroll.dir.Path(), 3, set, "31.12.91");
        ADD_FAILURE() << "the overflow was not reported";
    } catch (const GeneralError& e) {
        EXPECT_EQ(e.Code(), error_code::kOverflow);
        EXPECT_EQ(e.File(), "B:PMF6.001");
    }
    ExpectUnchanged();
    EXPECT_EQ(files.Header.HighestInUse, 1);
}

// A crash at any call of the save: the next start (which puts back what a journal in place keeps) finds
// employee 3 either as he was or as saved, in every file, never a mix.
TEST_F(EmployeeSave, ACrashAtAnyCallLeavesTheOldEmployeeOrTheNewOne) {
    const auto save = [&] {
        EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
        EmployeeRecordSet set = ReadEmployeeRecordSet(files, 3);
        Change(set);
        SaveEmployee(files, payroll.dir.Path(), 3, set, "31.12.91");
    };
    const auto putBack = [&] {
        for (const auto& [name, bytes] : before)
            PutFileBytes(payroll.File(name), bytes);
    };
    std::size_t calls = 0;
    {
        const test::FaultyFileSystem counting;
        save();
        calls = counting.Calls();
    }
    putBack();
    std::size_t saved = 0;
    for (std::size_t k = 1; k <= calls; ++k) {
        SCOPED_TRACE("crash at call " + std::to_string(k));
        {
            const test::FaultyFileSystem crashing({.kind = test::Fault::Kind::Crash, .at = k});
            try {
                save();
            } catch (const GeneralError&) {
                // the report a stopped program never gives
            }
        }
        RecoverWriteJournal(payroll.dir.Path());
        if (FileBytes(payroll.File("PMF1")) == before.at("PMF1")) {
            EXPECT_EQ(saved, 0u) << "stopped later than a save that was made, yet not made";
            ExpectUnchanged();
        } else {
            ++saved;
            ExpectSaved();
        }
        EXPECT_FALSE(std::filesystem::exists(payroll.dir / kJournalFileName));
        putBack();
    }
    // The save is made at one call (the journal's removal): from there on every stop finds it made.
    EXPECT_GT(saved, 0u);
    EXPECT_LT(saved, calls / 2);
}

// A new employee saved with PMFKEY in the same change: the index lists him in his place at once, and
// the old index is not left beside it.
TEST_F(EmployeeSave, WithTheKeyIndexTheNewEmployeeHasHisPlaceAtOnce) {
    PutFileBytes(payroll.File("PMFKEY"), " 9 \r\n");
    EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
    EmployeeRecordSet set = ReadEmployeeRecordSet(files, 2);
    set.Main.Surname = "JONES";
    set.Main.DeptCode = "1 ";
    const KeyIndexFile index = KeyIndexLocation(payroll.state, payroll.drives);
    EXPECT_EQ(index.displayName, "B:PMFKEY.001");
    SaveEmployee(files, payroll.dir.Path(), 2, set, "31.12.91", index);
    // Employee 2 only: HighestInUse is raised to him, record 3 lies above it.
    EXPECT_EQ(FileBytes(payroll.File("PMFKEY")), " 2 \r\n");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(payroll.dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 18u) << "the payroll's 17 files and PMFKEY, no temporary";

    // Saved again above him, a second employee goes in front by his department.
    EmployeeRecordSet second = ReadEmployeeRecordSet(files, 3);
    Change(second);
    second.Main.DeptCode = "0 ";
    SaveEmployee(files, payroll.dir.Path(), 3, second, "31.12.91", index);
    EXPECT_EQ(FileBytes(payroll.File("PMFKEY")), " 3 \r\n 2 \r\n");
}

// PMFKEY may not be written (the employee files may): the save is refused as a whole with error 70 for
// the key index, and nothing changes, for the renames would replace it behind its back.
TEST_F(EmployeeSave, AKeyIndexThatMayNotBeWrittenRefusesTheWholeSave) {
    PutFileBytes(payroll.File("PMFKEY"), " 9 \r\n");
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(payroll.dir.Path()))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::group_write | fs::perms::others_read |
                                          fs::perms::others_write);
    fs::permissions(payroll.File("PMFKEY"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(payroll.dir.Path(), fs::perms::all);
    const int result = test::RunUnprivileged([&] {
        EmployeeFiles files = OpenEmployeeFiles(payroll.state, payroll.drives, OpenMode::ReadOnly);
        EmployeeRecordSet set = ReadEmployeeRecordSet(files, 3);
        Change(set);
        try {
            SaveEmployee(files, payroll.dir.Path(), 3, set, "31.12.91",
                         KeyIndexLocation(payroll.state, payroll.drives));
        } catch (const GeneralError& error) {
            return error.Code() == error_code::kPermissionDenied && error.File() == "B:PMFKEY.001" ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(result, 0) << "1: saved, 2: another error";
    ExpectUnchanged();
    EXPECT_EQ(FileBytes(payroll.File("PMFKEY")), " 9 \r\n");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(payroll.dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 18u) << "no temporary, no journal";
}

}  // namespace
}  // namespace wh
