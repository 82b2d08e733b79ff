/*
 * Plants one fault at a time in a small payroll built in memory, writes it to a scratch directory
 * and compares what the payroll check reports with the file, record, field and severity expected.
 * Samples are changed in memory first and reach the disk with Write, which Check calls itself and
 * CheckRun leaves to its caller. The first tests judge the findings directly, the next ones the
 * command's status, output, JSON and repair, and the last ones start the real program. The shape
 * check done at a start is held against the whole check, so the two cannot drift apart.
 */
#include "modules/check/payroll_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/payroll_location.h"
#include "framework/session_lock.h"
#include "modules/check/check_command.h"
#include "modules/check/sample_payroll.h"
#include "support/faulty_file_system.h"
#include "support/suite_run.h"

namespace wh {

using namespace wh::check;

namespace {

using test::SamplePayroll;

// Writes the sample before locating it, so a test can change `files` and call this straight away.
// The third argument of CheckPayroll stays at its default, and nothing but the findings is handed
// back.
std::vector<CheckFinding> Check(const SamplePayroll& sample) {
    sample.Write();
    const PayrollLocation payroll = LocatePayroll(sample.Home());
    return CheckPayroll(payroll.state, payroll.drives, {}).findings;
}

// Puts each finding on its own line, so no findings gives "". Tests compare with "" rather than
// count, because a failure then prints the unexpected findings.
std::string Lines(const std::vector<CheckFinding>& findings) {
    std::string text;
    for (const CheckFinding& finding : findings)
        text += FindingText(finding) + "\n";
    return text;
}

// What one run of the command gave. The tests below expect status 0 for no problems, 1 for
// problems found and 2 when the check could not run at all.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command inside the test process with string streams in place of the terminal. It does
// not write the sample: without an earlier Write or Check the home is empty and the run ends with
// status 2.
CommandRun CheckRun(const SamplePayroll& sample, CheckOptions options = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> none;
    const int status = CheckCommand({sample.Home(), none}, options, out, err);
    return {status, out.str(), err.str()};
}

// Every fault test relies on this one: if the untouched sample gave a finding, no planted fault
// could be reported alone. Check has written the files, so CheckRun finds them in place. The 18
// files are the 17 of a new payroll and PMFKEY.
TEST(PayrollCheck, TheSoundSamplePayrollHasNoProblem) {
    SamplePayroll sample;
    EXPECT_EQ(Lines(Check(sample)), "");
    const CommandRun run = CheckRun(sample);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "18 files checked: no problems\n");
}

TEST(PayrollCheck, AKeyIndexMayBeMissingWhileNoEmployeeWasEverCreated) {
    SamplePayroll sample;
    sample.files = SamplePayroll().files;
    // Records 2, 3 and 5 are those the constructor lays employees into. The 15 characters cover
    // the whole surname field at offset 4, which turns the records back into free ones.
    for (const long number : {2L, 3L, 5L})
        sample.Put("PMF1", number, 4, "NOT USED       ");
    // Record 1 is the header and employees start at record 2, so 1 as the highest number in use
    // says that there is no employee. The count must go down with the records, or it would
    // contradict them.
    sample.PutHex("PMF1", 1, 10, "01 00");  // HighestInUse 1
    // With employees in use the same missing file is an error, as the case "PMFKEY missing" below
    // shows.
    sample.files.erase("PMFKEY");
    EXPECT_EQ(Lines(Check(sample)), "");
}

// One finding a fault must give. Record 0 and an empty field stand for a finding about the file as
// a whole, such as a missing file.
struct Expected {
    std::string file;  // PMF1, ..., or STATUS.PAY
    long record;
    std::string field;
    // Cases leave this out for errors and name W for warnings.
    Severity severity = Severity::Error;
};

// A fault with all the findings it causes. The name goes into the trace, as the cases share one
// test.
struct FaultCase {
    std::string name;
    // Changes the sample in memory and runs before it is written, so it can also take a file out
    // of the payroll.
    std::function<void(SamplePayroll&)> plant;
    std::vector<Expected> expected;
};

// The table behind the fault test, built at the first call and kept, so the reference returned
// stays valid. Where a fault would upset a second rule, the case adjusts the related data too, so
// that the listed findings remain the whole result.
const std::vector<FaultCase>& FaultCases() {
    using S = SamplePayroll;
    constexpr Severity W = Severity::Warning;
    // Numbers are planted as raw bytes, integers low byte first. In an MBF single the last byte is
    // the exponent plus 128 and the byte before it holds the sign and the top of the fraction,
    // whose leading 1 is implied. So 00 00 48 88 has exponent 8 and fraction C8 hex over 256,
    // which gives 200. Findings are compared by position, so the order within `expected` matters.
    static const std::vector<FaultCase> cases{
        // Presence and shape
        {"a file missing", [](S& s) { s.files.erase("PAYE"); }, {{"PAYE", 0, ""}}},
        {"a size not whole records", [](S& s) { s.files["PMF3"] += "xyz"; }, {{"PMF3", 0, ""}}},
        {"fewer records than the table holds",
         [](S& s) { s.files["DTAB"].resize(98 * 64); },
         {{"DTAB", 0, ""}}},
        {"an employee file shorter than MaxEmployees: the employee in use lacks his record",
         [](S& s) { s.files["PMF5"].resize(4 * 160); },
         {{"PMF5", 0, ""}, {"PMF5", 5, ""}}},
        {"MaxEmployees out of range",
         [](S& s) { s.PutHex("PMF1", 1, 8, "6C C7"); },
         {{"PMF1", 1, "MaxEmployees"}}},
        {"HighestInUse out of range",
         [](S& s) { s.PutHex("PMF1", 1, 10, "00 00"); },
         {{"PMF1", 1, "HighestInUse"}}},
        {"HighestInUse below an employee in use",
         [](S& s) {
             // 03 00 is 3, while employee 5 stays in use above it. The key index is cut to
             // employees 2 and 3 as well, since an index still listing 5 could add a finding of
             // its own.
             s.PutHex("PMF1", 1, 10, "03 00");
             s.files["PMFKEY"] = " 2 \r\n 3 \r\n";  // the order the reindex gives up to 3
         },
         {{"PMF1", 1, "HighestInUse"}}},
        {"PIWSEG's count of its records",
         [](S& s) { s.PutHex("PIWSEG", 1, 0, "31 00"); },
         {{"PIWSEG", 1, "SegmentCount"}}},
        {"CODETS a line short",
         [](S& s) { s.files["CODETS"].erase(s.files["CODETS"].rfind("\"Y\"")); },
         {{"CODETS", 42, ""}}},
        {"SSPRATES with a text for a number",
         [](S& s) { s.files["SSPRATES"] = "185,52.5\r\n52,43.5\r\n52,abc\r\n80\r\n910406\r\n"; },
         {{"SSPRATES", 3, ""}}},
        {"PMFKEY with a line that is no number",
         [](S& s) { s.files["PMFKEY"] = " 5 \r\n x \r\n"; },
         {{"PMFKEY", 2, ""}}},
        // Values
        {"an MBF single of exponent 0 with a fraction",
         [](S& s) { s.PutHex("PMF2", 2, 43, "01 00 00 00"); },
         {{"PMF2", 2, "NiEarnings1a"}}},
        {"an MBF double that is blanks",
         [](S& s) { s.Put("PMF3", 3, 4, "        "); },
         {{"PMF3", 3, "YtdTotalPay"}}},
        {"a control byte in a text",
         [](S& s) { s.Put("PMF6", 3, 5, "\x07"); },
         {{"PMF6", 3, "AddressLine 1"}}},
        {"a control byte in a text of CODETS",
         [](S& s) { s.files["CODETS"].replace(1, 1, "\x01"); },
         {{"CODETS", 1, "DetailsCompanyName"}}},
        {"a date that is none", [](S& s) { s.Put("PMF1", 2, 40, "310291"); }, {{"PMF1", 2, "BirthDate", W}}},
        {"a pay frequency no rule lets in",
         [](S& s) { s.Put("PMF1", 5, 38, "X"); },
         {{"PMF1", 5, "PayFrequency", W}}},
        {"a tax code the rule refuses",
         [](S& s) { s.Put("PMF1", 5, 31, "K123  "); },
         {{"PMF1", 5, "TaxCode", W}}},
        {"hours of 0 on an annual rate",
         [](S& s) { s.PutHex("PMF1", 3, 109, "00 00 00 00"); },
         {{"PMF1", 3, "HoursWorked", W}}},
        {"money beyond 999999 pounds",
         [](S& s) { s.PutHex("PMF3", 2, 4, "00 00 00 00 00 00 00 A0"); },  // 2^31 pence
         {{"PMF3", 2, "YtdTotalPay", W}}},
        {"a director period beyond the year",
         [](S& s) {
             // Offset 27 holds the N that LayEmployee laid after the sex. It becomes Y together
             // with the period, and 35 hex is 53.
             s.Put("PMF1", 2, 27, "Y");
             s.PutHex("PMF3", 2, 63, "35 00");  // 53 for a weekly-paid employee
         },
         {{"PMF3", 2, "DirectorPeriod", W}}},
        {"a scheme amount beyond 99999.99 pounds",
         [](S& s) { s.PutHex("PMF7", 2, 42, "00 00 00 99"); },  // 2^24 pence
         {{"PMF7", 2, "EeAmount 1", W}}},
        {"a pay element code out of range",
         [](S& s) {
             // CODETS is text, so the code is found by its content. "05" takes the place of "11"
             // with the same length, which keeps the line's shape.
             std::string& c = s.files["CODETS"];
             c.replace(c.find("\"11\",\"BONUS\""), 4, "\"05\"");
             // Smith's second inclusion used element 11, which is now gone. Its code is blanked,
             // its amount set to 0 and the inclusion count lowered from 2 (exponent byte 82) to 1
             // (81). Left as they were, they would give the further finding of an undefined
             // inclusion code.
             s.Put("PMF4", 2, 18, "  ");
             s.PutHex("PMF4", 2, 20, "00 00 00 00");
             s.PutHex("PMF4", 2, 4, "00 00 00 81");
         },
         {{"CODETS", 7, "ElementCode", W}}},
        {"a rate table percentage beyond 100",
         [](S& s) { s.PutHex("NIRATES", 1, 10, "00 00 48 88"); },
         {{"NIRATES", 1, "NcRateA 2", W}}},  // 200
        {"an effective date that is none",
         [](S& s) { s.PutHex("TAXRATES", 1, 102, "00 00 00 81"); },
         {{"TAXRATES", 1, "TaxEffectiveFrom", W}}},  // 1
        {"a colour scheme that is none",
         [](S& s) { s.status = " C 9 "; },
         {{"STATUS.PAY", 1, "StatusFlags", W}}},
        // Cross-references
        {"a department that DTAB does not hold",
         [](S& s) { s.PutHex("DTAB", 12, 0, "00 00"); },
         {{"DTAB", 12, "DepartmentNumber"}, {"PMF1", 3, "DeptCode"}}},
        {"an inclusion code CODETS does not define",
         [](S& s) { s.Put("PMF4", 2, 18, "22"); },
         {{"PMF4", 2, "InclusionCode 2"}}},
        {"a fund PFCO has not set up",
         [](S& s) { s.PutHex("PMF7", 2, 14, "02 00"); },
         {{"PMF7", 2, "FundTableNo 1"}}},
        {"a fund number beyond PFCO",
         [](S& s) { s.PutHex("PMF7", 2, 14, "96 00"); },
         {{"PMF7", 2, "FundTableNo 1"}}},
        {"a group fund PFCO has not set up",
         [](S& s) {
             // The eight characters replaced are the four numbers "0,0,0,0," before "YNN", and the
             // fourth becomes 7. The sample sets up fund 1 in PFCO and not fund 7.
             std::string& c = s.files["CODETS"];
             c.replace(c.find("0,0,0,0,\"YNN"), 8, "0,0,0,7,");
         },
         {{"CODETS", 41, "GroupFundPpp"}}},
        {"PMFKEY missing", [](S& s) { s.files.erase("PMFKEY"); }, {{"PMFKEY", 0, ""}}},
        {"PMFKEY in another order",
         [](S& s) { s.files["PMFKEY"] = " 2 \r\n 5 \r\n 3 \r\n"; },
         {{"PMFKEY", 1, "EmployeeNumber"}}},
        {"PMFKEY listing a free record",
         [](S& s) { s.files["PMFKEY"] += " 4 \r\n"; },
         {{"PMFKEY", 4, "EmployeeNumber"}}},
        {"PMFKEY leaving an employee out",
         [](S& s) { s.files["PMFKEY"] = " 5 \r\n 2 \r\n"; },
         {{"PMFKEY", 0, ""}}},
    };
    return cases;
}

// Each case starts from a fresh sample, so no fault carries over into the next. Record, field and
// severity are compared as well as the file, since a finding in the right file could still blame
// the wrong place.
TEST(PayrollCheck, EachFaultIsReportedAloneNamingFileRecordAndField) {
    for (const FaultCase& fault : FaultCases()) {
        SCOPED_TRACE(fault.name);
        SamplePayroll sample;
        fault.plant(sample);
        const std::vector<CheckFinding> findings = Check(sample);
        // The counts must agree before the loop indexes `expected`, or a surplus finding would
        // read past its end. ASSERT leaves the whole test, so the cases after a wrong count are
        // not tried.
        ASSERT_EQ(findings.size(), fault.expected.size()) << Lines(findings);
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const Expected& e = fault.expected[i];
            // The table has bare names such as PMF1, while findings name C:PMF1.001. STATUS.PAY
            // lies in the program directory and not on a drive, so it is compared as it stands.
            const std::string file = e.file == "STATUS.PAY" ? e.file : sample.FileName(e.file);
            EXPECT_EQ(findings[i].file, file) << Lines(findings);
            EXPECT_EQ(findings[i].record, e.record) << Lines(findings);
            EXPECT_EQ(findings[i].field, e.field) << Lines(findings);
            EXPECT_EQ(findings[i].severity, e.severity) << Lines(findings);
        }
    }
}

