/*
 * Imports employees from a CSV text and runs the command that does so. The header row is checked
 * first and fixes which files are opened; then each row gets an employee number, is applied to a
 * copy of that employee's records and compared with what was there. Errors are collected along the
 * way rather than ending the run at the first, and the changed employees are saved together at the
 * end only if there were none. ImportCommand reads the input, holds the payroll, and turns the
 * outcome into messages and an exit code.
 */
#include "modules/employees/employee_import.h"

#include <algorithm>
#include <bitset>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "files/company_files.h"
#include "files/csv_reader.h"
#include "files/employee_save.h"
#include "files/held_payroll.h"
#include "files/rate_tables.h"
#include "files/write_journal.h"
#include "framework/cp437.h"
#include "framework/general_error.h"
#include "framework/session_lock.h"
#include "framework/values.h"
#include "modules/employees/import_columns.h"
#include "modules/employees/import_row.h"
#include "modules/employees/import_schemes.h"
#include "modules/employees/record_selection.h"

namespace wh::employees {
namespace {

// The work of one import. Its members gather the header's findings, the errors and the counts as
// Run goes on, and Finished moves the outcome out, so an object serves for one Run only. It keeps
// references to the state and drives, which must outlive it.
class FileImport {
  public:
    FileImport(const SharedState& state, const DriveMap& drives, const std::string& fileName)
        : state_(state), drives_(drives), fileName_(fileName) {}

    // With `write` false the steps are the same up to the save, so a dry run reports the same row
    // errors and counts.
    ImportOutcome Run(std::string_view csv, bool write) {
        const CsvText text = ReadCsv(csv);
        if (!text.error.empty()) {
            Error(text.errorLine, text.error);
            return Finished();
        }
        if (text.rows.empty()) {
            Error(1, "no header row: the first row names the columns, as the export writes them");
            return Finished();
        }
        // A faulty header ends the import before a file is opened, since the cells below it could
        // not be matched to their columns.
        if (!ReadHeader(text.rows.front())) return Finished();
        // Opened for writing when the import is to write, so that a payroll that may not be written is
        // refused (error 70) before any row is taken; PMF5 and PMF7 only for their columns.
        EmployeeFiles files = OpenEmployeeFiles(state_, drives_, write ? OpenMode::ReadWrite : OpenMode::ReadOnly,
                                                {.SspSmp = sspSmpColumns_, .Pension = pensionColumns_});
        const std::string defaultTaxCode = LoadTaxRates(state_, drives_).EmergencyCode;
        const CompanyDetails company = LoadCompanyDetails(state_, drives_);
        payElements_ = company.PayElements;
        // The scheme rules look up the pension funds and the earnings limits of the employee's cycle.
        std::optional<RandomFile> pfco;
        // `schemes` keeps a pointer to the file inside `pfco`, so `pfco` must be declared first,
        // stay open through the loop and not be filled again.
        std::optional<SchemeImportFiles> schemes;
        if (pensionColumns_) {
            pfco.emplace(OpenDataFile(state_, drives_, DataFile::PFCO, OpenMode::ReadOnly));
            schemes = SchemeImportFiles{pensions::GroupSchemesOf(company), &*pfco,
                                        pensions::LoadEarningsLimits(state_, drives_)};
        }
        const EmployeeFileBlocks records(files, kFirstEmployee, HighestReachable(files));
        // Rows that could not be read or got no number have already been reported and are missing
        // from this list.
        std::vector<Row> rows = Rows(text, files, records);
        std::vector<EmployeeToSave> changed;
        changed.reserve(rows.size());
        for (Row& row : rows) {
            // The employee as the row finds him, copied into the list of employees to save (taken off
            // again when not saved).
            const EmployeeRecordSet found = records.RecordSet(row.import.number);
            changed.push_back({row.import.number, found});
            // Refers into the last element of `changed`, so it must not be used after a pop_back
            // or once the next employee has been added.
            EmployeeRecordSet& set = changed.back().set;
            // Read before the row is applied: whether the record was free decides between the
            // defaults of a new employee and the values already held.
            row.import.newEmployee = set.Main.Free;
            if (row.import.newEmployee) PutNewEmployeeDefaults(set, defaultTaxCode);
            // For the columns that leave a field of an employee in use as it is.
            row.import.before = row.import.newEmployee ? nullptr : &found;
            row.import.schemes = schemes ? &*schemes : nullptr;
            std::vector<CellError> errors;
            ApplyImportRow(row.import, set, errors);
            // The SSP/SMP and pension records are written only when the row changed them.
            if (set.SspSmp && SameRecord(*files.Pmf5, *set.SspSmp, found.SspSmp)) set.SspSmp.reset();
            // Clearing an untouched record also matters for the comparison below, where
            // SameRecords takes one that is still present as a change.
            if (set.Pension && SameRecord(*files.Pmf7, *set.Pension, found.Pension)) set.Pension.reset();
            for (const CellError& error : errors)
                Error(row.line, "column \"" + error.column + "\": " + (error.value.empty() ? "(empty)" : error.value) +
                                    ": " + error.message);
            if (!errors.empty()) {
                // The order of these branches matters: a row with errors is neither counted nor
                // kept, and a new employee counts as created without any comparison.
                changed.pop_back();
            } else if (row.import.newEmployee) {
                ++outcome_.created;
            } else if (SameRecords(files, row.import.number, found, set, row.line)) {
                ++outcome_.unchanged;
                changed.pop_back();
            } else {
                // A row whose records could not be encoded also ends up here, but its error is
                // already in the list and prevents the save.
                ++outcome_.updated;
            }
        }
        // All or nothing: a single error in any row keeps every employee from being written,
        // including those whose rows were in order.
        if (errors_.empty() && write && !changed.empty()) SaveEmployees(files, state_, drives_, changed);
        return Finished();
    }

