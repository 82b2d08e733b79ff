/*
 * Lays out the two PIWSEG record types and the PAYE record, and makes the records a new payroll
 * starts with. One field table per type serves both Decode and Lay, and Form keeps one constant
 * record per type, built on the first call. NewPiwsegHeader and NewPiwsegSegment copy that form
 * and put in the figures that depend on the number of employees. Those figures are worked out as
 * long and pass through Saturated on their way into the int members.
 */
#include "files/created_files.h"

#include <algorithm>
#include <limits>

namespace wh {

namespace {

using H = PiwsegHeader;
using S = PiwsegSegment;
using P = PayeRecord;

constexpr Field<H> kHeaderFields[] = {
    IntegerField("SegmentCount", 0, &H::SegmentCount),
    IntegerField("PiwsegHeader2", 2, &H::PiwsegHeader2),
};

// Integers take 2 bytes and singles 4, so the single at 21 ends where the integer at 25 begins.
constexpr Field<S> kSegmentFields[] = {
    IntegerField("PiwsegProc0", 0, &S::PiwsegProc0),    TextField("PiwsegProc2", 2, 8, &S::PiwsegProc2),
    SingleField("PiwsegProc10", 10, &S::PiwsegProc10),  IntegerField("PiwsegProc14", 14, &S::PiwsegProc14),
    IntegerField("PiwsegProc16", 16, &S::PiwsegProc16), IntegerField("PiwsegProc18", 18, &S::PiwsegProc18),
    TextField("PiwsegProc20", 20, 1, &S::PiwsegProc20), SingleField("PiwsegProc21", 21, &S::PiwsegProc21),
    IntegerField("PiwsegProc25", 25, &S::PiwsegProc25),
};

// After the gap at bytes 2 to 9, five doubles of 8 bytes run from 10 to 49, and the text fills 50
// to 63, the end of the record.
constexpr Field<P> kPayeFields[] = {
    IntegerField("PayeProc0", 0, &P::PayeProc0),     DoubleField("PayeProc10", 10, &P::PayeProc10),
    DoubleField("PayeProc18", 18, &P::PayeProc18),   DoubleField("PayeProc26", 26, &P::PayeProc26),
    DoubleField("PayeProc34", 34, &P::PayeProc34),   DoubleField("PayeProc42", 42, &P::PayeProc42),
    TextField("PayeProc50", 50, 14, &P::PayeProc50),
};

constexpr std::size_t kPayeZeroStart = 2;
constexpr std::size_t kPayeZeroWidth = 8;
constexpr long kSegmentsPerEmployee = 10;

// A count beyond what an int holds stays beyond what its 2-byte field holds, so writing it fails.
int Saturated(long count) {
    // A plain cast could turn a huge count into a small number that fits the field and is written
    // without an error.
    return static_cast<int>(
        std::clamp<long>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::span<const Field<H>> RecordFormat<H>::Fields() {
    return kHeaderFields;
}
void RecordFormat<H>::Decode(ConstByteSpan bytes, H& record) {
    DecodeFields(Fields(), bytes, 0, record);
}
std::optional<std::string_view> RecordFormat<H>::Lay(const H& record, ByteSpan bytes) {
    return LayFields(Fields(), record, bytes, 0);
}
const H& RecordFormat<H>::Form() {
    static const H form = MakeForm<H>([](H& record) { record.PiwsegHeader2 = 1; });
    return form;
}

std::span<const Field<S>> RecordFormat<S>::Fields() {
    return kSegmentFields;
}
void RecordFormat<S>::Decode(ConstByteSpan bytes, S& record) {
    DecodeFields(Fields(), bytes, 0, record);
}
std::optional<std::string_view> RecordFormat<S>::Lay(const S& record, ByteSpan bytes) {
    return LayFields(Fields(), record, bytes, 0);
}
const S& RecordFormat<S>::Form() {
    static const S form = MakeForm<S>([](S&) {});
    return form;
}

std::span<const Field<P>> RecordFormat<P>::Fields() {
    return kPayeFields;
}
void RecordFormat<P>::Decode(ConstByteSpan bytes, P& record) {
    DecodeFields(Fields(), bytes, 0, record);
}
std::optional<std::string_view> RecordFormat<P>::Lay(const P& record, ByteSpan bytes) {
    return LayFields(Fields(), record, bytes, 0);
}
const P& RecordFormat<P>::Form() {
    static const P form = [] {
        P record = MakeForm<P>([](P&) {});
        // The zeros go straight into Bytes because no field covers them: 2 + 8 ends at 10, where
        // PayeProc10 starts.
        std::fill_n(record.Bytes.begin() + kPayeZeroStart, kPayeZeroWidth, Byte{0});
        return record;
    }();
    return form;
}

long PiwsegRecordCount(int maxEmployees) {
    return kSegmentsPerEmployee * maxEmployees;
}

// For 101 the header's SegmentCount is 1010, the same number PiwsegRecordCount gives for the whole
// file, header included.
PiwsegHeader NewPiwsegHeader(int maxEmployees) {
    PiwsegHeader header = RecordFormat<H>::Form();
    header.SegmentCount = Saturated(PiwsegRecordCount(maxEmployees));
    return header;
}

PiwsegSegment NewPiwsegSegment(int maxEmployees) {
    PiwsegSegment segment = RecordFormat<S>::Form();
    // Widening to long first keeps the addition out of int arithmetic.
    segment.PiwsegProc18 = Saturated(long{maxEmployees} + 1);
    return segment;
}

}  // namespace wh