TEST(PayrollCheck, EachFileIsOpenedOnce) {
    SamplePayroll sample;
    sample.Write();
    // The payroll is located before the counter exists, so files opened on the way to it do not
    // count.
    const PayrollLocation payroll = LocatePayroll(sample.Home());
    const test::FaultyFileSystem counting({.only = test::Call::Open});
    // The result must be empty too: a check that gave up early could open fewer files and still
    // look thrifty.
    EXPECT_EQ(Lines(CheckPayroll(payroll.state, payroll.drives, {}).findings), "");
    EXPECT_EQ(counting.Calls(), 19u);  // the 18 data files and STATUS.PAY
}

// The shape check of a start takes the files from disk, the whole check from the bytes it read: with the
// counts they find the same, and a start opens PMF1 alone, for its header.
TEST(PayrollShape, TheFilesOnDiskGiveWhatTheBytesReadGive) {
    // These faults are all ones of shape, which both checks can see. A wrong value inside a record
    // would show up in the whole check alone and break the comparison.
    const std::vector<std::pair<std::string, std::function<void(SamplePayroll&)>>> faults{
        {"none", [](SamplePayroll&) {}},
        {"a size not whole records", [](SamplePayroll& s) { s.files["PMF3"] += "xyz"; }},
        {"fewer records than the table holds", [](SamplePayroll& s) { s.files["DTAB"].resize(98 * 64); }},
        {"no header record", [](SamplePayroll& s) { s.files["PMF1"].resize(100); }},
        {"MaxEmployees out of range", [](SamplePayroll& s) { s.PutHex("PMF1", 1, 8, "6C C7"); }},
        {"PIWSEG's count of its records", [](SamplePayroll& s) { s.PutHex("PIWSEG", 1, 0, "31 00"); }},
        {"PIWSEG empty", [](SamplePayroll& s) { s.files["PIWSEG"].clear(); }},
    };
    for (const auto& [name, plant] : faults) {
        SCOPED_TRACE(name);
        SamplePayroll sample;
        plant(sample);
        // Check also writes the files, so it has to come before the payroll is located and its
        // shape checked from disk.
        const std::vector<CheckFinding> whole = Check(sample);
        const PayrollLocation payroll = LocatePayroll(sample.Home());
        EXPECT_EQ(Lines(CheckPayrollShape(payroll.state, payroll.drives, ShapeChecks::Counts)), Lines(whole));
        // Created after the run with the counts, so that the opens counted are those of the start
        // check.
        const test::FaultyFileSystem counting({.only = test::Call::Open});
        const std::vector<CheckFinding> atStart =
            CheckPayrollShape(payroll.state, payroll.drives, ShapeChecks::AtStart);
        // PMF1 cut to 100 bytes is shorter than its 128-byte header record, and in that case no
        // file is opened at all.
        EXPECT_EQ(counting.Calls(), name == "no header record" ? 0u : 1u);
        // A start may find less than the whole check, but nothing that the whole check does not
        // report in the same words.
        for (const CheckFinding& finding : atStart)
            EXPECT_NE(
                std::find_if(whole.begin(), whole.end(),
                             [&](const CheckFinding& f) { return FindingText(f) == FindingText(finding); }),
                whole.end())
                << FindingText(finding);
    }
}