  private:
    // A row that has passed the first reading. The line is kept for errors found later, and
    // import.number stays 0 until the row has an employee number.
    struct Row {
        int line = 0;
        ImportRow import;
    };

    void Error(int line, const std::string& text) {
        errors_.push_back({line, fileName_ + " line " + std::to_string(line) + ", " + text});
    }

    // The errors in the order of the lines of the file.
    ImportOutcome Finished() {
        // Errors do not arise in line order: Rows reports wrong counts and numbers for the whole
        // file before the values of the first row are checked. The stable sort keeps errors on the
        // same line in the order they were found.
        std::stable_sort(errors_.begin(), errors_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [line, text] : errors_)
            outcome_.errors.push_back(std::move(text));
        return std::move(outcome_);
    }

    // Goes through all the columns even after an error, so that one run names every wrong heading.
    // It also notes where each known column stands, which detail fields are given, and whether the
    // SSP/SMP or pension records are needed.
    bool ReadHeader(const CsvRow& header) {
        std::set<std::string> seen;
        cellOf_.assign(ImportColumns().size(), -1);
        for (const std::string& field : header.fields) {
            // Takes the blanks off both ends: "  Surname " becomes "Surname". A heading of blanks
            // only has no first character to find, so substr starts at the end and gives an empty
            // name.
            const std::string name = TrimRight(field.substr(field.find_first_not_of(' ') == std::string::npos
                                                                ? field.size()
                                                                : field.find_first_not_of(' ')));
            if (FindImportColumn(name) == nullptr) {
                Error(header.line, "column \"" + name + "\": not a column of the employee export");
            } else if (!seen.insert(name).second) {
                Error(header.line, "column \"" + name + "\": given twice");
            }
            // Unknown names are added too, so that positions in columns_ remain those of the cells
            // in the file.
            columns_.push_back(name);
            if (const std::optional<std::size_t> index = ImportColumnIndex(name)) {
                // With the header "Surname,Employee No" the entry for Employee No becomes 1 and
                // that for Surname 0; columns the file does not have stay at -1.
                cellOf_[*index] = static_cast<int>(columns_.size() - 1);
                const ImportColumn* column = &ImportColumns()[*index];
                if (column->field > 0) fieldsGiven_.set(static_cast<std::size_t>(column->field));
                sspSmpColumns_ = sspSmpColumns_ || column->source == ImportColumn::Source::SspSmp;
                pensionColumns_ = pensionColumns_ || column->source == ImportColumn::Source::Pension;
            }
        }
        // One of the two is needed: the number finds an employee in use, and without it a row can
        // only become a new one.
        if (!seen.contains("Employee No") && !seen.contains("Surname"))
            Error(header.line, "the file needs an \"Employee No\" or a \"Surname\" column");
        return errors_.empty();
    }

