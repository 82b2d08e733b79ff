/*
 * These tests enter the suite in a scratch home directory and read back the state that entry
 * leaves. EnterSuite takes the settings, the home directory and today's date; it returns a flag
 * for a new installation together with the shared state. The drive and colour scheme in that state
 * come from the five flag characters in the status file, the other texts from the settings. Each
 * ScratchDirectory gives a test a home of its own, so flags written by one case do not reach the
 * next.
 */
#include "framework/suite_entry.h"

#include <gtest/gtest.h>

#include <regex>

#include "framework/scratch_directory.h"
#include "framework/status_file.h"
#include "support/expected_colours.h"

namespace wh {
namespace {

TEST(SuiteEntry, NewInstallationWritesTheFirstFlags) {
    ScratchDirectory home;
    const SuiteEntry entry = EnterSuite(Settings{}, home.Path(), "18.05.91");
    EXPECT_TRUE(entry.newInstallation);
    // The five flag characters are stored between double quotes and closed with CR LF, nine bytes
    // in all. The state holds the same five without the quotes or the line end.
    EXPECT_EQ(FileBytes(home / kStatusFileName), "\" C 1Y\"\r\n");
    EXPECT_EQ(entry.state.StatusText, " C 1Y");
    for (const std::string& drive : entry.state.DataDrive)
        EXPECT_EQ(drive, "C");
    EXPECT_EQ(entry.state.Colours, test::ExpectedColours(1));
    // Entered again before the data files were made, it is still new; with CODETS on drive C it is not.
    EXPECT_TRUE(EnterSuite(Settings{}, home.Path(), "18.05.91").newInstallation);
    // With no drive setting, drive C is the directory C under the home. An empty codets.001 is
    // enough to end the first-use state, so this entry must come after the one above, which relies
    // on the file being absent.
    std::filesystem::create_directory(home / "C");
    PutFileBytes(home / "C" / "codets.001", "");
    EXPECT_FALSE(EnterSuite(Settings{}, home.Path(), "18.05.91").newInstallation);
}

TEST(SuiteEntry, DrivesAndColoursComeFromStatusPay) {
    const struct {
        std::string flags;
        std::string drive;
        // Counting from 0, character 1 is the drive, character 3 the scheme and character 4 the
        // first-use mark. So "xD25 " gives drive D and scheme 5, and its x and 2 change neither. A
        // scheme of 9 or a blank falls back to scheme 1.
        int scheme;
    } cases[] = {{"xD25 ", "D", 5}, {" B 3Y", "B", 3}, {" A 9 ", "A", 1}, {" A   ", "A", 1}};
    for (const auto& c : cases) {
        ScratchDirectory home;
        WriteStatusFile(home.Path(), c.flags);
        const SuiteEntry entry = EnterSuite(Settings{}, home.Path(), "18.05.91");
        // No payroll is there: only the first-use state makes the installation new.
        EXPECT_EQ(entry.newInstallation, c.flags[4] == 'Y') << c.flags;
        EXPECT_EQ(entry.state.StatusText, c.flags);
        for (const std::string& drive : entry.state.DataDrive)
            EXPECT_EQ(drive, c.drive) << c.flags;
        EXPECT_EQ(entry.state.Colours, test::ExpectedColours(c.scheme)) << c.flags;
        // Schemes count from 1 but the table of expected ones from 0, hence the step down by one.
        EXPECT_EQ(entry.state.FillCharacter,
                  test::kExpectedSchemes[static_cast<std::size_t>(c.scheme - 1)].fillCharacter)
            << c.flags;
    }
}

TEST(SuiteEntry, TheRestComesFromTheSettings) {
    ScratchDirectory home;
    Settings settings;
    settings.companyName = "ACME LTD";
    settings.bannerText = "Payroll Plus";
    settings.dataExtension = ".002";
    settings.capitalTitles = 0;
    settings.printer.newPage = "NP";
    settings.printer.enlargedOn = "ON";
    settings.printer.enlargedOff = "OFF";
    const SharedState today = EnterSuite(settings, home.Path(), "01.04.92").state;
    EXPECT_EQ(today.CurrentDate, "01.04.92");
    // The number is year, month, day: 92 * 10000 + 4 * 100 + 1 = 920401. Six digits fit a float
    // exactly, so comparing for equality is sound.
    EXPECT_EQ(today.CurrentDateNumber, 920401.0f);
    // A date in the settings wins over the one passed in; the entry above, made while none was set
    // here, took the passed date.
    settings.currentDate = "31.12.99";
    const SharedState s = EnterSuite(settings, home.Path(), "01.04.92").state;
    EXPECT_EQ(s.CurrentDate, "31.12.99");
    EXPECT_EQ(s.CurrentDateNumber, 991231.0f);
    EXPECT_EQ(s.CompanyName, "ACME LTD");
    EXPECT_EQ(s.BannerText, "Payroll Plus");
    EXPECT_EQ(s.DataExtension, ".002");
    EXPECT_EQ(s.CapitalTitles, 0);
    EXPECT_EQ(s.NewPageCode, "NP");
    EXPECT_EQ(s.PrinterCodeOn, "ON");
    EXPECT_EQ(s.PrinterCodeOff, "OFF");
    EXPECT_EQ(s.IndexFlag, "N");
    EXPECT_EQ(s.UnusedText1, "");
    EXPECT_EQ(s.UnusedText2, "");
}

TEST(SuiteEntry, TodayIsADate) {
    const std::string today = TodayDate();
    // The pattern checks only the shape, which 31.02.92 would also pass; CheckDottedDate then asks
    // for a real day.
    EXPECT_TRUE(std::regex_match(today, std::regex(R"(\d\d\.\d\d\.\d\d)"))) << today;
    EXPECT_TRUE(CheckDottedDate(today).valid);
}

TEST(SuiteEntry, DriveDirectoriesLieUnderTheProgramDirectoryUnlessAbsolute) {
    Settings settings;
    settings.drives['B'] = "floppy";
    settings.drives['D'] = "/srv/d";
    const DriveMap map = MakeDriveMap(settings, "/home/pay");
    EXPECT_EQ(map.DriveDirectory('B'), "/home/pay/floppy");
    EXPECT_EQ(map.DriveDirectory('D'), "/srv/d");
    // A letter without a setting gets a directory named after itself under the program directory.
    EXPECT_EQ(map.DriveDirectory('C'), "/home/pay/C");
}

}  // namespace
}  // namespace wh
