// WHPENS end to end: start-up, the menu and the amend screen, with the PMF7 bytes after each save against
// bytes laid down from the record layout.
#include <gtest/gtest.h>

#include <map>

#include "framework/scratch_directory.h"
#include "modules/pensions/pensions_fixture.h"

namespace wh::test {

namespace {

// Each entry is followed by [Enter], so an empty entry is [Enter] alone, which leaves a value as
// it is or accepts the offered answer. Keys that act without [Enter], such as [Esc], don't belong
// in this list.
std::string Keys(std::initializer_list<std::string> entries) {
    std::string keys;
    for (const std::string& entry : entries)
        keys += entry + "{Enter}";
    return keys;
}

// The argument false lays the payroll out without the company's group funds, which is what brings
// up the notice.
TEST(PensionsStart, WithoutGroupFundsTheNoticeComesFirstAndEscLeaves) {
    PensionPayroll payroll(false);
    const SuiteRun run = payroll.Run("{Esc}");
    ASSERT_FALSE(run.screens.empty());
    const Snapshot& notice = run.screens.front();
    for (const auto& [row, line] :
         {std::pair<int, std::string>{3, " Before attempting to create employee pension or poll tax"},
          {13, " NUMBER.   (THIS DOES NOT APPLY TO POLL TAX.)"},
          {20, " unable to create a pension/poll tax record without having first "},
          {21, " created appropriate valid data as explained above."}})
        EXPECT_EQ(notice.Text(row, 8, static_cast<int>(line.size())), line) << row;
    // The top left and bottom right corners fix the frame at rows 2 to 22 and columns 6 to 73.
    EXPECT_EQ(notice.Text(2, 6, 1), "┌");
    EXPECT_EQ(notice.Text(22, 73, 1), "┘");
    EXPECT_TRUE(MessageIs(notice, "Press ESC to return to the menu or any other key to continue"));
    EXPECT_TRUE(AtEmployeeMaintenanceMenu(run));
}

TEST(PensionsStart, AnyOtherKeyAtTheNoticeGoesOnToTheMenu) {
    PensionPayroll payroll(false);
    const SuiteRun run = payroll.Run("x");
    const Snapshot& menu = run.screens.back();
    EXPECT_EQ(menu.Text(8, 24, 34), "1:  Amend Pension/Poll Tax Details");
    EXPECT_EQ(menu.Text(10, 24, 26), "2:  Print Pension  Details");
    EXPECT_EQ(menu.Text(12, 24, 26), "3:  Print Poll Tax Details");
    EXPECT_EQ(menu.Text(16, 33, 14), "Your Choice : ");
    EXPECT_NE(menu.Row(3).find("PENSION/POLL TAX DETAILS"), std::string::npos);
}

TEST(PensionsStart, WithGroupFundsTheMenuComesAtOnceAndAnswersItsChoices) {
    PensionPayroll payroll;
    // After(i) is the screen once the keys of step i have been taken. The empty first step
    // therefore shows the menu before any key, and the x of step 2 only dismisses the version
    // notice, so that 9 is read as a choice.
    const SteppedRun run = RunSteps(payroll, {"", "V{Enter}", "x", "9{Enter}", "E{Enter}"});
    EXPECT_EQ(run.After(0).Text(16, 33, 14), "Your Choice : ");
    EXPECT_TRUE(
        MessageIs(run.After(1), "You are using WAGEHARBOUR version 1.00   -   press any key to continue"));
    EXPECT_TRUE(MessageIs(run.After(3), "Enter an option number or [Esc] to leave this menu"));
    EXPECT_EQ(run.After(3).beeps, 1);
    EXPECT_TRUE(AtEmployeeMaintenanceMenu(run.run));
}

TEST(PensionsAmend, TheScreenShowsTheEmployeeAndBothSchemesOfAPage) {
    PensionPayroll payroll;
    PensionPollTaxRecord record = payroll.Schemes(kAdams);
    // A reference into the record, so the lines below fill slot 0 in place. Slot i is scheme i + 1
    // on the screen.
    SchemeSlot& master = record.Slots[0];
    master = EmptySlot();
    master.Active = "Y";
    master.TypeCode = "COSR";
    master.SchemeJoinDate = "020583";
    master.EmployeeContributes = "Y";
    master.LinkedTo = "M";
    master.PayMethod = "T";
    // Amounts and percentages are kept in hundredths: 500 with the % mark shows as 5.00%, and the
    // 9800 below as 98.00.
    master.EeAmount = 500;
    master.EePercent = "%";
    // Negative limits are marks, not amounts: -1 shows as LEL and -2 as UEL.
    master.EePayMin = -1;
    master.EePayMax = -2;
    master.EeYearToDate = 9800;
    // Copies the whole master into slot 1 and then refers to the copy, so the changes below don't
    // reach the master. The 1 in LinkedTo is the scheme number of the master, not its slot index.
    SchemeSlot& band = record.Slots[1] = master;
    band.LinkedTo = "1";
    band.EeYearToDate = 0;
    record.Slots[3] = EmptySlot();
    record.Slots[3].TypeCode = "PTF ";
    payroll.WriteSchemes(kAdams, record);

    // Each scheme has 14 fields numbered straight on, two schemes to a page: scheme 1 has 1 to 14,
    // scheme 2 has 15 to 28. Field 44 is thus (44 - 1) / 14 = 3 full schemes on, with 1 left over:
    // the second field, the type, of scheme 4.
    const SteppedRun run = RunSteps(payroll, {"1{Enter}", "2{Enter}", "44{Enter}"});
    const Snapshot& first = run.After(0);
    EXPECT_EQ(first.Text(5, 3, 14), "Employee No : ");
    EXPECT_EQ(first.Text(6, 32, 38), "SCHEME 1" + std::string(22, ' ') + "SCHEME 2");
    EXPECT_EQ(first.Text(17, 27, 51),
              "EMPLOYEE     EMPLOYER" + std::string(9, ' ') + "EMPLOYEE     EMPLOYER");
    EXPECT_EQ(first.Text(7, 2, 13), "Scheme Active");
    EXPECT_EQ(first.Text(22, 2, 14), "Remittance Due");

    const Snapshot& page1 = run.After(1);
    EXPECT_EQ(page1.Text(5, 22, 40), "Mr J ADAMS                  N.I. Table D");
    EXPECT_EQ(page1.Text(5, 73, 6), "Page 1");
    EXPECT_EQ(page1.Text(7, 21, 4), " 1:Y");
    EXPECT_EQ(page1.Text(8, 24, 8), "COSR    ");
    EXPECT_EQ(page1.Text(10, 24, 8), "02.05.83");
    // The master itself holds only M; the list of its bands comes from the other slots whose
    // LinkedTo names it, here slot 1, shown as scheme 2.
    EXPECT_EQ(page1.Text(12, 24, 25), "M  [Link from 2]         ");
    // COSR always shows the company's group fund.
    EXPECT_EQ(page1.Text(13, 24, 25), " 3 [HARBOUR PENSION FUND]");
    EXPECT_EQ(page1.Text(18, 27, 9), "    5.00%");
    // The employer's amount was never set, and a zero amount shows as blanks, not as 0.00.
    EXPECT_EQ(page1.Text(18, 40, 9), "         ");
    EXPECT_EQ(page1.Text(19, 27, 9), "     LEL ");
    EXPECT_EQ(page1.Text(20, 27, 9), "     UEL ");
    EXPECT_EQ(page1.Text(21, 27, 9), "   98.00 ");
    EXPECT_EQ(page1.Text(7, 51, 4), "15:Y");
    // The band shows the number of its master where the master shows M and its list.
    EXPECT_EQ(page1.Text(12, 54, 2), "1 ");
    EXPECT_EQ(page1.Text(22, 51, 3), "28:");
    EXPECT_TRUE(MessageIs(page1, "Enter the field number or [E] to end & save or [Esc] to abandon"));
    EXPECT_EQ(page1.Text(24, 35, 11), "Field No : ");

    // Field 44 lies on page 2; its scheme is a poll tax order, so the labels take the poll tax wording.
    const Snapshot& page2 = run.After(2);
    EXPECT_EQ(page2.Text(5, 73, 6), "Page 2");
    EXPECT_EQ(page2.Text(7, 21, 3), "29:");
    EXPECT_EQ(page2.Text(6, 62, 8), "POLL TAX");
    // In a poll tax order the employer's column holds the administration charge, so its heading
    // changes too.
    EXPECT_EQ(page2.Text(17, 69, 9), "ADMIN CHG");
    EXPECT_EQ(page2.Text(6, 32, 8), "SCHEME 3");
    EXPECT_EQ(page2.Text(17, 39, 9), " EMPLOYER");
    EXPECT_EQ(page2.Text(10, 2, 16), "Date of Order   ");
    EXPECT_EQ(page2.Text(13, 2, 18), "Authority Table No");
    EXPECT_EQ(page2.Text(20, 2, 15), "Amount of Order");
}

TEST(PensionsAmend, AGroupTypeNeedsTheCompanysReference) {
    PensionPayroll payroll(false);
    for (const std::string type : {"COSR", "COMP", "CISR"}) {
        // The x dismisses the notice that comes without group funds; then follow option 1,
        // employee 2 and field 2, the type. The cursor must stay on row 8, the row of the type, so
        // that another can be entered.
        const SteppedRun run = RunSteps(payroll, {"x1{Enter}2{Enter}2{Enter}" + type + "{Enter}"});
        EXPECT_TRUE(MessageIs(run.After(0), type + " scheme not specified in Company Details File")) << type;
        EXPECT_EQ(run.After(0).cursorRow, 8) << type;
    }
}

TEST(PensionsAmend, SchemesOfEveryTypeEnteredThroughTheFieldsAreSavedAsLaidOut) {
    PensionPayroll payroll;
    // What the payroll run keeps in the slots, and bytes no field covers, before the amend.
    PensionPollTaxRecord before = payroll.Schemes(kAdams);
    // The fields typed below don't include these figures, so the save has to carry them over from
    // the record it read. They come back in the expected bytes as 150, 77, 250 and 88.
    before.Slots[0].EeThisPeriod = 150;
    before.Slots[0].EeReserved = 77;
    before.Slots[0].ErThisPeriod = 250;
    before.Slots[0].ErReserved = 88;
    // The trailer belongs to no slot and no field shows it; it too must come through the save
    // unchanged.
    before.PensionTrailer = 4321;
    payroll.WriteSchemes(kAdams, before);
    payroll.PatchPmf7(kAdams, at::SlotReserved, "ABCDEF");
    // A slot takes 106 bytes, so 5 * 106 = 530 is where the sixth slot begins. The expected record
    // below is built without these letters or those put into the first slot.
    payroll.PatchPmf7(kAdams, 5 * 106 + at::SlotReserved, "UVWXYZ");

    // Fields 10 to 14 have an employee and an employer side, so they can take two entries: 5% and
    // 6.25% fill both, while LEL and an empty entry set the employee's side only. The empty entry
    // after 20 and 1 accepts the offered Y and makes the link. The E after scheme 6 saves and
    // returns to the employee number, so the 7 that follows is another employee, not a field.
    const std::string keys =
        Keys({"1", "2",
              // scheme 1: a COSR master in percentages between LEL and UEL
              "1", "Y", "2", "COSR", "4", "010491", "5", "Y", "6", "m", "9", "t", "10", "5%", "6.25%", "11",
              "LEL", "", "12", "UEL", "", "13", "12.34", "56.78", "14", "1.00", "2.00",
              // scheme 2: a band linked to it
              "20", "1", "", "24", "2%", "", "26", "LEL",
              // scheme 3: a PPP without employee contributions (codes typed in lower case are stored in
              // capitals)
              "29", "Y", "30", "ppp", "33", "N", "36", "wla/88", "37", "q", "38", "25.00",
              // scheme 4: an AVC with its policy and own fund
              "43", "Y", "44", "AVC", "47", "Y", "49", "7", "50", "AVC-1", "51", "b", "52", "10.00", "",
              // scheme 5: COMP at the minimum only
              "57", "Y", "58", "comp", "59", "Y", "61", "Y", "65", "o",
              // scheme 6: a CISR held for deletion at the year-end, with a fund of its own
              "71", "D", "72", "CISR", "77", "3", "E",
              // another employee: a FAVC and a PAVC
              "7", "1", "Y", "2", "FAVC", "5", "Y", "7", "4", "8", "F/1", "9", "T", "10", "1.50%", "", "15",
              "Y", "16", "PAVC", "19", "Y", "21", "4", "23", "T", "24", "", "3.00", "E"});
    const SuiteRun run = payroll.Run(keys);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    // Back at the employee prompt.
    EXPECT_EQ(run.screens.back().Text(5, 3, 14), "Employee No : ");

    // Built up from the record layout and not with the program's own writer, so a mistake in a
    // field's place cannot cancel itself out between writing and reading.
    ExpectedPensionRecord expected;
    // The fields that linking copies from the master to its band, expected alike in both slots. It
    // returns the record, so the fields that differ are chained on.
    const auto shared = [&](int slot) -> ExpectedPensionRecord& {
        return expected.Text(slot, at::Active, "Y")
            .Text(slot, at::TypeCode, "COSR")
            .Text(slot, at::SchemeJoinDate, "010491")
            .Text(slot, at::EmployeeContributes, "Y")
            .Integer(slot, at::FundTableNo, kGroupFund)
            .Text(slot, at::PayMethod, "T");
    };
    // What was typed, in hundredths: 6.25% becomes 625, and 12.34 and 56.78 become 1234 and 5678.
    // LEL and UEL become -1 and -2.
    shared(1)
        .Text(1, at::LinkedTo, "M")
        .Single(1, at::EeAmount, 500)
        .Text(1, at::EePercent, "%")
        .Single(1, at::EePayMin, -1)
        .Single(1, at::EePayMax, -2)
        .Single(1, at::EeYearToDate, 1234)
        .Single(1, at::EeRemittanceDue, 100)
        .Single(1, at::EeThisPeriod, 150)
        .Single(1, at::EeReserved, 77)
        .Single(1, at::ErAmount, 625)
        .Text(1, at::ErPercent, "%")
        .Single(1, at::ErYearToDate, 5678)
        .Single(1, at::ErRemittanceDue, 200)
        .Single(1, at::ErThisPeriod, 250)
        .Single(1, at::ErReserved, 88);
    // Only the active mark, type, join date, contributions, fund and method come from the master.
    // The amount of 2% and the upper limit LEL are the band's own, and the master's year to date
    // figures are not copied.
    shared(2)
        .Text(2, at::LinkedTo, "1")
        .Single(2, at::EeAmount, 200)
        .Text(2, at::EePercent, "%")
        .Single(2, at::EePayMax, -1);
    // No fund number was typed for this scheme: choosing the type PPP fills in the company's own.
    // Since the employee doesn't contribute, field 38 took a single entry, which went to the
    // employer's amount.
    expected.Text(3, at::Active, "Y")
        .Text(3, at::TypeCode, "PPP ")
        .Text(3, at::EmployeeContributes, "N")
        .Integer(3, at::FundTableNo, kPppFund)
        .Text(3, at::PolicyRef, "WLA/88")
        .Text(3, at::PayMethod, "Q")
        .Single(3, at::ErAmount, 2500);
    // For an AVC the fund is typed, here 7 in field 49, because that type may use one of its own.
    expected.Text(4, at::Active, "Y")
        .Text(4, at::TypeCode, "AVC ")
        .Text(4, at::EmployeeContributes, "Y")
        .Integer(4, at::FundTableNo, kAuthority)
        .Text(4, at::PolicyRef, "AVC-1")
        .Text(4, at::PayMethod, "B")
        .Single(4, at::EeAmount, 1000);
    expected.Text(5, at::Active, "Y")
        .Text(5, at::TypeCode, "COMP")
        .Text(5, at::MinimumOnly, "Y")
        .Text(5, at::EmployeeContributes, "Y")
        .Integer(5, at::FundTableNo, kGroupFund)
        .Text(5, at::PayMethod, "O");
    // With D as the active mark the scheme stays in the file in full; only the type and the fund
    // were entered besides.
    expected.Text(6, at::Active, "D").Text(6, at::TypeCode, "CISR").Integer(6, at::FundTableNo, kGroupFund);
    // The whole record is compared, so a byte written outside the fields entered fails the test as
    // well.
    EXPECT_EQ(payroll.Pmf7Record(kAdams), expected.Trailer(4321).Bytes());

    // Entered in the same run straight after the first employee, so anything left over from his
    // schemes would show up in these bytes.
    ExpectedPensionRecord davies;
    davies.Text(1, at::Active, "Y")
        .Text(1, at::TypeCode, "FAVC")
        .Text(1, at::EmployeeContributes, "Y")
        .Integer(1, at::FundTableNo, kPppFund)
        .Text(1, at::PolicyRef, "F/1")
        .Text(1, at::PayMethod, "T")
        .Single(1, at::EeAmount, 150)
        .Text(1, at::EePercent, "%");
    // The empty entry in field 24 passes over the employee's amount, and 3.00 goes to the
    // employer's side.
    davies.Text(2, at::Active, "Y")
        .Text(2, at::TypeCode, "PAVC")
        .Text(2, at::EmployeeContributes, "Y")
        .Integer(2, at::FundTableNo, kPppFund)
        .Text(2, at::PayMethod, "T")
        .Single(2, at::ErAmount, 300);
    EXPECT_EQ(payroll.Pmf7Record(kDavies), davies.Bytes());
}

TEST(PensionsAmend, PollTaxOrdersOfBothTypesAreSavedAsLaidOut) {
    PensionPayroll payroll;
    // The files as they stand before the run, to prove afterwards that the save touched one record
    // of one file.
    std::map<std::string, std::string> before;
    for (const std::string file : {"PMF1", "PMF2", "PMF3", "PMF7", "PFCO", "CODETS"})
        before[file] = FileBytes(payroll.DataFile(file));
    const std::string keys =
        Keys({"1", "3",
              // a poll tax order taken from the table
              "1", "Y", "2", "PT", "4", "150491", "7", "7", "8", "cp/1187", "9", "Q", "10", "0.10", "12",
              "240.00", "13", "40.00",
              // a fixed deduction
              "15", "Y", "16", "PTF", "21", "7", "23", "B", "24", "15.00", "0.05", "26", "360.00", "E"});
    const SuiteRun run = payroll.Run(keys);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    ExpectedPensionRecord expected;
    // An order uses the same slot as a pension scheme with other meanings: the date of the order
    // lies in SchemeJoinDate, the authority in FundTableNo, the charge of 0.10 in ErAmount, the
    // amount of the order in EePayMax and what has been paid in EeYearToDate.
    expected.Text(1, at::Active, "Y")
        .Text(1, at::TypeCode, "PT  ")
        .Text(1, at::SchemeJoinDate, "150491")
        .Integer(1, at::FundTableNo, kAuthority)
        .Text(1, at::PolicyRef, "CP/1187")
        .Text(1, at::PayMethod, "Q")
        .Single(1, at::ErAmount, 10)
        .Single(1, at::EePayMax, 24000)
        .Single(1, at::EeYearToDate, 4000);
    // A fixed deduction also has an amount of its own, so field 24 took two entries: 15.00 for the
    // deduction and 0.05 for the charge.
    expected.Text(2, at::Active, "Y")
        .Text(2, at::TypeCode, "PTF ")
        .Integer(2, at::FundTableNo, kAuthority)
        .Text(2, at::PayMethod, "B")
        .Single(2, at::EeAmount, 1500)
        .Single(2, at::ErAmount, 5)
        .Single(2, at::EePayMax, 36000);
    EXPECT_EQ(payroll.Pmf7Record(kBaker), expected.Bytes());
    // Only the employee's record of PMF7 is written.
    const std::string pmf7 = FileBytes(payroll.DataFile("PMF7"));
    // Records are numbered from 1 and lie one after another, so the record of employee n starts at
    // (n - 1) times the record length. What lies before and after it is compared apart.
    const std::size_t at = static_cast<std::size_t>(kBaker - 1) * kPensionRecordLength;
    // Stops the test if the length changed: with a shorter file the substr calls below could start
    // past the end and throw.
    ASSERT_EQ(pmf7.size(), before["PMF7"].size());
    EXPECT_EQ(pmf7.substr(0, at), before["PMF7"].substr(0, at));
    EXPECT_EQ(pmf7.substr(at + kPensionRecordLength), before["PMF7"].substr(at + kPensionRecordLength));
    for (const std::string file : {"PMF1", "PMF2", "PMF3", "PFCO", "CODETS"})
        EXPECT_EQ(FileBytes(payroll.DataFile(file)), before[file]) << file;
}

// A COSR master at slot 1 with bands at slots 2 and 3, as the amend screen would have saved them.
PensionPollTaxRecord MasterWithTwoBands(const PensionPayroll& payroll) {
    // Starts from the employee's stored record, so slots 3 to 5 and the trailer stay as they were;
    // slots 0 to 2 are replaced as a whole.
    PensionPollTaxRecord record = payroll.Schemes(kAdams);
    SchemeSlot& master = record.Slots[0] = EmptySlot();
    master.Active = "Y";
    master.TypeCode = "COSR";
    master.EmployeeContributes = "Y";
    master.LinkedTo = "M";
    master.FundTableNo = kGroupFund;
    master.PayMethod = "T";
    master.EeAmount = 500;
    master.EePercent = "%";
    // The numbers are slot indexes: 1 and 2 are schemes 2 and 3, with amounts of 100 and 200 so
    // that the bands can be told apart. Each copies the master first, because a band holds the
    // shared fields itself.
    for (const int band : {1, 2}) {
        record.Slots[static_cast<std::size_t>(band)] = master;
        record.Slots[static_cast<std::size_t>(band)].LinkedTo = "1";
        record.Slots[static_cast<std::size_t>(band)].EeAmount = 100.0 * band;
    }
    return record;
}

TEST(PensionsAmend, BandsAreLinkedToAMasterAndTheLinksClearedAgain) {
    PensionPayroll payroll;
    PensionPollTaxRecord record = payroll.Schemes(kAdams);
    // LinkedTo is left empty here, so that the first try to link to scheme 1 is refused until M
    // has been entered in field 6.
    SchemeSlot& master = record.Slots[0] = EmptySlot();
    master.Active = "Y";
    master.TypeCode = "COSR";
    master.EmployeeContributes = "Y";
    master.FundTableNo = kGroupFund;
    master.PayMethod = "T";
    master.PolicyRef = "MASTER";
    master.EeAmount = 500;
    master.EePercent = "%";
    // The band's own figures are there before it is linked.
    record.Slots[1] = EmptySlot();
    record.Slots[1].EeAmount = 200;
    record.Slots[1].EePercent = "%";
    // An AVC marked as a master, which gets past the test for M and is then refused for its type.
    record.Slots[3] = EmptySlot();
    record.Slots[3].TypeCode = "AVC ";
    record.Slots[3].LinkedTo = "M";
    payroll.WriteSchemes(kAdams, record);

    // Steps 1 to 4 have the link refused, make scheme 1 a master and link scheme 2 to it. Steps 5
    // to 9 try wrong links for scheme 5, whose link is field 62, and leave that field with a
    // blank. Steps 10 to 13 try to zap and unlink the master, each refusal being dismissed with
    // [Enter], and step 14 saves.
    const SteppedRun linking = RunSteps(
        payroll, {"1{Enter}2{Enter}", "20{Enter}1{Enter}", " {Enter}6{Enter}M{Enter}", "20{Enter}1{Enter}",
                  "{Enter}", "62{Enter}4{Enter}", "7{Enter}", "5{Enter}", "{Enter}", " {Enter}",
                  "1{Enter}Z{Enter}", "{Enter}", "6{Enter} {Enter}", "{Enter}", "E{Enter}"});
    EXPECT_TRUE(MessageIs(linking.After(1), "Scheme 1 is not a Master"));
    EXPECT_TRUE(MessageIs(linking.After(3), "Are you sure you want to link to scheme 1 ?  Y"));
    // Linked: the band shows the master's fields, the master its link list.
    EXPECT_EQ(linking.After(4).Text(8, 54, 4), "COSR");
    EXPECT_EQ(linking.After(4).Text(14, 54, 6), "MASTER");
    EXPECT_EQ(linking.After(4).Text(12, 24, 17), "M  [Link from 2] ");
    EXPECT_TRUE(MessageIs(linking.After(5), "Cannot link to AVC  scheme"));
    EXPECT_TRUE(
        MessageIs(linking.After(6), "Enter 1 to 6 [or M if Master scheme with other schemes attached]"));
    // The entry was 5 in scheme 5 itself. A scheme may only point back to a lower number, which
    // rules out links to itself and links in a ring.
    EXPECT_TRUE(MessageIs(linking.After(7), "Scheme must be linked to a previous number"));
    // Once refused, the entry is left only with a valid value: Enter just beeps.
    EXPECT_EQ(linking.After(8).beeps, 1);
    EXPECT_EQ(linking.After(8).cursorRow, 12);
    // A master cannot be zapped, nor its link cleared, while schemes are linked to it.
    EXPECT_TRUE(
        MessageIs(linking.After(10), "Cannot Zap a Master scheme - clear the links first - press any key"));
    // The refused Z must not be left in the field: the active mark is Y again.
    EXPECT_EQ(linking.After(11).Text(7, 24, 1), "Y");
    EXPECT_TRUE(MessageIs(linking.After(12), "Cannot change until links have been cleared - press any key"));

    // Only when the program is back at the employee number has the save been made, so the file
    // isn't read before that is certain.
    ASSERT_EQ(linking.run.screens.back().Text(5, 3, 14), "Employee No : ");
    PensionPollTaxRecord linked = payroll.Schemes(kAdams);
    EXPECT_EQ(linked.Slots[0].LinkedTo, "M");
    EXPECT_EQ(linked.Slots[1].LinkedTo, "1");
    // Texts come back padded with blanks to the width of their field, here 6 + 19 = 25.
    EXPECT_EQ(linked.Slots[1].PolicyRef, "MASTER" + std::string(19, ' '));
    EXPECT_EQ(linked.Slots[1].Active, "Y");
    EXPECT_EQ(linked.Slots[3].LinkedTo, "M");

    // Clearing the band's link wipes the band; then the master's own link can go.
    const SteppedRun clearing = RunSteps(
        payroll, {"1{Enter}2{Enter}", "20{Enter} {Enter}", "Y", "6{Enter} {Enter}", "Y", "E{Enter}"});
    // Making a link offers Y, but clearing one offers N, because clearing also wipes the band.
    EXPECT_TRUE(MessageIs(clearing.After(1), "Are you sure you want to clear the link ?  N"));
    EXPECT_EQ(clearing.After(2).Text(12, 24, 25), "M" + std::string(24, ' '));
    EXPECT_EQ(clearing.After(2).Text(8, 54, 8), "        ");
    ExpectedPensionRecord expected;
    // Slot 2 isn't named at all: the 2% it had before it was linked is gone with the link and not
    // brought back. Slot 1 has lost its M, while the mark of slot 4 was not touched.
    expected.Text(1, at::Active, "Y")
        .Text(1, at::TypeCode, "COSR")
        .Text(1, at::EmployeeContributes, "Y")
        .Integer(1, at::FundTableNo, kGroupFund)
        .Text(1, at::PolicyRef, "MASTER")
        .Text(1, at::PayMethod, "T")
        .Single(1, at::EeAmount, 500)
        .Text(1, at::EePercent, "%")
        .Text(4, at::TypeCode, "AVC ")
        .Text(4, at::LinkedTo, "M");
    EXPECT_EQ(payroll.Pmf7Record(kAdams), expected.Bytes());
}

TEST(PensionsAmend, ALinkMarkThatNamesNoSchemeIsClearedAlone) {
    // Marks another program may have left: no slot number, so no band to wipe and no master to show.
    for (const std::string mark : {"X", "0", "9"}) {
        // A new payroll for each mark, so that one save cannot influence the next case.
        PensionPayroll payroll;
        PensionPollTaxRecord record = payroll.Schemes(kAdams);
        record.Slots[0] = EmptySlot();
        record.Slots[0].Active = "N";
        record.Slots[0].TypeCode = "AVC ";
        record.Slots[0].PolicyRef = "KEPT";
        record.Slots[0].LinkedTo = mark;
        payroll.WriteSchemes(kAdams, record);
        // A blank in field 6 asks to clear the link, Y confirms without [Enter], and E saves.
        const SuiteRun run = payroll.Run("1{Enter}2{Enter}6{Enter} {Enter}YE{Enter}");
        ASSERT_EQ(run.exitStatus, 0) << mark << ": " << run.errors;
        EXPECT_EQ(run.screens.back().Text(5, 3, 14), "Employee No : ") << mark;
        ExpectedPensionRecord expected;
        // The type, reference and active mark must survive; only the mark in LinkedTo is expected
        // to be blank.
        expected.Text(1, at::Active, "N").Text(1, at::TypeCode, "AVC ").Text(1, at::PolicyRef, "KEPT");
        EXPECT_EQ(payroll.Pmf7Record(kAdams), expected.Bytes()) << mark;
    }
}

TEST(PensionsAmend, ZapClearsAScheme) {
    PensionPayroll payroll;
    PensionPollTaxRecord record = MasterWithTwoBands(payroll);
    record.Slots[4] = record.Slots[0];
    // Takes the M away from the copy: a scheme still marked as a master with bands would be
    // refused and not zapped.
    record.Slots[4].LinkedTo = " ";
    record.Slots[4].EeThisPeriod = 99;
    record.Slots[4].ErReserved = 42;
    payroll.WriteSchemes(kAdams, record);
    // Field 57 is the first of scheme 5. The first try is answered N and must leave the scheme
    // standing; the second, with a small z, is confirmed.
    const SteppedRun run = RunSteps(
        payroll, {"1{Enter}2{Enter}", "57{Enter}Z{Enter}", "N", "57{Enter}z{Enter}", "Y", "E{Enter}"});
    EXPECT_TRUE(MessageIs(run.After(1), "Are you sure you want to Zap the scheme ?  N"));
    EXPECT_EQ(run.After(2).Text(8, 24, 4), "COSR");
    EXPECT_EQ(run.After(4).Text(8, 24, 4), "    ");
    EXPECT_EQ(run.After(4).Text(18, 27, 9), "         ");
    const PensionPollTaxRecord after = payroll.Schemes(kAdams);
    EXPECT_TRUE(IsEmptySlot(after.Slots[4]));
    // Zap clears the figures the payroll run keeps as well.
    EXPECT_EQ(after.Slots[4].EeThisPeriod, 0);
    EXPECT_EQ(after.Slots[4].ErReserved, 0);
    // Scheme 2 is linked to scheme 1 and not to the zapped one, so its amount of 100 must still be
    // there.
    EXPECT_EQ(after.Slots[1].EeAmount, 100);
}

TEST(PensionsAmend, AbandoningWritesNothing) {
    PensionPayroll payroll;
    payroll.WriteSchemes(kAdams, MasterWithTwoBands(payroll));
    // Read after the schemes have been laid down and before the run, so a difference can only come
    // from the run.
    const RecordBytes before = payroll.Pmf7Record(kAdams);
    // The type is changed first, so that there is something to lose. N goes back to the field
    // question with the change still pending, and the second [Esc] with Y drops it.
    const SteppedRun run =
        RunSteps(payroll, {"1{Enter}2{Enter}", "2{Enter}PPP{Enter}", "{Esc}", "N", "{Esc}", "Y", "E{Enter}"});
    EXPECT_NE(run.After(2).Row(25).find("Are you sure you wish to abandon the changes ?"), std::string::npos);
    EXPECT_TRUE(MessageIs(run.After(3), "Enter the field number or [E] to end & save or [Esc] to abandon"));
    EXPECT_EQ(run.After(5).Text(5, 3, 14), "Employee No : ");
    EXPECT_EQ(payroll.Pmf7Record(kAdams), before);
}

TEST(PensionsAmend, BackAtTheEmployeeNumberTheFieldQuestionIsGone) {
    PensionPayroll payroll;
    payroll.WriteSchemes(kAdams, MasterWithTwoBands(payroll));
    const std::string blank(80, ' ');
    const SteppedRun run = RunSteps(payroll, {"1{Enter}2{Enter}", "E{Enter}", "2{Enter}{Esc}Y", "E{Enter}"});
    // Step 1 returns to the employee number by saving, step 2 by abandoning; both must clear rows
    // 24 and 25.
    for (const std::size_t step : {1, 2}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(run.After(step).Text(5, 3, 14), "Employee No : ");
        EXPECT_EQ(run.After(step).Row(24), blank);
        EXPECT_EQ(run.After(step).Row(25), blank);
    }
}

TEST(PensionsAmend, AFreeRecordIsRefusedAndALeaverTaken) {
    PensionPayroll payroll;
    // Record 4 is free and record 5 belongs to a leaver. After the refusal the number is asked
    // again at once, so 5 can follow without a key in between.
    const SteppedRun run = RunSteps(payroll, {"1{Enter}", "4{Enter}", "5{Enter}"});
    EXPECT_TRUE(MessageIs(run.After(1), "Record not on file"));
    EXPECT_EQ(run.After(1).beeps, 1);
    EXPECT_EQ(run.After(1).Text(5, 3, 14), "Employee No : ");
    EXPECT_EQ(run.After(2).Text(5, 22, 9), "Mr P LEAV");
}

TEST(PensionsFiles, AFundThatPfcoDoesNotHoldGetsTheGeneralErrorReport) {
    struct Case {
        int stored;        // the fund number in the employee's scheme
        std::string keys;  // after the employee number
    };
    // 99 and -5 are already stored, so the error comes as soon as the schemes are shown. With 0 no
    // fund is looked up at first; the error comes when 60 is typed into field 7.
    for (const Case& c : {Case{99, ""}, Case{-5, ""}, Case{0, "7{Enter}60{Enter}"}}) {
        PensionPayroll payroll;
        // Cuts PFCO to 50 records of 480 bytes, so that funds 60 and 99 both lie past its end.
        std::filesystem::resize_file(payroll.DataFile("PFCO"), 50 * 480);
        PensionPollTaxRecord record = payroll.Schemes(kAdams);
        record.Slots[0] = EmptySlot();
        record.Slots[0].TypeCode = "AVC ";
        record.Slots[0].FundTableNo = c.stored;
        payroll.WriteSchemes(kAdams, record);
        const SuiteRun run = payroll.Run("1{Enter}2{Enter}" + c.keys);
        EXPECT_EQ(run.exitStatus, 1) << c.stored;
        EXPECT_NE(run.errors.find("Error 62: Input past end - C:PFCO.001"), std::string::npos) << run.errors;
    }
}

TEST(PensionsFiles, AMissingFileOfTheStartGetsTheGeneralErrorReport) {
    for (const std::string file : {"CODETS", "PFCO", "EBTAB", "PMF7"}) {
        PensionPayroll payroll;
        std::filesystem::remove(payroll.DataFile(file));
        // No keys are given: the files are opened at the start, so the run must end before it asks
        // for anything.
        const SuiteRun run = payroll.Run("");
        EXPECT_EQ(run.exitStatus, 1) << file;
        EXPECT_NE(run.errors.find("Error 53: File not found - C:" + file + ".001"), std::string::npos)
            << run.errors;
    }
}

TEST(PensionsFiles, AReadOnlyPayrollCanBeBrowsedAndPrintedButNotChanged) {
    PensionPayroll payroll;
    PensionPollTaxRecord record = payroll.Schemes(kAdams);
    record.Slots[0] = EmptySlot();
    record.Slots[0].Active = "N";
    record.Slots[0].TypeCode = "AVC ";
    payroll.WriteSchemes(kAdams, record);
    const RecordBytes before = payroll.Pmf7Record(kAdams);
    // Looks at employee 2 and abandons, prints through option 2, then opens the same employee
    // again, sets the active mark to D and saves. Had opening the files already asked for the
    // right to write, the run would have ended before the printout.
    const SuiteRun browse = payroll.RunOnReadOnlyPayroll(
        "1{Enter}2{Enter}{Esc}Y{Esc}2{Enter}Y1{Enter}1{Enter}1{Enter}2{Enter}1{Enter}D{Enter}E{Enter}");
    ASSERT_EQ(browse.exitStatus, 1) << browse.errors;
    EXPECT_EQ(payroll.Printouts().size(), 1u);
    // Saving is the first write: the file that cannot be written is named and nothing changes.
    EXPECT_NE(browse.errors.find("Error 70: Permission denied - C:PMF7.001"), std::string::npos)
        << browse.errors;
    // The refused save must leave the record whole, with the active mark still N.
    EXPECT_EQ(payroll.Pmf7Record(kAdams), before);
}

}  // namespace
}  // namespace wh::test