TEST(PayrollCheck, AnEffectiveDateIsTheNumberYYMMDDOfARealDate) {
    // The date is a number, so leading zeros are gone: 10101 is 010101 and 229 is 000229. The
    // refused ones include 290229, as 29 is no leap year, 910431, as April has 30 days, and
    // numbers with a sign, a fraction or a seventh digit.
    const std::vector<std::pair<std::string, bool>> dates{
        {"910406", true},  {"10101", true},   {"229", true},  // 29.02.00: 00 is a leap year
        {"280229", true},  {"290229", false}, {"991231", true},   {"501231", true},  {"910430", true},
        {"910431", false}, {"911301", false}, {"910400", false},  {"910001", false}, {"0", false},
        {"-0", false},     {"999999", false}, {"1000000", false}, {"-10101", false}, {"910406.5", false},
        {"0.5", false},    {"1E30", false},   {"1E-9", false},
    };
    for (const auto& [date, valid] : dates) {
        SCOPED_TRACE(date);
        SamplePayroll sample;
        sample.files["SSPRATES"] = "185,52.5\r\n52,43.5\r\n52,43.5\r\n80\r\n" + date + "\r\n";
        const std::vector<CheckFinding> findings = Check(sample);
        if (valid) {
            EXPECT_EQ(Lines(findings), "");
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << Lines(findings);
        EXPECT_EQ(findings[0].file, sample.FileName("SSPRATES"));
        EXPECT_EQ(findings[0].record, 5);
        EXPECT_EQ(findings[0].field, "SspEffectiveFrom");
        EXPECT_EQ(findings[0].expected, "a date as the number YYMMDD");
    }
}

// The two faults differ in severity so that the total shows both counts. The error in PMF7 is
// expected ahead of the warning in PMF1, although it is planted second.
TEST(CheckCommand, ProblemsOneALineAndTheirCountInTheLastLine) {
    SamplePayroll sample;
    sample.Put("PMF1", 5, 38, "X");
    sample.PutHex("PMF7", 2, 14, "02 00");
    sample.Write();
    const CommandRun run = CheckRun(sample);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "error: C:PMF7.001 record 2 FundTableNo 1: found 2; expected 0 or a fund set up in PFCO\n"
              "warning: C:PMF1.001 record 5 PayFrequency: found \"X\"; expected one of W, 2, 4, M\n"
              "18 files checked: 2 problems (1 error, 1 warning)\n");
}

