// WHCREATE run headless through the real binary: new payrolls from both callers, the questions and their
// checks, leaving at each question, and the texts and boxes on the screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modules/create/create_support.h"
#include "modules/create/expected_payroll.h"

namespace wh::test {

namespace {

const std::string kPassword = "PAYDAY";
const std::vector<std::string> kPasswordSetting = {"--set", "install.initial_password=" + kPassword};

// A payroll already on drive C, as WHUTIL would leave it, with items of its CODETS that a new one carries.
const CarriedItems kOldCarried{"R1", "R2", "R3", "R4", 4, 5, 6};

void WriteOldPayroll(const ScratchDirectory& home) {
    std::filesystem::create_directory(home.Path() / "C");
    for (const auto& [name, bytes] : ExpectedPayroll("OLD COMPANY", 3, "OLD", kOldCarried)) {
        std::string contents = bytes;
        if (name == "CODETS") {
            // The old bank details are made different from the blank ones that ExpectedPayroll
            // writes, so the byte comparison shows whether a new payroll wrongly takes them over.
            // If the blank text is missing, find gives npos and replace throws, which stops the
            // test here.
            const std::string blankBank = "\"00-00-00\",\" \",\" \",\"999/9999\"";
            contents.replace(contents.find(blankBank), blankBank.size(),
                             "\"12-34-56\",\"Barclays\",\"Leeds\",\"123/A\"");
        }
        PutFileBytes(home / ("C/" + name + kExtension), contents);
    }
    // ExpectedPayroll makes no key index, so the old payroll gets one here. When the new payroll
    // also goes to drive C, this file must be gone or the file count is wrong.
    PutFileBytes(home / "C/PMFKEY.001", " 2 \r\n");
}

// The drive must be a capital letter: it names the folder as it stands, and adding 32 gives the
// small letter that is typed.
struct Case {
    bool fromSuite;
    int employees;
    char drive;
};

class NewPayroll : public ::testing::TestWithParam<Case> {};

TEST_P(NewPayroll, HoldsTheInitialContentsAndRecordsTheDrive) {
    const Case c = GetParam();
    ScratchDirectory home;
    std::filesystem::create_directories(home.Path() / std::string(1, c.drive));
    std::vector<std::string> arguments = kPasswordSetting;
    // The limit of 999 lets the largest cases through, and the banner differs from PAYROLL so that
    // the banner checks can tell the two apart.
    arguments.insert(arguments.end(),
                     {"--set", "install.max_employees=999", "--set", "suite.banner_text=ACME LTD"});
    // The answers in order are name, drive, number of employees and y. Case{false, 5, 'D'} types
    // Acme Widgets, d, 5 and y, each followed by Enter.
    std::string keys = "Acme Widgets{Enter}" + std::string(1, static_cast<char>(c.drive + 32)) + "{Enter}" +
                       std::to_string(c.employees) + "{Enter}y{Enter}";
    if (c.fromSuite) {
        WriteOldPayroll(home);
        PutFileBytes(home / "STATUS.PAY", "\"xC12 \"\r\n");
        arguments.insert(arguments.end(),
                         {"--state", WriteCallerState(home, 'C', "xC12 ").string(), "WHCREATE"});
        // From the suite the run takes one more y, without Enter, except when the new payroll goes
        // to drive B.
        if (c.drive != 'B') keys += "y";
    }
    const SuiteRun run = RunSuiteBinary(home.Path(), keys, arguments, true);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;

    const auto expected =
        ExpectedPayroll("Acme Widgets", c.employees, kPassword, c.fromSuite ? kOldCarried : CarriedItems{});
    const auto files = DriveFiles(home, c.drive);
    // Equal counts, with each expected name then found, leave no room for an extra file.
    ASSERT_EQ(files.size(), expected.size()) << "only the 17 files, no temporaries and no key index";
    for (const auto& [name, bytes] : expected) {
        ASSERT_TRUE(files.count(name)) << name;
        EXPECT_TRUE(files.at(name) == bytes) << name << " differs from its initial contents";
    }

    const Snapshot* panel = FindLastScreen(run, "Tax Tables etc");
    ASSERT_NE(panel, nullptr);
    const std::string d(1, c.drive);
    EXPECT_EQ(panel->Text(8, 26, 23), "Creating  " + d + ":CODETS .001");
    // The panel shows one record more than the employees, right-aligned in five places: 5
    // employees give four blanks and 6.
    const std::string max = std::to_string(c.employees + 1);
    EXPECT_EQ(panel->Text(9, 26, 32),
              "Creating  " + d + ":PMF1   .001   -" + std::string(5 - max.size(), ' ') + max);
    // Ten segments go with each PMF1 record, so 999 employees give 10000, which just fills the
    // five places. A longer number would make the padding length wrap below zero.
    const std::string segments = std::to_string(10 * (c.employees + 1));
    EXPECT_EQ(panel->Text(16, 26, 32),
              "Creating  " + d + ":PIWSEG .001   -" + std::string(5 - segments.size(), ' ') + segments);
    EXPECT_EQ(panel->Text(19, 26, 32), "Creating  " + d + ":PAYE   .001   -  106");
    EXPECT_EQ(panel->Text(20, 26, 26), "Creating  " + d + ":Tax Tables etc");
    EXPECT_EQ(panel->Text(25, 1, 80).find("Please wait - the new data files are being created"), 14u)
        << "column 15";
    // The panel in the message colours (yellow on red in scheme 1), its shadow beside it.
    EXPECT_EQ(panel->Foreground(9, 26), 14);
    EXPECT_EQ(panel->Background(9, 26), 4);
    EXPECT_EQ(panel->Background(7, 21), 4);
    EXPECT_EQ(panel->Text(8, 58, 1), "█");
    EXPECT_EQ(panel->Text(2, 33, 15), "▌   PAYROLL   ▌") << "the banner WHCREATE sets over the setting";
    // The screen is brought up to date a bounded number of times, whatever the number of records.
    int shown = 0;
    for (const Snapshot& screen : run.screens)
        if (screen.Row(25).find("Please wait - the new data files") != std::string::npos) ++shown;
    EXPECT_LE(shown, 25);

    if (c.fromSuite) {
        // The flags are kept, the new drive is recorded, and WHMAIN takes the new files and name.
        EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\"x" + d + "12 \"\r\n");
        EXPECT_NE(run.screens.back().Row(3).find("Acme Widgets"), std::string::npos);
        EXPECT_NE(run.screens.back().Row(3).find("MAIN MENU"), std::string::npos);
        EXPECT_EQ(run.screens.back().Text(2, 37, 7), "PAYROLL") << "the banner is handed on";
        // A new payroll on another drive must leave the old one on C alone; the 14 characters are
        // the quoted old name and its comma.
        if (c.drive != 'C') {
            EXPECT_EQ(DriveFiles(home, 'C').at("CODETS").substr(0, 14), "\"OLD COMPANY\",");
        }
    } else {
        EXPECT_EQ(FileBytes(home / "STATUS.PAY"), "\" " + d + "11 \"\r\n");
        const Snapshot& last = run.screens.back();
        EXPECT_EQ(last.Text(12, 22, 36), "PAYROLL DATA FILES HAVE BEEN CREATED");
        EXPECT_EQ(last.Text(14, 27, 26), "To use WAGEHARBOUR, please");
        EXPECT_EQ(last.Text(15, 25, 30), "consult the Introductory Guide");
        EXPECT_EQ(last.cursorRow, 22);
        EXPECT_EQ(last.cursorColumn, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(BothCallers, NewPayroll,
                         ::testing::Values(Case{false, 1, 'C'}, Case{false, 5, 'D'}, Case{false, 999, 'C'},
                                           Case{true, 1, 'D'}, Case{true, 5, 'C'}, Case{true, 999, 'B'}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             // GoogleTest needs unique names of letters and digits; Case{true,
                             // 999, 'B'} becomes FromSuite999OnDriveB.
                             return std::string(param.param.fromSuite ? "FromSuite" : "AtInstallation") +
                                    std::to_string(param.param.employees) + "OnDrive" + param.param.drive;
                         });

}  // namespace
}  // namespace wh::test