    // The rows with their cells and employee numbers: the numbers given first, then the first free
    // records (from 2 up, as U finds them in create mode) for the rows that give none.
    std::vector<Row> Rows(const CsvText& text, const EmployeeFiles& files, const EmployeeFileBlocks& records) {
        // Free records are sought only as far as PMF1 reaches and the installation allows,
        // whichever is lower.
        const long last = std::min<long>(files.Header.MaxEmployees, files.Pmf1.RecordCount());
        std::map<long, int> claimed;  // employee number: the line that names it
        std::vector<Row> rows;
        std::vector<std::size_t> unnumbered;
        for (std::size_t i = 1; i < text.rows.size(); ++i) {
            const CsvRow& csv = text.rows[i];
            // A row with too many or too few values is dropped whole, as its cells could not be
            // matched to the headings with certainty.
            if (csv.fields.size() != columns_.size()) {
                Error(csv.line, std::to_string(csv.fields.size()) + " values for " +
                                    std::to_string(columns_.size()) + " columns");
                continue;
            }
            Row row{csv.line, {}};
            row.import.payElements = payElements_;
            row.import.currentDateNumber = state_.CurrentDateNumber;
            bool readable = true;
            row.import.cellOf = cellOf_;
            row.import.fieldsGiven = fieldsGiven_;
            row.import.cells.reserve(columns_.size());
            // Goes on after a cell that cannot be converted, so that all such cells of the row are
            // reported; the row is dropped afterwards.
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                std::string raw = csv.fields[c];
                const std::optional<std::string> pc = Utf8TextToCp437Exactly(raw);
                if (!pc) {
                    Error(csv.line, "column \"" + columns_[c] + "\": " + raw +
                                        ": a character that the payroll's character set does not have");
                    readable = false;
                }
                row.import.cells.push_back({raw, pc.value_or("")});
            }
            if (!readable) continue;
            // -1 when the file has no such column, in which case all its rows are treated as
            // giving no number.
            const int numberAt = cellOf_[*ImportColumnIndex("Employee No")];
            const ImportCell* number =
                numberAt < 0 ? nullptr : &row.import.cells[static_cast<std::size_t>(numberAt)];
            if (number == nullptr || number->text.empty()) {
                // The place this row is about to take in `rows`. Nothing between here and the
                // push_back may drop the row, or the index would point to another.
                unnumbered.push_back(rows.size());
            } else if (!Number(number->text, files.Header, csv.line, row.import.number)) {
                continue;
            } else if (const auto [at, fresh] = claimed.emplace(row.import.number, csv.line); !fresh) {
                // The failed emplace leaves the first claim in place, so `at` still names the
                // earlier line and that row keeps the number.
                Error(csv.line, "column \"Employee No\": " + number->raw + ": employee " + number->text +
                                    " is also on line " + std::to_string(at->second));
                continue;
            }
            rows.push_back(std::move(row));
        }
        long next = kFirstEmployee;
        for (const std::size_t index : unnumbered) {
            while (next <= last &&
                   (claimed.contains(next) || !NameFieldsOf(records.Bytes(DataFile::PMF1, next)).Free()))
                ++next;
            // Once the free records run out, `next` stays above `last`, so each remaining row gets
            // this error as well.
            if (next > last) {
                Error(rows[index].line, "column \"Employee No\": (empty): No unused records between" +
                                            NumberText(kFirstEmployee) + " and" + NumberText(static_cast<double>(last)));
                rows[index].import.number = 0;
                continue;
            }
            rows[index].import.number = next;
            claimed.emplace(next, rows[index].line);
        }
        // Rows are removed only now, because `unnumbered` holds indexes into the list that an
        // earlier removal would shift.
        std::erase_if(rows, [](const Row& row) { return row.import.number == 0; });
        return rows;
    }

    // The highest employee number a row can reach: one it gives has at most four digits, one it is given
    // is a free record of PMF1; neither lies above MaxEmployees.
    static long HighestReachable(const EmployeeFiles& files) {
        // With 12000 records and a maximum of 20000 this gives 12000; with a maximum of 500 it
        // gives 500. It is never below `last` in Rows, so the search for free records stays inside
        // the blocks read.
        return std::min<long>(files.Header.MaxEmployees, std::max<long>(9999, files.Pmf1.RecordCount()));
    }

    // An employee number as the number entry checks it.
    bool Number(const std::string& text, const EmployeeFileHeader& header, int line, long& number) {
        const auto refuse = [&](const std::string& message) {
            Error(line, "column \"Employee No\": " + text + ": " + message);
            return false;
        };
        // The test for at most four digits comes before stol, which therefore cannot fail or
        // overflow.
        if (!CheckDigits(text) || text.size() > 4) return refuse("Must be a NUMBER");
        number = std::stol(text);
        if (number == 0) return refuse("Must be a NUMBER");
        if (number == 1) return refuse("Header record. Cannot be accessed");
        if (number > header.MaxEmployees) return refuse(InstallationMaximum(header.MaxEmployees));
        return true;
    }

    // True when writing `after` would write the record as `before` holds it.
    template <class R>
    static bool SameRecord(const RandomFile& file, const R& after, const std::optional<R>& before) {
        try {
            // Compares the encoded bytes, so the record counts as the same if it would be stored
            // the same. Where there was no record before, the answer is false and the new one is
            // kept for saving.
            return before && EncodeRecord(after, file.DisplayName()) == before->Bytes;
        } catch (const GeneralError&) {
            return false;  // reported when the records are encoded to be saved
        }
    }

