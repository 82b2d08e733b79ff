#include "modules/employees/import_row.h"

#include <bitset>
#include <initializer_list>
#include <optional>
#include <bitset>
#include <map>

#include "files/csv_export.h"
#include "framework/cp437.h"
#include "framework/values.h"
#include "modules/employees/detail_fields.h"
#include "modules/employees/import_columns.h"
#include "modules/employees/import_schemes.h"
#include "modules/employees/import_ssp_smp.h"

namespace wh::employees {
namespace {

// What a cell gives a field's rule: the text typed, or a clear request.
struct Typed {
    std::string text;
    bool clear = false;
};

// A conversion from the export's form to the form typed on the screen; nothing with `message` set when
// the cell cannot be converted.
using Convert = std::optional<std::string> (*)(const std::string& cell, double currentDateNumber,
                                               std::string& message);

std::optional<std::string> AsTyped(const std::string& cell, double, std::string&) {
    return cell;
}

std::optional<std::string> DateTyped(const std::string& cell, double currentDateNumber, std::string& message) {
    return IsoDateTyped(cell, currentDateNumber, message);
}

}  // namespace

std::optional<std::string> IsoDateTyped(const std::string& cell, double currentDateNumber, std::string& message) {
    const bool iso = cell.size() == 10 && cell[4] == '-' && cell[7] == '-' &&
                     (cell.substr(0, 4) + cell.substr(5, 2) + cell.substr(8, 2)).find_first_not_of("0123456789") ==
                         std::string::npos;
    if (!iso) return cell;
    const int latest = LatestIsoYear(currentDateNumber);
    const int year = std::stoi(cell.substr(0, 4));
    if (year > latest || year <= latest - 100) {
        message = "a year from " + std::to_string(latest - 99) + " to " + std::to_string(latest);
        return std::nullopt;
    }
    return cell.substr(8, 2) + cell.substr(5, 2) + cell.substr(2, 2);
}

namespace {

// 11-22-33 as 112233.
std::optional<std::string> SortCodeTyped(const std::string& cell, double, std::string&) {
    if (cell.size() == 8 && cell[2] == '-' && cell[5] == '-')
        return cell.substr(0, 2) + cell.substr(3, 2) + cell.substr(6, 2);
    return cell;
}

// The export's words for the two bases; "Cumulative" is the blank that a clear request stores.
std::optional<std::string> TaxBasisTyped(const std::string& cell, double, std::string&) {
    if (cell == "Week 1/Month 1") return "1";
    if (cell == "Cumulative") return "";
    return cell;
}

std::optional<std::string> OvertimeRateTyped(const std::string& cell, double, std::string&) {
    if (cell == "Standard") return "S";
    return cell;
}

std::string Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : TrimRight(text.substr(start));
}

bool NonZero(const std::string& amount) {
    const ValueCheck check = CheckAmount(amount);
    return !check.valid || check.value != 0;
}

class RowImport {
  public:
    RowImport(const ImportRow& row, EmployeeRecordSet& set, std::vector<CellError>& errors)
        : row_(row),
          set_(set),
          errors_(errors),
          before_(row.before != nullptr
                      ? std::optional<ExportedEmployee>({row.number, *row.before, row.currentDateNumber})
                      : std::nullopt),
          context_{row.newEmployee ? EmployeeMode::Create : EmployeeMode::Amend,
                   row.newEmployee ? EmployeeMode::Create : EmployeeMode::Amend, row.payElements} {}

