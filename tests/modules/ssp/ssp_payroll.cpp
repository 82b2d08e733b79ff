/*
 * Builds a small payroll on disk, starts the suite's program on it and reads the data files back
 * as records or raw bytes. The constructor creates the folder, the company details and the blank
 * records, and AddEmployee and PutSspBytes then overwrite records in those files. The shared state
 * and drive map it fills decide which files the later calls open. Run and RunOnReadOnlyPayroll
 * start the program with the settings put together in Arguments, and Steps goes through Run.
 */
#include "modules/ssp/ssp_payroll.h"

#include <filesystem>
#include <utility>

#include "files/company_files.h"
#include "files/payroll_fixture.h"
#include "framework/random_file.h"
#include "framework/status_file.h"
#include "support/unprivileged.h"

namespace wh::test {

SspPayroll::SspPayroll(int maxEmployees) {
    WriteStatusFile(home_.Path(), " C 1 ");
    std::filesystem::create_directory(home_.Path() / "C");
    state_.DataDrive = {"C", "C", "C", "C", "C"};
    state_.DataExtension = ".001";
    drives_.programDirectory = home_.Path();
    RandomFile pmf1 = OpenDataFile(state_, drives_, DataFile::PMF1, OpenMode::Create);
    RandomFile pmf5 = OpenDataFile(state_, drives_, DataFile::PMF5, OpenMode::Create);
    WriteHeader(pmf1, NewEmployeeFileHeader(maxEmployees));
    WriteRecord(pmf5, 1, RecordFormat<SspSmpRecord>::Form());
    // Employee numbers start at 2, so record 1 of PMF5 is only a filler that keeps the numbers in
    // step with PMF1. With maxEmployees 4 the loop writes records 2, 3 and 4.
    for (long n = 2; n <= maxEmployees; ++n) {
        WriteMainRecord(pmf1, n, RecordFormat<EmployeeMainRecord>::Form());
        WriteRecord(pmf5, n, RecordFormat<SspSmpRecord>::Form());
    }
    // What employee maintenance opens when WHSSP hands back to it.
    CreateEmptyDataFiles(
        state_, drives_,
        {DataFile::PMF2, DataFile::PMF3, DataFile::PMF4, DataFile::PMF6, DataFile::TAXRATES});
    const std::string codets = DataFileName(state_, DataFile::CODETS);
    WriteCompanyDetails(ResolveDosName(drives_, codets), codets,
                        InitialCompanyDetails("SSP TEST", "SECRET", nullptr), OpenMode::Create);
}

void SspPayroll::AddEmployee(const SspEmployee& employee, const SspSmpRecord& record) const {
    RandomFile pmf1 = OpenDataFile(state_, drives_, DataFile::PMF1, OpenMode::ReadWrite);
    EmployeeMainRecord main = RecordFormat<EmployeeMainRecord>::Form();
    main.Title = employee.title;
    main.Initials = employee.initials;
    main.Surname = employee.surname;
    main.PayFrequency = employee.payFrequency;
    main.LeaverStatus = employee.leaverStatus;
    WriteMainRecord(pmf1, employee.number, main);
    // The header is read back before it is changed, so what earlier calls noted for other
    // employees is kept.
    EmployeeFileHeader header = ReadHeader(pmf1);
    NoteEmployeeCreated(header, employee.number, "01.04.91");
    WriteHeader(pmf1, header);
    RandomFile pmf5 = OpenDataFile(state_, drives_, DataFile::PMF5, OpenMode::ReadWrite);
    WriteRecord(pmf5, employee.number, record);
}

void SspPayroll::PutSspBytes(long number, const RecordBytes& bytes) const {
    RandomFile pmf5 = OpenDataFile(state_, drives_, DataFile::PMF5, OpenMode::ReadWrite);
    pmf5.Write(number, bytes);
}

std::string SspPayroll::FileBytes(const std::string& name) const {
    return wh::FileBytes(home_.Path() / "C" / (name + ".001"));
}

std::string SspPayroll::SspRecordBytes(long number) const {
    // Record numbers count from 1: record 2 starts one record length into the file. A number of 0
    // would wrap to a huge offset and make substr throw.
    return FileBytes("PMF5").substr(static_cast<std::size_t>(number - 1) * kSspSmpRecordLength,
                                    kSspSmpRecordLength);
}

SspSmpRecord SspPayroll::ReadSsp(long number) const {
    const RandomFile pmf5 = OpenDataFile(state_, drives_, DataFile::PMF5, OpenMode::ReadOnly);
    return ReadRecord<SspSmpRecord>(pmf5, number);
}

std::vector<std::string> SspPayroll::Arguments(std::vector<std::string> extra) const {
    std::vector<std::string> all{"--set", "suite.current_date=31.12.91", "--set",
                                 "suite.company_name=HARBOUR TEST LTD"};
    all.insert(all.end(), extra.begin(), extra.end());
    all.push_back("WHSSP");
    return all;
}

SuiteRun SspPayroll::Run(const std::string& keys, std::vector<std::string> arguments, bool colours) const {
    return RunSuiteBinary(home_.Path(), keys, Arguments(std::move(arguments)), colours);
}

SuiteRun SspPayroll::RunOnReadOnlyPayroll(const std::string& keys) const {
    // The order matters: opening up the program directory first would be undone here. The later
    // call is not recursive, so the data folder and its files stay read-only.
    MakeReadOnlyForAll(home_.Path());
    // The program directory itself stays open for the run's own files (keys, screens).
    std::filesystem::permissions(home_.Path(), std::filesystem::perms::all);
    return RunSuiteBinaryUnprivileged(home_.Path(), keys, Arguments({}));
}

SteppedRun SspPayroll::Steps(const std::vector<std::string>& steps,
                             std::vector<std::string> arguments) const {
    // The arguments are captured by reference but Run takes them by value, so its move empties
    // only a copy and a further call still gets them all.
    return RunSteps(steps, [&](const std::string& keys) { return Run(keys, arguments); });
}

// Entries beyond the end of `pence` keep the value of a new record. `pence` must not be longer
// than History, as nothing here checks it.
SspSmpRecord HistoryRecord(const std::vector<double>& pence, double average) {
    SspSmpRecord record = RecordFormat<SspSmpRecord>::Form();
    for (std::size_t i = 0; i < pence.size(); ++i)
        record.History[i].GrossPayHistory = pence[i];
    record.AveragePayGuide = average;
    return record;
}

}  // namespace wh::test
