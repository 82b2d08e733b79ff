// The pension and poll tax columns of the employee import: a bad value refused with the message the
// amend screen gives for it, schemes imported byte for byte as entered on the screen, and a change of one
// column that changes only its field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/values.h"
#include "modules/pensions/pensions_fixture.h"

namespace wh::test {
namespace {

// The tests run a staff CSV import on a test payroll and judge it by its status, its text and the
// employee's raw pension record. Where the amend screen is the standard, the same change is typed
// there, either on the same payroll without saving or on a second payroll that starts from the
// same bytes. A refused import must leave the record as it was, so those bytes are read just
// before the import runs. The slot length turns a field's offset in scheme 1 into the offset of
// the same field in scheme 2.
constexpr std::size_t kSlotLength = 106;

// Reads the record first and replaces slot 0 alone, so the employee's other schemes go back as
// they were.
void WriteFirstScheme(const PensionPayroll& payroll, long employee, const SchemeSlot& slot) {
    PensionPollTaxRecord record = payroll.Schemes(employee);
    record.Slots[0] = slot;
    payroll.WriteSchemes(employee, record);
}

// The npos test covers text that is empty or all spaces: substr at npos would throw instead of
// giving an empty string.
std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : TrimRight(text.substr(start));
}

// One bad value in its two forms. The keys need not contain the value: field 3 of a PPP is refused
// as soon as it is picked, while the import has to be given a Y to refuse.
struct BadScheme {
    const char* name;
    std::string column;  // of scheme 1
    std::string value;
    std::string keys;  // the same value typed in its field on the amend screen of ADAMS
};

// The expected message is not written in the table. It is read from the screen in the same run, so
// a change of wording has to reach both the screen and the import.
TEST(PensionsImport, ABadValueIsRefusedWithTheMessageOfTheScreen) {
    const std::vector<BadScheme> cases = {
        {"status X", "Active", "X", "1{Enter}X{Enter}"},
        {"type XYZ", "Type", "XYZ", "2{Enter}XYZ{Enter}"},
        {"minimum only of a PPP", "Minimum Only", "Y", "3{Enter}"},
        {"join date of 30 February", "Join Date", "1991-02-30", "4{Enter}300291{Enter}"},
        {"contributes X", "Employee Contributes", "X", "5{Enter}X{Enter}"},
        {"link to no scheme", "Link", "7", "6{Enter}7{Enter}"},
        {"link to a later scheme", "Link", "2", "6{Enter}2{Enter}"},
        {"fund not a number", "Fund", "AB", "7{Enter}AB{Enter}"},
        {"fund not in use", "Fund", "8", "7{Enter}8{Enter}"},
        {"pay method X", "Pay Method", "X", "9{Enter}X{Enter}"},
        {"percentage with one decimal", "Employee Amount", "12.5", "10{Enter}12.5%{Enter}"},
        {"percentage over 100", "Employer Amount", "101.00", "10{Enter}{Enter}101%{Enter}"},
        {"band limit not a number", "Employee Pay Min", "ABC", "11{Enter}ABC{Enter}"},
        {"to date with three decimals", "Employee To Date", "12.345", "13{Enter}12.345{Enter}"},
        {"due too high", "Employer Due", "100000", "14{Enter}{Enter}100000{Enter}"},
    };
    for (const BadScheme& c : cases) {
        PensionPayroll payroll;
        WriteFirstScheme(payroll, kAdams, CompletePension());
        // The first step opens ADAMS (employee 2) and the second types the bad value, so After(1)
        // is the screen with the refusal. Nothing is saved, as the keys never reach the E that
        // saves.
        const SteppedRun run = RunSteps(payroll, {"1{Enter}2{Enter}", c.keys});
        const std::string message = Trimmed(run.After(1).Row(25));
        // An empty screen message would match an empty refusal further down and prove nothing, so
        // the test stops here.
        ASSERT_FALSE(message.empty()) << c.name;

        // Read after the screen run, so the comparison at the end of the loop concerns the import
        // alone.
        const RecordBytes before = payroll.Pmf7Record(kAdams);
        const std::string column = "Scheme 1 " + c.column;
        const ImportRun import = Import(payroll, "Employee No," + column + "\n2," + c.value + "\n");
        EXPECT_EQ(import.status, 1) << c.name;
        const std::string prefix = "staff.csv line 2, column \"" + column + "\": " + c.value + ": ";
        const std::size_t at = import.err.find(prefix);
        ASSERT_NE(at, std::string::npos) << c.name << ": " << import.err;
        // Takes the reason from the end of the prefix to the end of that line. If no newline
        // follows, the count becomes very large and substr stops at the end of the text.
        const std::string refused = import.err.substr(at + prefix.size(), import.err.find('\n', at) - at - prefix.size());
        // The screen's message may go on with the key it waits for.
        EXPECT_EQ(message.substr(0, refused.size()), refused) << c.name << ": " << message;
        EXPECT_EQ(payroll.Pmf7Record(kAdams), before) << c.name;
    }
}

// The row gives valid values, yet makes the scheme active without the fields an active scheme
// needs. The refusal therefore names a column the CSV does not have, with (empty) as its value.
TEST(PensionsImport, TheCheckBeforeSavingRefusesAnIncompleteActiveScheme) {
    PensionPayroll payroll;
    const RecordBytes before = payroll.Pmf7Record(kCarter);
    const ImportRun run = Import(payroll, "Employee No,Scheme 2 Active,Scheme 2 Type\n6,Y,PPP\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("staff.csv line 2, column \"Scheme 2 Employee Contributes\": (empty): This field "
                           "cannot be blank if scheme is active"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(payroll.Pmf7Record(kCarter), before);
}

// Neither the keys nor the CSV gives a fund or a link, so what the program fills in for those must
// agree as well.
TEST(PensionsImport, SchemesImportedAreTheSchemesEnteredOnTheScreen) {
    PensionPayroll screens;
    PensionPayroll imported;
    // Byte equality at the end means something only if both payrolls start from equal records.
    ASSERT_EQ(screens.Pmf7Record(kCarter), imported.Pmf7Record(kCarter));
    screens.Run("1{Enter}6{Enter}1{Enter}Y{Enter}2{Enter}PPP{Enter}4{Enter}010491{Enter}5{Enter}Y{Enter}"
                "8{Enter}pol1{Enter}9{Enter}Q{Enter}10{Enter}5%{Enter}3%{Enter}11{Enter}LEL{Enter}{Enter}"
                "12{Enter}UEL{Enter}{Enter}13{Enter}12.34{Enter}5.67{Enter}E{Enter}");
    // The screen takes 5% in one entry; the import takes it as 5.00 in the amount column and Y in
    // the percent column. The join date is 010491 on the screen and 1991-04-01 here.
    const ImportRun run = Import(
        imported,
        "Employee No,Scheme 1 Active,Scheme 1 Type,Scheme 1 Join Date,Scheme 1 Employee Contributes,"
        "Scheme 1 Policy Ref,Scheme 1 Pay Method,Scheme 1 Employee Amount,Scheme 1 Employee Percent,"
        "Scheme 1 Employer Amount,Scheme 1 Employer Percent,Scheme 1 Employee Pay Min,Scheme 1 Employee Pay Max,"
        "Scheme 1 Employee To Date,Scheme 1 Employer To Date\n"
        "6,Y,PPP,1991-04-01,Y,pol1,Q,5.00,Y,3.00,Y,LEL,UEL,12.34,5.67\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0 employees created, 1 updated\n");
    // Shows that the screen run really saved the scheme, since two untouched records would be
    // equal too. The -2 is how UEL is stored.
    const SchemeSlot entered = screens.Schemes(kCarter).Slots[0];
    ASSERT_EQ(entered.Active, "Y");
    EXPECT_EQ(entered.EePayMax, -2);
    EXPECT_EQ(imported.Pmf7Record(kCarter), screens.Pmf7Record(kCarter));
}

// ADAMS's scheme 1 a master of fixed amounts with scheme 2 linked to it, both with the band LEL to UEL.
PensionPollTaxRecord MasterAndBand(const PensionPayroll& payroll) {
    PensionPollTaxRecord record = payroll.Schemes(kAdams);
    SchemeSlot master = CompletePension();
    master.LinkedTo = "M";
    // A negative limit stands for a code, not money: -1 is LEL and -2 is UEL.
    master.EePayMin = master.ErPayMin = -1;
    master.EePayMax = master.ErPayMax = -2;
    record.Slots[0] = master;
    // Copied whole before its link is set, so the two schemes differ in LinkedTo alone.
    record.Slots[1] = master;
    record.Slots[1].LinkedTo = "1";
    return record;
}

// The check pins down what the screen stored; the byte comparison then holds the import to the
// same result.
struct SameChange {
    const char* name;
    std::string keys;  // on the amend screen of ADAMS, then saved
    std::string csv;   // the same change as a row for ADAMS
    std::function<void(const PensionPollTaxRecord&)> check;
};

TEST(PensionsImport, LinksAndBandsChangeAsOnTheScreen) {
    const std::vector<SameChange> cases = {
        {"a band leaves its group", "20{Enter} {Enter}Y", "Employee No,Scheme 2 Link\n2,\n",
         [](const PensionPollTaxRecord& r) {
             // Field 20 is the link of scheme 2 (14 fields to a scheme, 14 + 6). Clearing it
             // empties the type and amount of the slot that leaves, while the master keeps its
             // mark even with no band left.
             EXPECT_EQ(r.Slots[0].LinkedTo, "M");
             EXPECT_EQ(r.Slots[1].LinkedTo, " ");
             EXPECT_EQ(r.Slots[1].TypeCode, "    ");
             EXPECT_EQ(r.Slots[1].EeAmount, 0);
         }},
        {"a fixed amount takes the band away", "10{Enter}4{Enter}{Enter}",
         "Employee No,Scheme 1 Employee Amount,Scheme 1 Employee Percent\n2,4.00,N\n",
         [](const PensionPollTaxRecord& r) {
             // Amounts are held in pence, so 4.00 becomes 400. A fixed amount has no band, so the
             // employee's limits fall to 0; the employer's stay at -1 and -2 because its amount
             // was not touched.
             EXPECT_EQ(r.Slots[0].EeAmount, 400);
             EXPECT_EQ(r.Slots[0].EePercent, " ");
             EXPECT_EQ(r.Slots[0].EePayMin, 0);
             EXPECT_EQ(r.Slots[0].EePayMax, 0);
             EXPECT_EQ(r.Slots[0].ErPayMin, -1);
             EXPECT_EQ(r.Slots[0].ErPayMax, -2);
         }},
    };
    for (const SameChange& c : cases) {
        PensionPayroll screens;
        PensionPayroll imported;
        screens.WriteSchemes(kAdams, MasterAndBand(screens));
        imported.WriteSchemes(kAdams, MasterAndBand(imported));
        // The E at the end saves the record; without it the comparison would be with the unchanged
        // one.
        screens.Run("1{Enter}2{Enter}" + c.keys + "E{Enter}");
        const ImportRun run = Import(imported, c.csv);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        c.check(screens.Schemes(kAdams));
        EXPECT_EQ(imported.Pmf7Record(kAdams), screens.Pmf7Record(kAdams)) << c.name;
    }
}

// Zapping the master or blanking its M would leave scheme 2 linked to a scheme that is no longer a
// master, so both are refused while the link stands.
TEST(PensionsImport, AMasterWithABandIsNeitherZappedNorUnmarked) {
    struct Refused {
        std::string column;  // of scheme 1
        std::string value;
        std::string message;
    };
    const std::vector<Refused> cases = {
        {"Active", "Z", "Cannot Zap a Master scheme - clear the links first"},
        {"Link", "", "Cannot change until links have been cleared"},
    };
    for (const Refused& c : cases) {
        PensionPayroll payroll;
        payroll.WriteSchemes(kAdams, MasterAndBand(payroll));
        const RecordBytes before = payroll.Pmf7Record(kAdams);
        // With the empty value the row is "2,", which is a request to blank the field and not a
        // column left out.
        const ImportRun run = Import(payroll, "Employee No,Scheme 1 " + c.column + "\n2," + c.value + "\n");
        EXPECT_EQ(run.status, 1) << c.column;
        EXPECT_NE(run.err.find("column \"Scheme 1 " + c.column + "\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(payroll.Pmf7Record(kAdams), before) << c.column;
    }
}

// The patched bytes are given with their length of 4 because a string built from the bare literal
// would end at its first zero byte.
TEST(PensionsImport, AChangeOfOneColumnChangesOnlyItsFieldAndKeepsTheReservedBytes) {
    PensionPayroll payroll;
    WriteFirstScheme(payroll, kAdams, CompletePension());
    // Bytes no field of the screens sets: a reserved amount of scheme 2 and the record's trailer.
    payroll.PatchPmf7(kAdams, kSlotLength + at::EeReserved, std::string("\x00\x00\x80\x3f", 4));
    // Taken after the patch, so the reserved bytes are part of what must survive the import.
    RecordBytes expected = payroll.Pmf7Record(kAdams);
    // The reference fills a field of 25 characters: 6 of text and 19 spaces. The import is given
    // newref in small letters and must store it in capitals.
    const std::string reference = "NEWREF" + std::string(19, ' ');
    std::copy(reference.begin(), reference.end(), expected.begin() + at::PolicyRef);
    // The type column repeats the value the scheme already has; the expected bytes leave the type,
    // and what depends on it, alone.
    const ImportRun run = Import(payroll, "Employee No,Scheme 1 Policy Ref,Scheme 1 Type\n2,newref,PPP\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0 employees created, 1 updated\n");
    EXPECT_EQ(payroll.Pmf7Record(kAdams), expected);

    // The same again changes nothing.
    const ImportRun again = Import(payroll, "Employee No,Scheme 1 Policy Ref\n2,NEWREF\n");
    // The row matches the stored reference, so it counts as unchanged and not as updated.
    EXPECT_EQ(again.out, "0 employees created, 0 updated, 1 unchanged\n");
}

}  // namespace
}  // namespace wh::test