    void Run() {
        Field(field::Surname, "Surname");
        Field(field::Initials, "Initials");
        TitleAndSex();
        Field(field::NiNumber, "NI Number");
        Field(field::TaxCode, "Tax Code");
        Field(field::TaxBasis, "Tax Basis", TaxBasisTyped);
        Field(field::Department, "Department");
        Field(field::BirthDate, "Birth Date", DateTyped);
        Field(field::JoinDate, "Join Date", DateTyped);
        Field(field::LeaveDate, "Leave Date", DateTyped);
        // The pay frequency before the fields whose rules depend on it, so that the row's own frequency
        // is the one they are checked against; a rate indicator other than annual before it, as annual
        // pay holds the frequency to monthly.
        const bool indicatorFirst = RowGivesNotAnnual();
        if (indicatorFirst) Field(field::RateIndicator, "Rate Indicator");
        Field(field::PayFrequency, "Pay Frequency");
        Director();
        Field(field::WithholdPay, "Withhold Pay");
        Field(field::PaymentMethod, "Payment Method");
        // Create mode takes the bank details only for credit transfer, BOBS and Autopay; for cash and
        // cheque they are entered as a field chosen by number, after the screen.
        const bool bankNow = !row_.newEmployee || HasBankDetails();
        if (bankNow) Bank();
        if (!indicatorFirst) Field(field::RateIndicator, "Rate Indicator");
        Field(field::RateOfPay, "Rate Of Pay");
        Field(field::HoursWorked, "Hours Worked");
        if (row_.newEmployee) ApplyBasicPayStandard(set_.Main, set_.Inclusions, true);
        Field(field::TotalPay, "Total Pay To Date");
        Field(field::TotalTaxablePay, "Taxable Pay To Date");
        Field(field::Tax, "Tax To Date");
        Field(field::PreviousPay, "Previous Pay");
        Field(field::PreviousTax, "Previous Tax");
        Field(field::ContractedOutRef, "Contracted Out Ref");
        NiRowEntry(1, "NI Letter",
                   {"NI Employee To Date", "NI Employer To Date", "NI Contracted Out 1e", "NI Earnings 1a",
                    "NI Earnings 1d"});
        static const std::vector<std::vector<std::string>> kEarlierRows = [] {
            std::vector<std::vector<std::string>> rows;
            for (int row = 2; row <= 4; ++row) {
                const std::string prefix = "NI Row " + std::to_string(row) + " ";
                rows.push_back({prefix + "Letter", prefix + "Employee", prefix + "Employer", prefix + "1e",
                                prefix + "1a", prefix + "1d"});
            }
            return rows;
        }();
        for (int row = 2; row <= 4; ++row) {
            const std::vector<std::string>& columns = kEarlierRows[static_cast<std::size_t>(row - 2)];
            NiRowEntry(row, columns[0], {columns.begin() + 1, columns.end()});
        }
        for (int i = 1; i <= 3; ++i)
            Field(field::OvertimeRate1 - 1 + i, "Overtime Rate " + std::to_string(i), OvertimeRateTyped);
        const char* pay[] = {"Overtime 1", "Overtime 2", "Overtime 3", "Bonus", "Commission"};
        for (int i = 0; i < 5; ++i)
            StandardPay(field::OvertimePay1 + i, pay[i]);
        for (int field = field::Inclusion2; field <= field::Inclusion10; ++field)
            Inclusion(field);
        for (int line = 1; line <= 4; ++line)
            Field(field::AddressLine1 - 1 + line, "Address " + std::to_string(line));
        Field(field::PostCode, "Post Code");
        Field(field::Telephone, "Telephone");
        if (!bankNow) {
            context_.fieldMode = EmployeeMode::Amend;
            Bank();
        }
        if (!row_.newEmployee) CrossChecks();
        NotImported();
    }

  private:
    // A field that no column of the file goes to and whose empty entry changes nothing: an employee in
    // use keeps it, and so does a new one where create mode's empty entry keeps the value (the current NI
    // row takes its letter and amounts as they are, an empty standard payment code leaves its entry).
    bool NothingFor(int field) const {
        if (row_.fieldsGiven.test(static_cast<std::size_t>(field))) return false;
        return !row_.newEmployee || EmptyEntryKeepsValue(EmployeeMode::Create, field) ||
               field == field::NiRow1 || (field >= field::Inclusion2 && field <= field::Inclusion10);
    }

    const ImportCell* Cell(std::string_view column) const { return CellOf(row_, column); }

    static std::string Exported(const std::string& column, const ExportedEmployee& employee) {
        return ExportedValue(column, employee);
    }

    std::string Current(const std::string& column) const {
        return Exported(column, ExportedEmployee{row_.number, set_, row_.currentDateNumber});
    }

