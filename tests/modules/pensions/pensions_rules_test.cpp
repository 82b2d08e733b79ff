// The field prompt, the field rules and the check before saving, through the real binary: tables of
// cases on one scheme of an employee.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "modules/pensions/pensions_fixture.h"

namespace wh::test {

namespace {

// Tables of cases write a scheme straight into an employee's record, type keys at the amend screen
// and then look at the snapshots, the saved record or both. The tests cover the check before
// saving, the choice of a field at the prompt, the amount entries and the rules of fields 1 to 9.
// Cases start from a complete scheme and change little, so that one rule decides the outcome. A
// save is recognised by the return to the employee number prompt. This builder gives the poll tax
// counterpart of a complete pension: a fixed amount of 15.00 against an order of 360.00, which is
// held in EePayMax.
SchemeSlot CompletePollTax(const char* type) {
    SchemeSlot s = EmptySlot();
    s.Active = "Y";
    s.TypeCode = type;
    s.FundTableNo = kAuthority;
    s.PayMethod = "B";
    s.EeAmount = 1500;
    s.EePayMax = 36000;
    return s;
}

// Writes the employee's record with `slot` at scheme `scheme` and an inactive, incomplete scheme 1.
void WriteScheme(const PensionPayroll& payroll, long employee, int scheme, const SchemeSlot& slot) {
    // The scheme number counts from 1 and should be 2 or more: with 1 the slot would overwrite the
    // held scheme put there just before. That held scheme is incomplete but inactive, so the check
    // has to pass over it to reach the one under test.
    PensionPollTaxRecord record = payroll.Schemes(employee);
    record.Slots[0] = EmptySlot();
    record.Slots[0].Active = "H";
    record.Slots[static_cast<std::size_t>(scheme - 1)] = slot;
    payroll.WriteSchemes(employee, record);
}

// One way to make a complete scheme unfit for saving, and where the program should then stand. The
// spoil function gets a complete PPP and may alter it or replace it altogether.
struct SaveCase {
    const char* name;
    bool groupFunds;
    std::function<void(SchemeSlot&)> spoil;
    std::string message;
    int row;
    int column;  // where the field's entry waits; 0 when its rule shows a message instead
};

// The spoiled scheme is number 3, which is on page 2, so the check must also turn the page to show
// the field it complains about.
TEST(PensionsSaveCheck, EachConditionMakesItsFieldCurrentAndRunsItsRule) {
    const std::vector<SaveCase> cases = {
        {"type blank", true, [](SchemeSlot& s) { s.TypeCode = "    "; },
         "This field cannot be blank if scheme is active", 8, 24},
        {"contributes blank", true, [](SchemeSlot& s) { s.EmployeeContributes = " "; },
         "This field cannot be blank if scheme is active", 11, 24},
        {"no fund", true, [](SchemeSlot& s) { s.FundTableNo = 0; },
         "This field cannot be blank if scheme is active", 13, 24},
        {"pay method blank", true, [](SchemeSlot& s) { s.PayMethod = " "; },
         "This field cannot be blank if scheme is active", 15, 24},
        {"no amounts", true, [](SchemeSlot& s) { s.EeAmount = s.ErAmount = 0; },
         "Amounts or Percentages required", 18, 27},
        {"COMP minimum blank", true,
         [](SchemeSlot& s) {
             // The type and its fund are set together, and MinimumOnly stays as CompletePension
             // gives it; the case relies on that being blank.
             s.TypeCode = "COMP";
             s.FundTableNo = kGroupFund;
         },
         "Field cannot be blank for a COMP scheme", 9, 24},
        {"PTF amount zero", true,
         [](SchemeSlot& s) {
             // The slot is replaced whole, because a pension with its type changed would still
             // carry pension fields. The order amount stays at 36000, leaving the zero amount as
             // the one thing missing.
             s = CompletePollTax("PTF ");
             s.EeAmount = 0;
         },
         "Field cannot be zero for a PTF scheme", 18, 27},
        {"poll tax order zero", true,
         [](SchemeSlot& s) {
             // A PT order takes its amount from the table, so what must not be zero is the amount
             // of the order, held in EePayMax and shown on row 20.
             s = CompletePollTax("PT  ");
             s.EePayMax = 0;
         },
         "Field cannot be zero for a Poll Tax scheme", 20, 27},
        {"COSR without group fund", false,
         [](SchemeSlot& s) {
             // This payroll has no group funds, so the rule answers with a message that waits for
             // a key. No entry is open, hence the zero row and column.
             s.TypeCode = "COSR";
             s.FundTableNo = kGroupFund;
         },
         "Group Scheme Refs not set up in option 1.7 and 4.1 - Press any key", 0, 0},
        {"AVC without policy", true,
         [](SchemeSlot& s) {
             // An AVC needs a reference of its own even where group funds are set up. The PPP of
             // the next case is refused without one where they are not.
             s.TypeCode = "AVC ";
             s.PolicyRef = " ";
         },
         "Policy Reference must be specified", 14, 24},
        {"PPP without policy or group fund", false, [](SchemeSlot& s) { s.PolicyRef = " "; },
         "Policy Reference must be specified", 14, 24},
    };
    for (const SaveCase& c : cases) {
        PensionPayroll payroll(c.groupFunds);
        SchemeSlot slot = CompletePension();
        c.spoil(slot);
        WriteScheme(payroll, kAdams, 3, slot);
        const RecordBytes before = payroll.Pmf7Record(kAdams);
        // A payroll without group funds takes one extra key, the x, ahead of the menu choice. The
        // second step is the attempt to save, so After(1) shows what the check did with it.
        const SteppedRun run =
            RunSteps(payroll, {std::string(c.groupFunds ? "" : "x") + "1{Enter}2{Enter}", "E{Enter}"});
        const Snapshot& s = run.After(1);
        EXPECT_TRUE(MessageIs(s, c.message)) << c.name << ": " << s.Row(25);
        EXPECT_EQ(s.Text(5, 73, 6), "Page 2") << c.name;
        // When an entry is open, the refusal beeps once and the cursor waits in the field. A
        // message that waits for a key has no cursor place to compare.
        if (c.row != 0) {
            EXPECT_EQ(s.beeps, 1) << c.name;
            EXPECT_EQ(s.cursorRow, c.row) << c.name;
            EXPECT_EQ(s.cursorColumn, c.column) << c.name;
        }
        // A refused save must write nothing, not even the schemes that passed the check.
        EXPECT_EQ(payroll.Pmf7Record(kAdams), before) << c.name;
    }
}

TEST(PensionsSaveCheck, InactiveSchemesMaySaveIncomplete) {
    PensionPayroll payroll;
    // The payroll is shared by the four passes, but WriteScheme sets scheme 1 back to H each time,
    // so an N left by an earlier pass cannot satisfy the last check.
    for (const char* status : {"N", "H", "D", " "}) {
        SchemeSlot slot = EmptySlot();
        slot.Active = status;
        slot.TypeCode = "AVC ";
        WriteScheme(payroll, kAdams, 2, slot);
        // Changing scheme 1 from H to N gives the save something visible to write; the incomplete
        // AVC in scheme 2 is what could have stopped it.
        const SuiteRun run = payroll.Run("1{Enter}2{Enter}1{Enter}N{Enter}E{Enter}");
        EXPECT_EQ(run.screens.back().Text(5, 3, 14), "Employee No : ") << status;
        EXPECT_EQ(payroll.Schemes(kAdams).Slots[0].Active, "N") << status;
    }
}

// An empty shown or message is not checked. A zero row with no message does mean something: the
// cursor must be back at the field prompt.
struct PromptCase {
    const char* name;
    SchemeSlot slot;      // scheme 1 of the employee; a linked slot goes to scheme 2 under a master
    std::string keys;     // at the field prompt
    std::string shown;    // the field number that Enter chose, when it chose one
    std::string message;  // on the message line afterwards, when there is one
    int row;              // where the entry then waits; 0 when no entry waits
    int beeps;
};

// The prefix PT catches both poll tax types, "PT  " and "PTF ", but not PPP or PAVC. Other types
// get the group fund whatever they are, which is enough for cases that look at the prompt and not
// at the fund.
SchemeSlot Typed(const char* type) {
    if (std::string_view(type).starts_with("PT")) return CompletePollTax(type);
    SchemeSlot s = CompletePension();
    s.TypeCode = type;
    s.FundTableNo = kGroupFund;
    return s;
}

// Gives the follower alone. The prompt test sees the link to 1 and builds the master in front of
// it.
SchemeSlot Linked() {
    SchemeSlot s = CompletePension();
    s.LinkedTo = "1";
    return s;
}

// With the minimum only there are no amounts to enter, so this scheme is used to show that field
// 10 is closed.
SchemeSlot MinimumOnly() {
    SchemeSlot s = Typed("COMP");
    s.MinimumOnly = "Y";
    return s;
}

// Blanking the flags turns the same figures from percentages into money, and limits of a band
// belong to percentages.
SchemeSlot FixedAmounts() {
    SchemeSlot s = CompletePension();
    s.EePercent = s.ErPercent = " ";
    return s;
}

// Fields are numbered through all schemes, 14 to each: 84 is the last field of scheme 6, and 24 is
// field 10 of scheme 2. The first cases leave a field unchanged and press Enter at the prompt,
// which picks the next field the type uses. After field 2 a PPP goes to 4, as field 3 is for COMP.
TEST(PensionsFieldPrompt, EnterSkipsFieldsTheTypeDoesNotUseAndPicksAreChecked) {
    const std::string leave = "{Enter}";  // leaves an entry unchanged, or answers a message
    const std::vector<PromptCase> cases = {
        {"after field 2 of a PPP", Typed("PPP "), "2{Enter}" + leave + "{Enter}", "4", "", 10, 0},
        {"after field 2 of a COMP", Typed("COMP"), "2{Enter}" + leave + "{Enter}", "3", "", 9, 0},
        {"after field 4 of a PTF", Typed("PTF "), "4{Enter}" + leave + "{Enter}", "7", "", 13, 0},
        {"after unused field 5 of a PT", Typed("PT  "), "5{Enter}" + leave + "{Enter}", "7", "", 13, 0},
        {"after field 6 of a COSR", Typed("COSR"), "6{Enter}" + leave + "{Enter}", "8", "", 14, 0},
        {"after field 6 of a CISR", Typed("CISR"), "6{Enter}" + leave + "{Enter}", "8", "", 14, 0},
        {"after field 7 of a COSR", Typed("COSR"), "7{Enter}" + leave + "{Enter}", "9", "", 15, 0},
        {"after field 7 of a CISR", Typed("CISR"), "7{Enter}" + leave + "{Enter}", "8", "", 14, 0},
        {"after field 10 of a PT", Typed("PT  "), "10{Enter}" + leave + "{Enter}", "12", "", 20, 0},
        {"after field 84", Typed("PPP "), "84{Enter}" + leave + leave + "{Enter}", "", "", 0, 1},
        {"a number above 84", Typed("PPP "), "85{Enter}", "", "", 0, 1},
        {"not a number", Typed("PPP "), "AB{Enter}", "", "", 0, 1},
        {"unused in poll tax", Typed("PTF "), "5{Enter}", "",
         "Field 5 is not used for poll tax management - press any key", 0, 0},
        {"linked shared field", Linked(), "21{Enter}", "",
         "Cannot access this field when the scheme is linked - press any key", 0, 0},
        {"linked own amount", Linked(), "24{Enter}", "", "", 18, 0},
        {"linked own link", Linked(), "20{Enter}", "", "", 12, 0},
        {"minimum only not COMP", Typed("PPP "), "3{Enter}", "",
         "Cannot access if not a COMP scheme - press any key", 0, 0},
        {"group fund of a COMP", Typed("COMP"), "7{Enter}", "",
         "COMP schemes use the Group Pension Fund - Press any key to Continue", 0, 0},
        {"bands of fixed amounts", FixedAmounts(), "11{Enter}", "",
         "Bandwidths apply only when % contribution specified - press a key", 0, 0},
        {"amounts at the minimum only", MinimumOnly(), "10{Enter}", "",
         "Minimum Only specified for this scheme - press any key", 0, 0},
    };
    for (const PromptCase& c : cases) {
        PensionPayroll payroll;
        PensionPollTaxRecord record = payroll.Schemes(kAdams);
        record.Slots[0] = c.slot;
        // A linked slot needs a master to point at, so the same scheme goes into slot 1 marked M
        // and into slot 2 with its link to 1.
        if (c.slot.LinkedTo == "1") {
            record.Slots[0].LinkedTo = "M";
            record.Slots[1] = c.slot;
        }
        payroll.WriteSchemes(kAdams, record);
        const SteppedRun run = RunSteps(payroll, {"1{Enter}2{Enter}", c.keys});
        const Snapshot& s = run.After(1);
        if (!c.shown.empty()) {
            // The number is shown two characters wide. Padding and cutting makes "4" into "4 " and
            // leaves "12" as it is.
            EXPECT_EQ(s.Text(24, 46, 2), (c.shown + " ").substr(0, 2)) << c.name;
        }
        if (!c.message.empty()) {
            EXPECT_TRUE(MessageIs(s, c.message)) << c.name << ": " << s.Row(25);
        }
        // With a message but no row, the cursor is not checked, since the program is waiting for a
        // key and not for an entry.
        if (c.row != 0) {
            EXPECT_EQ(s.cursorRow, c.row) << c.name;
        } else if (c.message.empty()) {
            // Back at the field prompt.
            EXPECT_EQ(s.cursorRow, 24) << c.name;
            EXPECT_EQ(s.cursorColumn, 46) << c.name;
        }
        // Skipping a field and the messages that wait for a key are silent; a number that is no
        // field beeps once.
        EXPECT_EQ(s.beeps, c.beeps) << c.name;
    }
}

// The pointer to member lets one table check any numeric field of the scheme, so a new case needs
// no code of its own.
struct EntryCase {
    const char* name;
    long employee;
    SchemeSlot slot;      // scheme 1
    std::string keys;     // from the field prompt until the field is done
    std::string refusal;  // a message shown on the way; empty when none
    double SchemeSlot::*value;
    double stored;
    std::string flag;  // the percent flag of an amount entry; empty when not checked
};

// Limits are in pence, or -1 for LEL and -2 for UEL; 0 means that the limit is not set.
SchemeSlot WithBand(double eeMinimum, double eeMaximum) {
    SchemeSlot s = CompletePension();
    s.EePayMin = eeMinimum;
    s.EePayMax = eeMaximum;
    return s;
}

TEST(PensionsEntries, AmountsPercentagesAndBandLimits) {
    const SchemeSlot pension = CompletePension();
    const SchemeSlot pollTax = CompletePollTax("PTF ");
    using S = SchemeSlot;
    // Money and percentages are both stored in hundredths: 12.50% becomes 1250 and 99999.99
    // becomes 9999999. Decimals are none or exactly two, so 12.5% is refused. Refused cases go on
    // to type a good value, which shows that the entry stays open. Limits are compared strictly:
    // with UEL at 390.01 a week, a maximum of 390.01 is refused and 390.02 is stored as 39002.
    const std::vector<EntryCase> cases = {
        {"a percentage", kAdams, pension, "10{Enter}12%{Enter}{Enter}", "", &S::EeAmount, 1200, "%"},
        {"a percentage with decimals", kAdams, pension, "10{Enter}12.50%{Enter}{Enter}", "", &S::EeAmount,
         1250, "%"},
        {"one decimal", kAdams, pension, "10{Enter}12.5%{Enter}7%{Enter}{Enter}",
         "Must be Numeric with 2 Dec Places and % (if any)", &S::EeAmount, 700, "%"},
        {"over 100 %", kAdams, pension, "10{Enter}101%{Enter}100%{Enter}{Enter}", "Value is too high",
         &S::EeAmount, 10000, "%"},
        {"the highest amount", kAdams, pension, "10{Enter}99999.99{Enter}{Enter}", "", &S::EeAmount, 9999999,
         " "},
        {"too high an amount", kAdams, pension, "10{Enter}100000{Enter}1{Enter}{Enter}", "Value is too high",
         &S::EeAmount, 100, " "},
        {"negative", kAdams, pension, "10{Enter}-5{Enter}5{Enter}{Enter}",
         "Must be Numeric with 2 Dec Places and % (if any)", &S::EeAmount, 500, " "},
        {"Enter after a refusal is refused too", kAdams, pension, "10{Enter}x{Enter}{Enter}3{Enter}{Enter}",
         "Must be Numeric with 2 Dec Places and % (if any)", &S::EeAmount, 300, " "},
        {"a fixed amount clears the band", kAdams, WithBand(-1, -2), "10{Enter}5{Enter}{Enter}", "",
         &S::EePayMax, 0, ""},
        {"employer amount", kAdams, pension, "10{Enter}{Enter}4.5%{Enter}4.50%{Enter}",
         "Must be Numeric with 2 Dec Places and % (if any)", &S::ErAmount, 450, ""},
        {"admin charge takes no %", kAdams, pollTax, "10{Enter}{Enter}1%{Enter}0.25{Enter}",
         "Must be Numeric with 2 Dec Places (if any)", &S::ErAmount, 25, " "},
        {"year to date takes no %", kAdams, pension, "13{Enter}12.34%{Enter}12.34{Enter}{Enter}",
         "Must be Numeric with 2 Dec Places (if any)", &S::EeYearToDate, 1234, ""},
        {"remittance", kAdams, pension, "14{Enter}{Enter}7.77{Enter}", "", &S::ErRemittanceDue, 777, ""},
        {"LEL", kAdams, pension, "11{Enter}LEL{Enter}{Enter}", "", &S::EePayMin, -1, ""},
        {"lel is no code", kAdams, pension, "11{Enter}lel{Enter}UEL{Enter}{Enter}",
         "Must be LEL, UEL or Numeric with 2 Dec Places (if any)", &S::EePayMin, -2, ""},
        {"minimum not below the maximum", kAdams, WithBand(0, -1), "11{Enter}UEL{Enter}10{Enter}{Enter}",
         "Must be less than Employee Pay Maximum", &S::EePayMin, 1000, ""},
        // Weekly: the UEL figure is 390.01 pounds a week.
        {"weekly maximum above UEL", kAdams, WithBand(-2, 0), "12{Enter}390.01{Enter}390.02{Enter}{Enter}",
         "Must be more than Employee Pay Minimum", &S::EePayMax, 39002, ""},
        // Monthly: 1690.01 pounds a month.
        {"monthly maximum above UEL", kBaker, WithBand(-2, 0), "12{Enter}1000{Enter}1690.02{Enter}{Enter}",
         "Must be more than Employee Pay Minimum", &S::EePayMax, 169002, ""},
        {"employer minimum", kAdams, pension, "11{Enter}{Enter}50{Enter}", "", &S::ErPayMin, 5000, ""},
        {"amount of order", kAdams, pollTax, "12{Enter}LEL{Enter}240{Enter}",
         "Must be Numeric with 2 Dec Places (if any)", &S::EePayMax, 24000, ""},
    };
    for (const EntryCase& c : cases) {
        PensionPayroll payroll;
        PensionPollTaxRecord record = payroll.Schemes(c.employee);
        record.Slots[0] = c.slot;
        payroll.WriteSchemes(c.employee, record);
        // The keys of a case must end at the field prompt, because the E added here would
        // otherwise be typed into an open entry instead of saving.
        const SuiteRun run =
            payroll.Run("1{Enter}" + std::to_string(c.employee) + "{Enter}" + c.keys + "E{Enter}");
        EXPECT_EQ(run.screens.back().Text(5, 3, 14), "Employee No : ") << c.name << " was not saved";
        if (!c.refusal.empty()) {
            // The refusal is looked for through the whole run, since the good value typed after it
            // has replaced the message by the end. ASSERT guards the pointer that is read next.
            const Snapshot* refused = FirstWithMessage(run, c.refusal);
            ASSERT_NE(refused, nullptr) << c.name;
            EXPECT_EQ(refused->beeps, 1) << c.name;
        }
        const SchemeSlot saved = payroll.Schemes(c.employee).Slots[0];
        // The stored values are whole numbers of hundredths or the codes -1 and -2, which a double
        // holds exactly, so plain equality will do.
        EXPECT_EQ(saved.*c.value, c.stored) << c.name;
        if (!c.flag.empty()) {
            // Any field other than EeAmount is taken to be the employer's, so a flag belongs only
            // in rows for one of the two amounts.
            EXPECT_EQ(c.value == &S::EeAmount ? saved.EePercent : saved.ErPercent, c.flag) << c.name;
        }
    }
}

// The stored value is 0 in both situations, so the record cannot tell them apart; the difference
// exists on the screen, which is why nothing is saved here.
TEST(PensionsEntries, AnAcceptedZeroShowsAsMoneyAndAKeptZeroStaysBlank) {
    const struct {
        const char* name;
        std::string keys;  // from the field prompt until the field is done
        int row;
        int column;
        // Nine characters: eight for the figure and one for the percent sign or a blank. A zero
        // that was typed shows as 0.00, one passed over with Enter stays blank.
        std::string shown;
    } cases[] = {
        {"year to date of the employee", "13{Enter}0{Enter}{Enter}", 21, 27, "    0.00 "},
        {"year to date of the employer", "13{Enter}{Enter}0.00{Enter}", 21, 40, "    0.00 "},
        {"a percentage of nothing", "10{Enter}0%{Enter}{Enter}", 18, 27, "    0.00%"},
        {"no band minimum", "11{Enter}0{Enter}{Enter}", 19, 27, "    0.00 "},
        {"a remittance kept as it was", "14{Enter}{Enter}{Enter}", 22, 27, "         "},
    };
    for (const auto& c : cases) {
        PensionPayroll payroll;
        PensionPollTaxRecord record = payroll.Schemes(kAdams);
        record.Slots[0] = CompletePension();
        payroll.WriteSchemes(kAdams, record);
        const SteppedRun run = RunSteps(payroll, {"1{Enter}2{Enter}", c.keys});
        EXPECT_EQ(run.After(1).Text(c.row, c.column, 9), c.shown) << c.name;
        // Back at the prompt means that the entry was accepted and finished, so the text just
        // compared is not one still being typed.
        EXPECT_EQ(run.After(1).cursorRow, 24) << c.name << ": back at the field prompt";
    }
}

// The check looks at the saved scheme, while row, column and text look at the screen before the
// save. The defaults let a case leave out the last three when the record says enough.
struct RuleCase {
    const char* name;
    long employee;
    SchemeSlot slot;                               // scheme 1
    std::string keys;                              // from the field prompt until the field is done
    std::string refusal;                           // a message shown on the way; empty when none
    std::function<void(const SchemeSlot&)> check;  // the scheme as saved
    int row = 0;  // a text on the screen once the field is done, when row is not 0
    int column = 0;
    std::string text{};
};

TEST(PensionsRules, FieldsOneToNineTakeOnlyValidValues) {
    const SchemeSlot pension = CompletePension();
    SchemeSlot cosr = Typed("COSR");
    // The reference is written short and comes back filled with spaces to 25 characters, as the
    // expected values in the table show.
    cosr.PolicyRef = "OWN";
    // Setting a field can change others, and the checks cover those effects too. A COSR is refused
    // "pol" as the group's reference but may have "pol/2", while an AVC may even have
    // "pol-cosr-1", as its reference is not compared.
    const std::vector<RuleCase> cases = {
        {"status upper-cased after a refusal and a beep", kAdams, pension, "1{Enter}X{Enter}{Enter}h{Enter}",
         "Must be Y=Yes, N=No, H=Hold, D=Delete at Year-End or Z=Zap",
         [](const SchemeSlot& s) { EXPECT_EQ(s.Active, "H"); }},
        {"unknown type", kAdams, pension, "2{Enter}XYZ{Enter}AVC{Enter}",
         "Must be CISR, COSR, COMP, PPP, AVC, FAVC, PAVC (PT or PTF for Poll Tax)",
         [](const SchemeSlot& s) { EXPECT_EQ(s.TypeCode, "AVC "); }},
        {"COMP needs NI letter D", kCarter, pension, "2{Enter}COMP{Enter}PPP{Enter}",
         "An employee with NI Letter A cannot be in a COMP scheme",
         [](const SchemeSlot& s) { EXPECT_EQ(s.TypeCode, "PPP "); }},
        {"a group type takes the group fund", kAdams, Typed("AVC "), "2{Enter}PPP{Enter}", "",
         [](const SchemeSlot& s) { EXPECT_EQ(s.FundTableNo, kPppFund); }, 13, 24,
         " 4 [PERSONAL PLANS      ]"},
        {"PT holds no amount", kAdams, CompletePollTax("PTF "), "2{Enter}PT{Enter}", "",
         [](const SchemeSlot& s) {
             // Changing PTF to PT clears the fixed 15.00, and the screen shows TABLE where the
             // amount was.
             EXPECT_EQ(s.TypeCode, "PT  ");
             EXPECT_EQ(s.EeAmount, 0);
         },
         18, 27, "   TABLE"},
        {"minimum only", kAdams, Typed("COMP"), "3{Enter}X{Enter}Y{Enter}", "Must be Y OR N",
         [](const SchemeSlot& s) {
             // Choosing the minimum only wipes both amounts and the percent flag, and the amount
             // on the screen goes blank instead of showing 0.00.
             EXPECT_EQ(s.MinimumOnly, "Y");
             EXPECT_EQ(s.EeAmount, 0);
             EXPECT_EQ(s.ErAmount, 0);
             EXPECT_EQ(s.EePercent, " ");
         },
         18, 27, "         "},
        {"join date", kAdams, pension, "4{Enter}310491{Enter}300491{Enter}",
         "Must be valid date in DDMMYY format",
         [](const SchemeSlot& s) { EXPECT_EQ(s.SchemeJoinDate, "300491"); }, 10, 24, "30.04.91"},
        {"no employee contribution", kAdams, pension, "5{Enter}X{Enter}{Esc}N{Enter}", "Must be Y OR N",
         [](const SchemeSlot& s) {
             // An employee who does not contribute loses the amount and its flag; the employer's
             // 300 must stay, since its share does not depend on the answer.
             EXPECT_EQ(s.EmployeeContributes, "N");
             EXPECT_EQ(s.EeAmount, 0);
             EXPECT_EQ(s.EePercent, " ");
             EXPECT_EQ(s.ErAmount, 300);
         },
         18, 27, "    0.00 "},
        {"fund not a number", kAdams, pension, "7{Enter}AB{Enter}7{Enter}", "Must be Numeric",
         [](const SchemeSlot& s) { EXPECT_EQ(s.FundTableNo, kAuthority); }, 13, 27, "[PORTHAVEN COUNCIL   ]"},
        {"fund not set up", kAdams, pension, "7{Enter}8{Enter}3{Enter}",
         "That Pension Fund Fund Number is not in use",
         [](const SchemeSlot& s) { EXPECT_EQ(s.FundTableNo, kGroupFund); }},
        {"a blank fund is none", kAdams, Typed("AVC "), "7{Enter} {Enter}", "",
         [](const SchemeSlot& s) { EXPECT_EQ(s.FundTableNo, 0); }, 13, 27, std::string(22, ' ')},
        {"the group reference refused, Enter keeps the own", kAdams, cosr, "8{Enter}pol{Enter}{Enter}",
         "That's the Group Scheme Reference !",
         [](const SchemeSlot& s) { EXPECT_EQ(s.PolicyRef, "OWN" + std::string(22, ' ')); }},
        {"a reference upper-cased", kAdams, cosr, "8{Enter}pol/2{Enter}", "",
         [](const SchemeSlot& s) { EXPECT_EQ(s.PolicyRef, "POL/2" + std::string(20, ' ')); }},
        {"other types are not compared", kAdams, Typed("AVC "), "8{Enter}pol-cosr-1{Enter}", "",
         [](const SchemeSlot& s) { EXPECT_EQ(s.PolicyRef, "POL-COSR-1" + std::string(15, ' ')); }},
        {"pay method", kAdams, pension, "9{Enter}X{Enter}O{Enter}",
         "Must be Q=cheQue, T=Transfer, B=Bank or O=Other",
         [](const SchemeSlot& s) { EXPECT_EQ(s.PayMethod, "O"); }},
    };
    for (const RuleCase& c : cases) {
        PensionPayroll payroll;
        PensionPollTaxRecord record = payroll.Schemes(c.employee);
        record.Slots[0] = c.slot;
        // Set after the copy so that it overrides the status of the case. The check before saving
        // passes over inactive schemes, so a rule that leaves the scheme incomplete can still be
        // seen in the record.
        record.Slots[0].Active = "N";  // saved whatever the rule leaves
        payroll.WriteSchemes(c.employee, record);
        // The save is a step of its own, so After(1) still shows the scheme on the screen with the
        // field just done.
        const SteppedRun run =
            RunSteps(payroll, {"1{Enter}" + std::to_string(c.employee) + "{Enter}", c.keys, "E{Enter}"});
        if (!c.refusal.empty()) {
            const Snapshot* refused = FirstWithMessage(run.run, c.refusal);
            ASSERT_NE(refused, nullptr) << c.name;
            EXPECT_EQ(refused->beeps, 1) << c.name;
        }
        if (c.row != 0) {
            // The length of the expected text decides how much of the row is compared, so trailing
            // spaces in the table count.
            EXPECT_EQ(run.After(1).Text(c.row, c.column, static_cast<int>(c.text.size())), c.text) << c.name;
        }
        EXPECT_EQ(run.run.screens.back().Text(5, 3, 14), "Employee No : ") << c.name << " was not saved";
        // Reads the record again from the payroll. A failure inside a check is reported at the
        // line of its lambda without the name of the case, so look there to find which one it was.
        c.check(payroll.Schemes(c.employee).Slots[0]);
    }
}

}  // namespace
}  // namespace wh::test
