// Create mode through the real binary: the four screens filled field by field, the skips, "Are the
// details correct" with its four answers, abandoning at each point, and the bytes of the employee files
// after each save, laid by hand over the free records they started from.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "modules/employees/detail_fields.h"
#include "modules/employees/detail_fixture.h"

namespace wh::test {

using namespace wh::employees;
namespace {

// Types scripted keys into create mode and checks both what the screens show and what reaches the
// employee files. The fixture copies all files before a run; a test then sends its keys through
// payroll.Run or payroll.Steps, where After(i) is the screen once step i has been typed. Expected
// records are built by laying the entered values over the copied record at fixed offsets, so bytes
// that no entry touches must stay as they were. Whole-file comparisons then show that nothing else
// changed, or that an abandoned entry wrote nothing.
constexpr long kNew = 2;  // the first employee of a new payroll

class CreateDialogue : public ::testing::Test {
  protected:
    // The copy has to be taken before any keys are sent, as every expected record starts from it.
    // GoogleTest builds a new fixture for each test, so a save in one test never becomes the
    // baseline of another.
    void SetUp() override { before = payroll.Files(); }

    // Gives the record as it stood in the copy. The file must be one that Files() returned, since
    // at() throws for an unknown name.
    std::string Before(const std::string& file, long number = kNew) const {
        return RecordOf(before.at(file), file, number);
    }
    // Reads the file as it is now, so it is only of use after a run. With two runs in one test it
    // shows the result of both.
    std::string After(const std::string& file, long number = kNew) const {
        return RecordOf(payroll.Bytes(file), file, number);
    }
    // Every file is as before but for record `kNew` of the five employee files and the header.
    void ExpectOnlyTheNewEmployee(const std::map<std::string, std::string>& records) const {
        // The header is added apart from the others because it is record 1 of PMF1, while
        // ChangesOf places all the given records at kNew.
        std::vector<RecordChange> changes = ChangesOf(kNew, records);
        changes.push_back({"PMF1", 1, ExpectedHeader()});
        ExpectOnlyChanged(payroll, before, changes);
    }
    // HeaderDate the current date and HighestInUse the new number.
    std::string ExpectedHeader() const {
        // The date fills bytes 0 to 7 and the highest number is a 16-bit integer at byte 10.
        // "31.12.91" must agree with the current date the program runs under.
        return RecordImage(Before("PMF1", 1)).At(0, "31.12.91").At(10, Int16(kNew)).Bytes();
    }
    // An empty list of changes covers the header as well, so an abandoned employee must not move
    // the date or the highest number either.
    void ExpectNothingWritten() const { ExpectOnlyChanged(payroll, before, {}); }

