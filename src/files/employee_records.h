// The employee master records of PMF1 (header and main records), PMF2, PMF3, PMF4 and PMF6. Texts are
// held with their padding, numbers as int (integers) and double (singles and doubles); money in pence,
// rates in thousandths, hours in hundredths. Every record keeps the bytes it was read from in `Bytes`.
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

constexpr std::size_t kEmployeeRecordLength = 128;  // PMF1 to PMF4
constexpr std::size_t kAddressRecordLength = 256;   // PMF6

// PMF1 record 1. Cycles[i] holds CycleValue, CycleCode, CycleMark and CycleCount i + 1.
struct HeaderCycle {
    int CycleValue = 0;
    std::string CycleCode;
    std::string CycleMark;
    int CycleCount = 0;
};

struct EmployeeFileHeader {
    std::string HeaderDate;
    int MaxEmployees = 0;
    int HighestInUse = 0;
    std::array<HeaderCycle, 4> Cycles;
    std::string DataVersion;
    RecordBytes Bytes;
};

// PMF1 records 2..MaxEmployees. `Free` is set when the record is read: "NOT USED" begins the surname.
struct EmployeeMainRecord {
    std::string Surname;
    std::string Initials;
    std::string Title;
    std::string Sex;
    std::string DirectorFlag;
    std::string LeaverStatus;
    std::string DeptCode;
    std::string TaxCode;
    std::string TaxBasis;
    std::string PayFrequency;
    std::string PaymentMethod;
    std::string BirthDate;
    std::string JoinDate;
    std::string SortCode;
    std::string BankName;
    std::string BankBranch;
    std::string LeaveDate;
    std::string RateIndicator;
    double RateOfPay = 0;
    double HoursWorked = 0;
    std::string AccountNo;
    bool Free = false;
    RecordBytes Bytes;
};

// PMF2.
struct EmployeeRatesRecord {
    std::string NiNumber;
    double PreviousPayCopy = 0;
    double PreviousPay = 0;
    double PreviousTax = 0;
    double NiEarnings1a = 0;
    double NiEarnings1d = 0;
    double NiContractedOut1e = 0;
    double OvertimeRate1 = 0;
    std::string OvertimeRate1Std;
    double OvertimeRate2 = 0;
    std::string OvertimeRate2Std;
    double OvertimeRate3 = 0;
    std::string OvertimeRate3Std;
    double OvertimePay1 = 0;
    std::string OvertimePay1Unit;
    double OvertimePay2 = 0;
    std::string OvertimePay2Unit;
    double OvertimePay3 = 0;
    std::string OvertimePay3Unit;
    double BonusPay = 0;
    std::string BonusPayUnit;
    double CommissionPay = 0;
    std::string CommissionPayUnit;
    std::string Pmf2Proc95;
    double Pmf2Proc96 = 0;
    double Pmf2Proc100 = 0;
    std::string ContractedOutRef;
    double Pmf2Proc112 = 0;
    double Pmf2Proc116 = 0;
    RecordBytes Bytes;
};

// PMF3. Pmf3ProcPairs[i] is Pmf3ProcPair i + 1 (a one-character code and a single).
struct Pmf3ProcPair {
    std::string Pmf3ProcPairCode;
    double Pmf3ProcPairValue = 0;
};

struct EmployeeYearToDateRecord {
    double Pmf3Proc0 = 0;
    double YtdTotalPay = 0;
    double YtdTaxablePay = 0;
    double YtdTax = 0;
    std::string NiLetter;
    double NiEmployeeYtd = 0;
    double NiEmployerYtd = 0;
    double Pmf3Proc37 = 0;
    double Pmf3Proc41 = 0;
    double Pmf3Proc45 = 0;
    double Pmf3Proc49 = 0;
    double Pmf3Proc53 = 0;
    double Pmf3Proc57 = 0;
    int Pmf3Proc61 = 0;
    int DirectorPeriod = 0;
    double Pmf3Proc69 = 0;
    double Pmf3Proc73 = 0;
    int Pmf3Proc77 = 0;
    double Pmf3Proc79 = 0;
    std::array<Pmf3ProcPair, 7> Pmf3ProcPairs;
    double Pmf3Proc118 = 0;
    std::string WithholdPay;
    int Pmf3Proc123 = 0;
    std::string Pmf3Proc125;
    std::string Pmf3Proc126;
    std::string Pmf3Proc127;
    RecordBytes Bytes;
};

// PMF4: the twelve standard payments and deductions; Entries[i] is entry i + 1.
constexpr std::size_t kInclusionEntries = 12;

struct InclusionEntry {
    std::string InclusionCode;
    double InclusionStandard = 0;
    double InclusionTemporary = 0;
};

struct StandardInclusionsRecord {
    double InclusionCount = 0;
    std::array<InclusionEntry, kInclusionEntries> Entries;
    RecordBytes Bytes;
};

// PMF6. AddressLines[i] is AddressLine i + 1; PrevNi[i] is row i + 2 of the NI year to date.
struct AddressLineEntry {
    std::string AddressLine;
};

