/*
 * Builds one table that says, for each column of the employee export in the export's order, which
 * field's rule takes its values or why it is not imported. MakeImportColumns tries each name
 * against the detail fields, then the pension schemes, then the SSP/SMP fields, and last asks
 * NoteOf for a reason, which throws for a name that nothing knows. The table is built on first use
 * and then kept unchanged, and the lookups by name hand out positions in it and pointers into it.
 * The Markdown table is written from the same entries.
 */
#include "modules/employees/import_columns.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

#include "files/csv_export.h"
#include "modules/employees/detail_fields.h"

namespace wh::employees {
namespace {

// These reasons follow "not imported: " both in the row's errors and in the Markdown table, hence
// the small first letter and no full stop.
constexpr const char* kBasicPay = "basic pay is worked out from the rate of pay and the hours worked";
constexpr const char* kThisPeriod = "the amount for the coming cycle is not entered with the employee";
constexpr const char* kLastEntries = "standard payments 11 and 12 are not entered with the employee";
constexpr const char* kAverage =
    "the average pay guide is worked out from the pay history of the SSP/SMP details, which the file does not carry";

// The field of each imported column by name; the other columns by what they follow from.
std::map<std::string, int> ImportedFields() {
    // Several columns may share one field where the screen takes them together: the row import
    // gathers Title and Sex, or Account No and Bank Ref, before it applies that field's rules.
    std::map<std::string, int> fields{
        {"Employee No", field::EmployeeNumber},
        {"Surname", field::Surname},
        {"Initials", field::Initials},
        {"Title", field::TitleAndSex},
        {"Sex", field::TitleAndSex},
        {"NI Number", field::NiNumber},
        {"Tax Code", field::TaxCode},
        {"Tax Basis", field::TaxBasis},
        {"Department", field::Department},
        {"Birth Date", field::BirthDate},
        {"Join Date", field::JoinDate},
        {"Leave Date", field::LeaveDate},
        {"Director", field::Director},
        {"Director Period", field::Director},
        {"Withhold Pay", field::WithholdPay},
        {"Payment Method", field::PaymentMethod},
        {"Sort Code", field::SortCode},
        {"Bank Name", field::BankName},
        {"Bank Branch", field::BankBranch},
        {"Account No", field::Account},
        {"Bank Ref", field::Account},
        {"Pay Frequency", field::PayFrequency},
        {"Rate Indicator", field::RateIndicator},
        {"Rate Of Pay", field::RateOfPay},
        {"Hours Worked", field::HoursWorked},
        {"Total Pay To Date", field::TotalPay},
        {"Taxable Pay To Date", field::TotalTaxablePay},
        {"Tax To Date", field::Tax},
        {"Previous Pay", field::PreviousPay},
        {"Previous Tax", field::PreviousTax},
        {"Contracted Out Ref", field::ContractedOutRef},
        {"NI Letter", field::NiRow1},
        {"NI Employee To Date", field::NiRow1},
        {"NI Employer To Date", field::NiRow1},
        {"NI Contracted Out 1e", field::NiRow1},
        {"NI Earnings 1a", field::NiRow1},
        {"NI Earnings 1d", field::NiRow1},
        {"Post Code", field::PostCode},
        {"Telephone", field::Telephone},
    };
    // The loops below rely on consecutive field numbers. NI row 1 is field 31, so row 2 gives 31 -
    // 1 + 2 = 32, and its letter and five amounts all go there.
    for (int row = 2; row <= 4; ++row)
        for (const char* item : {"Letter", "Employee", "Employer", "1e", "1a", "1d"})
            fields["NI Row " + std::to_string(row) + " " + item] = field::NiRow1 - 1 + row;
    for (int i = 1; i <= 3; ++i)
        fields["Overtime Rate " + std::to_string(i)] = field::OvertimeRate1 - 1 + i;
    const char* pay[] = {"Overtime 1", "Overtime 2", "Overtime 3", "Bonus", "Commission"};
    for (int i = 0; i < 5; ++i) {
        // The amount and its unit go to the same field because the rule takes them as one entry,
        // with H after an amount in hours.
        fields[pay[i]] = field::OvertimePay1 + i;
        fields[std::string(pay[i]) + " Unit"] = field::OvertimePay1 + i;
    }
    // Entry 2 is field 48 and entry 10 is field 56. Entries 1, 11 and 12 are left out on purpose,
    // so that their columns reach NoteOf and get a reason instead.
    for (int entry = 2; entry <= 10; ++entry) {
        fields["Standard " + std::to_string(entry) + " Code"] = field::Inclusion1 - 1 + entry;
        fields["Standard " + std::to_string(entry) + " Amount"] = field::Inclusion1 - 1 + entry;
    }
    for (int line = 1; line <= 4; ++line)
        fields["Address " + std::to_string(line)] = field::AddressLine1 - 1 + line;
    return fields;
}

// Reached only by names that no field takes.
std::string NoteOf(const std::string& name) {
    if (name == "Leaver Status")
        return "follows the Leave Date: blank without one, 9 with one (8 once processed as a leaver)";
    if (name == "Standard 1 Code" || name == "Standard 1 Amount") return kBasicPay;
    // Tested before the entries 11 and 12 below, so that "Standard 11 This Period" gets the reason
    // of the coming cycle, not that of the last entries.
    if (name.rfind("Standard ", 0) == 0 && name.find(" This Period") != std::string::npos) return kThisPeriod;
    if (name.rfind("Standard 11 ", 0) == 0 || name.rfind("Standard 12 ", 0) == 0) return kLastEntries;
    if (name == "Average Pay Guide") return kAverage;
    // A column added to the export without an entry here stops the whole table from being built,
    // rather than being passed over in silence.
    throw std::logic_error("the employee import does not know the column " + name);
}

std::vector<ImportColumn> MakeImportColumns() {
    const std::map<std::string, int> fields = ImportedFields();
    std::vector<ImportColumn> columns;
    for (const EmployeeColumn& column : EmployeeColumns()) {
        const auto found = fields.find(column.name);
        if (found != fields.end()) {
            columns.push_back({column.name, found->second, {}});
        } else if (const int f = SchemeFieldOf(column.name); f != 0) {
            // SchemeFieldOf has already checked that this character is a digit from 1 to 6. Each
            // scheme takes 14 fields of the screen: "Scheme 2 Fund" gives (2 - 1) * 14 + 7 = 21,
            // and the last field of scheme 6 gives 84.
            const int scheme = column.name[7] - '0';
            columns.push_back({column.name, 0, {}, ImportColumn::Source::Pension, (scheme - 1) * 14 + f});
        } else if (const int field = SspSmpFieldOf(column.name); field != 0) {
            columns.push_back({column.name, 0, {}, ImportColumn::Source::SspSmp, field});
        } else {
            const std::string note = NoteOf(column.name);
            // The average pay guide is not imported, but its value belongs to the SSP/SMP file;
            // its reason is what tells it from the other columns without a field.
            const ImportColumn::Source source =
                note == kAverage ? ImportColumn::Source::SspSmp : ImportColumn::Source::Employee;
            columns.push_back({column.name, 0, note, source});
        }
    }
    return columns;
}

}  // namespace

int SspSmpFieldOf(std::string_view name) {
    for (const auto& [column, field] : SspSmpColumnFields())
        if (name == column) return field;
    return 0;
}

int SchemeFieldOf(std::string_view name) {
    // The amount and percent columns of employee and employer all share field 10, and the pairs
    // after them share 11 to 14. The transparent comparison lets find take a string_view without
    // making a string.
    static const std::map<std::string, int, std::less<>> kFields{
        {"Active", 1},           {"Type", 2},              {"Minimum Only", 3},
        {"Join Date", 4},        {"Employee Contributes", 5}, {"Link", 6},
        {"Fund", 7},             {"Policy Ref", 8},        {"Pay Method", 9},
        {"Employee Amount", 10}, {"Employee Percent", 10}, {"Employer Amount", 10},
        {"Employer Percent", 10}, {"Employee Pay Min", 11}, {"Employer Pay Min", 11},
        {"Employee Pay Max", 12}, {"Employer Pay Max", 12}, {"Employee To Date", 13},
        {"Employer To Date", 13}, {"Employee Due", 14},    {"Employer Due", 14},
    };
    // Ten characters are the prefix, the digit, a space and at least one letter of the item;
    // testing the size first keeps the indexing within the name. "Scheme 2 Fund" passes and leaves
    // "Fund" to look up.
    if (name.size() < 10 || name.substr(0, 7) != "Scheme " || name[7] < '1' || name[7] > '6' || name[8] != ' ')
        return 0;
    const auto found = kFields.find(name.substr(9));
    return found == kFields.end() ? 0 : found->second;
}

const std::vector<ImportColumn>& ImportColumns() {
    static const std::vector<ImportColumn> columns = MakeImportColumns();
    return columns;
}

std::optional<std::size_t> ImportColumnIndex(std::string_view name) {
    // The keys are views of the names held in ImportColumns(), which stay valid because that
    // vector is never changed after it is built.
    static const std::unordered_map<std::string_view, std::size_t> byName = [] {
        std::unordered_map<std::string_view, std::size_t> map;
        for (std::size_t i = 0; i < ImportColumns().size(); ++i)
            map[ImportColumns()[i].name] = i;
        return map;
    }();
    const auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

const ImportColumn* FindImportColumn(std::string_view name) {
    const std::optional<std::size_t> index = ImportColumnIndex(name);
    return index ? &ImportColumns()[*index] : nullptr;
}

std::string ImportColumnsTable() {
    std::string table = "| Column | Field | Taken |\n|---|---|---|\n";
    for (const ImportColumn& column : ImportColumns()) {
        std::string how;
        const bool sspSmp = column.source == ImportColumn::Source::SspSmp;
        // A screen field is tested first because such a column has 0 as its detail field and would
        // otherwise be listed as not imported.
        if (column.screenField > 0) {
            how = (sspSmp ? "by the rule of SSP/SMP field " : "by the rule of pension and poll tax field ") +
                  std::to_string(column.screenField);
        } else if (column.field == 1) {
            how = "the employee number; empty for a new employee in the first free record";
        } else if (column.field > 1) {
            how = "by the rule of field " + std::to_string(column.field);
        } else {
            how = "not imported: " + column.note;
        }
        // The letter keeps apart numbers that overlap between screens: "SSP Paid To Date" is shown
        // as S30 and "Scheme 2 Fund" as P21, while a detail field has its bare number.
        table += "| " + column.name + " | " + (column.field > 0         ? std::to_string(column.field)
                                : column.screenField > 0 ? (sspSmp ? "S" : "P") + std::to_string(column.screenField)
                                                         : "-") +
                 " | " + how + " |\n";
    }
    return table;
}

}  // namespace wh::employees
