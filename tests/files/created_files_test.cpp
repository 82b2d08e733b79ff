// PIWSEG and PAYE: the records of a new payroll byte by byte, and records read and written back.
#include <gtest/gtest.h>

#include "files/created_files.h"
#include "files/expected_bytes.h"
#include "files/payroll_fixture.h"
#include "framework/expect_general_error.h"
#include "framework/random_file.h"

namespace wh {
namespace {

// The record count is ten times the argument, so 2 gives 20 and 101 gives 1010. The header holds
// the product in 16 bits, low byte first: 1010 is hexadecimal 03F2, so F2 comes before 03.
TEST(CreatedFiles, NewPayrollRecordsByteByByte) {
    EXPECT_EQ(PiwsegRecordCount(2), 20);
    EXPECT_EQ(PiwsegRecordCount(101), 1010);

    PayrollFixture p;
    RandomFile piwseg(p.File("PIWSEG"), kPiwsegRecordLength, "B:PIWSEG.001", OpenMode::Create);
    WriteRecord(piwseg, 1, NewPiwsegHeader(101));
    WriteRecord(piwseg, 2, NewPiwsegSegment(101));
    ExpectedBytes header(32);
    header.Raw(0, {0xF2, 0x03, 0x01, 0x00});  // 1010, 1
    EXPECT_EQ(piwseg.Read(1), header.Bytes());
    ExpectedBytes segment(32);
    // The order matters: Zeros clears offsets 10 to 19, then Raw lays 102, one more than the 101
    // passed in, over the last two. Bytes not mentioned, such as 2 to 9, stay spaces.
    segment.Zeros(0, 2).Zeros(10, 10).Raw(18, {102, 0}).Zeros(21, 6);
    EXPECT_EQ(piwseg.Read(2), segment.Bytes());

    RandomFile paye(p.File("PAYE"), kPayeRecordLength, "B:PAYE.001", OpenMode::Create);
    WriteRecord(paye, kPayeRecordCount, RecordFormat<PayeRecord>::Form());
    ExpectedBytes payeRecord(64);
    payeRecord.Zeros(0, 50);
    EXPECT_EQ(paye.Read(kPayeRecordCount), payeRecord.Bytes());
    // Writing just the last record is enough to give the file its full count.
    EXPECT_EQ(paye.RecordCount(), 106);
}

// PIWSEG mixes two layouts, so header and segment each get a round trip with a pattern of their
// own.
TEST(CreatedFiles, RecordsWriteBackTheBytesTheyWereReadFrom) {
    PayrollFixture p;
    RandomFile piwseg(p.File("PIWSEG"), kPiwsegRecordLength, "B:PIWSEG.001", OpenMode::Create);
    piwseg.Write(1, NonBlankBytes(32, 1));
    piwseg.Write(2, NonBlankBytes(32, 2));
    WriteRecord(piwseg, 3, ReadRecord<PiwsegHeader>(piwseg, 1));
    WriteRecord(piwseg, 4, ReadRecord<PiwsegSegment>(piwseg, 2));
    EXPECT_EQ(piwseg.Read(3), NonBlankBytes(32, 1));
    EXPECT_EQ(piwseg.Read(4), NonBlankBytes(32, 2));

    RandomFile paye(p.File("PAYE"), kPayeRecordLength, "B:PAYE.001", OpenMode::Create);
    paye.Write(1, NonBlankBytes(64, 3));
    WriteRecord(paye, 2, ReadRecord<PayeRecord>(paye, 1));
    EXPECT_EQ(paye.Read(2), NonBlankBytes(64, 3));
}

TEST(CreatedFiles, ASegmentCountBeyondTheFieldIsAFailedWrite) {
    PayrollFixture p;
    RandomFile piwseg(p.File("PIWSEG"), kPiwsegRecordLength, "B:PIWSEG.001", OpenMode::Create);
    // Ten times 3277 is 32770, just above the limit of 32767, while 3276 would still fit. The
    // refusal must come before the write, so the file stays without records.
    const std::string detail = ExpectGeneralError([&] { WriteRecord(piwseg, 1, NewPiwsegHeader(3277)); },
                                                  error_code::kOverflow, "B:PIWSEG.001");
    EXPECT_EQ(detail, "field SegmentCount");
    EXPECT_EQ(piwseg.RecordCount(), 0);
}

}  // namespace
}  // namespace wh
