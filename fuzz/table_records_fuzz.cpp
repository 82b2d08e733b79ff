// The record decoders and encoders of the rate tables, company files, PIWSEG and PAYE on arbitrary
// bytes: a record decoded from any bytes encodes to exactly those bytes again, and dumps as JSON.
// The first input byte chooses the record type, the rest are the record's bytes.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "files/company_files.h"
#include "files/created_files.h"
#include "files/json_fields.h"
#include "files/rate_tables.h"
#include "fuzz_support.h"

namespace wh {
namespace {

template <class R, class... Groups>
void Check(ConstByteSpan bytes, const Groups&... groups) {
    const R record = DecodeRecord<R>(bytes);
    Require(EncodeRecord(record, "fuzz") == record.Bytes);
    Require(!RecordToJson(1, record, groups...).dump().empty());
}

}  // namespace
}  // namespace wh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    if (size == 0) return 0;
    const ConstByteSpan bytes(data + 1, size - 1);
    switch (data[0] % 8) {
        case 0: {
            using F = RecordFormat<NiRateTable>;
            Check<NiRateTable>(bytes, std::pair{F::LetterGroup(), &NiRateTable::Brackets},
                               std::pair{F::RateGroup(), &NiRateTable::Brackets});
            break;
        }
        case 1: {
            using F = RecordFormat<EarningsBracketTable>;
            Check<EarningsBracketTable>(bytes, std::pair{F::LetterGroup(), &EarningsBracketTable::Brackets},
                                        std::pair{F::LimitGroup(), &EarningsBracketTable::Brackets});
            break;
        }
        case 2: {
            using F = RecordFormat<TaxRateTable>;
            Check<TaxRateTable>(bytes, std::pair{F::BandGroup(), &TaxRateTable::Bands},
                                std::pair{F::PrefixDGroup(), &TaxRateTable::PrefixD});
            break;
        }
        case 3:
            Check<FundRecord>(bytes);
            break;
        case 4:
            Check<DepartmentRecord>(bytes);
            break;
        case 5:
            Check<PiwsegHeader>(bytes);
            break;
        case 6:
            Check<PiwsegSegment>(bytes);
            break;
        default:
            Check<PayeRecord>(bytes);
            break;
    }
    return 0;
}