// With JSON the total moves to the error stream, so that each line of the output is an object a
// reader can parse on its own.
TEST(CheckCommand, JsonLinesGiveTheSameFindings) {
    SamplePayroll sample;
    sample.PutHex("PMF7", 2, 14, "02 00");
    // A missing file has neither record nor field, which JSON gives as null where the findings
    // hold 0 and "".
    sample.files.erase("PAYE");
    sample.Write();
    CheckOptions options;
    options.json = true;
    const CommandRun run = CheckRun(sample, options);
    EXPECT_EQ(run.status, 1);
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> objects;
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 2u) << run.out;
    EXPECT_EQ(objects[0], nlohmann::json::parse(R"({"file":"C:PAYE.001","record":null,"field":null,
        "found":"missing","expected":"the file of the payroll","severity":"error"})"));
    EXPECT_EQ(objects[1]["file"], "C:PMF7.001");
    // The record is a JSON number, while the value found is a string even for a numeric field.
    EXPECT_EQ(objects[1]["record"], 2);
    EXPECT_EQ(objects[1]["field"], "FundTableNo 1");
    EXPECT_EQ(objects[1]["found"], "2");
    EXPECT_EQ(run.err, "18 files checked: 2 problems (2 errors, 0 warnings)\n");
}

TEST(CheckCommand, RepairRebuildsAStaleKeyIndexAsTheReindexAndChangesNothingElse) {
    // An index in the wrong order, one that leaves out employee 3, and none at all, for which the
    // empty string stands.
    for (const std::string& stale :
         {std::string(" 2 \r\n 5 \r\n 3 \r\n"), std::string(" 5 \r\n 2 \r\n"), std::string()}) {
        SamplePayroll sample;
        if (stale.empty()) {
            sample.files.erase("PMFKEY");
        } else {
            sample.files["PMFKEY"] = stale;
        }
        sample.Write();
        // OnDisk reads drive C afresh, with any file a repair might leave behind. STATUS.PAY lies
        // outside it and is not compared.
        std::map<std::string, std::string> before = sample.OnDisk();
        CheckOptions options;
        options.repair = true;
        const CommandRun run = CheckRun(sample, options);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("repaired: C:PMFKEY.001"), std::string::npos) << run.out;
        std::map<std::string, std::string> after = sample.OnDisk();
        EXPECT_EQ(after.at("PMFKEY"), " 5 \r\n 2 \r\n 3 \r\n");  // keys 00LEE , 05SMIT, 12ADAM
        // The index is the one file meant to change. With it out of both maps, the rest must match
        // byte for byte.
        before.erase("PMFKEY");
        after.erase("PMFKEY");
        EXPECT_EQ(after, before);
        // A second run without repair shows that the rebuilt index passes the check itself, and
        // that status 0 did not come from the repair alone.
        EXPECT_EQ(CheckRun(sample).status, 0);
    }
}