    // An employee in use keeps a field whose every column the row leaves out or gives as it stands.
    bool Kept(std::initializer_list<std::string> columns) const {
        if (row_.newEmployee) return false;
        for (const std::string& column : columns) {
            const ImportCell* cell = Cell(column);
            if (cell != nullptr && cell->raw != Exported(column, *before_)) return false;
        }
        return true;
    }

    void Fail(const std::string& column, const std::string& message) {
        CellFailure(row_, column, message, errors_);
    }

    // What the column gives as typed: for a new employee an empty entry when it is left out or empty,
    // for an employee in use a clear request when it is empty, else his value as the export gives it.
    std::optional<Typed> TypedOf(const std::string& column, Convert convert = AsTyped) {
        const ImportCell* cell = Cell(column);
        if (cell == nullptr)
            return row_.newEmployee ? Typed{} : Typed{ExportedAsTyped(column, convert), false};
        if (cell->text.empty()) return row_.newEmployee ? Typed{} : Typed{{}, true};
        std::string message;
        std::optional<std::string> typed = convert(cell->text, row_.currentDateNumber, message);
        if (!typed) {
            Fail(column, message);
            return std::nullopt;
        }
        // A value that stands for a blank field is its clear request.
        return Typed{*typed, typed->empty()};
    }

    std::string ExportedAsTyped(const std::string& column, Convert convert) const {
        std::string message;
        return convert(Utf8TextToCp437(Current(column)), row_.currentDateNumber, message).value_or("");
    }

    bool Fits(const std::string& column, const std::string& typed, int length) {
        return FitsField(row_, column, typed, length, errors_);
    }

    void Refused(const std::string& column, int field, const RuleResult& result) {
        Fail(column, result.message.empty() ? RefusalText(field, set_) : result.message);
    }

    // A field taken in one entry from one column.
    void Field(int field, const std::string& column, Convert convert = AsTyped) {
        if (NothingFor(field) || Kept({column}) || (!row_.newEmployee && Cell(column) == nullptr)) return;
        const std::optional<Typed> typed = TypedOf(column, convert);
        if (!typed) return;
        if (typed->text.empty() && !typed->clear && EmptyEntryKeepsValue(context_.fieldMode, field)) return;
        if (!Fits(column, typed->text, DetailFieldAt(field).length)) return;
        const RuleResult result = ApplyValueRule(context_, set_, field, typed->text, typed->clear);
        if (result.verdict != RuleVerdict::Accepted) return Refused(column, field, result);
        applied_.set(field);
    }

    bool RowGivesNotAnnual() const {
        const ImportCell* cell = Cell("Rate Indicator");
        return cell != nullptr && !cell->text.empty() && UpperCase(cell->text) != "A";
    }

    bool HasBankDetails() const {
        const std::string& method = set_.Main.PaymentMethod;
        return method == "T" || method == "A" || method == "B";
    }

    void Bank() {
        Field(field::SortCode, "Sort Code", SortCodeTyped);
        Field(field::BankName, "Bank Name");
        Field(field::BankBranch, "Bank Branch");
        if (Kept({"Account No", "Bank Ref"})) return;
        if (!row_.newEmployee && Cell("Account No") == nullptr && Cell("Bank Ref") == nullptr) return;
        std::optional<Typed> account = TypedOf("Account No");
        std::optional<Typed> reference = TypedOf("Bank Ref");
        if (!account || !reference) return;
        // An account number left as it is, or cleared, is typed again with the reference after it.
        if (!row_.newEmployee && account->text.empty()) account->clear = true;
        if (account->text.empty() && !account->clear && context_.fieldMode == EmployeeMode::Amend) return;
        if (!Fits("Account No", account->text, 15) || !Fits("Bank Ref", reference->text, 5)) return;
        ApplyAccount(set_, account->text, account->clear);
        ApplyBankRef(context_, set_, reference->clear ? " " : reference->text);
    }

