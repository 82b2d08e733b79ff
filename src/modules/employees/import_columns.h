// How the employee import takes each column of the employee CSV: the detail field whose rule takes its
// values, or, for a column that no detail field enters, what it follows from. The columns are the
// export's own, by name and in its order, so that the two cannot drift apart.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace wh::employees {

struct ImportColumn {
    std::string name;
    // The detail field (2 to 62) whose rule takes the value; 0: the column is not imported, and a value
    // there must be the employee's as it stands or as the row leaves it.
    int field = 0;
    std::string note;  // for a column not imported: why, as the error says
    // The file that holds the column's value: the records of the detail screens, PMF5 or PMF7.
    enum class Source { Employee, SspSmp, Pension } source = Source::Employee;
    // For a column of PMF7 or PMF5: the field of the pension and poll tax screen (1 to 84) or of the
    // SSP/SMP details screen (30 to 34) whose rule takes it; 0 when it is not imported.
    int screenField = 0;
};

// The field (1 to 14) of a scheme that a column of the scheme goes to: "Scheme 2 Fund" is field 7 of
// scheme 2; 0 for any other column.
int SchemeFieldOf(std::string_view name);
// The SSP/SMP columns that the details screen's fields take, in the order of the fields.
constexpr std::pair<std::string_view, int> kSspSmpColumns[] = {{"SSP Paid To Date", 30},
                                                               {"SMP Lower Rate", 31},
                                                               {"SSP Exclusion Code", 32},
                                                               {"SSP Exclusion End", 33},
                                                               {"SMP Paid To Date", 34}};
inline std::span<const std::pair<std::string_view, int>> SspSmpColumnFields() { return kSspSmpColumns; }
// The field of the SSP/SMP details screen (30 to 34) that the column goes to; 0 for any other column.
int SspSmpFieldOf(std::string_view name);

// Every column of the employee export; throws std::logic_error for an export column it does not know.
const std::vector<ImportColumn>& ImportColumns();
// The column of that name, or nullptr for an unknown one.
const ImportColumn* FindImportColumn(std::string_view name);
// Its place in ImportColumns(), or nothing for an unknown name.
std::optional<std::size_t> ImportColumnIndex(std::string_view name);

// The columns as the rows of a Markdown table (name, field, how it is taken), for docs/import.md.
std::string ImportColumnsTable();

}  // namespace wh::employees