TEST(CheckCommand, RepairLeavesTheKeyIndexOfADamagedEmployeeFileAndEveryOtherProblem) {
    SamplePayroll sample;
    sample.files["PMFKEY"] = " 2 \r\n x \r\n";
    // One byte too many means PMF1 no longer holds whole records. The index is derived from the
    // employee records, so it is not rebuilt from a file in this state.
    sample.files["PMF1"] += "x";
    sample.Put("PMF1", 3, 38, "X");
    sample.Write();
    const std::map<std::string, std::string> before = sample.OnDisk();
    CheckOptions options;
    options.repair = true;
    const CommandRun run = CheckRun(sample, options);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("C:PMFKEY.001 was not rebuilt"), std::string::npos) << run.err;
    // Equal maps mean that the faulty index is still there, the other two faults are untouched and
    // no new file was left.
    EXPECT_EQ(sample.OnDisk(), before);
}

TEST(CheckCommand, AProgressLineFollowsAPayrollOfManyEmployeesOnlyWhenAsked) {
    // The same three employees laid into a payroll of 250, large enough for the progress line to
    // appear.
    SamplePayroll sample(250);
    sample.Write();
    CheckOptions options;
    options.progress = true;
    const CommandRun shown = CheckRun(sample, options);
    EXPECT_EQ(shown.status, 0) << shown.out;
    EXPECT_EQ(shown.out, "18 files checked: no problems\n");
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // text begins with the progress line. The carriage return lets each update overwrite the one
    // before, and ESC [K clears what is left of a longer one.
    EXPECT_EQ(shown.err.rfind("\rChecking employees  ", 0), 0u) << shown.err;
    EXPECT_NE(shown.err.find("\rChecking employees  100%\x1b[K"), std::string::npos) << shown.err;
    EXPECT_TRUE(shown.err.ends_with("\r\x1b[K")) << shown.err;  // cleared at the end
    options.progress = false;
    EXPECT_EQ(CheckRun(sample, options).err, "");
    // A small payroll is checked too quickly for one.
    SamplePayroll small;
    small.Write();
    options.progress = true;
    EXPECT_EQ(CheckRun(small, options).err, "");
}

