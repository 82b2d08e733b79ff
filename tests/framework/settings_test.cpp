/*
 * Checks how text becomes a Settings value by three routes: ParseSettings takes a whole text and
 * the name to quote in its messages, LoadSettings takes a directory and a list of overrides, and
 * ApplySetting changes an existing value from one KEY=VALUE text. The tests go from a text that
 * sets many keys, through the defaults and the refusals, to overrides laid over a file. Refusals
 * are expected as SettingsError, and their tables often hold just a telling part of the message,
 * so the wording around it may change.
 */
#include "framework/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scratch_directory.h"
#include "support/expect_failure.h"

namespace wh {
namespace {

TEST(Settings, EveryKeyIsRead) {
    const Settings s = ParseSettings(R"(
[suite]
company_name = "Müller & Söhne"
banner_text = "Payroll 1991/92"
current_date = "29.02.92"
data_extension = ".002"
capital_titles = 0
version_name = "Ledgers"
version_contact = "0123 456789"

[printer]
new_page = "\u000C"
enlarged_on = "\u001BW1"
enlarged_off = "\u001BW0\u00FF"
output = "/tmp/report.txt"
command = "lp -d office"
format = "pdf"

[drives]
B = "floppy"
c = "/srv/payroll"

[install]
initial_password = "SECRET"
max_employees = 999
)",
                                     "w.toml");
    // Each umlaut becomes one byte, 0x81 and 0x94, where UTF-8 has two. The hex escapes may be
    // followed directly by l and h because those are not hex digits.
    EXPECT_EQ(s.companyName, "M\x81ller & S\x94hne");  // in the PC character set
    EXPECT_EQ(s.bannerText, "Payroll 1991/92");
    EXPECT_EQ(s.currentDate, "29.02.92");
    EXPECT_EQ(s.dataExtension, ".002");
    EXPECT_EQ(s.capitalTitles, 0);
    EXPECT_EQ(s.versionName, "Ledgers");
    EXPECT_EQ(s.versionContact, "0123 456789");
    EXPECT_EQ(s.printer.newPage, "\f");
    EXPECT_EQ(s.printer.enlargedOn, "\x1bW1");
    EXPECT_EQ(s.printer.enlargedOff, "\x1bW0\xff");
    EXPECT_EQ(s.printer.output, "/tmp/report.txt");
    EXPECT_EQ(s.printer.command, "lp -d office");
    EXPECT_TRUE(s.printer.pdf);
    EXPECT_EQ(s.drives.at('B'), "floppy");
    // The text names this drive with a small c; the map holds it under the capital letter.
    EXPECT_EQ(s.drives.at('C'), "/srv/payroll");
    EXPECT_EQ(s.initialPassword, "SECRET");
    EXPECT_EQ(s.maxEmployees, 999);
}

TEST(Settings, DefaultsWithoutAFile) {
    ScratchDirectory home;
    // The directory is empty and there are no overrides, so a missing settings file must give the
    // defaults and not a failure.
    const Settings s = LoadSettings(home.Path(), {});
    EXPECT_EQ(s.companyName, "");
    // No value is different from an empty text: without a date here EnterSuite takes the day it is
    // handed.
    EXPECT_FALSE(s.currentDate.has_value());
    EXPECT_EQ(s.dataExtension, ".001");
    EXPECT_EQ(s.capitalTitles, kTrue);
    EXPECT_FALSE(s.versionName.has_value());
    EXPECT_EQ(s.printer.newPage, "\f");
    EXPECT_EQ(s.printer.enlargedOn, "");
    EXPECT_EQ(s.printer.enlargedOff, "");
    EXPECT_FALSE(s.printer.pdf);
    EXPECT_TRUE(s.drives.empty());
    EXPECT_EQ(s.maxEmployees, 100);
}

TEST(Settings, FaultsNameTheFileTheLineAndWhatIsWrong) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"[suite]\ncompany = \"x\"\n", "w.toml line 2: unknown key suite.company"},
        {"[payroll]\nx = 1\n", "w.toml line 1: unknown key payroll"},
        {"suite = 3\n", "w.toml line 1: suite must be a table of settings"},
        {"[suite]\n\ncapital_titles = \"yes\"\n",
         "w.toml line 3: suite.capital_titles must be a whole number"},
        {"[suite]\ncapital_titles = 70000\n",
         "line 2: suite.capital_titles must be a whole number from -32768"},
        {"[suite]\ncompany_name = 12\n", "w.toml line 2: suite.company_name must be a text"},
        {"[suite]\ncompany_name = \"1234567890123456789012345678901\"\n", "is longer than 30 characters"},
        {"[suite]\ncompany_name = \"\u20AC Ltd\"\n",
         "company_name has a character the PC character set lacks"},
        {"[suite]\ncurrent_date = \"29.02.91\"\n",
         "w.toml line 2: suite.current_date is not a date DD.MM.YY"},
        {"[suite]\ncurrent_date = \"290292\"\n", "suite.current_date is not a date DD.MM.YY"},
        {"[suite]\ncurrent_date = 1992-02-29\n", "suite.current_date must be a text"},
        {"[suite]\ndata_extension = \"/../x\"\n", "data_extension must be a dot and three letters or digits"},
        {"[install]\nmax_employees = 1000\n",
         "line 2: install.max_employees must be a whole number from 1 to 999"},
        {"[install]\nmax_employees = 0\n", "install.max_employees must be a whole number from 1 to 999"},
        {"[install]\ninitial_password = \"secret\"\n", "initial_password must be at most 7 capital letters"},
        {"[printer]\nenlarged_on = \"\u0100\"\n", "printer.enlarged_on holds a character above \\u00FF"},
        {"[printer]\nformat = \"PDF\"\n", "line 2: printer.format must be \"text\" or \"pdf\""},
        {"[drives]\nBB = \"x\"\n", "line 2: unknown key drives.BB"},
        {"[drives]\nB = 2\n", "drives.B must be a text"},
        {"[suite]\ncompany_name = \"x\n", "w.toml line 2:"},  // the TOML reader's own complaint
    };
    for (const auto& c : cases) {
        // The name w.toml is a mere label for the messages; no such file is opened.
        test::ExpectFailure<SettingsError>([&] { ParseSettings(c.text, "w.toml"); }, c.message);
    }
}

