// The company details screen through the real binary: every field edited and saved, the refusals with
// their messages, the pages, abandoning, and CODETS as it is written back.
#include <gtest/gtest.h>

#include "modules/tables/tables_fixture.h"

namespace wh::test {

namespace {

// The message line at rest, when no field is open. Tests look for it to show that an entry was
// taken or left, since a refusal leaves its own message there instead.
const std::string kFieldPrompt = "Enter the field number or [E] to end & save or [Esc] to abandon";

// Reads CODETS from the disk at each call, so a comparison sees what the program wrote and not
// what its screen showed.
CompanyDetails Saved(const FreshPayroll& payroll) {
    return ReadCompanyDetails(payroll.DataFile("CODETS"), "C:CODETS.001");
}

// A payroll whose CODETS carries values in every item that belongs to other programs of the suite.
class CompanyDetailsScreen : public ::testing::Test {
  protected:
    // Runs before each test on that test's own payroll. The filled record is read, given the extra
    // values and written back before the program starts, so the program finds them already in the
    // file.
    void SetUp() override {
        payroll.FillCompanyDetails();
        CompanyDetails details = Saved(payroll);
        details.ReservedText1 = "R1";
        details.ReservedText2 = "R2";
        details.ReservedText3 = "R3";
        details.ReservedText4 = "R4";
        details.ReservedInt1 = 11;
        details.ReservedInt2 = 12;
        details.ReservedInt3 = 13;
        details.ReservedInt4 = 14;
        details.ReservedInt5 = 15;
        details.ReservedInt6 = -16;
        // The values are made from each element's own code, so an element that ended up with
        // another's reserved items would not compare equal: code 25 gets X25, Y25 and 1259.5.
        // Unused elements are skipped and keep their reserved items as they were.
        for (PayElement& element : details.PayElements) {
            if (element.ElementCode == kUnusedElementCode) continue;
            element.ElementReserved1 = "X" + element.ElementCode;
            element.ElementReserved2 = "Y" + element.ElementCode;
            element.ElementReservedNumber = 1234.5 + std::stoi(element.ElementCode);
        }
        // The baseline is what the write hands back, not the local copy changed above.
        original =
            WriteCompanyDetails(payroll.DataFile("CODETS"), "C:CODETS.001", details, OpenMode::ReadWrite);
    }
    FreshPayroll payroll;
    // CODETS as it stood before the test's keys. Tests copy it and change just the items they
    // edit, so any other item the program disturbs makes the comparison fail.
    CompanyDetails original;
};

TEST_F(CompanyDetailsScreen, Page1EditsEveryFieldAndRefusesWhatIsWrong) {
    // The number beside each step is the index given to After. A bare Enter at the field question
    // opens the next field, and a refused entry leaves its field open, so step 3 starts straight
    // with the corrected rate. Adding or dropping a key therefore shifts what all the later steps
    // act on.
    const SteppedRun r = RunSteps(
        payroll,
        {
            "7{Enter}",
            "{Enter}2 DOCK ROAD{Enter}{Enter}NEW\"TOWN{Enter}",  // 0-1: address, line 2 kept, a quote removed
            "{Enter}1.25{Enter}",                                // 2: two decimals refused
            "1.250{Enter}{Enter}3{Enter}",                       // 3: rates 1.25, kept 1.5, 3
            "{Enter}12/34/56{Enter}",                            // 4: slashes refused
            "1234567{Enter}",                                    // 5: seven characters refused
            "654321{Enter}",                                     // 6: becomes 65-43-21
            "{Enter}SOUTH BANK{Enter}{Enter}HARBOURSIDE{Enter}{Enter}456/B789{Enter}",  // 7
            "{Enter}1.5{Enter}",          // 8: one decimal refused
            ".50{Enter}{Enter}2{Enter}",  // 9
            "{Enter}x{Enter}",            // 10: SER status refused
            "n{Enter}",                   // 11
            "E{Enter}",                   // 12: saved, back at the menu
        });
    const Snapshot& address = r.After(1);
    // The full width of 30 is compared, so remains of a longer old address line would show up.
    EXPECT_EQ(address.Text(8, 33, 30), "2 DOCK ROAD                   ");
    EXPECT_EQ(address.Text(10, 33, 30), "NEWTOWN                       ");
    EXPECT_TRUE(MessageIs(address, kFieldPrompt));
    EXPECT_TRUE(MessageIs(r.After(2), "Must be a number with 3 decimal places (if any)"));
    EXPECT_EQ(r.After(2).beeps, 1);
    // The three rates stand 14 columns apart. The typed 1.250 is shown as 1.25, and the middle
    // rate, passed over with Enter, still shows 1.50.
    EXPECT_EQ(r.After(3).Text(13, 33, 33), "1.25          1.50          3.00 ");
    EXPECT_TRUE(MessageIs(r.After(4), "Enter your bank sort code in 12-34-56 format"));
    EXPECT_TRUE(MessageIs(r.After(5), "Enter your bank sort code in 12-34-56 format"));
    EXPECT_EQ(r.After(6).Text(14, 33, 8), "65-43-21");
    EXPECT_TRUE(MessageIs(r.After(8), "Must be a number with 2 decimal places (if any)"));
    // Shown 4 wide, as the page shows them.
    EXPECT_EQ(r.After(9).Text(18, 33, 5), "0.50 ");
    EXPECT_EQ(r.After(9).Text(19, 33, 5), "2.00 ");
    EXPECT_TRUE(MessageIs(r.After(10),
                          "Enter Y if the total NI (employee+employer) was less than £15,000 LAST year"));
    // Typed as a small n, shown and saved as a capital.
    EXPECT_EQ(r.After(11).Text(20, 33, 1), "N");
    EXPECT_NE(r.After(12).Row(3).find("TABLES & COMPANY DETAILS"), std::string::npos);

    const CompanyDetails saved = Saved(payroll);
    // Starting from the original makes this a check on the untouched items too: the pay elements,
    // the pension items and the reserved values must come back unchanged.
    CompanyDetails expected = original;
    expected.CompanyAddressLine = {"2 DOCK ROAD", "PORTHAVEN", "NEWTOWN"};
    // These rates, like the 0.5 and 2 below, have exact binary values, so plain equality is enough
    // here.
    expected.OvertimeRate = {1.25, static_cast<float>(1.5), 3};
    expected.BankSortCode = "65-43-21";
    expected.CompanyBankName = "SOUTH BANK";
    expected.CompanyBankBranch = "HARBOURSIDE";
    expected.TaxOfficeRef = "456/B789";
    expected.RoundingIndicator = 0.5;
    expected.HolidayPayFactor = 2;
    expected.SerStatus = "N";
    EXPECT_EQ(saved, expected);
}

// The refusals use the message about decimal places even where the decimals are in order: 10 is
// refused because of its size and -1 because of its sign. The largest values accepted here are
// 9.999 for a rate and 9.99 for the rounding amount; 0 is accepted as the holiday pay factor.
TEST_F(CompanyDetailsScreen, Page1RefusesNumbersItsDisplayCannotShow) {
    const std::string rateMessage = "Must be a number with 3 decimal places (if any)";
    const std::string amountMessage = "Must be a number with 2 decimal places (if any)";
    const struct {
        const char* field;
        const char* typed;
        int row;
        const char* shown;  // the 5 characters from column 33 once accepted; nothing when refused
        // Set for a refused entry and null for an accepted one, the reverse of shown. The checking
        // loop chooses its branch by it.
        const std::string* message;
    } cases[] = {
        {"2", "10", 13, nullptr, &rateMessage},   {"2", "12345", 13, nullptr, &rateMessage},
        {"2", "9.999", 13, "9.999", nullptr},     {"7", "10", 18, nullptr, &amountMessage},
        {"7", "12", 18, nullptr, &amountMessage}, {"7", "-0.5", 18, nullptr, &amountMessage},
        {"7", "-1", 18, nullptr, &amountMessage}, {"7", "9.99", 18, "9.99 ", nullptr},
        {"8", "25", 19, nullptr, &amountMessage}, {"8", "-0.5", 19, nullptr, &amountMessage},
        {"8", "1.23", 19, "1.23 ", nullptr},      {"8", "0", 19, "0.00 ", nullptr},
    };
    std::vector<std::string> steps{"7{Enter}"};
    // Carries the state from one case to the next, because all the cases run in a single session.
    bool inField = false;  // a refused entry, or the second overtime rate, is still being asked
    for (const auto& c : cases) {
        // Here inField still describes the previous case. Case 0 is refused, so case 1 is sent as
        // Esc, 2, Enter, 12345, Enter; without the Esc its field number would be taken as another
        // try at the rate.
        steps.push_back(std::string(inField ? "{Esc}" : "") + c.field + "{Enter}" + c.typed + "{Enter}");
        // An accepted first overtime rate leads on to the second one, so field 2 needs the Esc
        // even after a success.
        inField = c.shown == nullptr || std::string(c.field) == "2";
    }
    steps.push_back(std::string(inField ? "{Esc}" : "") + "E{Enter}");
    const SteppedRun r = RunSteps(payroll, steps);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Step 0 only opens the screen, so case i is seen after step i + 1.
        const Snapshot& s = r.After(i + 1);
        if (c.message != nullptr) {
            EXPECT_TRUE(MessageIs(s, *c.message)) << c.field << " " << c.typed << ": " << s.Row(25);
            EXPECT_GE(s.beeps, 1) << c.field << " " << c.typed;
        } else {
            EXPECT_EQ(s.Text(c.row, 33, 5), c.shown) << c.field << " " << c.typed;
        }
    }
    const CompanyDetails saved = Saved(payroll);
    // 9.999 and 9.99 have no exact binary value, so they are compared as floats with the tolerance
    // of the macro. Each field holds its last accepted entry: for field 8 that is the 0 typed
    // after 1.23.
    EXPECT_FLOAT_EQ(static_cast<float>(saved.OvertimeRate[0]), 9.999f);
    EXPECT_FLOAT_EQ(static_cast<float>(saved.RoundingIndicator), 9.99f);
    EXPECT_DOUBLE_EQ(saved.HolidayPayFactor, 0);
}

TEST_F(CompanyDetailsScreen, SavingPutsTheCompanyNameIntoTheSharedState) {
    // The session starts with a name that differs from the one in CODETS. Nothing is edited, so
    // the new heading on the last screen can only come from the save itself.
    const SuiteRun run = payroll.Run("7{Enter}E{Enter}", {"--set", "suite.company_name=OLD NAME"});
    EXPECT_NE(run.screens.front().Row(3).find("OLD NAME"), std::string::npos);
    EXPECT_NE(run.screens.back().Row(3).find(kTestCompany), std::string::npos);
    // Saving without an edit must give back the same record, reserved items included.
    EXPECT_EQ(Saved(payroll), original);
}

TEST_F(CompanyDetailsScreen, PayElements) {
    // An element's field number is its place plus 9: field 10 is element 1, 12 is element 3 and 25
    // is element 16. A number on a later page first turns to that page, and a further Enter opens
    // the field; once the page is showing, the number opens it directly.
    const SteppedRun r = RunSteps(
        payroll, {
                     "7{Enter}25{Enter}",         // 0: page 2 shown
                     "{Enter}10{Enter}",          // 1: Enter edits element 16; code 10 refused
                     "05{Enter}",                 // 2: refused
                     "11{Enter}",                 // 3: the code of another element, refused
                     "50{Enter}OVERTIME{Enter}",  // 4
                     "x{Enter}",                  // 5: neither A nor D
                     "d{Enter}",                  // 6
                     "{Enter}",                   // 7: tax relief takes the default Y
                     "q{Enter}",                  // 8: neither Y nor N
                     "n{Enter}",                  // 9
                     "10{Enter}11{Enter}{Enter}{Enter}{Enter}{Enter}",  // 10: element 1 keeps its own code
                     "12{Enter}@{Enter}",                               // 11: element 3 cleared
                     "E{Enter}",
                 });
    ASSERT_EQ(r.After(0).Text(5, 68, 11), "Page 2 of 3");
    // One message covers both rules: 10 and 05 lie below the range, while 11 lies within it but
    // belongs to element 1. In step 10 element 1 is given 11 again and keeps it, so an element's
    // own code does not count as in use.
    for (std::size_t step : {1u, 2u, 3u})
        EXPECT_TRUE(MessageIs(r.After(step), "Must be 11 to 99 and not already in use")) << step;
    // Once an entry is taken the refusal gives way to the field question's message again.
    for (std::size_t step : {4u, 6u, 9u})
        EXPECT_TRUE(MessageIs(r.After(step), kFieldPrompt)) << step << ": " << r.After(step).Row(25);
    EXPECT_TRUE(MessageIs(r.After(5), "A for Addition or D for Deduction"));
    EXPECT_TRUE(MessageIs(r.After(8), "Y if subject to NI RELIEF, otherwise N"));
    // The small d and n come out as capitals, and the Y between them is the default taken with a
    // bare Enter.
    EXPECT_EQ(r.After(9).Text(14, 32, 19), "50 OVERTIME   D Y N");
    // Clearing the element blanks its whole line at once, before anything is saved.
    EXPECT_EQ(r.After(11).Text(11, 5, 19), std::string(19, ' '));

    const CompanyDetails saved = Saved(payroll);
    // Used elements first in code order: element 3 was cleared, so the new 50 moves up to third place.
    EXPECT_EQ(saved.PayElements[0], original.PayElements[0]);  // 11 BONUS, reserved items and all
    EXPECT_EQ(saved.PayElements[1], original.PayElements[1]);  // 25 UNION SUB
    // An element entered on the screen has blank reserved texts and a reserved number of 0, unlike
    // the two before it, which keep the values set up for them.
    EXPECT_EQ(saved.PayElements[2], (PayElement{"50", "OVERTIME", "D", "Y", "N", " ", " ", 0}));
    for (std::size_t k = 3; k < kPayElementCount; ++k)
        EXPECT_EQ(saved.PayElements[k].ElementCode, kUnusedElementCode) << k;
}

TEST_F(CompanyDetailsScreen, TaxAndNiMessagesOfAnAddition) {
    // Element 4 is given code 60 and Enter is pressed at the A or D question, which makes it an
    // addition. Its NI question speaks of NI, where the deduction in the test above is asked about
    // NI RELIEF.
    const SteppedRun r =
        RunSteps(payroll, {"7{Enter}13{Enter}{Enter}60{Enter}{Enter}{Enter}z{Enter}", "{Enter}z{Enter}"});
    EXPECT_TRUE(MessageIs(r.After(0), "Y if subject to TAXATION, otherwise N"));
    EXPECT_TRUE(MessageIs(r.After(1), "Y if subject to NI, otherwise N"));
}

TEST_F(CompanyDetailsScreen, AccountAndPasswordNeverShowingIt) {
    // Step 0 stops before the Enter that ends the password, so the screen can be checked while the
    // entry is still open.
    const SteppedRun r = RunSteps(
        payroll,
        {
            "7{Enter}40{Enter}{Enter}11223344{Enter}{Enter}XY99{Enter}{Enter}pass\"w",  // 0: typing the
                                                                                        // password
            "{Enter}",                                                                  // 1
            "E{Enter}",
        });
    // The quote is refused as it is typed.
    EXPECT_EQ(r.After(0).Text(22, 32, 7), "*****  ");
    // Five asterisks for the six keys typed: the quote adds nothing, either during the entry or
    // after it.
    EXPECT_EQ(r.After(1).Text(22, 32, 8), "*****   ");
    // The password is looked for on the screens both as typed and in the capitals it is saved in.
    EXPECT_FALSE(r.EverShows("pass"));
    EXPECT_FALSE(r.EverShows("PASSW"));
    EXPECT_FALSE(r.EverShows("SECRET"));
    const CompanyDetails saved = Saved(payroll);
    EXPECT_EQ(saved.AutopayAccountNo, "11223344");
    EXPECT_EQ(saved.AutopayRef, "XY99");
    EXPECT_EQ(saved.Password, "PASSW");
    // The code has to match the password as saved, in capitals and without the quote, so the two
    // items must be written together.
    EXPECT_EQ(saved.PasswordCode, EncodePassword("PASSW"));
}

TEST_F(CompanyDetailsScreen, PensionSchemes) {
    // Each scheme asks for its reference and then its fund number, so a bare Enter keeps the
    // reference and goes on to the fund. The k of step 4 only answers the request to press a key
    // and is not taken as an entry.
    const SteppedRun r =
        RunSteps(payroll, {
                              "7{Enter}43{Enter}",               // 0: page 3
                              "{Enter}@{Enter}",                 // 1: ECON reference blanked
                              "{Enter}{Enter}x{Enter}",          // 2: COSR reference kept; fund x refused
                              "7{Enter}",                        // 3: fund 7 is not set up
                              "k",                               // 4: the fund stays 3
                              "{Enter}C0MP0001{Enter}3{Enter}",  // 5: COMP reference and fund 3
                              "44{Enter}{Enter}0{Enter}",        // 6: COSR fund taken off
                              "48{Enter}YNX{Enter}",             // 7: not only Y and N
                              "yny{Enter}",                      // 8
                              "5{Enter}",                        // 9: pages go forward only
                              "E{Enter}",
                          });
    ASSERT_EQ(r.After(0).Text(5, 68, 11), "Page 3 of 3");
    EXPECT_EQ(r.After(1).Text(9, 16, 8), "        ");
    EXPECT_TRUE(MessageIs(r.After(2), "Enter a pension fund table NUMBER"));
    EXPECT_TRUE(
        MessageIs(r.After(3), "Pension Fund details must be set up first - menu option 4.1.   Press a key."));
    EXPECT_EQ(r.After(3).beeps, 1);
    // The fund's number, name and policy reference are back as they were, although two fund
    // entries have just been refused.
    EXPECT_EQ(r.After(4).Text(10, 26, 38), " 3  [HARBOUR PENSION FUND ] POL-COSR-1");
    EXPECT_EQ(r.After(5).Text(11, 16, 30), "C0MP0001   3  [HARBOUR PENSION");
    // Fund 0 clears the number, the name and the policy reference from the line. The COSR scheme
    // reference itself is kept, as the expected record below shows.
    EXPECT_EQ(r.After(6).Text(10, 26, 53), std::string(53, ' '));
    EXPECT_TRUE(MessageIs(r.After(7),
                          "Enter a sequence of Y's or N's to vary the pension calculation - see the manual"));
    // The refused YNX leaves the old sequence on the screen.
    EXPECT_EQ(r.After(7).Text(16, 45, 10), "YNN       ");
    EXPECT_EQ(r.After(9).beeps, 1);
    EXPECT_EQ(r.After(9).Text(5, 68, 11), "Page 3 of 3");

    const CompanyDetails saved = Saved(payroll);
    CompanyDetails expected = original;
    // A reference cleared with @ is stored as a single space, not as an empty text.
    expected.SchemeRefEcon = " ";
    expected.GroupFundCosr = 0;
    expected.SchemeRefComp = "C0MP0001";
    expected.GroupFundComp = 3;
    expected.PensionSequence = "YNY";
    EXPECT_EQ(saved, expected);
}

TEST_F(CompanyDetailsScreen, FieldNumbersAndPages) {
    const SteppedRun r = RunSteps(payroll, {
                                               "7{Enter}49{Enter}",  // 0: no such field
                                               "A{Enter}",           // 1
                                               "25{Enter}",          // 2: page 2, field 16 next
                                               "3{Enter}",           // 3: page 1 is behind
                                               "{Enter}",            // 4: element 16 is edited
                                               "{Esc}",
                                           });
    EXPECT_EQ(r.After(0).beeps, 1);
    EXPECT_EQ(r.After(1).beeps, 1);
    EXPECT_EQ(r.After(2).Text(5, 68, 11), "Page 2 of 3");
    EXPECT_EQ(r.After(3).beeps, 1);
    // Field 25 is element 16, and the cursor stands at row 14, column 32, the place where the pay
    // element test reads that same element. The refused page change in step 3 has not altered
    // which field comes next.
    EXPECT_EQ(r.After(4).Text(24, 46, 2), "25");
    EXPECT_EQ(r.After(4).cursorRow, 14);
    EXPECT_EQ(r.After(4).cursorColumn, 32);
}

TEST_F(CompanyDetailsScreen, EscDuringAnEntryKeepsTheValue) {
    // Esc comes before the Enter that would have taken OTHER, so only this entry is dropped and
    // the screen stays open. The save that follows must find the old bank name.
    const SteppedRun r = RunSteps(payroll, {"7{Enter}4{Enter}OTHER{Esc}", "E{Enter}"});
    EXPECT_EQ(r.After(0).Text(15, 33, 30), "NORTHERN BANK                 ");
    EXPECT_TRUE(MessageIs(r.After(0), kFieldPrompt));
    EXPECT_EQ(Saved(payroll), original);
}

TEST_F(CompanyDetailsScreen, AbandoningWritesNothing) {
    // Here the Enter has already taken the new bank name, so Esc at the field question puts a
    // change at stake and asks first. Answering n returns to editing; only y leaves, and CODETS
    // must then equal the original.
    const SteppedRun r =
        RunSteps(payroll, {
                              "7{Enter}4{Enter}CHANGED{Enter}{Esc}",  // 0: the abandon question
                              "n",                                    // 1: back to the field number
                              "{Esc}y",                               // 2: abandoned
                          });
    EXPECT_NE(r.After(0).Row(25).find("Are you sure you wish to abandon the changes ?"), std::string::npos);
    EXPECT_TRUE(MessageIs(r.After(1), kFieldPrompt));
    EXPECT_NE(r.After(2).Row(3).find("TABLES & COMPANY DETAILS"), std::string::npos);
    EXPECT_EQ(Saved(payroll), original);
}

}  // namespace
}  // namespace wh::test
