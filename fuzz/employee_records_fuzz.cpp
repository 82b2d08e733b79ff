// Any bytes decode as each employee, SSP/SMP and pension record, are written back exactly as read (the
// slots' reserved tails of PMF7 as blanks), and the rules that work on the decoded values stay within
// their records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/employee_files.h"
#include "files/key_index.h"
#include "framework/general_error.h"

namespace {

using namespace wh;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// Gives the bytes a record should hold: input beyond the length is cut off and a short input is
// filled up with zeros. RoundTrip thus requires DecodeRecord, which gets the input unpadded, to
// treat missing bytes as zeros.
RecordBytes Padded(const std::uint8_t* data, std::size_t size, std::size_t length) {
    RecordBytes bytes(length, 0);
    for (std::size_t i = 0; i < size && i < length; ++i)
        bytes[i] = data[i];
    return bytes;
}

template <class R>
R RoundTrip(const std::uint8_t* data, std::size_t size) {
    const RecordBytes bytes = Padded(data, size, RecordFormat<R>::kLength);
    R record = DecodeRecord<R>(ConstByteSpan(data, size));
    const RecordBytes written = EncodeRecord(record, "FUZZ");
    if constexpr (std::is_same_v<R, PensionPollTaxRecord>) {
        for (std::size_t i = 0; i < written.size(); ++i) {
            // The first 636 bytes are six slots of 106, and the last six bytes of each must come
            // back as blanks. Byte 99 must be unchanged, bytes 100 to 105 must be blank, and byte
            // 106 starts the next slot.
            const bool reserved = i < 636 && i % 106 >= 100;
            Check(written[i] == (reserved ? Byte{' '} : bytes[i]));
        }
    } else {
        Check(written == bytes);
    }
    return record;
}

// A write after a rule changed values either succeeds or reports an overflow.
template <class R>
void Rewrite(const R& record) {
    try {
        const RecordBytes written = EncodeRecord(record, "FUZZ");
        Check(written.size() == RecordFormat<R>::kLength);
    } catch (const GeneralError& e) {
        // Another error code stops the run, as does an exception of another type, which is not
        // caught here.
        Check(e.Code() == error_code::kOverflow);
    }
}

struct Element {
    std::string ElementCode;
    std::string ElementDescription;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)RoundTrip<EmployeeFileHeader>(data, size);
    const EmployeeMainRecord main = RoundTrip<EmployeeMainRecord>(data, size);
    (void)RoundTrip<EmployeeRatesRecord>(data, size);
    (void)RoundTrip<EmployeeYearToDateRecord>(data, size);
    StandardInclusionsRecord inclusions = RoundTrip<StandardInclusionsRecord>(data, size);
    (void)RoundTrip<EmployeeAddressRecord>(data, size);
    const SspSmpRecord ssp = RoundTrip<SspSmpRecord>(data, size);
    PensionPollTaxRecord pension = RoundTrip<PensionPollTaxRecord>(data, size);

    Check(IndexSortKey(main).size() == 6);
    KeyIndexBuilder builder;
    builder.Add(2, main);
    builder.Add(3, main);
    // A record marked Free is left out; otherwise both numbers stay in the order although their
    // keys are equal.
    Check(builder.Order().size() == (main.Free ? 0u : 2u));

    (void)ZeroPayPresent(ssp, main.PayFrequency);
    (void)ComputeAveragePayGuide(ssp, main.PayFrequency);

    // Codes taken from the record itself give the lookups below something to match, which fixed
    // codes would rarely do with arbitrary input.
    const std::vector<Element> elements = {{inclusions.Entries[1].InclusionCode, "ONE"},
                                           {inclusions.Entries[2].InclusionCode, "TWO"}};
    for (const InclusionEntry& entry : inclusions.Entries)
        (void)DescribeInclusionCode(entry.InclusionCode, elements);
    // The parity of the input length picks the flag, so both settings get exercised.
    ApplyBasicPayStandard(main, inclusions, size % 2 == 0);
    CompactInclusions(inclusions);
    Check(inclusions.InclusionCount >= 0 && inclusions.InclusionCount <= 12);
    Rewrite(inclusions);

    for (int slot = 1; slot <= kSchemeSlots; ++slot)
        CopyMasterToLinked(pension, slot);
    // An empty input has no data[0] to read. The remainder plus 1 keeps the slot within 1 to
    // kSchemeSlots.
    if (size > 0) ClearSchemeSlot(pension, data[0] % kSchemeSlots + 1);
    Rewrite(pension);
    return 0;
}
