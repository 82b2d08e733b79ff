/*
 * Maps the 640-byte pension record to PensionPollTaxRecord and back, and holds the operations on
 * its six scheme slots. Two field tables give the layout, and the RecordFormat functions hand them
 * to the shared record code that the read and write functions call. The slot operations change a
 * record in memory, so a change reaches the file when the record is written. They find their slot
 * through Slot(), which counts from 1 and throws on a number outside 1 to 6.
 */
#include "files/pension_file.h"

#include <stdexcept>

#include "framework/values.h"

namespace wh {
namespace {

using R = PensionPollTaxRecord;
using S = SchemeSlot;

// Six slots of 106 bytes take bytes 0 to 635, which puts PensionTrailer at 636; its four bytes end
// the record at 640.
constexpr std::size_t kSlotLength = 106;

constexpr Field<R> kPensionFields[] = {SingleField("PensionTrailer", 636, &R::PensionTrailer)};

// Offsets count from the start of a slot and leave no gap: EeAmount of slot 2 lies at 106 + 42 =
// 148 in the record.
constexpr Field<S> kSlotFields[] = {
    TextField("Active", 0, 1, &S::Active),
    TextField("TypeCode", 1, 4, &S::TypeCode),
    TextField("MinimumOnly", 5, 1, &S::MinimumOnly),
    TextField("SchemeJoinDate", 6, 6, &S::SchemeJoinDate),
    TextField("EmployeeContributes", 12, 1, &S::EmployeeContributes),
    TextField("LinkedTo", 13, 1, &S::LinkedTo),
    IntegerField("FundTableNo", 14, &S::FundTableNo),
    TextField("PolicyRef", 16, 25, &S::PolicyRef),
    TextField("PayMethod", 41, 1, &S::PayMethod),
    SingleField("EeAmount", 42, &S::EeAmount),
    TextField("EePercent", 46, 1, &S::EePercent),
    SingleField("EePayMin", 47, &S::EePayMin),
    SingleField("EePayMax", 51, &S::EePayMax),
    SingleField("EeYearToDate", 55, &S::EeYearToDate),
    SingleField("EeRemittanceDue", 59, &S::EeRemittanceDue),
    SingleField("EeThisPeriod", 63, &S::EeThisPeriod),
    SingleField("EeReserved", 67, &S::EeReserved),
    SingleField("ErAmount", 71, &S::ErAmount),
    TextField("ErPercent", 75, 1, &S::ErPercent),
    SingleField("ErPayMin", 76, &S::ErPayMin),
    SingleField("ErPayMax", 80, &S::ErPayMax),
    SingleField("ErYearToDate", 84, &S::ErYearToDate),
    SingleField("ErRemittanceDue", 88, &S::ErRemittanceDue),
    SingleField("ErThisPeriod", 92, &S::ErThisPeriod),
    SingleField("ErReserved", 96, &S::ErReserved),
    TextField("SlotReserved", 100, 6, &S::SlotReserved),
};

// Out-of-range numbers become an index that at() refuses.
std::size_t SlotIndex(int slot) {
    // Slot 1 gives index 0 and slot 6 index 5; 0, negative numbers and 7 all give 6, one past the
    // end. Testing before subtracting also keeps the lowest int from overflowing.
    return slot >= 1 ? static_cast<std::size_t>(slot - 1) : kSchemeSlots;
}

}  // namespace

std::span<const Field<R>> RecordFormat<R>::Fields() {
    return kPensionFields;
}
FieldGroup<S> RecordFormat<R>::SlotGroup() {
    return {kSlotFields, 0, kSlotLength};
}

void RecordFormat<R>::Decode(ConstByteSpan bytes, R& record) {
    DecodeAll(bytes, record, std::pair{SlotGroup(), &R::Slots});
}

std::optional<std::string_view> RecordFormat<R>::Lay(const R& record, ByteSpan bytes) {
    // The reserved tail of every slot is always written as blanks, whatever was read there.
    R written = record;
    // Done on the copy, so the caller's record still shows the reserved text that was read.
    for (S& slot : written.Slots)
        slot.SlotReserved.clear();
    return LayAll(written, bytes, std::pair{SlotGroup(), &R::Slots});
}

const R& RecordFormat<R>::Form() {
    static const R form = MakeForm<R>([](R&) {});
    return form;
}

PensionPollTaxRecord ReadPensionRecord(const RandomFile& pmf7, long number) {
    return ReadRecord<R>(pmf7, number);
}

void WritePensionRecord(RandomFile& pmf7, long number, const PensionPollTaxRecord& record) {
    WriteRecord(pmf7, number, record);
}

SchemeSlot& Slot(PensionPollTaxRecord& record, int slot) {
    return record.Slots.at(SlotIndex(slot));
}

const SchemeSlot& Slot(const PensionPollTaxRecord& record, int slot) {
    return record.Slots.at(SlotIndex(slot));
}

// The whole slot is replaced, year-to-date and remittance figures included, so the two kept fields
// must be taken over before the assignment.
void ClearSchemeSlot(PensionPollTaxRecord& record, int slot) {
    SchemeSlot& s = Slot(record, slot);
    SchemeSlot cleared = RecordFormat<R>::Form().Slots[0];
    cleared.LinkedTo = s.LinkedTo;
    cleared.SlotReserved = s.SlotReserved;
    s = cleared;
}

// Amounts, percent flags and pay limits are not copied, so a linked slot keeps its own. Links are
// followed one step: with slot 3 linked to 1 and slot 4 to 3, a call for master 1 changes slot 3
// and leaves slot 4 alone.
void CopyMasterToLinked(PensionPollTaxRecord& record, int masterSlot) {
    const SchemeSlot& master = Slot(record, masterSlot);
    const char digit = static_cast<char>('0' + masterSlot);
    for (int k = masterSlot + 1; k <= kSchemeSlots; ++k) {
        SchemeSlot& linked = Slot(record, k);
        // The test for empty text must come first, as [0] needs a character to read.
        if (linked.LinkedTo.empty() || linked.LinkedTo[0] != digit) continue;
        linked.Active = master.Active;
        linked.TypeCode = master.TypeCode;
        linked.MinimumOnly = master.MinimumOnly;
        linked.SchemeJoinDate = master.SchemeJoinDate;
        linked.EmployeeContributes = master.EmployeeContributes;
        linked.FundTableNo = master.FundTableNo;
        linked.PolicyRef = master.PolicyRef;
        linked.PayMethod = master.PayMethod;
    }
}

// LinkedTo counts here, so a slot emptied by ClearSchemeSlot is still not empty while it keeps a
// link.
bool IsEmptySlot(const SchemeSlot& s) {
    return IsBlank(s.Active) && IsBlank(s.MinimumOnly) && IsBlank(s.EmployeeContributes) &&
           IsBlank(s.LinkedTo) && IsBlank(s.PayMethod) && IsBlank(s.TypeCode) && IsBlank(s.SchemeJoinDate) &&
           IsBlank(s.PolicyRef) && s.FundTableNo == 0 && s.EeAmount == 0 && s.EePayMin == 0 &&
           s.EePayMax == 0 && s.EeYearToDate == 0 && s.EeRemittanceDue == 0 && s.ErAmount == 0 &&
           s.ErPayMin == 0 && s.ErPayMax == 0 && s.ErYearToDate == 0 && s.ErRemittanceDue == 0;
}

bool IsPollTaxSlot(const SchemeSlot& slot) {
    return slot.TypeCode.starts_with("PT");
}

}  // namespace wh