    // True when saving `after` would write the records as they are.
    bool SameRecords(EmployeeFiles& files, long number, const EmployeeRecordSet& before, EmployeeRecordSet after,
                     int line) {
        // Run has already cleared these two when they were unchanged, so one still present means
        // something to write.
        if (after.Pension || after.SspSmp) return false;
        try {
            const std::vector<EncodedRecord> encoded = EncodeEmployeeRecordSet(files, number, after);
            // Must stand in the order in which EncodeEmployeeRecordSet gives the records, as the
            // loop compares them by position and relies on there being no more than these five.
            const RecordBytes* was[] = {&before.Main.Bytes, &before.Rates.Bytes, &before.YearToDate.Bytes,
                                        &before.Inclusions.Bytes, &before.Address.Bytes};
            for (std::size_t i = 0; i < encoded.size(); ++i)
                if (encoded[i].bytes != *was[i]) return false;
            return true;
        } catch (const GeneralError& error) {
            // A record that cannot be encoded becomes an error of its row, so the trouble is found
            // before the save begins and also in a dry run.
            Error(line, GeneralErrorReport(error));
            return false;
        }
    }

    const SharedState& state_;
    const DriveMap& drives_;
    std::string fileName_;
    std::vector<std::string> columns_;
    std::vector<int> cellOf_;  // for each of ImportColumns(), its place in the file's columns, or -1
    // One place more than there are fields, so that the field numbers 1 to 62 serve as indexes
    // directly.
    std::bitset<kDetailFieldCount + 1> fieldsGiven_;
    bool sspSmpColumns_ = false;
    bool pensionColumns_ = false;
    std::array<PayElement, kPayElementCount> payElements_{};
    std::vector<std::pair<int, std::string>> errors_;
    ImportOutcome outcome_;
};

std::string Employees(int count) {
    return std::to_string(count) + (count == 1 ? " employee" : " employees");
}

}  // namespace

ImportOutcome ImportEmployees(const SharedState& state, const DriveMap& drives, std::string_view csv,
                              const std::string& fileName, bool write) {
    return FileImport(state, drives, fileName).Run(csv, write);
}

// For one created, two updated and three unchanged: "1 employee created, 2 updated, 3 unchanged".
// The last part is left out when it is 0.
std::string ImportSummary(const ImportOutcome& outcome) {
    std::string summary = Employees(outcome.created) + " created, " + std::to_string(outcome.updated) + " updated";
    if (outcome.unchanged > 0) summary += ", " + std::to_string(outcome.unchanged) + " unchanged";
    return summary;
}

// Returns 0 when the import or dry run went through, 1 when rows were refused or a general error
// arose, and 2 when the input could not be read or the payroll could not be used. The summary goes
// to `out`, errors to `err`.
int ImportCommand(const PayrollCommand& command, const std::string& file, bool dryRun, std::istream& in,
                  std::ostream& out, std::ostream& err) {
    std::ostringstream text;
    if (file == "-") {
        text << in.rdbuf();
    } else {
        std::error_code error;
        std::ifstream input(file, std::ios::binary);
        // A directory is tested for separately because on some systems opening one as a stream
        // succeeds. The error code form keeps the test from throwing.
        if (!std::filesystem::is_directory(file, error) && input)
            text << std::string(std::istreambuf_iterator<char>(input), {});
        if (std::filesystem::is_directory(file, error) || !input || input.bad()) {
            err << "wageharbour: " << file << ": cannot be read\n";
            return 2;
        }
    }
    try {
        // Stays in scope until the import has ended, as its state and drives are passed on by
        // reference.
        const PayrollLocation payroll = HoldPayroll(command.home, command.assignments);
        const ImportOutcome outcome = ImportEmployees(payroll.state, payroll.drives, text.str(),
                                                      file == "-" ? "(standard input)" : file, !dryRun);
        for (const std::string& error : outcome.errors)
            err << error << "\n";
        if (!outcome.errors.empty()) {
            err << "wageharbour: nothing was imported\n";
            return 1;
        }
        out << ImportSummary(outcome) << "\n";
        if (dryRun) out << "dry run: nothing was written\n";
        return 0;
    } catch (const NoPayroll& error) {
        err << "wageharbour: " << error.what() << "\n";
        return 2;
    } catch (const SessionInUse& inUse) {
        err << "wageharbour: " << inUse.what() << "; nothing was imported\n";
        return 2;
    } catch (const JournalDamaged& damaged) {
        err << "wageharbour: " << damaged.what() << "\n";
        return 2;
    } catch (const ChangeIncomplete& incomplete) {
        // Not "nothing was imported": the report says what the next start does.
        err << GeneralErrorReport(incomplete) << "\n";
        return 1;
    } catch (const GeneralError& error) {
        // This general handler must stay below the one for an incomplete change, whose report must
        // not be followed by the claim that nothing was imported.
        err << GeneralErrorReport(error) << "\nwageharbour: nothing was imported\n";
        return 1;
    }
}

}  // namespace wh::employees