    void TitleAndSex() {
        if (Kept({"Title", "Sex"}) || (!row_.newEmployee && !Cell("Title") && !Cell("Sex"))) return;
        const std::optional<Typed> title = TypedOf("Title");
        const std::optional<Typed> sex = TypedOf("Sex");
        if (!title || !sex || !Fits("Title", title->text, 4)) return;
        ApplyTitle(set_, title->text);
        if (TitleTellsSex(set_.Main.Title)) {
            // A sex the row carries as it was gives way to the title's.
            const ImportCell* given = Cell("Sex");
            const bool asItWas = before_ && given != nullptr && given->raw == Exported("Sex", *before_);
            if (given != nullptr && !given->text.empty() && !asItWas &&
                UpperCase(given->text) != set_.Main.Sex)
                return Fail("Sex",
                            "the title " + TrimRight(set_.Main.Title) + " gives the sex " + set_.Main.Sex);
        } else {
            const RuleResult answer = ApplySex(set_, sex->text);
            if (answer.verdict != RuleVerdict::Accepted) return Fail("Sex", Trimmed(answer.message));
        }
        TemporaryNiFollowsSex(context_, set_);
        applied_.set(field::TitleAndSex);
    }

    // The director field takes the flag and the period typed together: Y4, Y, N.
    void Director() {
        if (NothingFor(field::Director) || Kept({"Director", "Director Period"}) ||
            (!row_.newEmployee && !Cell("Director") && !Cell("Director Period")))
            return;
        const std::optional<Typed> flag = TypedOf("Director");
        const std::optional<Typed> period = TypedOf("Director Period");
        if (!flag || !period) return;
        // "N" for a director leaves his period behind when the row carries it as it was.
        const ImportCell* periodCell = Cell("Director Period");
        const bool periodAsItWas =
            periodCell == nullptr || (before_ && periodCell->raw == Exported("Director Period", *before_));
        const bool noPeriod =
            period->text.empty() || period->text == "0" || (UpperCase(flag->text) == "N" && periodAsItWas);
        const std::string typed = UpperCase(flag->text) + (noPeriod ? "" : period->text);
        const bool clear = flag->clear && noPeriod;
        if (typed.empty() && !clear && EmptyEntryKeepsValue(context_.fieldMode, field::Director)) return;
        const std::string column =
            noPeriod || Cell("Director Period") == nullptr ? "Director" : "Director Period";
        if (!Fits(column, typed, DetailFieldAt(field::Director).length)) return;
        const RuleResult result = ApplyValueRule(context_, set_, field::Director, typed, clear);
        if (result.verdict != RuleVerdict::Accepted) return Refused(column, field::Director, result);
        applied_.set(field::Director);
    }

    // An amount that the row gives for a part of a field that is not taken (an NI row kept or emptied,
    // a standard payment without a code) must be nothing, nought, or the employee's own.
    bool StrayAmount(const std::string& column) const {
        const ImportCell* cell = Cell(column);
        return cell != nullptr && !cell->text.empty() && NonZero(cell->text) &&
               (row_.newEmployee || cell->raw != Exported(column, *before_));
    }

    void NiRowEntry(int row, const std::string& letterColumn, const std::vector<std::string>& amountColumns) {
        const int field = field::NiRow1 - 1 + row;
        if (NothingFor(field)) return;
        bool kept = Kept({letterColumn});
        for (const std::string& column : amountColumns)
            kept = kept && Kept({column});
        if (kept) return;
        bool given = Cell(letterColumn) != nullptr;
        for (const std::string& column : amountColumns)
            given = given || Cell(column) != nullptr;
        if (!row_.newEmployee && !given) return;
        const std::optional<Typed> letter = TypedOf(letterColumn);
        if (!letter || !Fits(letterColumn, letter->text, 1)) return;
        const auto noStrayAmounts = [&] {
            for (const std::string& column : amountColumns)
                if (StrayAmount(column)) {
                    Fail(letterColumn, RefusalText(field, set_));
                    return false;
                }
            return true;
        };
        if (letter->text.empty() && !letter->clear && EmptyEntryKeepsValue(context_.fieldMode, field)) {
            noStrayAmounts();
            return;
        }
        NiRow values;
        bool rowDone = false;
        const RuleResult checked = ApplyNiLetter(set_, row, letter->text, letter->clear, values, rowDone);
        if (checked.verdict != RuleVerdict::Accepted) return Refused(letterColumn, field, checked);
        if (rowDone) {
            noStrayAmounts();
            return;
        }
        bool accepted = true;
        for (std::size_t step = 0; step < amountColumns.size(); ++step) {
            const ImportCell* cell = Cell(amountColumns[step]);
            // An empty entry keeps the amount already there.
            if (cell == nullptr || cell->text.empty()) continue;
            if (!Fits(amountColumns[step], cell->text, 8)) {
                accepted = false;
                continue;
            }
            const RuleResult amount = ApplyNiAmount(step, cell->text, values.amounts[step]);
            if (amount.verdict != RuleVerdict::Accepted) {
                Refused(amountColumns[step], field, amount);
                accepted = false;
            }
        }
        if (accepted) WriteNiRow(set_, row, values);
    }

