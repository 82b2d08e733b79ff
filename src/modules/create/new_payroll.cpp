/*
 * Writes the complete file set of a new payroll, with blank or initial contents. CreatePayroll
 * decides the size and contents of each file and passes them to a PayrollWriter, which encodes the
 * records, writes them to a temporary file obtained from a shared StagedPayroll and reports to the
 * progress object. Nothing is committed until the last file is written, so an exception on the way
 * leaves CreatePayroll before the commit.
 */
#include "modules/create/new_payroll.h"

#include <functional>

#include "files/created_files.h"
#include "files/employee_records.h"
#include "files/line_items.h"
#include "files/pension_file.h"
#include "files/rate_tables.h"
#include "files/record_image.h"
#include "files/ssp_smp_file.h"
#include "files/staged_payroll.h"
#include "framework/sequential_file.h"

namespace wh::create {

namespace {

// The count shown while a file is written moves on in steps of this many records.
constexpr long kCountStep = 100;

// Serves one payroll: the files share stage_, and a single Commit ends the work. State and
// progress are held by reference and must outlive the writer.
class PayrollWriter {
  public:
    PayrollWriter(const SharedState& state, const DriveMap& drives, CreationProgress& progress)
        : state_(state), stage_(state, drives), progress_(progress) {}

    // Records 1 to `count`, record n being source(n).
    void Generated(DataFile file, long count, const std::function<RecordBytes(long)>& source) {
        const StagedFile staged = stage_.Stage(file);
        progress_.FileStarted(file);
        RecordStream stream(staged, Info(file).recordLength);
        for (long number = 1; number <= count; ++number) {
            stream.Append(source(number));
            // The count moves in whole steps, and FileDone gives the exact total: 250 records show
            // 100, 200 and then 250, while 21 records show just the total.
            if (number % kCountStep == 0) progress_.RecordsWritten(number);
        }
        stream.Finish();
        progress_.FileDone(count);
    }

    // `first` as record 1, then `rest` up to record `count`.
    template <class First, class Rest>
    void Records(DataFile file, long count, const First& first, const Rest& rest) {
        // Both images are encoded once, before the loop, and then repeated for as many records as
        // needed.
        const RecordBytes firstBytes = Encode(file, first);
        const RecordBytes restBytes = Encode(file, rest);
        Generated(file, count, [&](long number) { return number == 1 ? firstBytes : restBytes; });
    }

    template <class R>
    void Records(DataFile file, long count, const R& record) {
        Records(file, count, record, record);
    }

    // A text file, its lines written by `write` at the path and under the name given.
    void Text(DataFile file, long lines,
              const std::function<void(const std::filesystem::path&, const std::string&)>& write) {
        // The number of lines is passed on to the progress display and is not compared with what
        // the callback writes.
        const StagedFile staged = stage_.Stage(file);
        progress_.FileStarted(file);
        write(staged.temporary, staged.displayName);
        progress_.FileDone(lines);
    }

    void Lines(DataFile file, std::vector<ItemLine> lines) {
        Text(file, static_cast<long>(lines.size()),
             [&](const std::filesystem::path& path, const std::string& name) {
                 // This commit finishes the one text file at its temporary path; the payroll as a
                 // whole waits for PayrollWriter::Commit.
                 SequentialWriter writer(path, name, OpenMode::Staged);
                 WriteLines(writer, name, lines);
                 writer.Commit();
             });
    }

    // The key index of the payroll replaced lists employees the new files do not have; the first rebuild
    // writes the new one.
    void Commit() {
        // Retired ahead of the commit, so the old index goes together with the files it belonged
        // to.
        stage_.Retire(DataFile::PMFKEY);
        stage_.Commit();
    }

  private:
    template <class R>
    RecordBytes Encode(DataFile file, const R& record) const {
        return EncodeRecord(record, DataFileName(state_, file));
    }

    const SharedState& state_;
    StagedPayroll stage_;
    CreationProgress& progress_;
};

}  // namespace

void CreatePayroll(const SharedState& state, const DriveMap& drives, const NewPayroll& payroll,
                   CreationProgress& progress) {
    // One more than the employees, for the header in record 1 of PMF1: 20 employees need 21
    // records. PMF2 to PMF7 get the same count, so that one record number serves an employee in
    // all seven files.
    const int maxEmployees = payroll.employees + 1;
    PayrollWriter writer(state, drives, progress);

    // Without a previous payroll the pointer is null.
    const CompanyDetails details = InitialCompanyDetails(payroll.companyName, payroll.initialPassword,
                                                         payroll.previous ? &*payroll.previous : nullptr);
    writer.Text(DataFile::CODETS, 42, [&](const std::filesystem::path& path, const std::string& name) {
        WriteCompanyDetails(path, name, details, OpenMode::Staged);
    });
    writer.Records(DataFile::PMF1, maxEmployees, NewEmployeeFileHeader(maxEmployees),
                   RecordFormat<EmployeeMainRecord>::Form());
    writer.Records(DataFile::PMF2, maxEmployees, RecordFormat<EmployeeRatesRecord>::Form());
    writer.Records(DataFile::PMF3, maxEmployees, RecordFormat<EmployeeYearToDateRecord>::Form());
    writer.Records(DataFile::PMF4, maxEmployees, RecordFormat<StandardInclusionsRecord>::Form());
    writer.Records(DataFile::PMF5, maxEmployees, RecordFormat<SspSmpRecord>::Form());
    writer.Records(DataFile::PMF6, maxEmployees, RecordFormat<EmployeeAddressRecord>::Form());
    writer.Records(DataFile::PMF7, maxEmployees, RecordFormat<PensionPollTaxRecord>::Form());
    writer.Records(DataFile::PIWSEG, PiwsegRecordCount(maxEmployees), NewPiwsegHeader(maxEmployees),
                   NewPiwsegSegment(maxEmployees));
    writer.Records(DataFile::PFCO, kFundCount, RecordFormat<FundRecord>::Form());
    const std::string dtabName = DataFileName(state, DataFile::DTAB);
    // Each department record is made from its own number, so it is encoded record by record
    // instead of repeating one image.
    writer.Generated(DataFile::DTAB, kDepartmentCount, [&](long number) {
        return EncodeRecord(NewDepartment(static_cast<int>(number)), dtabName);
    });
    writer.Records(DataFile::PAYE, kPayeRecordCount, RecordFormat<PayeRecord>::Form());
    writer.Records(DataFile::NIRATES, 1, InitialNiRates());
    writer.Records(DataFile::EBTAB, 1, InitialEarningsBrackets());
    writer.Records(DataFile::TAXRATES, 1, InitialTaxRates());
    SspRateTable ssp = InitialSspRates();
    writer.Lines(DataFile::SSPRATES, SspRateLines(ssp));
    SmpRateTable smp = InitialSmpRates();
    writer.Lines(DataFile::SMPRATES, SmpRateLines(smp));
    writer.Commit();
}

}  // namespace wh::create