    DetailPayroll payroll;
    std::map<std::string, std::string> before;
};

TEST_F(CreateDialogue, ACashEmployeeThroughAllFourScreens) {
    const SuiteRun run = payroll.Run(CreateKeys(CashEmployee(), false) + "{Enter}");
    ASSERT_FALSE(run.screens.empty());
    bool added = false;
    // Looks through all the screens of the run, not just the last, because the message waits for a
    // key and a later screen may have replaced it.
    for (const Snapshot& s : run.screens)
        added = added || s.Row(25).find("The new employee has been added to the file - Press any key") !=
                             std::string::npos;
    EXPECT_TRUE(added);

    // Offsets count from 0 and text is padded to its field: the surname takes bytes 4 to 18, the
    // initials 19 to 21, the title 22 to 25. The rate of pay is stored in thousandths and the
    // hours in hundredths, so 4.125 becomes 4125 and 39.50 becomes 3950. Their product, 162.9375,
    // is rounded to 16294 pence in PMF4 below.
    const std::string pmf1 = RecordImage(Before("PMF1"))
                                 .At(4, "SMITH          ")
                                 .At(19, "JA ")
                                 .At(22, "Mr  ")
                                 .At(26, "M")
                                 .At(29, "12")
                                 .At(31, "329L  ")
                                 .At(37, "1")
                                 .At(38, "W")
                                 .At(39, "C")
                                 .At(40, "250571")
                                 .At(46, "010491")
                                 .At(100, "H")
                                 .At(101, MbfDouble(4125))
                                 .At(109, MbfSingle(3950))
                                 .Bytes();
    // Amounts are in pence, so 50000 is 500.00. It stands at both 18 and 26, which always move
    // together in these tests: a single entry of 75 in the correction test further down also fills
    // both.
    const std::string pmf2 = RecordImage(Before("PMF2"))
                                 .At(4, "AB123456C")
                                 .At(18, MbfDouble(50000))
                                 .At(26, MbfDouble(50000))
                                 .At(34, MbfDouble(5025))
                                 .At(43, MbfSingle(100000))  // 1000.99 kept as whole pounds
                                 .At(60, MbfSingle(1750))
                                 .At(64, " ")
                                 .At(70, MbfSingle(1050))
                                 .At(74, "H")
                                 .At(85, MbfSingle(2500))
                                 .At(89, "P")
                                 .At(104, "COR123  ")
                                 .Bytes();
    // The three doubles of eight bytes each follow one another at 4, 12 and 20. The last is
    // negative, -12.50, so the sign has to survive both the entry and the save.
    const std::string pmf3 = RecordImage(Before("PMF3"))
                                 .At(4, MbfDouble(123456))
                                 .At(12, MbfDouble(120000))
                                 .At(20, MbfDouble(-1250))
                                 .At(28, "A")
                                 .At(29, MbfSingle(1000))
                                 .At(33, MbfSingle(1100))
                                 .Bytes();
    // Basic pay 39.50 x 4.125 = 162.9375, then 11 and 35 in code order; three entries.
    const std::string pmf4 = RecordImage(Before("PMF4"))
                                 .At(4, MbfSingle(3))
                                 .At(8, "01")
                                 .At(10, MbfSingle(16294))
                                 .At(18, "11")
                                 .At(20, MbfSingle(1234))
                                 .At(28, "35")
                                 .At(30, MbfSingle(200))
                                 .Bytes();
    // Unlike the other employee files, the fields here begin at byte 0. Address lines are 25 bytes
    // wide; the third and fourth, at 50 and 75, are not laid over and so must keep what the free
    // record held.
    const std::string pmf6 = RecordImage(Before("PMF6"))
                                 .At(0, "1 HIGH ST                ")
                                 .At(25, "PORTHAVEN                ")
                                 .At(100, "PH1 2AB ")
                                 .At(108, "01234 567890   ")
                                 .At(123, "D")
                                 .At(124, MbfSingle(100))
                                 .At(128, MbfSingle(200))
                                 .At(132, MbfSingle(300))
                                 .At(175, MbfSingle(400))
                                 .At(187, MbfSingle(500))
                                 .Bytes();
    ExpectOnlyTheNewEmployee(
        {{"PMF1", pmf1}, {"PMF2", pmf2}, {"PMF3", pmf3}, {"PMF4", pmf4}, {"PMF6", pmf6}});
}

TEST_F(CreateDialogue, ABankTransferDirectorWhoIsToLeave) {
    // Keyed by field number. Field 18 takes two entries one after the other, the account number
    // and then the reference. Small letters are typed on purpose for fields 3 and 14: the record
    // below must hold M and T.
    const std::map<int, std::string> typed{
        {2, "JONES{Enter}"},        {3, "m{Enter}"},
        {4, "Mrs{Enter}"},          {11, "311291{Enter}"},
        {12, "Y2{Enter}"},          {14, "t{Enter}"},
        {15, "123456{Enter}"},      {16, "Lloyds{Enter}"},
        {17, "High Street{Enter}"}, {18, "12345678{Enter}REF12{Enter}"},
        {19, "M{Enter}"},           {20, "A{Enter}"},
        {21, "18000{Enter}"},       {22, "2080{Enter}"},
    };
    // The first step stops with screen 1 filled in, so that its contents can be checked before the
    // next {Enter} brings up screen 2. The last step passes through the other three screens with
    // no values of its own and saves.
    const SteppedRun r = payroll.Steps({"1{Enter}{Enter}" + ScreenKeys(1, typed, true), "{Enter}",
                                        ScreenKeys(2, {}, true) + "{Enter}" + ScreenKeys(3, {}, true) +
                                            "{Enter}" + ScreenKeys(4, {}, true) + "{Enter}"});
    const Snapshot& screen1 = r.After(0);
    EXPECT_EQ(screen1.Text(10, 67, 9), "31.12.91 ");
    EXPECT_EQ(screen1.Text(11, 67, 3), "Y2 ");
    EXPECT_EQ(screen1.Text(21, 23, 15), "12345678       ");
    EXPECT_EQ(screen1.Text(22, 23, 5), "REF12");
    EXPECT_EQ(screen1.Text(19, 67, 10), " 18000.00 ");  // ten characters: more than the rightmost eight
    EXPECT_EQ(screen1.Text(20, 67, 8), " 2080.00");
    EXPECT_EQ(screen1.Text(10, 23, 9), "TN000000F");  // the temporary number follows the sex

    // Several neighbouring fields are laid down in one string, so the padding inside it matters:
    // the 6 bytes of the sort code, 10 of the bank and 15 of the branch run from 52 to 82. The
    // rate 18000.000 is 18000000 in thousandths and 2080.00 hours are 208000 in hundredths.
    const std::string pmf1 = RecordImage(Before("PMF1"))
                                 .At(4, "JONES          M  Mrs FY9")
                                 .At(29, "1 329L   ")
                                 .At(38, "MT")
                                 .At(52, "123456Lloyds    High Street    ")
                                 .At(91, "311291")
                                 .At(100, "A")
                                 .At(101, MbfDouble(18000000))
                                 .At(109, MbfSingle(208000))
                                 .At(113, "12345678       ")
                                 .Bytes();
    const std::string pmf2 = RecordImage(Before("PMF2")).At(4, "TN000000F").Bytes();
    // The entry Y2 is split between two files: the Y goes into PMF1 and the 2 is stored here at 63
    // as a 16-bit integer.
    const std::string pmf3 = RecordImage(Before("PMF3")).At(28, "A").At(63, Int16(2)).Bytes();
    // Annual pay of a monthly employee over 12, the pence cut off: 18000000 / 120.
    const std::string pmf4 =
        RecordImage(Before("PMF4")).At(4, MbfSingle(1)).At(8, "01").At(10, MbfSingle(150000)).Bytes();
    // The reference typed after the account number is kept in PMF6, while the account number
    // itself goes to PMF1 at 113.
    const std::string pmf6 = RecordImage(Before("PMF6")).At(162, "REF12").Bytes();
    ExpectOnlyTheNewEmployee(
        {{"PMF1", pmf1}, {"PMF2", pmf2}, {"PMF3", pmf3}, {"PMF4", pmf4}, {"PMF6", pmf6}});
}

TEST_F(CreateDialogue, CashPaymentGoesFromTheMethodStraightToThePayFrequency) {
    // After surname, initials and title, the nine {Enter} keys pass fields 5 to 13 and leave the
    // cursor at field 14, the payment method.
    const SteppedRun r = payroll.Steps({"1{Enter}{Enter}SMITH{Enter}J{Enter}Mr{Enter}" + std::string() +
                                            "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}",
                                        "q{Enter}"});
    EXPECT_EQ(r.After(0).cursorRow, 16);
    EXPECT_EQ(r.After(0).cursorColumn, 23);
    // Row 16, column 67 is the pay frequency, field 19. The bank fields 15 to 18 have been passed
    // over, and the ordinary prompt checked below shows that q was taken without a complaint.
    EXPECT_EQ(r.After(1).cursorRow, 16);
    EXPECT_EQ(r.After(1).cursorColumn, 67);
    EXPECT_EQ(MessageOf(r.After(1)), "Enter the appropriate information or  [?] Help, [Esc] Cancel");
}

TEST_F(CreateDialogue, AnnualPayForAWeeklyEmployeeGoesBackToThePayFrequency) {
    // Ends with C for cash, so the next key typed goes to the pay frequency without any bank
    // fields between. The std::string around the middle part is needed because two string literals
    // cannot be joined with +.
    const std::string upToFrequency =
        "1{Enter}{Enter}SMITH{Enter}J{Enter}Mr{Enter}" +
        std::string("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}") + "C{Enter}";
    // W then A is the refused pair and M then A the accepted one. After the refusal the frequency
    // has to be entered again before the indicator, unlike amend mode, where the cursor stays at
    // the indicator.
    const SteppedRun r = payroll.Steps({upToFrequency + "W{Enter}", "A{Enter}", "M{Enter}", "A{Enter}"});
    EXPECT_EQ(MessageOf(r.After(1)), "ANNUAL hours and pay can apply only to MONTHLY paid employees");
    EXPECT_EQ(r.After(1).beeps, 1);
    EXPECT_EQ(r.After(1).Text(18, 67, 1), " ");  // the old indicator again
    EXPECT_EQ(r.After(1).cursorRow, 16);         // back at the pay frequency
    EXPECT_EQ(r.After(2).cursorRow, 18);         // then the indicator again
    EXPECT_EQ(r.After(3).Text(18, 67, 1), "A");
    EXPECT_EQ(r.After(3).cursorRow, 19);  // on to the rate of pay
}

// Keys that reach the first field of each screen with the fields before left as they are.
std::string ToScreen(int screen) {
    // Screen 1 is filled with just enough to get through: cash, so that the bank fields drop out,
    // and weekly pay by the hour at 4.000 for 40 hours. Tests that save from here expect the
    // resulting 160.00 of basic pay, so a change to these values changes their records too.
    std::string keys = "1{Enter}{Enter}" + ScreenKeys(1,
                                                      {{2, "SMITH{Enter}"},
                                                       {3, "J{Enter}"},
                                                       {4, "Mr{Enter}"},
                                                       {14, "C{Enter}"},
                                                       {19, "W{Enter}"},
                                                       {20, "H{Enter}"},
                                                       {21, "4{Enter}"},
                                                       {22, "40{Enter}"}},
                                                      false);
    // Each {Enter} accepts the screen before and brings up screen s; its fields are passed only if
    // a later screen is wanted. For screen 3 this adds {Enter}, the keys of screen 2 and {Enter}.
    // Call it with 2 to 4: for 1 the loop does not run and the keys would end with screen 1
    // already filled.
    for (int s = 2; s <= screen; ++s)
        keys += "{Enter}" + (s < screen ? ScreenKeys(s, {}, false) : "");
    return keys;
}

TEST_F(CreateDialogue, EscapeOnAnyScreenOffersToAbandonTheNewEmployee) {
    // Indexed by screen number, so entry 0 is only a filler.
    const int firstFields[] = {0, 2, 23, 39, 57};
    for (int screen = 1; screen <= 4; ++screen) {
        const std::string start = screen == 1 ? "1{Enter}{Enter}" : ToScreen(screen);
        // Steps 1 and 3 both ask whether to abandon, so that one run covers the answer no (step 2)
        // and the answer yes (step 4).
        const SteppedRun r = payroll.Steps({start, "{Esc}", "N", "{Esc}", "Y"});
        EXPECT_NE(MessageOf(r.After(1)).find("Abandon this record ?"), std::string::npos) << screen;
        EXPECT_EQ(r.After(1).beeps, 1) << screen;
        // No: the same field again.
        const DetailField& first = DetailFieldAt(firstFields[screen]);
        // The position comes from the program's own field table, so moving a field on the screen
        // does not break this check.
        EXPECT_EQ(r.After(2).cursorRow, first.row) << screen;
        EXPECT_EQ(r.After(2).cursorColumn, first.column) << screen;
        // Yes: create mode starts again at the employee number.
        EXPECT_EQ(MessageOf(r.After(4)),
                  "Input number, or ENTER for next, or U to find unused, [Esc] to finish")
            << screen;
        // Checked inside the loop because the next pass runs on the same payroll and needs
        // employee 2 to be still free.
        ExpectNothingWritten();
    }
}

TEST_F(CreateDialogue, EscapeAtTheQuestionAbandonsAndEndSavesTheScreensAsTheyAre) {
    // Fills screen 2 with a total pay of 100 only and stops at the question whether the details
    // are correct.
    const std::string screen2 = ToScreen(2) + ScreenKeys(2, {{23, "100{Enter}"}}, false);
    // At this question [Esc] abandons at once. The "Abandon this record ?" that follows [Esc] in a
    // field does not come up, and the next message is already the one for the employee number.
    const SteppedRun abandoned = payroll.Steps({screen2, "{Esc}"});
    EXPECT_NE(MessageOf(abandoned.After(0))
                  .find("Are the details correct - [Y] Yes, [N] No, [E] End, [Esc] Cancel :"),
              std::string::npos);
    EXPECT_EQ(MessageOf(abandoned.After(1)),
              "Input number, or ENTER for next, or U to find unused, [Esc] to finish");
    ExpectNothingWritten();

    // Runs on the same files as the abandoned entry, which works because that one wrote nothing. E
    // saves from screen 2, without screens 3 and 4 ever being shown.
    payroll.Run(screen2 + "E{Enter}");
    // Only the total pay was typed, yet 10000 is expected at 12 as well: in create mode the
    // taxable pay takes over the total when it is passed with {Enter}.
    EXPECT_EQ(
        RecordImage(Before("PMF3")).At(4, MbfDouble(10000)).At(12, MbfDouble(10000)).At(28, "A").Bytes(),
        After("PMF3"));
    // The address is on screen 4, which was never reached, so this record must stay exactly as it
    // was.
    EXPECT_EQ(After("PMF6"), Before("PMF6"));
    // Basic pay of 40 hours at 4.000 from screen 1.
    EXPECT_EQ(RecordImage(Before("PMF4")).At(4, MbfSingle(1)).At(8, "01").At(10, MbfSingle(16000)).Bytes(),
              After("PMF4"));
}

TEST_F(CreateDialogue, NoAtTheQuestionCorrectsAFieldOfTheSameScreenByNumber) {
    const std::string screen2 = ToScreen(2) + ScreenKeys(2, {{23, "100{Enter}"}}, false);
    // Each N opens the field number question for one correction, after which the question about
    // the details comes back. The steps therefore depend on one another: in step 5 the bare
    // {Enter} means field 24 only because field 23 was the last one corrected.
    const SteppedRun r = payroll.Steps({
        screen2 + "N{Enter}",         // 0: the field number question
        "12{Enter}",                  // 1: a field of screen 1: the bell, the question again
        "N{Enter}26{Enter}",          // 2: 26 is never entered: 27
        "75{Enter}",                  // 3
        "N{Enter}23{Enter}",          // 4: total pay corrected in amend mode: the taxable pay stays
        "250{Enter}N{Enter}{Enter}",  // 5: Enter at the question: the field after, 24
        "{Enter}E{Enter}",            // 6: 24 kept; saved
    });
    EXPECT_EQ(MessageOf(r.After(0)),
              "Enter the field number or [E] to end & save or [Esc] to abandon ALL changes");
    EXPECT_EQ(r.After(0).Text(24, 35, 11), "Field No : ");
    // The text "Field No : " starts at column 35 and is 11 characters long, so the number is typed
    // at column 46.
    EXPECT_EQ(r.After(0).cursorRow, 24);
    EXPECT_EQ(r.After(0).cursorColumn, 46);
    EXPECT_EQ(r.After(1).beeps, 1);
    // Field 12 is a real field but belongs to screen 1. Such a number leads back to the question
    // about the details, whereas an entry that is no field number at all keeps the field number
    // question up.
    EXPECT_NE(MessageOf(r.After(1)).find("Are the details correct"), std::string::npos);
    // The field number question goes once refused, and once its field is done.
    EXPECT_EQ(r.After(1).Row(24), std::string(80, ' '));
    EXPECT_EQ(r.After(3).Row(24), std::string(80, ' '));
    EXPECT_EQ(r.After(2).Text(24, 46, 2), "27");
    EXPECT_EQ(r.After(2).cursorRow, 10);
    EXPECT_EQ(r.After(2).cursorColumn, 67);
    // Row 10, column 25 is field 24, the taxable pay. Field 27, checked just above, is on the same
    // row at column 67.
    EXPECT_EQ(r.After(5).cursorRow, 10);
    EXPECT_EQ(r.After(5).cursorColumn, 25);
    EXPECT_NE(MessageOf(r.After(6)).find("The new employee has been added to the file"), std::string::npos);
    // The total at 4 is the corrected 250.00, while the taxable pay at 12 keeps the 100.00 it took
    // over when the screen was first filled in. A correction by number does not carry the total
    // across again.
    EXPECT_EQ(
        RecordImage(Before("PMF3")).At(4, MbfDouble(25000)).At(12, MbfDouble(10000)).At(28, "A").Bytes(),
        After("PMF3"));
    // The 75 typed for field 27 appears as 7500 at both 18 and 26. The temporary number ends in M
    // here and in F for the employee entered as Mrs.
    EXPECT_EQ(RecordImage(Before("PMF2"))
                  .At(4, "TN000000M")
                  .At(18, MbfDouble(7500))
                  .At(26, MbfDouble(7500))
                  .Bytes(),
              After("PMF2"));
}

TEST_F(CreateDialogue, TheLastScreenKeepsTheEndOfRecordNoteUpWhileTheAddressIsEntered) {
    // Step 0 stops at the first address line while it is still empty, and step 1 has entered it.
    // The same checks on both show that entering a field does not wipe the notes lower down.
    const SteppedRun r = payroll.Steps({ToScreen(4), "1 HIGH ST{Enter}"});
    for (std::size_t step : {0u, 1u}) {
        const Snapshot& s = r.After(step);
        EXPECT_NE(s.Row(14).find("This is the end of the MAIN employee record."), std::string::npos) << step;
        EXPECT_NE(s.Row(20).find("SSP/SMP          details are entered via menu Option 2.5"),
                  std::string::npos);
        // The field itself tells the two steps apart: nine blanks before the entry, the typed line
        // after it.
        EXPECT_EQ(s.Text(7, 20, 9), step == 0 ? "         " : "1 HIGH ST");
    }
}

TEST_F(CreateDialogue, EndOrEscapeAtTheFieldNumberQuestionAsksAgainWhetherTheDetailsAreCorrect) {
    const std::string screen2 = ToScreen(2) + ScreenKeys(2, {}, false);
    // Steps 1 and 3 give E and [Esc] at the field number question; steps 0, 2 and 4 open it again
    // with N. Step 4 goes on into field 25, so that the [Esc] of step 5 is given in a field and
    // not at a question.
    const SteppedRun r = payroll.Steps(
        {screen2 + "N{Enter}", "E{Enter}", "N{Enter}", "{Esc}", "N{Enter}25{Enter}", "{Esc}", "N"});
    // Both answers must do the same here, namely sound the bell once and go back. In create mode
    // neither of them saves or abandons anything by itself at this point.
    for (std::size_t step : {1u, 3u}) {
        EXPECT_EQ(r.After(step).beeps, 1) << step;
        EXPECT_NE(MessageOf(r.After(step)).find("Are the details correct"), std::string::npos) << step;
    }
    // [Esc] in a field corrected by number offers to abandon the new employee; no goes back to the question.
    EXPECT_NE(MessageOf(r.After(5)).find("Abandon this record ?"), std::string::npos);
    // When a screen is being filled for the first time, no returns to the same field. Here the
    // field was reached by number, so no returns to the question about the details instead.
    EXPECT_NE(MessageOf(r.After(6)).find("Are the details correct"), std::string::npos);
    // The run ends with that question unanswered, so E at step 1 cannot have saved the employee.
    ExpectNothingWritten();
}

TEST_F(CreateDialogue, AnEntryThatIsNoFieldNumberAsksForTheFieldNumberAgain) {
    const std::string screen2 = ToScreen(2) + ScreenKeys(2, {}, false);
    // Covers a letter, a number above the last field, 62, and field 1, the employee number, which
    // cannot be corrected.
    for (const char* typed : {"x{Enter}", "63{Enter}", "1{Enter}"}) {
        const SteppedRun r = payroll.Steps({screen2 + "N{Enter}", typed, "25{Enter}"});
        EXPECT_EQ(r.After(1).beeps, 1) << typed;
        EXPECT_EQ(MessageOf(r.After(1)),
                  "Enter the field number or [E] to end & save or [Esc] to abandon ALL changes")
            << typed;
        EXPECT_EQ(r.After(1).cursorRow, 24) << typed;
        EXPECT_EQ(r.After(1).cursorColumn, 46) << typed;
        // The 25 typed in the last step is accepted straight away, without another N, which proves
        // that the field number question was still open after the refusal.
        EXPECT_EQ(r.After(2).cursorRow, 11) << typed;  // then the tax field
        EXPECT_EQ(r.After(2).cursorColumn, 25) << typed;
    }
}

}  // namespace
}  // namespace wh::test
