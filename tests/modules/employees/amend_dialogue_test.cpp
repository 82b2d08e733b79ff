// Amend mode through the real binary: fields chosen by number on every screen, the numbers that are
// never entered, the screens a number brings up, [Esc] and abandoning, and the bytes after the save.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "modules/employees/detail_fixture.h"

namespace wh::test {

namespace {

const std::string kQuestion = "Enter the field number or [E] to end & save or [Esc] to abandon ALL changes";

class AmendDialogue : public ::testing::Test {
  protected:
    void SetUp() override {
        payroll.PutBrown();
        before = payroll.Files();
    }
    std::string Before(const std::string& file) const { return RecordOf(before.at(file), file, kBrown); }
    std::string After(const std::string& file) const { return RecordOf(payroll.Bytes(file), file, kBrown); }
    // Every employee file as before but for BROWN's records given.
    void ExpectOnly(const std::map<std::string, std::string>& records) const {
        ExpectOnlyChanged(payroll, before, ChangesOf(kBrown, records));
    }

    DetailPayroll payroll;
    std::map<std::string, std::string> before;
};

TEST_F(AmendDialogue, FieldsChosenByNumberOnEveryScreenAreSaved) {
    const SteppedRun r = payroll.Steps({
        "2{Enter}3{Enter}",      // 0: screen 1, the question
        "2{Enter}GREEN{Enter}",  // 1: surname
        "{Enter}cd{Enter}",      // 2: Enter: the next field, initials
        "30{Enter}",             // 3: 30 is on screen 2: shown, the question again
        "{Enter}b{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}",  // 4: Enter now edits 31
        "26{Enter}750{Enter}",                                  // 5: 26 is never entered: 27
        "36{Enter}",                                            // 6: 35 to 38 lead to 39, on screen 3
        "{Enter}s{Enter}",                                      // 7: 39 back to the standard rate
        "47{Enter}20{Enter}7.50{Enter}",                        // 8: 47 is basic pay: 48
        "62{Enter}",                                            // 9: screen 4
        "{Enter}0999 111{Enter}",                               // 10: telephone
        "E{Enter}",                                             // 11: saved, the employee number again
    });
    EXPECT_TRUE(MessageIs(r.After(0), kQuestion));
    EXPECT_EQ(r.After(0).Text(24, 35, 11), "Field No : ");
    EXPECT_EQ(r.After(1).Text(7, 23, 15), "GREEN          ");
    EXPECT_EQ(r.After(1).Text(24, 46, 2), "  ");  // the question asked afresh
    EXPECT_EQ(r.After(2).Text(8, 23, 3), "CD ");
    EXPECT_EQ(r.After(3).Text(5, 71, 8), "Screen 2");
    EXPECT_EQ(r.After(3).Text(5, 22, 12), "Mrs CD GREEN");
    EXPECT_EQ(r.After(4).Text(18, 16, 13), "B        1.00");
    EXPECT_EQ(r.After(5).Text(10, 67, 9), "   750.00");
    EXPECT_EQ(r.After(6).Text(5, 71, 8), "Screen 3");
    EXPECT_EQ(r.After(7).Text(9, 19, 6), " STD  ");
    EXPECT_EQ(r.After(8).Text(18, 5, 24), "20  PENSION         7.50");
    EXPECT_EQ(r.After(9).Text(5, 71, 8), "Screen 4");
    EXPECT_EQ(r.After(10).Text(7, 63, 15), "0999 111       ");
    EXPECT_EQ(r.After(11).Text(5, 3, 14), "Employee No : ");

    ExpectOnly({
        {"PMF1", RecordImage(Before("PMF1")).At(4, "GREEN          CD ").Bytes()},
        {"PMF2",
         RecordImage(Before("PMF2")).At(18, MbfDouble(75000)).At(26, MbfDouble(75000)).At(59, "S").Bytes()},
        {"PMF3", RecordImage(Before("PMF3")).At(28, "B").At(29, MbfSingle(100)).Bytes()},
        // The new code keeps the entry's temporary amount; the codes stay in order.
        {"PMF4", RecordImage(Before("PMF4")).At(18, "20").At(20, MbfSingle(750)).Bytes()},
        {"PMF6", RecordImage(Before("PMF6")).At(108, "0999 111       ").Bytes()},
    });
}

TEST_F(AmendDialogue, NumbersThatAreNoFieldSoundTheBell) {
    for (const char* typed : {"1{Enter}", "63{Enter}", "x{Enter}", "0{Enter}", " 5{Enter}"}) {
        const SteppedRun r = payroll.Steps({"2{Enter}3{Enter}", typed});
        EXPECT_EQ(r.After(1).beeps, 1) << typed;
        EXPECT_TRUE(MessageIs(r.After(1), kQuestion)) << typed;
        EXPECT_EQ(r.After(1).cursorRow, 24) << typed;
        EXPECT_EQ(r.After(1).cursorColumn, 46) << typed;
    }
}

TEST_F(AmendDialogue, EscapeAsksWhetherToAbandonTheChanges) {
    const SteppedRun r = payroll.Steps({"2{Enter}3{Enter}2{Enter}GREEN{Enter}", "{Esc}", "N", "{Esc}", "Y"});
    EXPECT_NE(MessageOf(r.After(1)).find("Are you sure you wish to abandon the changes ?"),
              std::string::npos);
    EXPECT_TRUE(MessageIs(r.After(2), kQuestion));
    EXPECT_EQ(r.After(4).Text(5, 3, 14), "Employee No : ");
    ExpectOnly({});
}

TEST_F(AmendDialogue, EscapeInAFieldLeavesItAsItWas) {
    const SteppedRun r = payroll.Steps({"2{Enter}3{Enter}2{Enter}", "GR{Esc}", "{Esc}", "E{Enter}"});
    EXPECT_EQ(r.After(1).cursorRow, 7);  // [Esc] after typing: the field afresh with its value
    EXPECT_EQ(r.After(1).cursorColumn, 23);
    EXPECT_EQ(r.After(1).Text(7, 23, 15), "BROWN          ");
    EXPECT_TRUE(MessageIs(r.After(2), kQuestion));
    EXPECT_EQ(r.After(2).Text(7, 23, 15), "BROWN          ");
    ExpectOnly({});  // saved as it was read
}

TEST_F(AmendDialogue, EnterAfterThePaymentMethodSkipsTheBankFieldsForCash) {
    const SteppedRun bank = payroll.Steps({"2{Enter}3{Enter}14{Enter}{Enter}", "{Enter}"});
    EXPECT_EQ(bank.After(1).cursorRow, 18);
    EXPECT_EQ(bank.After(1).cursorColumn, 23);
    const SteppedRun cash = payroll.Steps({"2{Enter}3{Enter}14{Enter}c{Enter}", "{Enter}"});
    EXPECT_EQ(cash.After(1).Text(24, 46, 2), "19");
    EXPECT_EQ(cash.After(1).cursorRow, 16);
    EXPECT_EQ(cash.After(1).cursorColumn, 67);
    // Only Enter passes the bank fields over: the sort code chosen by number is entered for cash too.
    const SteppedRun typed = payroll.Steps({"2{Enter}3{Enter}14{Enter}c{Enter}", "15{Enter}"});
    EXPECT_EQ(typed.After(1).Text(24, 46, 2), "15");
    EXPECT_EQ(typed.After(1).cursorRow, 18);
    EXPECT_EQ(typed.After(1).cursorColumn, 23);
}

TEST_F(AmendDialogue, TheNextScreenEntriesBringUpTheNextScreen) {
    const SteppedRun r = payroll.Steps({"2{Enter}3{Enter}23{Enter}", "{Enter}", "{Enter}39{Enter}57{Enter}"});
    EXPECT_EQ(r.After(0).Text(5, 71, 8), "Screen 2");
    EXPECT_EQ(r.After(1).cursorRow, 9);  // then Enter edits 23
    EXPECT_EQ(r.After(1).cursorColumn, 25);
    EXPECT_EQ(r.After(2).Text(5, 71, 8), "Screen 4");
}

TEST_F(AmendDialogue, ThePayFrequencyRecomputesBasicPayAndTheAnnualRuleKeepsTheIndicator) {
    // Weekly pay first: a weekly frequency is refused while the pay is annual.
    const SteppedRun r = payroll.Steps({"2{Enter}3{Enter}20{Enter}W{Enter}19{Enter}W{Enter}",
                                        "20{Enter}A{Enter}", "w{Enter}", "21{Enter}250{Enter}E{Enter}"});
    EXPECT_TRUE(MessageIs(r.After(1), "ANNUAL hours and pay can apply only to MONTHLY paid employees"));
    EXPECT_EQ(r.After(1).cursorRow, 18);  // the indicator again, not the frequency
    EXPECT_EQ(r.After(1).cursorColumn, 67);
    EXPECT_EQ(r.After(1).Text(18, 67, 1), "W");  // the indicator as it stood
    // A weekly rate of 250.000: 25000 pence a week.
    ExpectOnly({
        {"PMF1", RecordImage(Before("PMF1")).At(38, "W").At(100, "W").At(101, MbfDouble(250000)).Bytes()},
        {"PMF4", RecordImage(Before("PMF4")).At(10, MbfSingle(25000)).Bytes()},
    });
}

TEST_F(AmendDialogue, AWeeklyFrequencyIsRefusedWhileThePayIsAnnual) {
    // BROWN is monthly paid with annual pay: weekly would share the annual rate out as if monthly.
    const SteppedRun r = payroll.Steps({"2{Enter}3{Enter}19{Enter}W{Enter}", "{Enter}", "E{Enter}"});
    EXPECT_TRUE(MessageIs(r.After(0), "ANNUAL hours and pay can apply only to MONTHLY paid employees"));
    EXPECT_EQ(r.After(0).beeps, 1);
    EXPECT_EQ(r.After(0).Text(16, 67, 1), "M");  // the old frequency again
    EXPECT_EQ(r.After(0).cursorRow, 16);
    EXPECT_EQ(r.After(0).cursorColumn, 67);
    ExpectOnly({});
}

}  // namespace
}  // namespace wh::test
