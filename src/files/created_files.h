// PIWSEG and PAYE: files that routine payroll processing keeps. This system only creates them; their
// fields carry no meaning here and are named by their offsets.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/layout.h"
#include "files/record_image.h"

namespace wh {

constexpr std::size_t kPiwsegRecordLength = 32;
constexpr std::size_t kPayeRecordLength = 64;
constexpr long kPayeRecordCount = 106;

// PIWSEG record 1.
struct PiwsegHeader {
    int SegmentCount = 0;  // the last record number
    int PiwsegHeader2 = 0;
    RecordBytes Bytes;
};

// PIWSEG records 2 to SegmentCount.
struct PiwsegSegment {
    int PiwsegProc0 = 0;
    std::string PiwsegProc2;
    double PiwsegProc10 = 0;
    int PiwsegProc14 = 0;
    int PiwsegProc16 = 0;
    int PiwsegProc18 = 0;
    std::string PiwsegProc20;
    double PiwsegProc21 = 0;
    int PiwsegProc25 = 0;
    RecordBytes Bytes;
};

// A PAYE record. Bytes 2 to 9 are no field: a new record holds zeros there.
struct PayeRecord {
    int PayeProc0 = 0;
    double PayeProc10 = 0;
    double PayeProc18 = 0;
    double PayeProc26 = 0;
    double PayeProc34 = 0;
    double PayeProc42 = 0;
    std::string PayeProc50;
    RecordBytes Bytes;
};

template <>
struct RecordFormat<PiwsegHeader> {
    static constexpr std::size_t kLength = kPiwsegRecordLength;
    static std::span<const Field<PiwsegHeader>> Fields();
    static void Decode(ConstByteSpan bytes, PiwsegHeader& record);
    static std::optional<std::string_view> Lay(const PiwsegHeader& record, ByteSpan bytes);
    static const PiwsegHeader& Form();
};

template <>
struct RecordFormat<PiwsegSegment> {
    static constexpr std::size_t kLength = kPiwsegRecordLength;
    static std::span<const Field<PiwsegSegment>> Fields();
    static void Decode(ConstByteSpan bytes, PiwsegSegment& record);
    static std::optional<std::string_view> Lay(const PiwsegSegment& record, ByteSpan bytes);
    static const PiwsegSegment& Form();
};

template <>
struct RecordFormat<PayeRecord> {
    static constexpr std::size_t kLength = kPayeRecordLength;
    static std::span<const Field<PayeRecord>> Fields();
    static void Decode(ConstByteSpan bytes, PayeRecord& record);
    static std::optional<std::string_view> Lay(const PayeRecord& record, ByteSpan bytes);
    // The record of a new payroll: numbers 0, texts blank, zeros at bytes 2 to 9.
    static const PayeRecord& Form();
};

// A new payroll's PIWSEG for `maxEmployees` (employees + 1): records 1 to 10 x maxEmployees, the header
// then segments. A count its field cannot hold fails when the record is written (WriteRecord:
// GeneralError 6, Overflow).
long PiwsegRecordCount(int maxEmployees);
PiwsegHeader NewPiwsegHeader(int maxEmployees);
PiwsegSegment NewPiwsegSegment(int maxEmployees);

}  // namespace wh