    // Overtime, bonus and commission: the amount, and "H" after it when the unit is hours.
    void StandardPay(int field, const std::string& name) {
        if (NothingFor(field)) return;
        const std::string unitColumn = name + " Unit";
        if (Kept({name, unitColumn}) || (!row_.newEmployee && !Cell(name) && !Cell(unitColumn))) return;
        const std::optional<Typed> amount = TypedOf(name);
        const std::optional<Typed> unit = TypedOf(unitColumn);
        if (!amount || !unit) return;
        const std::string letter = UpperCase(unit->text);
        if (letter != "" && letter != "H" && letter != "P") return Fail(unitColumn, RefusalText(field, set_));
        if (amount->text.empty() && !amount->clear && EmptyEntryKeepsValue(context_.fieldMode, field)) return;
        const std::string typed = amount->text.empty() ? "" : amount->text + (letter == "H" ? "H" : "");
        if (!Fits(name, typed, DetailFieldAt(field).length)) return;
        const RuleResult result = ApplyValueRule(context_, set_, field, typed, amount->clear);
        if (result.verdict != RuleVerdict::Accepted) Refused(name, field, result);
    }

    void Inclusion(int field) {
        static const std::vector<std::pair<std::string, std::string>> kEntries = [] {
            std::vector<std::pair<std::string, std::string>> entries;
            for (int entry = 2; entry <= 10; ++entry)
                entries.emplace_back("Standard " + std::to_string(entry) + " Code",
                                     "Standard " + std::to_string(entry) + " Amount");
            return entries;
        }();
        if (NothingFor(field)) return;
        const std::string& codeColumn = kEntries[static_cast<std::size_t>(field - field::Inclusion2)].first;
        const std::string& amountColumn =
            kEntries[static_cast<std::size_t>(field - field::Inclusion2)].second;
        if (Kept({codeColumn, amountColumn}) ||
            (!row_.newEmployee && !Cell(codeColumn) && !Cell(amountColumn)))
            return;
        const std::optional<Typed> code = TypedOf(codeColumn);
        const std::optional<Typed> amount = TypedOf(amountColumn);
        if (!code || !amount || !Fits(codeColumn, code->text, 2)) return;
        std::string checkedCode;
        bool entryDone = false;
        const RuleResult checked =
            ApplyInclusionCode(context_, set_, field, code->text, code->clear, checkedCode, entryDone);
        if (checked.verdict != RuleVerdict::Accepted) return Refused(codeColumn, field, checked);
        if (entryDone) {
            if (StrayAmount(amountColumn)) Fail(amountColumn, RefusalText(field, set_));
            return;
        }
        if (!Fits(amountColumn, amount->text, 8)) return;
        const RuleResult stored = ApplyInclusionAmount(set_, field, checkedCode, amount->text);
        if (stored.verdict != RuleVerdict::Accepted) Refused(amountColumn, field, stored);
    }