TEST(CheckCommand, CannotRunWithoutAPayrollOrWhileASessionHoldsIt) {
    SamplePayroll sample;
    // The sample has not been written yet, so the home holds no payroll.
    const CommandRun none = CheckRun(sample);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no payroll"), std::string::npos) << none.err;

    sample.Write();
    // The test process takes the lock and the program runs as a process of its own, so to the
    // program this is another session.
    LockProgramDirectory(sample.Home());
    std::string errors;
    std::string output;
    const int status = test::RunBinary({"check", "--home", sample.Home().string()}, &errors, &output);
    // Released before the results are judged, so the lock does not outlast the run it is meant to
    // hinder.
    ReleaseSessionLocks();
    EXPECT_EQ(status, 2);
    EXPECT_NE(errors.find("in use by another session"), std::string::npos) << errors;
    EXPECT_NE(errors.find("nothing was checked"), std::string::npos) << errors;
    EXPECT_EQ(output, "");
}

TEST(CheckCommand, ThroughTheBinary) {
    SamplePayroll sample;
    sample.files["PMFKEY"] = " 2 \r\n 5 \r\n 3 \r\n";
    sample.Write();
    std::string output;
    EXPECT_EQ(test::RunBinary({"check", "--home", sample.Home().string()}, nullptr, &output), 1);
    EXPECT_EQ(output,
              "error: C:PMFKEY.001 line 1 EmployeeNumber: found 2; expected 5 (the order of department and "
              "surname)\n18 files checked: 1 problem (1 error, 0 warnings)\n");
    EXPECT_EQ(test::RunBinary({"check", "--repair", "--home", sample.Home().string()}, nullptr, &output), 0);
    EXPECT_EQ(test::RunBinary({"check", "--home", sample.Home().string()}, nullptr, &output), 0);
    EXPECT_EQ(output, "18 files checked: no problems\n");
}

