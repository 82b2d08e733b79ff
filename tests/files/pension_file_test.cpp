/*
 * Checks the operations on the six scheme slots of a pension record: clearing one, copying a
 * master slot to the slots linked to it, and telling empty and poll tax slots apart. Each test
 * builds a record or slot in memory and changes it there, with no data file involved. The slot
 * functions and LinkedTo count slots from 1, while the Slots array counts from 0, so slot 3 is
 * Slots[2].
 */
#include "files/pension_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "files/expected_bytes.h"

namespace wh {
namespace {

// Starts from non-blank bytes, so a field found blank or zero after clearing was emptied by the
// call and not blank beforehand.
PensionPollTaxRecord Filled() {
    return DecodeRecord<PensionPollTaxRecord>(NonBlankBytes(640, 5));
}

TEST(SchemeSlots, ClearingEmptiesTheSlotButKeepsItsLinkAndReservedTail) {
    PensionPollTaxRecord record = Filled();
    const PensionPollTaxRecord before = record;
    ClearSchemeSlot(record, 3);
    const SchemeSlot& s = record.Slots[2];
    // Clearing leaves LinkedTo as it was, so the emptiness check runs on a copy with the link
    // blanked.
    SchemeSlot unlinked = s;
    unlinked.LinkedTo = " ";
    EXPECT_TRUE(IsEmptySlot(unlinked));
    EXPECT_EQ(s.Active, " ");
    EXPECT_EQ(s.TypeCode, "    ");
    EXPECT_EQ(s.SchemeJoinDate, "      ");
    EXPECT_EQ(s.PolicyRef, std::string(25, ' '));
    EXPECT_EQ(s.EePercent, " ");
    EXPECT_EQ(s.ErPercent, " ");
    EXPECT_EQ(s.FundTableNo, 0);
    for (double v : {s.EeAmount, s.EePayMin, s.EePayMax, s.EeYearToDate, s.EeRemittanceDue, s.EeThisPeriod,
                     s.EeReserved, s.ErAmount, s.ErPayMin, s.ErPayMax, s.ErYearToDate, s.ErRemittanceDue,
                     s.ErThisPeriod, s.ErReserved})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(s.LinkedTo, before.Slots[2].LinkedTo);
    EXPECT_EQ(s.SlotReserved, before.Slots[2].SlotReserved);
    EXPECT_EQ(record.Slots[1].PolicyRef, before.Slots[1].PolicyRef);
    // Slot numbers run from 1 to 6; the numbers just outside that range must throw.
    EXPECT_THROW(ClearSchemeSlot(record, 0), std::out_of_range);
    EXPECT_THROW(ClearSchemeSlot(record, 7), std::out_of_range);
}

TEST(SchemeSlots, MasterFieldsCopiedToLaterSlotsLinkedToIt) {
    PensionPollTaxRecord record = RecordFormat<PensionPollTaxRecord>::Form();
    SchemeSlot& master = record.Slots[1];
    master.Active = "Y";
    master.TypeCode = "COSR";
    master.MinimumOnly = "N";
    master.SchemeJoinDate = "060491";
    master.EmployeeContributes = "Y";
    master.LinkedTo = "M";
    master.FundTableNo = 12;
    master.PolicyRef = "POLICY";
    master.PayMethod = "T";
    master.EeAmount = 500;
    master.EePercent = "%";
    // Slots 1, 3, 4 and 6 link to slot 2, each with an amount of its own from 100 to 105, so the
    // master's 500 would show if it were copied.
    for (std::size_t k : {0u, 2u, 3u, 5u}) {
        record.Slots[k].LinkedTo = "2";
        record.Slots[k].EeAmount = 100 + static_cast<double>(k);
        record.Slots[k].EePercent = " ";
    }
    record.Slots[4].LinkedTo = "3";
    CopyMasterToLinked(record, 2);
    for (std::size_t k : {2u, 3u, 5u}) {
        const SchemeSlot& linked = record.Slots[k];
        EXPECT_EQ(linked.Active, "Y");
        EXPECT_EQ(linked.TypeCode, "COSR");
        EXPECT_EQ(linked.MinimumOnly, "N");
        EXPECT_EQ(linked.SchemeJoinDate, "060491");
        EXPECT_EQ(linked.EmployeeContributes, "Y");
        EXPECT_EQ(linked.FundTableNo, 12);
        EXPECT_EQ(linked.PolicyRef, "POLICY");
        EXPECT_EQ(linked.PayMethod, "T");
        EXPECT_EQ(linked.LinkedTo, "2");  // own data stay its own
        EXPECT_EQ(linked.EeAmount, 100 + static_cast<double>(k));
        EXPECT_EQ(linked.EePercent, " ");
    }
    EXPECT_EQ(record.Slots[0].TypeCode, "    ");  // before the master
    EXPECT_EQ(record.Slots[4].TypeCode, "    ");  // linked to another slot
}

TEST(SchemeSlots, PollTaxAndEmptySlots) {
    SchemeSlot slot = RecordFormat<PensionPollTaxRecord>::Form().Slots[0];
    EXPECT_TRUE(IsEmptySlot(slot));
    EXPECT_FALSE(IsPollTaxSlot(slot));
    slot.EeThisPeriod = 5;  // this-period, reserved and percent fields do not count
    slot.ErReserved = 5;
    slot.EePercent = "%";
    EXPECT_TRUE(IsEmptySlot(slot));
    // A negative amount also makes the slot non-empty, so what counts is being non-zero, not being
    // above zero.
    slot.EePayMin = -1;
    EXPECT_FALSE(IsEmptySlot(slot));
    for (const char* code : {"PT  ", "PTF ", "PT"}) {
        slot.TypeCode = code;
        EXPECT_TRUE(IsPollTaxSlot(slot)) << code;
    }
    slot.TypeCode = "PPP ";
    EXPECT_FALSE(IsPollTaxSlot(slot));
}

}  // namespace
}  // namespace wh