struct PrevNiRow {
    std::string PrevNiLetter;
    double PrevNiEmployee = 0;
    double PrevNiEmployer = 0;
    double PrevNi1e = 0;
    double PrevNi1a = 0;
    double PrevNi1d = 0;
};

struct EmployeeAddressRecord {
    std::array<AddressLineEntry, 4> AddressLines;
    std::string PostCode;
    std::string Telephone;
    std::array<PrevNiRow, 3> PrevNi;
    std::string BankRef;
    double Pmf6Proc199 = 0;
    double Pmf6Proc203 = 0;
    double Pmf6Proc207 = 0;
    double Pmf6Proc211 = 0;
    RecordBytes Bytes;
};

// The layouts, by name, for readers and writers and for printing records field by field. A record's
// own fields come first; each group lists the fields of one entry (FieldGroup: base and stride).
template <>
struct RecordFormat<EmployeeFileHeader> {
    static constexpr std::size_t kLength = kEmployeeRecordLength;
    static std::span<const Field<EmployeeFileHeader>> Fields();
    static FieldGroup<HeaderCycle> CycleValueGroup();  // CycleValue and CycleCode
    static FieldGroup<HeaderCycle> CycleMarkGroup();
    static FieldGroup<HeaderCycle> CycleCountGroup();
    static void Decode(ConstByteSpan bytes, EmployeeFileHeader& record);
    static std::optional<std::string_view> Lay(const EmployeeFileHeader& record, ByteSpan bytes);
    static const EmployeeFileHeader& Form();  // the header at creation with MaxEmployees 0
};

template <>
struct RecordFormat<EmployeeMainRecord> {
    static constexpr std::size_t kLength = kEmployeeRecordLength;
    static std::span<const Field<EmployeeMainRecord>> Fields();
    static void Decode(ConstByteSpan bytes, EmployeeMainRecord& record);
    static std::optional<std::string_view> Lay(const EmployeeMainRecord& record, ByteSpan bytes);
    static const EmployeeMainRecord& Form();  // the free record
};

template <>
struct RecordFormat<EmployeeRatesRecord> {
    static constexpr std::size_t kLength = kEmployeeRecordLength;
    static std::span<const Field<EmployeeRatesRecord>> Fields();
    static void Decode(ConstByteSpan bytes, EmployeeRatesRecord& record);
    static std::optional<std::string_view> Lay(const EmployeeRatesRecord& record, ByteSpan bytes);
    static const EmployeeRatesRecord& Form();
};

template <>
struct RecordFormat<EmployeeYearToDateRecord> {
    static constexpr std::size_t kLength = kEmployeeRecordLength;
    static std::span<const Field<EmployeeYearToDateRecord>> Fields();
    static FieldGroup<Pmf3ProcPair> PairGroup();
    static void Decode(ConstByteSpan bytes, EmployeeYearToDateRecord& record);
    static std::optional<std::string_view> Lay(const EmployeeYearToDateRecord& record, ByteSpan bytes);
    static const EmployeeYearToDateRecord& Form();
};

template <>
struct RecordFormat<StandardInclusionsRecord> {
    static constexpr std::size_t kLength = kEmployeeRecordLength;
    static std::span<const Field<StandardInclusionsRecord>> Fields();
    static FieldGroup<InclusionEntry> EntryGroup();
    static void Decode(ConstByteSpan bytes, StandardInclusionsRecord& record);
    static std::optional<std::string_view> Lay(const StandardInclusionsRecord& record, ByteSpan bytes);
    static const StandardInclusionsRecord& Form();
};

template <>
struct RecordFormat<EmployeeAddressRecord> {
    static constexpr std::size_t kLength = kAddressRecordLength;
    static std::span<const Field<EmployeeAddressRecord>> Fields();
    static FieldGroup<AddressLineEntry> AddressLineGroup();
    static FieldGroup<PrevNiRow> PrevNiGroup();  // PrevNiLetter, PrevNiEmployee, PrevNiEmployer, PrevNi1e
    static FieldGroup<PrevNiRow> PrevNiEarningsGroup();  // PrevNi1a, PrevNi1d
    static void Decode(ConstByteSpan bytes, EmployeeAddressRecord& record);
    static std::optional<std::string_view> Lay(const EmployeeAddressRecord& record, ByteSpan bytes);
    static const EmployeeAddressRecord& Form();
};

// The header of a new payroll: HeaderDate "00.00.00", HighestInUse 1, CycleMark "N", DataVersion
// "01.00", numbers 0, everything else blank.
EmployeeFileHeader NewEmployeeFileHeader(int maxEmployees);

// Record 1 of PMF1 is the header; the employees are records 2 and above of every employee file.
constexpr long kFirstEmployee = 2;

// "NOT USED" in the first 8 characters marks a free record.
bool IsFreeSurname(std::string_view surname);
// The surname, the department code and the pay frequency alone of a PMF1 record's bytes, as views of
// them: what the key order, the searches for a record in use or a free one and the runs through the
// payroll look at in every record.
struct EmployeeNameFields {
    std::string_view Surname;
    std::string_view DeptCode;
    std::string_view PayFrequency;
    bool Free() const { return IsFreeSurname(Surname); }
};
EmployeeNameFields NameFieldsOf(ConstByteSpan bytes);

}  // namespace wh