TEST(Settings, SetReadsTheValueAsTheKeysType) {
    Settings s;
    // The key ends at the first equals sign, so the second one stays in the value together with
    // its blanks.
    ApplySetting(s, "suite.company_name=ACME = Widgets");
    ApplySetting(s, "suite.capital_titles=-1");
    ApplySetting(s, "install.max_employees=250");
    ApplySetting(s, R"(printer.enlarged_on="\u001BW1")");
    ApplySetting(s, "drives.a=/mnt/a");
    EXPECT_EQ(s.companyName, "ACME = Widgets");
    EXPECT_EQ(s.capitalTitles, -1);
    EXPECT_EQ(s.maxEmployees, 250);
    EXPECT_EQ(s.printer.enlargedOn, "\x1bW1");
    EXPECT_EQ(s.drives.at('A'), "/mnt/a");

    // The message repeats the whole assignment after --set, so that a user who gave several can
    // tell which one failed. A number must use up its text: 12x is refused and not read as 12.
    const struct {
        std::string assignment;
        std::string message;
    } faults[] = {
        {"suite.company_name", "--set suite.company_name: expected KEY=VALUE"},
        {"=x", "expected KEY=VALUE"},
        {"suite.capital_titles=yes",
         "--set suite.capital_titles=yes: suite.capital_titles must be a whole number"},
        {"install.max_employees=12x", "install.max_employees must be a whole number"},
        {"install.max_employees=0", "install.max_employees must be a whole number from 1 to 999"},
        {"suite.nothing=1", "--set suite.nothing=1: unknown key suite.nothing"},
        {"suite.current_date=31.04.91", "suite.current_date is not a date DD.MM.YY"},
        {R"(printer.new_page="\q")", "--set printer.new_page=\"\\q\":"},
    };
    for (const auto& f : faults) {
        test::ExpectFailure<SettingsError>([&] { ApplySetting(s, f.assignment); }, f.message);
    }
}

TEST(Settings, FileThenSetOverrides) {
    ScratchDirectory home;
    PutFileBytes(home / kSettingsFileName,
                 "[suite]\ncompany_name = \"From File\"\ndata_extension = \".003\"\n");
    const std::vector<std::string> assignments{"suite.company_name=From Set"};
    const Settings s = LoadSettings(home.Path(), assignments);
    EXPECT_EQ(s.companyName, "From Set");
    // The override names another key, so the value from the file has to survive it.
    EXPECT_EQ(s.dataExtension, ".003");

    // Replaces the first file. LoadSettings has no label to quote, so the message must carry the
    // full path of the file it read.
    PutFileBytes(home / kSettingsFileName, "[suite]\nbanner = 1\n");
    test::ExpectFailure<SettingsError>(
        [&] { LoadSettings(home.Path(), {}); },
        (home.Path() / kSettingsFileName).string() + " line 2: unknown key suite.banner");
}

}  // namespace
}  // namespace wh