    // A rule that ties fields together, for a field the row leaves as it is: a director's period within
    // the year of a new pay frequency. (Annual pay and the frequency are held together by their rules.)
    void CrossChecks() {
        if (!applied_.test(19)) return;
        if (!applied_.test(field::Director) && set_.Main.DirectorFlag == "Y") {
            EmployeeRecordSet check = set_;
            const std::string typed = "Y" + std::to_string(set_.YearToDate.DirectorPeriod);
            if (ApplyValueRule(context_, check, field::Director, typed, false).verdict !=
                RuleVerdict::Accepted)
                errors_.push_back({"Director Period", std::to_string(set_.YearToDate.DirectorPeriod),
                                   RefusalText(field::Director, set_)});
        }
    }

    // A column that no field enters may carry the employee's value as it was or as the row leaves it.
    void NotImported() {
        const ExportedEmployee after{row_.number, set_, row_.currentDateNumber};
        for (std::size_t index = 0; index < ImportColumns().size(); ++index) {
            const ImportColumn& column = ImportColumns()[index];
            if (column.field != 0 || column.screenField != 0 || row_.cellOf[index] < 0) continue;
            const std::string& name = column.name;
            const ImportCell& cell = row_.cells[static_cast<std::size_t>(row_.cellOf[index])];
            // One processed as a leaver by the payroll run stays so on a payroll he moves to.
            if (name == "Leaver Status" && row_.newEmployee && cell.text == "8" &&
                set_.Main.LeaverStatus == "9") {
                set_.Main.LeaverStatus = "8";
                continue;
            }
            const bool asItWas = before_ && cell.raw == Exported(name, *before_);
            if (!asItWas && cell.raw != Exported(name, after)) Fail(name, "not imported: " + column.note);
        }
    }

    const ImportRow& row_;
    EmployeeRecordSet& set_;
    std::vector<CellError>& errors_;
    const std::optional<ExportedEmployee> before_;  // an employee in use as the row finds him
    RuleContext context_;
    std::bitset<kDetailFieldCount + 1> applied_;  // the fields whose rules took a value of the row
};

}  // namespace

const ImportCell* CellOf(const ImportRow& row, std::string_view column) {
    const std::optional<std::size_t> index = ImportColumnIndex(column);
    if (!index || row.cellOf[*index] < 0) return nullptr;
    return &row.cells[static_cast<std::size_t>(row.cellOf[*index])];
}

void CellFailure(const ImportRow& row, const std::string& column, const std::string& message,
                 std::vector<CellError>& errors) {
    const ImportCell* cell = CellOf(row, column);
    errors.push_back({column, cell != nullptr ? cell->raw : std::string(), message});
}

bool FitsField(const ImportRow& row, const std::string& column, const std::string& typed, int length,
               std::vector<CellError>& errors) {
    if (typed.size() <= static_cast<std::size_t>(length)) return true;
    CellFailure(row, column, "longer than the " + std::to_string(length) + " characters of the field",
                errors);
    return false;
}

bool CellChanges(const ImportRow& row, const EmployeeRecordSet& set, const std::string& column) {
    const ImportCell* cell = CellOf(row, column);
    if (cell == nullptr) return false;
    if (row.before != nullptr &&
        cell->raw == ExportedValue(column, ExportedEmployee{row.number, *row.before, row.currentDateNumber}))
        return false;
    return cell->raw != ExportedValue(column, ExportedEmployee{row.number, set, row.currentDateNumber});
}

std::string ExportedValue(const std::string& column, const ExportedEmployee& employee) {
    static const std::map<std::string, const EmployeeColumn*> byName = [] {
        std::map<std::string, const EmployeeColumn*> map;
        for (const EmployeeColumn& c : EmployeeColumns())
            map[c.name] = &c;
        return map;
    }();
    const auto found = byName.find(column);
    return found == byName.end() ? std::string() : found->second->value(employee);
}

void ApplyImportRow(const ImportRow& row, EmployeeRecordSet& set, std::vector<CellError>& errors) {
    RowImport(row, set, errors).Run();
    if (set.SspSmp) ApplySspSmpColumns(row, set, errors);
    if (row.schemes != nullptr && set.Pension) ApplySchemeColumns(row, set, errors);
}

}  // namespace wh::employees
