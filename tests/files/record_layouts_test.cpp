// The byte images of the employee, SSP/SMP and pension records: fields at their offsets, records written
// back exactly as read, the records of a new payroll, and overflow as a failed write.
#include <gtest/gtest.h>

#include <vector>

#include "files/employee_records.h"
#include "files/expected_bytes.h"
#include "files/pension_file.h"
#include "files/ssp_smp_file.h"
#include "framework/general_error.h"
#include "framework/scratch_directory.h"

namespace wh {
namespace {

// Marks the bytes of each field; a byte claimed twice or lying outside the record is a layout fault.
class Coverage {
  public:
    // Holds one string per byte of the record: the name of the field that claimed it, or empty
    // while unclaimed.
    explicit Coverage(std::size_t length) : owner_(length) {}
    template <class R>
    void Add(std::span<const Field<R>> layout, std::size_t base = 0) {
        for (const Field<R>& f : layout) {
            // Only text takes its width from the layout; an Integer has 2 bytes, a Single 4, and
            // the remaining encoding, the MBF double, 8.
            const std::size_t width = f.encoding == Encoding::Text      ? f.width
                                      : f.encoding == Encoding::Integer ? 2
                                      : f.encoding == Encoding::Single  ? 4
                                                                        : 8;
            for (std::size_t i = base + f.offset; i < base + f.offset + width; ++i) {
                // A byte outside the record ends this Add at once, since owner_[i] must not be
                // touched then. An overlap is only reported, and the marking goes on.
                ASSERT_LT(i, owner_.size()) << f.name;
                EXPECT_TRUE(owner_[i].empty()) << f.name << " overlaps " << owner_[i] << " at " << i;
                owner_[i] = std::string(f.name);
            }
        }
    }
    // Marks a repeated group: entry i starts at base + i * stride, and field offsets count from
    // the start of the entry. The sixth scheme slot, for instance, starts at 5 * 106 = 530.
    template <class E>
    void Add(const FieldGroup<E>& group, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            Add(group.layout, group.base + i * group.stride);
    }
    // A byte claimed twice counts once here, so this total reveals gaps, while overlaps are found
    // in Add.
    std::size_t Covered() const {
        std::size_t n = 0;
        for (const auto& o : owner_)
            n += !o.empty();
        return n;
    }