TEST(EntryStep, FilesOfAnImpossibleShapeAreNamedAndTheCheckSuggested) {
    // 6C C7 is C76C hex, 51052 unsigned, and read as a signed 16-bit number 51052 - 65536 =
    // -14484. NIRATES is one record of 512 bytes, so a byte more makes 513.
    const std::vector<std::pair<std::function<void(SamplePayroll&)>, std::string>> cases{
        {[](SamplePayroll& s) { s.PutHex("PMF1", 1, 8, "6C C7"); },
         "C:PMF1.001 record 1 MaxEmployees: found -14484; expected 1 to 1000"},
        {[](SamplePayroll& s) { s.files["NIRATES"] += "x"; },
         "C:NIRATES.001: found 513 bytes: 1 record and 1 bytes over; expected a whole number of 512-byte "
         "records"},
    };
    for (const auto& [plant, message] : cases) {
        SamplePayroll sample;
        plant(sample);
        sample.Write();
        const test::SuiteRun run = test::RunSuiteBinary(sample.Home(), "");
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.errors,
                  "wageharbour: " + message +
                      "\nwageharbour: run 'wageharbour check' for a report on the whole payroll\n");
        // The program must stop before it draws anything, so that the message is not lost behind a
        // screen.
        EXPECT_TRUE(run.screens.empty());
    }
    // A sound payroll starts at the main menu.
    SamplePayroll sound;
    // The counterpart: with the same empty keys a sound payroll does reach a screen, so the empty
    // list above is due to the fault.
    sound.Write();
    const test::SuiteRun run = test::RunSuiteBinary(sound.Home(), "");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ASSERT_FALSE(run.screens.empty());
}

}  // namespace
}  // namespace wh
