/*
 * Describes where the fields of the pension fund and department records lie and builds the blank
 * records of a new payroll. Both record types work alike: one constant field table drives Decode
 * (bytes to members) and Lay (members to bytes), so a field's place is stated once. Form builds
 * its record on the first call and returns the same constant object afterwards, so NewDepartment
 * changes a copy.
 */
#include "files/company_files.h"

#include <string_view>

namespace wh {

namespace {

using F = FundRecord;
using D = DepartmentRecord;

// Each entry gives offset and width. Bytes 25 to 164, and 265 to the end of the 480, belong to no
// entry.
constexpr Field<F> kFundFields[] = {
    TextField("FundName", 0, 25, &F::FundName),
    TextField("GroupPolicyRefCosr", 165, 25, &F::GroupPolicyRefCosr),
    TextField("GroupPolicyRefComp", 190, 25, &F::GroupPolicyRefComp),
    TextField("GroupPolicyRefCisr", 215, 25, &F::GroupPolicyRefCisr),
    TextField("GroupPolicyRefPpp", 240, 25, &F::GroupPolicyRefPpp),
};

constexpr Field<D> kDepartmentFields[] = {
    IntegerField("DepartmentNumber", 0, &D::DepartmentNumber),
    TextField("DepartmentName", 2, 25, &D::DepartmentName),
};

constexpr std::string_view kUnusedFund = "UNUSED";

}  // namespace

std::span<const Field<F>> RecordFormat<F>::Fields() {
    return kFundFields;
}
void RecordFormat<F>::Decode(ConstByteSpan bytes, F& record) {
    DecodeFields(Fields(), bytes, 0, record);
}
std::optional<std::string_view> RecordFormat<F>::Lay(const F& record, ByteSpan bytes) {
    return LayFields(Fields(), record, bytes, 0);
}
const F& RecordFormat<F>::Form() {
    static const F form = MakeForm<F>([](F& record) { record.FundName = kUnusedFund; });
    return form;
}

// Only the beginning is compared, because the name is padded with blanks and would not equal
// "UNUSED" as a whole.
bool IsUnusedFund(const FundRecord& fund) {
    return fund.FundName.starts_with(kUnusedFund);
}

std::span<const Field<D>> RecordFormat<D>::Fields() {
    return kDepartmentFields;
}
void RecordFormat<D>::Decode(ConstByteSpan bytes, D& record) {
    DecodeFields(Fields(), bytes, 0, record);
}
std::optional<std::string_view> RecordFormat<D>::Lay(const D& record, ByteSpan bytes) {
    return LayFields(Fields(), record, bytes, 0);
}
const D& RecordFormat<D>::Form() {
    static const D form = MakeForm<D>([](D&) {});
    return form;
}

DepartmentRecord NewDepartment(int number) {
    DepartmentRecord department = RecordFormat<D>::Form();
    department.DepartmentNumber = number;
    return department;
}

// The record comes by value, so overwriting its number leaves the caller's copy as it was.
void WriteDepartment(RandomFile& dtab, int number, DepartmentRecord department) {
    department.DepartmentNumber = number;
    WriteRecord(dtab, number, department);
}

}  // namespace wh
