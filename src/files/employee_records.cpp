/*
 * Maps the fixed-length records of the employee files to structs and back, by tables that give a
 * field's name, its offset and, for texts, its length. Decode and Lay of a record type pass the
 * same groups to DecodeAll and LayAll, so that what is read is also written. Repeated entries have
 * tables whose offsets count from the start of an entry, and a FieldGroup adds the base of the
 * first entry and the stride to the next. Form gives the starting record of a type. Offsets count
 * from 0 and are the file format: moving one misreads existing files.
 */
#include "files/employee_records.h"

namespace wh {
namespace {

using H = EmployeeFileHeader;
using C = HeaderCycle;
using M = EmployeeMainRecord;
using P2 = EmployeeRatesRecord;
using P3 = EmployeeYearToDateRecord;
using Pair = Pmf3ProcPair;
using P4 = StandardInclusionsRecord;
using I = InclusionEntry;
using P6 = EmployeeAddressRecord;
using A = AddressLineEntry;
using N = PrevNiRow;

// An integer takes two bytes, so MaxEmployees fills 8 and 9 and HighestInUse 10 and 11. Bytes 12
// to 27 and 33 to 40 belong to the three cycle groups, which lie on both sides of DataVersion.
constexpr Field<H> kHeaderFields[] = {
    TextField("HeaderDate", 0, 8, &H::HeaderDate),
    IntegerField("MaxEmployees", 8, &H::MaxEmployees),
    IntegerField("HighestInUse", 10, &H::HighestInUse),
    TextField("DataVersion", 28, 5, &H::DataVersion),
};
// Offsets within one three-byte entry. The marks and counts of the same cycles lie elsewhere in
// the record, with strides of their own, and so need separate tables.
constexpr Field<C> kCycleValueFields[] = {
    IntegerField("CycleValue", 0, &C::CycleValue),
    TextField("CycleCode", 2, 1, &C::CycleCode),
};
constexpr Field<C> kCycleMarkFields[] = {TextField("CycleMark", 0, 1, &C::CycleMark)};
constexpr Field<C> kCycleCountFields[] = {IntegerField("CycleCount", 0, &C::CycleCount)};

// Bytes 0 to 3, 83 to 90 and 97 to 99 have no field here. A double takes eight bytes and a single
// four: RateOfPay runs from 101 to 108, HoursWorked from 109 to 112, and AccountNo ends at 127,
// the last byte of the record.
constexpr Field<M> kMainFields[] = {
    TextField("Surname", 4, 15, &M::Surname),
    TextField("Initials", 19, 3, &M::Initials),
    TextField("Title", 22, 4, &M::Title),
    TextField("Sex", 26, 1, &M::Sex),
    TextField("DirectorFlag", 27, 1, &M::DirectorFlag),
    TextField("LeaverStatus", 28, 1, &M::LeaverStatus),
    TextField("DeptCode", 29, 2, &M::DeptCode),
    TextField("TaxCode", 31, 6, &M::TaxCode),
    TextField("TaxBasis", 37, 1, &M::TaxBasis),
    TextField("PayFrequency", 38, 1, &M::PayFrequency),
    TextField("PaymentMethod", 39, 1, &M::PaymentMethod),
    TextField("BirthDate", 40, 6, &M::BirthDate),
    TextField("JoinDate", 46, 6, &M::JoinDate),
    TextField("SortCode", 52, 6, &M::SortCode),
    TextField("BankName", 58, 10, &M::BankName),
    TextField("BankBranch", 68, 15, &M::BankBranch),
    TextField("LeaveDate", 91, 6, &M::LeaveDate),
    TextField("RateIndicator", 100, 1, &M::RateIndicator),
    DoubleField("RateOfPay", 101, &M::RateOfPay),
    SingleField("HoursWorked", 109, &M::HoursWorked),
    TextField("AccountNo", 113, 15, &M::AccountNo),
};

// Bytes 0 to 3, 13 to 17, 42 and 124 to 127 have no field here. From 55 to 94 a single is followed
// directly by its one-character flag, five bytes a pair, so OvertimeRate1 at 55 puts OvertimeRate2
// at 60.
constexpr Field<P2> kRatesFields[] = {
    TextField("NiNumber", 4, 9, &P2::NiNumber),
    DoubleField("PreviousPayCopy", 18, &P2::PreviousPayCopy),
    DoubleField("PreviousPay", 26, &P2::PreviousPay),
    DoubleField("PreviousTax", 34, &P2::PreviousTax),
    SingleField("NiEarnings1a", 43, &P2::NiEarnings1a),
    SingleField("NiEarnings1d", 47, &P2::NiEarnings1d),
    SingleField("NiContractedOut1e", 51, &P2::NiContractedOut1e),
    SingleField("OvertimeRate1", 55, &P2::OvertimeRate1),
    TextField("OvertimeRate1Std", 59, 1, &P2::OvertimeRate1Std),
    SingleField("OvertimeRate2", 60, &P2::OvertimeRate2),
    TextField("OvertimeRate2Std", 64, 1, &P2::OvertimeRate2Std),
    SingleField("OvertimeRate3", 65, &P2::OvertimeRate3),
    TextField("OvertimeRate3Std", 69, 1, &P2::OvertimeRate3Std),
    SingleField("OvertimePay1", 70, &P2::OvertimePay1),
    TextField("OvertimePay1Unit", 74, 1, &P2::OvertimePay1Unit),
    SingleField("OvertimePay2", 75, &P2::OvertimePay2),
    TextField("OvertimePay2Unit", 79, 1, &P2::OvertimePay2Unit),
    SingleField("OvertimePay3", 80, &P2::OvertimePay3),
    TextField("OvertimePay3Unit", 84, 1, &P2::OvertimePay3Unit),
    SingleField("BonusPay", 85, &P2::BonusPay),
    TextField("BonusPayUnit", 89, 1, &P2::BonusPayUnit),
    SingleField("CommissionPay", 90, &P2::CommissionPay),
    TextField("CommissionPayUnit", 94, 1, &P2::CommissionPayUnit),
    TextField("Pmf2Proc95", 95, 1, &P2::Pmf2Proc95),
    SingleField("Pmf2Proc96", 96, &P2::Pmf2Proc96),
    SingleField("Pmf2Proc100", 100, &P2::Pmf2Proc100),
    TextField("ContractedOutRef", 104, 8, &P2::ContractedOutRef),
    SingleField("Pmf2Proc112", 112, &P2::Pmf2Proc112),
    DoubleField("Pmf2Proc116", 116, &P2::Pmf2Proc116),
};

// Fields start at byte 0 here, not at 4 as in PMF1 main records and PMF2. Bytes 83 to 117 belong
// to PairGroup, and 65 to 68 have no field.
constexpr Field<P3> kYearToDateFields[] = {
    SingleField("Pmf3Proc0", 0, &P3::Pmf3Proc0),
    DoubleField("YtdTotalPay", 4, &P3::YtdTotalPay),
    DoubleField("YtdTaxablePay", 12, &P3::YtdTaxablePay),
    DoubleField("YtdTax", 20, &P3::YtdTax),
    TextField("NiLetter", 28, 1, &P3::NiLetter),
    SingleField("NiEmployeeYtd", 29, &P3::NiEmployeeYtd),
    SingleField("NiEmployerYtd", 33, &P3::NiEmployerYtd),
    SingleField("Pmf3Proc37", 37, &P3::Pmf3Proc37),
    SingleField("Pmf3Proc41", 41, &P3::Pmf3Proc41),
    SingleField("Pmf3Proc45", 45, &P3::Pmf3Proc45),
    SingleField("Pmf3Proc49", 49, &P3::Pmf3Proc49),
    SingleField("Pmf3Proc53", 53, &P3::Pmf3Proc53),
    SingleField("Pmf3Proc57", 57, &P3::Pmf3Proc57),
    IntegerField("Pmf3Proc61", 61, &P3::Pmf3Proc61),
    IntegerField("DirectorPeriod", 63, &P3::DirectorPeriod),
    SingleField("Pmf3Proc69", 69, &P3::Pmf3Proc69),
    SingleField("Pmf3Proc73", 73, &P3::Pmf3Proc73),
    IntegerField("Pmf3Proc77", 77, &P3::Pmf3Proc77),
    SingleField("Pmf3Proc79", 79, &P3::Pmf3Proc79),
    SingleField("Pmf3Proc118", 118, &P3::Pmf3Proc118),
    TextField("WithholdPay", 122, 1, &P3::WithholdPay),
    IntegerField("Pmf3Proc123", 123, &P3::Pmf3Proc123),
    TextField("Pmf3Proc125", 125, 1, &P3::Pmf3Proc125),
    TextField("Pmf3Proc126", 126, 1, &P3::Pmf3Proc126),
    TextField("Pmf3Proc127", 127, 1, &P3::Pmf3Proc127),
};
constexpr Field<Pair> kPairFields[] = {
    TextField("Pmf3ProcPairCode", 0, 1, &Pair::Pmf3ProcPairCode),
    SingleField("Pmf3ProcPairValue", 1, &Pair::Pmf3ProcPairValue),
};

constexpr Field<P4> kInclusionsFields[] = {SingleField("InclusionCount", 4, &P4::InclusionCount)};
constexpr Field<I> kEntryFields[] = {
    TextField("InclusionCode", 0, 2, &I::InclusionCode),
    SingleField("InclusionStandard", 2, &I::InclusionStandard),
    SingleField("InclusionTemporary", 6, &I::InclusionTemporary),
};

// Bytes 0 to 99, 123 to 161 and 175 to 198 belong to the groups; 167 to 174 and 215 to 255 have no
// field.
constexpr Field<P6> kAddressFields[] = {
    TextField("PostCode", 100, 8, &P6::PostCode),      TextField("Telephone", 108, 15, &P6::Telephone),
    TextField("BankRef", 162, 5, &P6::BankRef),        SingleField("Pmf6Proc199", 199, &P6::Pmf6Proc199),
    SingleField("Pmf6Proc203", 203, &P6::Pmf6Proc203), SingleField("Pmf6Proc207", 207, &P6::Pmf6Proc207),
    SingleField("Pmf6Proc211", 211, &P6::Pmf6Proc211),
};
constexpr Field<A> kAddressLineFields[] = {TextField("AddressLine", 0, 25, &A::AddressLine)};
constexpr Field<N> kPrevNiFields[] = {
    TextField("PrevNiLetter", 0, 1, &N::PrevNiLetter),
    SingleField("PrevNiEmployee", 1, &N::PrevNiEmployee),
    SingleField("PrevNiEmployer", 5, &N::PrevNiEmployer),
    SingleField("PrevNi1e", 9, &N::PrevNi1e),
};
// Offset 12 reaches past the four-byte stride on purpose: the three PrevNi1a singles lie together,
// then the three PrevNi1d singles, so the two values of a row are 3 * 4 bytes apart. Another
// number of rows would change this offset.
constexpr Field<N> kPrevNiEarningsFields[] = {
    SingleField("PrevNi1a", 0, &N::PrevNi1a),
    SingleField("PrevNi1d", 12, &N::PrevNi1d),
};

}  // namespace

// substr stops at the end of a short text, so a surname under 8 characters, even an empty one, is
// simply not free. Case counts and what follows does not: "NOT USEDX" is free, "Not used" is not.
bool IsFreeSurname(std::string_view surname) {
    return surname.substr(0, 8) == "NOT USED";
}

// The results are views into `bytes` and must not outlive them. The places are taken from
// kMainFields at compile time, so a field moved in the table is followed here too.
EmployeeNameFields NameFieldsOf(ConstByteSpan bytes) {
    static constexpr TextPlace surname = TextPlaceOf<M>(kMainFields, &M::Surname);
    static constexpr TextPlace dept = TextPlaceOf<M>(kMainFields, &M::DeptCode);
    static constexpr TextPlace frequency = TextPlaceOf<M>(kMainFields, &M::PayFrequency);
    // All three are string views, so a wrong order would still compile; it must match the members
    // of EmployeeNameFields.
    return {surname.In(bytes), dept.In(bytes), frequency.In(bytes)};
}

// PMF1 header

std::span<const Field<H>> RecordFormat<H>::Fields() {
    return kHeaderFields;
}
FieldGroup<C> RecordFormat<H>::CycleValueGroup() {
    // Entries start at 12, 15, 18 and 21 and end at 23, just before the marks.
    return {kCycleValueFields, 12, 3};
}
FieldGroup<C> RecordFormat<H>::CycleMarkGroup() {
    return {kCycleMarkFields, 24, 1};
}
FieldGroup<C> RecordFormat<H>::CycleCountGroup() {
    // Counts start at 33, 35, 37 and 39, after DataVersion.
    return {kCycleCountFields, 33, 2};
}

// The three groups fill different members of the same four Cycles entries. Lay has to name the
// same groups, or values read here would not be written back.
void RecordFormat<H>::Decode(ConstByteSpan bytes, H& record) {
    DecodeAll(bytes, record, std::pair{CycleValueGroup(), &H::Cycles},
              std::pair{CycleMarkGroup(), &H::Cycles}, std::pair{CycleCountGroup(), &H::Cycles});
}

std::optional<std::string_view> RecordFormat<H>::Lay(const H& record, ByteSpan bytes) {
    return LayAll(record, bytes, std::pair{CycleValueGroup(), &H::Cycles},
                  std::pair{CycleMarkGroup(), &H::Cycles}, std::pair{CycleCountGroup(), &H::Cycles});
}

// Built on the first call and shared from then on; a caller that needs changes works on a copy, as
// NewEmployeeFileHeader does.
const H& RecordFormat<H>::Form() {
    static const H form = MakeForm<H>([](H& header) {
        header.HeaderDate = "00.00.00";
        // Record 1 is the header itself, so 1 stands for no employee yet.
        header.HighestInUse = 1;
        for (HeaderCycle& cycle : header.Cycles)
            cycle.CycleMark = "N";
        header.DataVersion = "01.00";
    });
    return form;
}

EmployeeFileHeader NewEmployeeFileHeader(int maxEmployees) {
    EmployeeFileHeader header = RecordFormat<H>::Form();
    header.MaxEmployees = maxEmployees;
    // Encoded last, so that Bytes hold the MaxEmployees just set and not that of the form.
    header.Bytes = EncodeRecord(header, "PMF1");
    return header;
}

// PMF1 main records

std::span<const Field<M>> RecordFormat<M>::Fields() {
    return kMainFields;
}

void RecordFormat<M>::Decode(ConstByteSpan bytes, M& record) {
    DecodeAll(bytes, record);
    // Free has no place in the file and is derived once Surname is decoded. A later change of
    // Surname does not update it.
    record.Free = IsFreeSurname(record.Surname);
}

std::optional<std::string_view> RecordFormat<M>::Lay(const M& record, ByteSpan bytes) {
    return LayAll(record, bytes);
}

const M& RecordFormat<M>::Form() {
    // Fills exactly the 8 characters that IsFreeSurname compares.
    static const M form = MakeForm<M>([](M& main) { main.Surname = "NOT USED"; });
    return form;
}

// PMF2

std::span<const Field<P2>> RecordFormat<P2>::Fields() {
    return kRatesFields;
}

void RecordFormat<P2>::Decode(ConstByteSpan bytes, P2& record) {
    DecodeAll(bytes, record);
}

std::optional<std::string_view> RecordFormat<P2>::Lay(const P2& record, ByteSpan bytes) {
    return LayAll(record, bytes);
}

const P2& RecordFormat<P2>::Form() {
    // Only the flags of the three overtime rates are set; the unit flags of the pay fields stay as
    // MakeForm supplies them.
    static const P2 form = MakeForm<P2>([](P2& rates) {
        rates.OvertimeRate1Std = "S";
        rates.OvertimeRate2Std = "S";
        rates.OvertimeRate3Std = "S";
    });
    return form;
}

// PMF3

std::span<const Field<P3>> RecordFormat<P3>::Fields() {
    return kYearToDateFields;
}
FieldGroup<Pair> RecordFormat<P3>::PairGroup() {
    // Seven pairs start at 83, 88 and so on to 113 and end at 117; an eighth would overlap
    // Pmf3Proc118.
    return {kPairFields, 83, 5};
}

void RecordFormat<P3>::Decode(ConstByteSpan bytes, P3& record) {
    DecodeAll(bytes, record, std::pair{PairGroup(), &P3::Pmf3ProcPairs});
}

std::optional<std::string_view> RecordFormat<P3>::Lay(const P3& record, ByteSpan bytes) {
    return LayAll(record, bytes, std::pair{PairGroup(), &P3::Pmf3ProcPairs});
}

const P3& RecordFormat<P3>::Form() {
    static const P3 form = MakeForm<P3>([](P3&) {});
    return form;
}

// PMF4

std::span<const Field<P4>> RecordFormat<P4>::Fields() {
    return kInclusionsFields;
}
FieldGroup<I> RecordFormat<P4>::EntryGroup() {
    // Twelve entries of ten bytes fill 8 to 127, the end of the record, so a thirteenth has no
    // room. InclusionTemporary of the twelfth is at 8 + 11 * 10 + 6 = 124.
    return {kEntryFields, 8, 10};
}

void RecordFormat<P4>::Decode(ConstByteSpan bytes, P4& record) {
    DecodeAll(bytes, record, std::pair{EntryGroup(), &P4::Entries});
}

std::optional<std::string_view> RecordFormat<P4>::Lay(const P4& record, ByteSpan bytes) {
    return LayAll(record, bytes, std::pair{EntryGroup(), &P4::Entries});
}

const P4& RecordFormat<P4>::Form() {
    static const P4 form = MakeForm<P4>([](P4&) {});
    return form;
}

// PMF6

std::span<const Field<P6>> RecordFormat<P6>::Fields() {
    return kAddressFields;
}
FieldGroup<A> RecordFormat<P6>::AddressLineGroup() {
    // Lines start at 0, 25, 50 and 75, which leaves PostCode at 100.
    return {kAddressLineFields, 0, 25};
}
FieldGroup<N> RecordFormat<P6>::PrevNiGroup() {
    // Rows start at 123, 136 and 149 and end at 161, just before BankRef.
    return {kPrevNiFields, 123, 13};
}
FieldGroup<N> RecordFormat<P6>::PrevNiEarningsGroup() {
    // The stride is one single, not a whole row: PrevNi[1] has PrevNi1a at 175 + 4 = 179 and
    // PrevNi1d at 179 + 12 = 191.
    return {kPrevNiEarningsFields, 175, 4};
}

// PrevNi is named twice because a row is stored in two places; either group alone would leave part
// of each row unread.
void RecordFormat<P6>::Decode(ConstByteSpan bytes, P6& record) {
    DecodeAll(bytes, record, std::pair{AddressLineGroup(), &P6::AddressLines},
              std::pair{PrevNiGroup(), &P6::PrevNi}, std::pair{PrevNiEarningsGroup(), &P6::PrevNi});
}

std::optional<std::string_view> RecordFormat<P6>::Lay(const P6& record, ByteSpan bytes) {
    return LayAll(record, bytes, std::pair{AddressLineGroup(), &P6::AddressLines},
                  std::pair{PrevNiGroup(), &P6::PrevNi}, std::pair{PrevNiEarningsGroup(), &P6::PrevNi});
}

const P6& RecordFormat<P6>::Form() {
    static const P6 form = MakeForm<P6>([](P6&) {});
    return form;
}

}  // namespace wh
