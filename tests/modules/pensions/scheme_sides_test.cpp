// The scheme rules that the amend screen and the employee import share for the zap, the link and the
// sides of fields 10 to 14, on the values alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/pensions/pensions_fixture.h"
#include "modules/pensions/scheme_values.h"

namespace wh::test {
namespace {

using pensions::BandEnd;

// Builds the starting slot for the tests below. Anything not passed in, such as the amounts, the
// band limits and the link, keeps the value EmptySlot gives it, so a test that depends on one of
// those sets it afterwards. Type codes are written at their full four characters, padded with
// blanks as in "PT  ", because the slot's code is compared as text with its padding.
SchemeSlot SlotOf(const char* type, const char* contributes, const char* eePercent, const char* erPercent) {
    SchemeSlot s = EmptySlot();
    s.Active = "Y";
    s.TypeCode = type;
    s.EmployeeContributes = contributes;
    s.EePercent = eePercent;
    s.ErPercent = erPercent;
    return s;
}

// One slot with the answers expected for it. There is no member for an employee percentage,
// because that answer is expected to be true in every case and the loop checks it directly.
struct SidesCase {
    const char* name;
    SchemeSlot slot;
    bool employeeAmount;
    bool employerPercent;
    bool employeeBand;
    bool employerBand;
    bool employeeTotal;
    bool employerTotal;
};

// The sides depend on type, contribution and percent flag together. For "COSR" with "N", "%" and "
// ", the employee band stays closed despite its "%", and the employer band is closed because its
// flag is blank, though an employer total remains open. A "PTF " slot with "N" loses its employee
// band and total but keeps its amount open.
TEST(PensionsSchemeSides, WhichSidesOfFieldsTenToFourteenAreOpen) {
    const std::vector<SidesCase> cases = {
        {"pension, both percentages", SlotOf("PPP ", "Y", "%", "%"), true, true, true, true, true, true},
        {"pension, employee fixed", SlotOf("PPP ", "Y", " ", "%"), true, true, false, true, true, true},
        {"pension, employee pays nothing", SlotOf("COSR", "N", "%", " "), false, true, false, false, false,
         true},
        {"poll tax order", SlotOf("PT  ", " ", " ", " "), false, false, true, false, true, false},
        {"poll tax fine", SlotOf("PTF ", " ", " ", " "), true, false, true, false, true, false},
        {"poll tax fine, not contributing", SlotOf("PTF ", "N", " ", " "), true, false, false, false, false,
         false},
    };
    for (const SidesCase& c : cases) {
        // The case name is streamed into each check, since a failure inside the loop would not
        // otherwise show which row it came from.
        EXPECT_EQ(pensions::EmployeeAmountOpen(c.slot), c.employeeAmount) << c.name;
        EXPECT_TRUE(pensions::PercentAllowed(c.slot, true)) << c.name;
        EXPECT_EQ(pensions::PercentAllowed(c.slot, false), c.employerPercent) << c.name;
        EXPECT_EQ(pensions::BandOpen(c.slot, true), c.employeeBand) << c.name;
        EXPECT_EQ(pensions::BandOpen(c.slot, false), c.employerBand) << c.name;
        EXPECT_EQ(pensions::TotalOpen(c.slot, true), c.employeeTotal) << c.name;
        EXPECT_EQ(pensions::TotalOpen(c.slot, false), c.employerTotal) << c.name;
    }
}

// One amount stored on one side. The last member serves twice: it is the expected return value and
// decides which band limits should remain afterwards.
struct StoreCase {
    const char* name;
    const char* type;
    bool employee;
    pensions::EnteredAmount amount;
    bool bandCleared;
};

TEST(PensionsSchemeSides, AFixedAmountOfAPensionClearsItsSidesBand) {
    const std::vector<StoreCase> cases = {
        {"employee fixed", "PPP ", true, {1250, " "}, true},
        {"employer fixed", "PPP ", false, {800, " "}, true},
        {"employee percentage", "PPP ", true, {550, "%"}, false},
        {"poll tax amount keeps the order", "PT  ", false, {1500, " "}, false},
    };
    for (const StoreCase& c : cases) {
        // Both flags start as "%", so storing a blank flag is a visible change on the side under
        // test.
        SchemeSlot slot = SlotOf(c.type, "Y", "%", "%");
        // Both sides get the same nonzero limits, so a reset to 0 shows up and the untouched side
        // can be checked against the same numbers.
        slot.EePayMin = slot.ErPayMin = -1;
        slot.EePayMax = slot.ErPayMax = 50000;
        EXPECT_EQ(pensions::StoreCycleAmount(slot, c.employee, c.amount), c.bandCleared) << c.name;
        EXPECT_EQ(c.employee ? slot.EeAmount : slot.ErAmount, c.amount.stored) << c.name;
        EXPECT_EQ(c.employee ? slot.EePercent : slot.ErPercent, c.amount.flag) << c.name;
        // The other side's amount must still be the 0 it had in the empty slot, which shows that
        // the store did not write to both sides.
        EXPECT_EQ(c.employee ? slot.ErAmount : slot.EeAmount, 0) << c.name;
        // Storing 1250 with a blank flag for the employee of a "PPP " slot turns that side's
        // limits from -1 and 50000 into 0 and 0. The "PT  " row also stores a blank flag, yet
        // keeps -1 and 50000.
        const double keptMin = c.bandCleared ? 0 : -1;
        const double keptMax = c.bandCleared ? 0 : 50000;
        EXPECT_EQ(c.employee ? slot.EePayMin : slot.ErPayMin, keptMin) << c.name;
        EXPECT_EQ(c.employee ? slot.EePayMax : slot.ErPayMax, keptMax) << c.name;
        EXPECT_EQ(c.employee ? slot.ErPayMin : slot.EePayMin, -1) << c.name;
        EXPECT_EQ(c.employee ? slot.ErPayMax : slot.EePayMax, 50000) << c.name;
    }
}

TEST(PensionsSchemeSides, ABandEndIsCheckedAgainstTheOtherEndOfItsSide) {
    SchemeSlot slot = SlotOf("PPP ", "Y", "%", "%");
    // Four different values, so that picking the wrong side or the wrong end gives a wrong number
    // in the checks below.
    slot.EePayMin = 1;
    slot.EePayMax = 2;
    slot.ErPayMin = 3;
    slot.ErPayMax = 4;
    const pensions::CycleLimits limits{600, 3000};
    // Addresses are compared, not values: the routine must return a reference to the slot's own
    // field, so that writing through it changes the slot.
    EXPECT_EQ(&pensions::BandLimitOf(slot, true, BandEnd::Minimum), &slot.EePayMin);
    EXPECT_EQ(&pensions::BandLimitOf(slot, true, BandEnd::Maximum), &slot.EePayMax);
    EXPECT_EQ(&pensions::BandLimitOf(slot, false, BandEnd::Minimum), &slot.ErPayMin);
    EXPECT_EQ(&pensions::BandLimitOf(slot, false, BandEnd::Maximum), &slot.ErPayMax);

    const pensions::BandLimitEntry employerMinimum =
        pensions::BandEntryOf(slot, false, BandEnd::Minimum, limits);
    // The entry for a minimum carries the maximum of the same side, here 4 for the employer; the
    // employee maximum below carries 1, its own minimum.
    EXPECT_EQ(employerMinimum.otherEnd, 4);
    EXPECT_FALSE(employerMinimum.employee);
    EXPECT_TRUE(employerMinimum.codes);
    EXPECT_EQ(employerMinimum.limits.Uel, 3000);
    const pensions::BandLimitEntry employeeMaximum =
        pensions::BandEntryOf(slot, true, BandEnd::Maximum, limits);
    EXPECT_EQ(employeeMaximum.otherEnd, 1);
    EXPECT_TRUE(employeeMaximum.employee);
    EXPECT_EQ(employeeMaximum.end, BandEnd::Maximum);

    // A poll tax order's limits are plain amounts: LEL and UEL are refused.
    const SchemeSlot order = SlotOf("PT  ", " ", " ", " ");
    EXPECT_FALSE(pensions::BandEntryOf(order, true, BandEnd::Maximum, limits).codes);
}

// Scheme 1 a master with scheme 3 linked to it and an amount of its own; scheme 2 a master alone.
PensionPollTaxRecord LinkedRecord() {
    // The scheme tests share this record but each gets a fresh copy, so one may change it without
    // affecting another.
    PensionPollTaxRecord record = RecordFormat<PensionPollTaxRecord>::Form();
    Slot(record, 1) = SlotOf("PPP ", "Y", "%", " ");
    // "M" in the link field marks a master, while a linked scheme holds its master's number as
    // text, as scheme 3 does with "1".
    Slot(record, 1).LinkedTo = "M";
    Slot(record, 2) = SlotOf("AVC ", "Y", " ", " ");
    Slot(record, 2).LinkedTo = "M";
    Slot(record, 3) = SlotOf("PPP ", "Y", "%", " ");
    Slot(record, 3).LinkedTo = "1";
    Slot(record, 3).EeAmount = 300;
    // A recognisable value in a field that clearing the link must leave alone, checked again after
    // the rest of the slot is emptied.
    Slot(record, 3).SlotReserved = "RESERV";
    return record;
}

TEST(PensionsSchemeLinks, AMasterIsNeitherZappedNorUnmarkedWhileSchemesAreLinkedToIt) {
    const PensionPollTaxRecord record = LinkedRecord();
    // The zap check is given one slot, whereas the link check takes the whole record and a scheme
    // number. That lets it refuse scheme 1, to which scheme 3 is linked, and allow scheme 2, which
    // bears the same "M" but has nothing linked to it. An empty optional means the change is
    // allowed.
    EXPECT_EQ(pensions::CheckSchemeZap(Slot(record, 1)),
              std::optional<std::string>("Cannot Zap a Master scheme - clear the links first"));
    EXPECT_EQ(pensions::CheckSchemeZap(Slot(record, 3)), std::nullopt);
    EXPECT_EQ(pensions::CheckLinkClear(record, 1),
              std::optional<std::string>("Cannot change until links have been cleared"));
    EXPECT_EQ(pensions::CheckLinkClear(record, 2), std::nullopt);
    EXPECT_EQ(pensions::CheckLinkClear(record, 3), std::nullopt);
}

TEST(PensionsSchemeLinks, ClearingALinkEmptiesTheBandAndAMasterLosesOnlyItsMark) {
    PensionPollTaxRecord record = LinkedRecord();
    EXPECT_EQ(pensions::ClearSchemeLink(record, 3), 1);
    // A fresh empty slot supplies the expected values, so the test does not repeat what an empty
    // field holds.
    const SchemeSlot empty = EmptySlot();
    const SchemeSlot& emptied = Slot(record, 3);
    EXPECT_EQ(emptied.LinkedTo, " ");
    EXPECT_EQ(emptied.SlotReserved, "RESERV");
    EXPECT_EQ(emptied.Active, empty.Active);
    EXPECT_EQ(emptied.TypeCode, empty.TypeCode);
    EXPECT_EQ(emptied.EePercent, empty.EePercent);
    EXPECT_EQ(emptied.EeAmount, 0);

    // Scheme 2 is a master without links, so clearing takes the other path: its mark goes, but its
    // type and contribution stay.
    EXPECT_EQ(pensions::ClearSchemeLink(record, 2), 0);
    const SchemeSlot& unmarked = Slot(record, 2);
    EXPECT_EQ(unmarked.LinkedTo, " ");
    EXPECT_EQ(unmarked.Active, "Y");
    EXPECT_EQ(unmarked.TypeCode, "AVC ");
    EXPECT_EQ(unmarked.EmployeeContributes, "Y");
}

TEST(PensionsSchemeLinks, ALinkedSchemeTakesItsMastersSharedFields) {
    PensionPollTaxRecord record = LinkedRecord();
    // Type and contribution differ from those of scheme 1, so the checks can tell that "PPP " and
    // "Y" were copied over "CISR" and "N". The 700 is the scheme's own amount and must survive the
    // link.
    Slot(record, 4) = SlotOf("CISR", "N", " ", " ");
    Slot(record, 4).ErAmount = 700;
    pensions::SetSchemeLink(record, 4, 1);
    EXPECT_EQ(Slot(record, 4).LinkedTo, "1");
    EXPECT_EQ(Slot(record, 4).TypeCode, "PPP ");
    EXPECT_EQ(Slot(record, 4).EmployeeContributes, "Y");
    EXPECT_EQ(Slot(record, 4).ErAmount, 700);

    // Master number 0 stands for no master: the scheme becomes a master itself and gets "M"
    // instead of a number.
    pensions::SetSchemeLink(record, 5, 0);
    EXPECT_EQ(Slot(record, 5).LinkedTo, "M");
}

}  // namespace
}  // namespace wh::test