  private:
    std::vector<std::string> owner_;
};

TEST(RecordLayouts, FieldsLieInsideTheirRecordsWithoutOverlapping) {
    // Bytes covered = record length minus the reserved bytes of each layout.
    {
        using F = RecordFormat<EmployeeFileHeader>;
        Coverage c(F::kLength);
        c.Add(F::Fields());
        c.Add(F::CycleValueGroup(), 4);
        c.Add(F::CycleMarkGroup(), 4);
        c.Add(F::CycleCountGroup(), 4);
        // The 41 bytes are 8 of text, two integers, four cycles of 3 bytes, four one-byte marks, 5
        // more of text and four integer counts.
        EXPECT_EQ(c.Covered(), 128u - 87u);
    }
    {
        Coverage c(128);
        c.Add(RecordFormat<EmployeeMainRecord>::Fields());
        EXPECT_EQ(c.Covered(), 128u - 4 - 8 - 3);
    }
    {
        Coverage c(128);
        c.Add(RecordFormat<EmployeeRatesRecord>::Fields());
        EXPECT_EQ(c.Covered(), 128u - 4 - 5 - 1 - 4);
    }
    {
        using F = RecordFormat<EmployeeYearToDateRecord>;
        Coverage c(F::kLength);
        c.Add(F::Fields());
        c.Add(F::PairGroup(), 7);
        EXPECT_EQ(c.Covered(), 128u - 4);
    }
    {
        using F = RecordFormat<StandardInclusionsRecord>;
        Coverage c(F::kLength);
        c.Add(F::Fields());
        c.Add(F::EntryGroup(), 12);
        EXPECT_EQ(c.Covered(), 128u - 4);
    }
    {
        using F = RecordFormat<EmployeeAddressRecord>;
        Coverage c(F::kLength);
        c.Add(F::Fields());
        c.Add(F::AddressLineGroup(), 4);
        c.Add(F::PrevNiGroup(), 3);
        c.Add(F::PrevNiEarningsGroup(), 3);
        EXPECT_EQ(c.Covered(), 256u - 8 - 41);
    }
    {
        using F = RecordFormat<SspSmpRecord>;
        Coverage c(F::kLength);
        c.Add(F::Fields());
        c.Add(F::HistoryGroup(), 30);
        EXPECT_EQ(c.Covered(), 160u - 6);
    }
    {
        using F = RecordFormat<PensionPollTaxRecord>;
        Coverage c(F::kLength);
        c.Add(F::Fields());
        c.Add(F::SlotGroup(), 6);
        // Nothing is left over: six slots of 106 bytes make 636, and the 4-byte trailer completes
        // 640. The reserved tails of the slots count as covered because SlotReserved is a field.
        EXPECT_EQ(c.Covered(), 640u);
    }
}

template <class R>
class WrittenBackAsRead : public ::testing::Test {};
using PlainRecords =
    ::testing::Types<EmployeeFileHeader, EmployeeMainRecord, EmployeeRatesRecord, EmployeeYearToDateRecord,
                     StandardInclusionsRecord, EmployeeAddressRecord, SspSmpRecord>;
// The test below runs once for each listed type. PensionPollTaxRecord is not among them because
// the reserved tails of its slots are not written back as read; it has its own test.
TYPED_TEST_SUITE(WrittenBackAsRead, PlainRecords);

TYPED_TEST(WrittenBackAsRead, EveryByteOfAnUnchangedRecord) {
    const std::size_t length = RecordFormat<TypeParam>::kLength;
    // Non-blank bytes everywhere; all 0xFF (MBF doubles whose decoding rounds, the largest exponent);
    // all zero (MBF zeros).
    for (const RecordBytes& bytes : {NonBlankBytes(length, 1), NonBlankBytes(length, 2),
                                     RecordBytes(length, 0xFF), RecordBytes(length, 0x00)}) {
        // An MBF double has 56 significant bits and a C++ double 53, so the decoded value alone
        // cannot always give back the same bytes. An unchanged field therefore has to be written
        // from the bytes it was read from.
        EXPECT_EQ(EncodeRecord(DecodeRecord<TypeParam>(bytes), "X:TEST.001"), bytes);
    }
}

TEST(PensionRecord, WrittenBackAsReadExceptTheSlotsReservedTail) {
    const RecordBytes read = NonBlankBytes(640, 3);
    RecordBytes expected = read;
    for (std::size_t slot = 0; slot < 6; ++slot) {
        // The last 6 bytes of each 106-byte slot are written as blanks, whatever was read.
        for (std::size_t i = 100; i < 106; ++i)
            expected[slot * 106 + i] = ' ';
    }
    const PensionPollTaxRecord record = DecodeRecord<PensionPollTaxRecord>(read);
    // Decoding still delivers the tail: Slots[2] starts at 212, so its tail is bytes 312 to 317.
    EXPECT_EQ(record.Slots[2].SlotReserved, std::string(read.begin() + 312, read.begin() + 318));
    EXPECT_EQ(EncodeRecord(record, "B:PMF7.001"), expected);
}

TEST(MainRecord, AChangedFieldChangesOnlyItsOwnBytes) {
    const RecordBytes read = NonBlankBytes(128, 4);
    EmployeeMainRecord record = DecodeRecord<EmployeeMainRecord>(read);
    record.Surname = "SMITH";
    record.HoursWorked = 100;
    RecordBytes expected = read;
    // Surname takes 15 bytes from offset 4, so the padding has to cover what is left of the old
    // name.
    const std::string surname = "SMITH          ";
    std::copy(surname.begin(), surname.end(), expected.begin() + 4);
    // 100 as an MBF single: 0x87 gives 2^7, and 0x48 with the implied bit is 0xC8, or 0.78125;
    // 0.78125 * 128 = 100.
    const Byte hundred[] = {0x00, 0x00, 0x48, 0x87};
    std::copy(std::begin(hundred), std::end(hundred), expected.begin() + 109);
    EXPECT_EQ(EncodeRecord(record, "B:PMF1.001"), expected);
}

// Each record below starts from blanks, gets a few fields set, and must equal the image built by hand.
template <class R, class Set>
RecordBytes LaidOverBlanks(Set set) {
    // Fields that set leaves alone keep their blank bytes, numeric ones too, so the expected
    // images below list only the fields that were set.
    R record = DecodeRecord<R>(BlankRecord(RecordFormat<R>::kLength));
    set(record);
    return EncodeRecord(record, "X:TEST.001");
}

TEST(RecordLayouts, FieldsAtTheirOffsets) {
    // Integers lie low byte first: 300 is 0x012C, stored as 2C 01, and -2 is FE FF. Cycles has its
    // values and codes in 3-byte entries from 12, so Cycles[3] is at 21, while the marks from 24
    // and the counts from 33 lie in separate runs.
    EXPECT_EQ(LaidOverBlanks<EmployeeFileHeader>([](EmployeeFileHeader& h) {
                  h.MaxEmployees = 300;
                  h.HighestInUse = -2;
                  h.Cycles[3].CycleValue = 12;
                  h.Cycles[3].CycleCode = "X";
                  h.Cycles[2].CycleMark = "Y";
                  h.Cycles[3].CycleCount = 1;
              }),
              ExpectedBytes(128)
                  .Raw(8, {0x2C, 0x01, 0xFE, 0xFF})
                  .Raw(21, {0x0C, 0x00})
                  .Text(23, "X")
                  .Text(26, "Y")
                  .Raw(39, {0x01, 0x00})
                  .Bytes());
    // DeptCode and TaxCode adjoin, which is why one text covers both. The account number is longer
    // than its 15 bytes and is cut without an error, unlike a number that does not fit.
    EXPECT_EQ(LaidOverBlanks<EmployeeMainRecord>([](EmployeeMainRecord& m) {
                  m.Surname = "SMITH";
                  m.DeptCode = "12";
                  m.TaxCode = "329L";
                  m.LeaveDate = "010491";
                  m.RateOfPay = 100;
                  m.HoursWorked = 100;
                  m.AccountNo = "ACCOUNT-NUMBER-TOO-LONG";
              }),
              ExpectedBytes(128)
                  .Text(4, "SMITH")
                  .Text(29, "12329L")
                  .Text(91, "010491")
                  .Raw(101, {0, 0, 0, 0, 0, 0, 0x48, 0x87, 0, 0, 0x48, 0x87})
                  .Text(113, "ACCOUNT-NUMBER-")
                  .Bytes());
    // An MBF double has the same last bytes as the single, with four more low mantissa bytes
    // before them. The sign is the top bit of the byte before the exponent, so -1 ends in 80 81
    // where 1 ends in 00 81.
    EXPECT_EQ(LaidOverBlanks<EmployeeRatesRecord>([](EmployeeRatesRecord& r) {
                  r.NiNumber = "AB123456C";
                  r.PreviousPay = 100;
                  r.OvertimeRate3 = 1;
                  r.OvertimeRate3Std = "S";
                  r.Pmf2Proc116 = -1;
              }),
              ExpectedBytes(128)
                  .Text(4, "AB123456C")
                  .Raw(26, {0, 0, 0, 0, 0, 0, 0x48, 0x87})
                  .Raw(65, {0, 0, 0, 0x81})
                  .Text(69, "S")
                  .Raw(116, {0, 0, 0, 0, 0, 0, 0x80, 0x81})
                  .Bytes());
    // Each pair takes 5 bytes from 83, a one-byte code and a single, so Pmf3ProcPairs[6] starts at
    // 83 + 6 * 5 = 113.
    EXPECT_EQ(LaidOverBlanks<EmployeeYearToDateRecord>([](EmployeeYearToDateRecord& y) {
                  y.YtdTax = -1;
                  y.DirectorPeriod = 3;
                  y.Pmf3ProcPairs[6].Pmf3ProcPairCode = "Q";
                  y.Pmf3ProcPairs[6].Pmf3ProcPairValue = 0.5;
                  y.Pmf3Proc127 = "Z";
              }),
              ExpectedBytes(128)
                  .Raw(20, {0, 0, 0, 0, 0, 0, 0x80, 0x81})
                  .Raw(63, {0x03, 0x00})
                  .Text(113, "Q")
                  .Raw(114, {0, 0, 0, 0x80})
                  .Text(127, "Z")
                  .Bytes());
    // InclusionCount is stored as a single, not an integer: 3 is 0.75 * 2^2. The entries take 10
    // bytes each from 8, so Entries[2] starts at 28 and Entries[11] at 118, with its last single
    // at 124.
    EXPECT_EQ(LaidOverBlanks<StandardInclusionsRecord>([](StandardInclusionsRecord& s) {
                  s.InclusionCount = 3;
                  s.Entries[2] = {"07", 100, 1};
                  s.Entries[11].InclusionCode = "99";
                  s.Entries[11].InclusionTemporary = -1;
              }),
              ExpectedBytes(128)
                  .Raw(4, {0, 0, 0x40, 0x82})
                  .Text(28, "07")
                  .Raw(30, {0, 0, 0x48, 0x87, 0, 0, 0, 0x81})
                  .Text(118, "99")
                  .Raw(124, {0, 0, 0x80, 0x81})
                  .Bytes());
    // The two PrevNi groups are laid out differently. Letter and employer figures repeat every 13
    // bytes from 123, while the earnings keep the three values of one field together, 4 bytes
    // apart: PrevNi1d starts at 187, so row 1 is at 191.
    EXPECT_EQ(LaidOverBlanks<EmployeeAddressRecord>([](EmployeeAddressRecord& a) {
                  a.AddressLines[3].AddressLine = "LEEDS";
                  a.PrevNi[0].PrevNiEmployer = 1;
                  a.PrevNi[2].PrevNiLetter = "D";
                  a.PrevNi[1].PrevNi1d = 100;
                  a.BankRef = "R1234";
                  a.Pmf6Proc211 = 0.5;
              }),
              ExpectedBytes(256)
                  .Text(75, "LEEDS")
                  .Raw(128, {0, 0, 0, 0x81})
                  .Text(149, "D")
                  .Text(162, "R1234")
                  .Raw(191, {0, 0, 0x48, 0x87})
                  .Raw(211, {0, 0, 0, 0x80})
                  .Bytes());
    // Thirty singles fill bytes 0 to 119, so the last history entry is at 29 * 4 = 116.
    // SspPaidToDate is a double, hence the eight bytes at 124.
    EXPECT_EQ(LaidOverBlanks<SspSmpRecord>([](SspSmpRecord& s) {
                  s.History[0].GrossPayHistory = 1;
                  s.History[29].GrossPayHistory = 100;
                  s.SspPaidToDate = 100;
                  s.LowerRateFlag = "N";
                  s.Pmf5Proc152 = -2;
              }),
              ExpectedBytes(160)
                  .Raw(0, {0, 0, 0, 0x81})
                  .Raw(116, {0, 0, 0x48, 0x87})
                  .Raw(124, {0, 0, 0, 0, 0, 0, 0x48, 0x87})
                  .Text(147, "N")
                  .Raw(152, {0xFE, 0xFF})
                  .Bytes());
    // FundTableNo is 14 bytes into its slot, so Slots[1] has it at 106 + 14 = 120; 258 is 0x0102
    // and shows the byte order. Slots[5] starts at 530, which puts PolicyRef at 546 and ErReserved
    // at 626.
    EXPECT_EQ(LaidOverBlanks<PensionPollTaxRecord>([](PensionPollTaxRecord& p) {
                  p.Slots[0].Active = "Y";
                  p.Slots[0].TypeCode = "PT";
                  p.Slots[1].FundTableNo = 258;
                  p.Slots[5].PolicyRef = "POL";
                  p.Slots[5].ErReserved = 1;
                  p.PensionTrailer = 100;
              }),
              ExpectedBytes(640)
                  .Text(0, "YPT")
                  .Raw(120, {0x02, 0x01})
                  .Text(546, "POL")
                  .Raw(626, {0, 0, 0, 0x81})
                  .Raw(636, {0, 0, 0x48, 0x87})
                  .Bytes());
}

TEST(RecordLayouts, FieldsAreReadFromTheirOffsets) {
    const auto main = DecodeRecord<EmployeeMainRecord>(ExpectedBytes(128)
                                                           .Text(4, "NOT USED")
                                                           .Text(38, "M")
                                                           .Raw(101, {0, 0, 0, 0, 0, 0, 0x48, 0x87})
                                                           .Bytes());
    // Text is read with its trailing blanks, so comparisons need the full 15 characters. A record
    // with this surname decodes with Free set, as the one from Form does.
    EXPECT_EQ(main.Surname, "NOT USED       ");
    EXPECT_TRUE(main.Free);
    EXPECT_EQ(main.PayFrequency, "M");
    EXPECT_EQ(main.RateOfPay, 100);
    // Row 1 of PrevNi starts at 136 and has its last single 9 bytes further on, at 145. PrevNi1a
    // runs from 175 in steps of 4, so row 2 is at 183.
    const auto rows = DecodeRecord<EmployeeAddressRecord>(
        ExpectedBytes(256).Text(136, "C").Raw(145, {0, 0, 0x80, 0x81}).Raw(183, {0, 0, 0x48, 0x87}).Bytes());
    EXPECT_EQ(rows.PrevNi[1].PrevNiLetter, "C");
    EXPECT_EQ(rows.PrevNi[1].PrevNi1e, -1);
    EXPECT_EQ(rows.PrevNi[2].PrevNi1a, 100);
    const auto pension =
        DecodeRecord<PensionPollTaxRecord>(ExpectedBytes(640).Raw(212 + 14, {0xFF, 0xFF}).Bytes());
    // Integers are signed 16-bit values, so FF FF reads as -1 and not as 65535.
    EXPECT_EQ(pension.Slots[2].FundTableNo, -1);
    // A short image reads as if padded with zeros, as past the end of a file.
    EXPECT_EQ(DecodeRecord<SspSmpRecord>(RecordBytes{0, 0, 0x48, 0x87}).History[0].GrossPayHistory, 100);
}

TEST(NewPayroll, EmployeeFileHeaderAtCreation) {
    // The argument 11 lands at offset 8 as MaxEmployees, and HighestInUse after it starts at 1.
    // Each of the four cycles is a zero integer followed by a blank code.
    RecordBytes expected = ExpectedBytes(128)
                               .Text(0, "00.00.00")
                               .Raw(8, {0x0B, 0x00, 0x01, 0x00})
                               .Raw(12, {0, 0, ' ', 0, 0, ' ', 0, 0, ' ', 0, 0, ' '})
                               .Text(24, "NNNN01.00")
                               .Zeros(33, 8)
                               .Bytes();
    // The image kept in the record and the one encoded from its fields have to agree, so both are
    // compared.
    EXPECT_EQ(NewEmployeeFileHeader(11).Bytes, expected);
    EXPECT_EQ(EncodeRecord(NewEmployeeFileHeader(11), "B:PMF1.001"), expected);
}

TEST(NewPayroll, FreeAndEmptyRecords) {
    EXPECT_EQ(RecordFormat<EmployeeMainRecord>::Form().Bytes,
              ExpectedBytes(128).Text(4, "NOT USED").Zeros(101, 12).Bytes());
    EXPECT_TRUE(RecordFormat<EmployeeMainRecord>::Form().Free);

    // Numeric fields of a new record need real zeros. Blanks would not do: two of them read as the
    // integer 0x2020, or 8224, and a blank exponent byte makes a tiny number instead of 0.
    ExpectedBytes rates(128);
    rates.Zeros(18, 24).Zeros(43, 16).Text(59, "S").Zeros(60, 4).Text(64, "S").Zeros(65, 4).Text(69, "S");
    for (std::size_t at = 70; at <= 90; at += 5)
        rates.Zeros(at, 4);
    rates.Zeros(96, 8).Zeros(112, 12);
    EXPECT_EQ(RecordFormat<EmployeeRatesRecord>::Form().Bytes, rates.Bytes());

    // The loop zeroes the seven pair values at 84, 89 and so on to 114; the code byte before each
    // one stays blank.
    ExpectedBytes ytd(128);
    ytd.Zeros(0, 28).Zeros(29, 36).Zeros(69, 14).Zeros(118, 4).Zeros(123, 2);
    for (std::size_t at = 84; at <= 114; at += 5)
        ytd.Zeros(at, 4);
    EXPECT_EQ(RecordFormat<EmployeeYearToDateRecord>::Form().Bytes, ytd.Bytes());

    // Twelve entries, each with a blank two-byte code followed by two zero singles, the first pair
    // of them at 10.
    ExpectedBytes inclusions(128);
    inclusions.Zeros(4, 4);
    for (std::size_t at = 10; at <= 120; at += 10)
        inclusions.Zeros(at, 8);
    EXPECT_EQ(RecordFormat<StandardInclusionsRecord>::Form().Bytes, inclusions.Bytes());

    // The letter at 123, 136 and 149 stays blank, and only the three singles after it are zeroed.
    ExpectedBytes address(256);
    for (std::size_t at = 123; at <= 149; at += 13)
        address.Zeros(at + 1, 12);
    address.Zeros(175, 24).Zeros(199, 16);
    EXPECT_EQ(RecordFormat<EmployeeAddressRecord>::Form().Bytes, address.Bytes());

    // Byte 147 is LowerRateFlag, which starts as Y and not blank.
    EXPECT_EQ(RecordFormat<SspSmpRecord>::Form().Bytes,
              ExpectedBytes(160).Zeros(0, 132).Zeros(139, 8).Text(147, "Y").Zeros(148, 6).Bytes());

    // Per slot these are the integer at 14 and fourteen singles, in runs of one, seven and six.
    // The one-byte text fields at 46 and 75 part the runs and stay blank, like the reserved tail
    // from 100.
    ExpectedBytes pension(640);
    for (std::size_t slot = 0; slot < 6; ++slot) {
        const std::size_t at = slot * 106;
        pension.Zeros(at + 14, 2).Zeros(at + 42, 4).Zeros(at + 47, 28).Zeros(at + 76, 24);
    }
    pension.Zeros(636, 4);
    EXPECT_EQ(RecordFormat<PensionPollTaxRecord>::Form().Bytes, pension.Bytes());
}

TEST(Overflow, IsAFailedWriteThatNamesFileAndFieldAndWritesNothing) {
    ScratchDirectory dir;
    RandomFile pmf7(dir / "PMF7.001", 640, "B:PMF7.001", OpenMode::Create);
    // Record 2 gets valid contents first, so there is something a failed write could damage.
    WritePensionRecord(pmf7, 2, RecordFormat<PensionPollTaxRecord>::Form());
    const std::string before = FileBytes(dir / "PMF7.001");

    PensionPollTaxRecord record = ReadPensionRecord(pmf7, 2);
    // This change is valid and lies in an earlier slot than the bad number, so a write that
    // stopped halfway would show up in the file comparison.
    record.Slots[0].PolicyRef = "CHANGED";
    // A 16-bit integer ends at 32767, so 40000 cannot be stored.
    record.Slots[4].FundTableNo = 40000;
    try {
        WritePensionRecord(pmf7, 2, record);
        ADD_FAILURE() << "an integer of 40000 was written";
    } catch (const GeneralError& e) {
        EXPECT_EQ(e.Code(), error_code::kOverflow);
        EXPECT_EQ(e.File(), "B:PMF7.001");
        EXPECT_NE(std::string(e.what()).find("FundTableNo"), std::string::npos) << e.what();
    }
    EXPECT_EQ(FileBytes(dir / "PMF7.001"), before);

    EmployeeMainRecord main = RecordFormat<EmployeeMainRecord>::Form();
    main.HoursWorked = 1e39;  // beyond the largest MBF single
    EXPECT_THROW((void)EncodeRecord(main, "B:PMF1.001"), GeneralError);
}

}  // namespace
}  // namespace wh
