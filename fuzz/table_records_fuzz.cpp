// The record decoders and encoders of the rate tables, company files, PIWSEG and PAYE on arbitrary
// bytes: a record decoded from any bytes encodes to exactly those bytes again, and dumps as JSON.
// The first input byte chooses the record type, the rest are the record's bytes.
#include <cstddef>
#include <cstdint>

#include "files/company_files.h"
#include "files/created_files.h"
#include "files/dump.h"
#include "files/rate_tables.h"
#include "fuzz_support.h"

namespace wh {
namespace {

template <class R>
void Check(DataFile file, long number, ConstByteSpan bytes) {
    const R record = DecodeRecord<R>(bytes);
    Require(EncodeRecord(record, "fuzz") == record.Bytes);
    Require(!RecordJsonLine(file, number, bytes).empty());
}

}  // namespace
}  // namespace wh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    if (size == 0) return 0;
    const ConstByteSpan bytes(data + 1, size - 1);
    switch (data[0] % 8) {
        case 0:
            Check<NiRateTable>(DataFile::NIRATES, 1, bytes);
            break;
        case 1:
            Check<EarningsBracketTable>(DataFile::EBTAB, 1, bytes);
            break;
        case 2:
            Check<TaxRateTable>(DataFile::TAXRATES, 1, bytes);
            break;
        case 3:
            Check<FundRecord>(DataFile::PFCO, 1, bytes);
            break;
        case 4:
            Check<DepartmentRecord>(DataFile::DTAB, 1, bytes);
            break;
        case 5:
            Check<PiwsegHeader>(DataFile::PIWSEG, 1, bytes);
            break;
        case 6:
            Check<PiwsegSegment>(DataFile::PIWSEG, 2, bytes);
            break;
        default:
            Check<PayeRecord>(DataFile::PAYE, 1, bytes);
            break;
    }
    return 0;
}
