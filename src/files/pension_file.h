// PMF7: up to six pension schemes or poll tax orders per employee (record n belongs to employee n),
// with the operations on slots that the amend screens use.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/layout.h"
#include "files/record_image.h"

namespace wh {

constexpr std::size_t kPensionRecordLength = 640;
constexpr int kSchemeSlots = 6;

struct SchemeSlot {
    std::string Active;
    std::string TypeCode;
    std::string MinimumOnly;
    std::string SchemeJoinDate;
    std::string EmployeeContributes;
    std::string LinkedTo;
    int FundTableNo = 0;
    std::string PolicyRef;
    std::string PayMethod;
    double EeAmount = 0;
    std::string EePercent;
    double EePayMin = 0;
    double EePayMax = 0;
    double EeYearToDate = 0;
    double EeRemittanceDue = 0;
    double EeThisPeriod = 0;
    double EeReserved = 0;
    double ErAmount = 0;
    std::string ErPercent;
    double ErPayMin = 0;
    double ErPayMax = 0;
    double ErYearToDate = 0;
    double ErRemittanceDue = 0;
    double ErThisPeriod = 0;
    double ErReserved = 0;
    std::string SlotReserved;  // as read; every write stores six blanks
};

// Slots[i] is scheme slot i + 1.
struct PensionPollTaxRecord {
    std::array<SchemeSlot, kSchemeSlots> Slots;
    double PensionTrailer = 0;
    RecordBytes Bytes;
};

template <>
struct RecordFormat<PensionPollTaxRecord> {
    static constexpr std::size_t kLength = kPensionRecordLength;
    static std::span<const Field<PensionPollTaxRecord>> Fields();
    static FieldGroup<SchemeSlot> SlotGroup();
    static void Decode(ConstByteSpan bytes, PensionPollTaxRecord& record);
    static std::optional<std::string_view> Lay(const PensionPollTaxRecord& record, ByteSpan bytes);
    // The record of a new payroll: six empty slots and a trailer of 0.
    static const PensionPollTaxRecord& Form();
};

PensionPollTaxRecord ReadPensionRecord(const RandomFile& pmf7, long number);
// Throws GeneralError 6 (Overflow) naming the file and field when a value cannot be held; nothing is
// written then.
void WritePensionRecord(RandomFile& pmf7, long number, const PensionPollTaxRecord& record);

// Slot numbers count from 1 to 6; any other number throws std::out_of_range.
SchemeSlot& Slot(PensionPollTaxRecord& record, int slot);
const SchemeSlot& Slot(const PensionPollTaxRecord& record, int slot);

// Empties slot n; LinkedTo and SlotReserved stay as they are.
void ClearSchemeSlot(PensionPollTaxRecord& record, int slot);
// Copies the shared fields of master slot m to every later slot linked to it.
void CopyMasterToLinked(PensionPollTaxRecord& record, int masterSlot);

// A slot that printouts skip: no status, type, reference, fund or amounts (the percent flags, the
// this-period and reserved values do not count).
bool IsEmptySlot(const SchemeSlot& slot);
// A poll tax slot's TypeCode begins with "PT".
bool IsPollTaxSlot(const SchemeSlot& slot);

}  // namespace wh
