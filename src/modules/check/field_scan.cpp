#include "modules/check/field_scan.h"

#include <cstdio>
#include <map>

#include "files/company_files.h"
#include "files/created_files.h"
#include "files/employee_records.h"
#include "files/pension_file.h"
#include "files/rate_tables.h"
#include "files/ssp_smp_file.h"
#include "modules/check/check_support.h"

namespace wh::check {
namespace {

// No field of the payroll holds a number of 2^40 or more (ten thousand million pounds in pence), nor a
// non-zero one below 2^-20: such a value is bytes that were never written as a number. The magnitude is
// told by the exponent byte alone (bias 129).
constexpr int kExponentBias = 129;
constexpr int kLargestHeldPower = 40;
constexpr int kSmallestHeldPower = -20;

template <class R>
void AddFields(std::vector<FieldSpan>& spans, std::span<const Field<R>> layout, std::size_t base,
               const std::string& entry) {
    for (const Field<R>& f : layout)
        spans.push_back({std::string(f.name) + entry, base + f.offset, f.encoding, f.width});
}

template <class E>
void AddGroup(std::vector<FieldSpan>& spans, const FieldGroup<E>& group, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        AddFields(spans, group.layout, group.base + i * group.stride, " " + std::to_string(i + 1));
}

template <class R>
std::vector<FieldSpan> Own() {
    std::vector<FieldSpan> spans;
    AddFields(spans, RecordFormat<R>::Fields(), 0, "");
    return spans;
}

std::vector<FieldSpan> Build(DataFile file, bool first) {
    switch (file) {
        case DataFile::PMF1: {
            if (!first) return Own<EmployeeMainRecord>();
            using F = RecordFormat<EmployeeFileHeader>;
            std::vector<FieldSpan> spans = Own<EmployeeFileHeader>();
            AddGroup(spans, F::CycleValueGroup(), 4);
            AddGroup(spans, F::CycleMarkGroup(), 4);
            AddGroup(spans, F::CycleCountGroup(), 4);
            return spans;
        }
        case DataFile::PMF2:
            return Own<EmployeeRatesRecord>();
        case DataFile::PMF3: {
            std::vector<FieldSpan> spans = Own<EmployeeYearToDateRecord>();
            AddGroup(spans, RecordFormat<EmployeeYearToDateRecord>::PairGroup(), 7);
            return spans;
        }
        case DataFile::PMF4: {
            std::vector<FieldSpan> spans = Own<StandardInclusionsRecord>();
            AddGroup(spans, RecordFormat<StandardInclusionsRecord>::EntryGroup(), kInclusionEntries);
            return spans;
        }
        case DataFile::PMF5: {
            std::vector<FieldSpan> spans = Own<SspSmpRecord>();
            AddGroup(spans, RecordFormat<SspSmpRecord>::HistoryGroup(), kGrossPayPeriods);
            return spans;
        }
        case DataFile::PMF6: {
            using F = RecordFormat<EmployeeAddressRecord>;
            std::vector<FieldSpan> spans = Own<EmployeeAddressRecord>();
            AddGroup(spans, F::AddressLineGroup(), 4);
            AddGroup(spans, F::PrevNiGroup(), 3);
            AddGroup(spans, F::PrevNiEarningsGroup(), 3);
            return spans;
        }
        case DataFile::PMF7: {
            std::vector<FieldSpan> spans = Own<PensionPollTaxRecord>();
            AddGroup(spans, RecordFormat<PensionPollTaxRecord>::SlotGroup(), kSchemeSlots);
            return spans;
        }
        case DataFile::PIWSEG:
            return first ? Own<PiwsegHeader>() : Own<PiwsegSegment>();
        case DataFile::PFCO:
            return Own<FundRecord>();
        case DataFile::DTAB:
            return Own<DepartmentRecord>();
        case DataFile::PAYE:
            return Own<PayeRecord>();
        case DataFile::NIRATES: {
            using F = RecordFormat<NiRateTable>;
            std::vector<FieldSpan> spans = Own<NiRateTable>();
            AddGroup(spans, F::LetterGroup(), kBracketCount);
            AddGroup(spans, F::RateGroup(), kBracketCount);
            return spans;
        }
        case DataFile::EBTAB: {
            using F = RecordFormat<EarningsBracketTable>;
            std::vector<FieldSpan> spans = Own<EarningsBracketTable>();
            AddGroup(spans, F::LetterGroup(), kBracketCount);
            AddGroup(spans, F::LimitGroup(), kBracketCount);
            return spans;
        }
        case DataFile::TAXRATES: {
            using F = RecordFormat<TaxRateTable>;
            std::vector<FieldSpan> spans = Own<TaxRateTable>();
            AddGroup(spans, F::BandGroup(), kTaxBandCount);
            AddGroup(spans, F::PrefixDGroup(), kPrefixDCount);
            return spans;
        }
        default:
            return {};  // the text files
    }
}

std::string Hex(ConstByteSpan bytes) {
    std::string text;
    for (const Byte b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", b);
        text += (text.empty() ? "" : " ") + std::string(two);
    }
    return text;
}

// An exponent of 0 stands for zero only when the fraction is zero too (the sign does not count).
bool ValidMbf(ConstByteSpan bytes) {
    const std::size_t exponent = bytes.size() - 1;
    if (bytes[exponent] != 0) return true;
    Byte fraction = static_cast<Byte>(bytes[exponent - 1] & 0x7F);
    for (std::size_t i = 0; i + 1 < exponent; ++i)
        fraction |= bytes[i];
    return fraction == 0;
}

void ScanNumber(const RecordPlace& place, const FieldSpan& span, ConstByteSpan bytes) {
    const bool single = span.encoding == Encoding::Single;
    const ConstByteSpan value = bytes.subspan(span.offset, single ? kSingleWidth : kDoubleWidth);
    const std::string kind = single ? "an MBF single" : "an MBF double";
    if (!ValidMbf(value)) {
        place.Error(span.name, "bytes " + Hex(value), kind + " (an exponent of 0 only with a fraction of 0)");
        return;
    }
    const int exponent = value.back();
    if (exponent != 0 &&
        (exponent - kExponentBias >= kLargestHeldPower || exponent - kExponentBias < kSmallestHeldPower))
        place.Error(span.name, "bytes " + Hex(value), kind + " of a value a field holds");
}

}  // namespace

const std::vector<FieldSpan>& FieldSpansOf(DataFile file, long number) {
    // Built once, before any use, so that checks running side by side may share them.
    static const std::map<std::pair<DataFile, bool>, std::vector<FieldSpan>> spans = [] {
        std::map<std::pair<DataFile, bool>, std::vector<FieldSpan>> all;
        for (const DataFileInfo& info : DataFileSet())
            for (const bool first : {true, false})
                all.emplace(std::pair{info.file, first}, Build(info.file, first));
        return all;
    }();
    return spans.at({file, number == 1});
}

std::optional<std::string> ControlByteIn(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", b);
            return "control byte " + std::string(code) + " at character " + std::to_string(i + 1);
        }
    }
    return std::nullopt;
}

void ScanEncodings(const std::string& file, long number, ConstByteSpan bytes,
                   const std::vector<FieldSpan>& spans, std::vector<CheckFinding>& findings) {
    const RecordPlace place(findings, file, number);
    for (const FieldSpan& span : spans) {
        switch (span.encoding) {
            case Encoding::Single:
            case Encoding::Double:
                ScanNumber(place, span, bytes);
                break;
            case Encoding::Text: {
                const auto* start = reinterpret_cast<const char*>(bytes.data()) + span.offset;
                if (auto problem = ControlByteIn(std::string_view(start, span.width)))
                    place.Error(span.name, *problem, "characters of the PC character set");
                break;
            }
            case Encoding::Integer:
                break;  // every bit pattern is an integer; the ranges are the value checks'
        }
    }
}

}  // namespace wh::check
