/*
 * Builds a throwaway payroll on disk and drives the real program against it. The constructor lays
 * down company details, a file header and free employee records; tests then overwrite chosen
 * records through Add, usually with sets made by TestEmployee. The data passes through files
 * rather than memory, so each run sees whatever the earlier calls left there, and printouts from
 * successive runs accumulate.
 */
#include "modules/eprint/eprint_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/random_file.h"
#include "support/unprivileged.h"

namespace wh::test {

EprintPayroll::EprintPayroll(int maxEmployees) {
    base_.FillCompanyDetails();
    CompanyDetails details = LoadCompanyDetails(base_.State(), base_.Drives());
    // Only these three slots are replaced; the whole set is written back, so the other details
    // stay as loaded.
    details.PayElements[5] = {"12", "TRAVEL", "A", "N", "N", " ", " ", 0};
    details.PayElements[6] = {"21", "PENSION", "D", "Y", "N", " ", " ", 0};
    details.PayElements[7] = {"30", "LOAN", "D", "N", "N", " ", " ", 0};
    WriteCompanyDetails(base_.DataFile("CODETS"), "C:CODETS.001", details, OpenMode::ReadWrite);
    EmployeeFiles files = OpenEmployeeFiles(base_.State(), base_.Drives(), OpenMode::Create,
                                            EmployeeFileChoice{.SspSmp = true});
    // The header has to exist before the loop, because Add works from the one it gets on opening
    // the files. Employee numbers start at 2, so 20 employees take numbers 2 to 21.
    WriteHeader(files.Pmf1, NewEmployeeFileHeader(maxEmployees + 1));
    EmployeeRecordSet free = FreeEmployeeRecordSet();
    free.SspSmp = RecordFormat<SspSmpRecord>::Form();
    for (long n = 2; n <= maxEmployees + 1; ++n)
        Add(n, free);
    // Read again because this copy was obtained before the new header was written.
    files.Header = ReadHeader(files.Pmf1);
    // 1 lies just below the first employee number, so it stands for nobody in use.
    files.Header.HighestInUse = 1;
    WriteHeader(files.Pmf1, files.Header);
}

void EprintPayroll::Add(long number, const EmployeeRecordSet& set) const {
    EmployeeFiles files = OpenEmployeeFiles(base_.State(), base_.Drives(), OpenMode::Create,
                                            EmployeeFileChoice{.SspSmp = true});
    WriteMainRecord(files.Pmf1, number, set.Main);
    WriteRecord(files.Pmf2, number, set.Rates);
    WriteRecord(files.Pmf3, number, set.YearToDate);
    WriteRecord(files.Pmf4, number, set.Inclusions);
    WriteRecord(files.Pmf6, number, set.Address);
    WriteRecord(*files.Pmf5, number, set.SspSmp.value_or(RecordFormat<SspSmpRecord>::Form()));
    // The mark only rises, and free records leave it alone: adding 7 and then 5 keeps it at 7.
    if (!IsFreeSurname(set.Main.Surname) && number > files.Header.HighestInUse) {
        files.Header.HighestInUse = static_cast<int>(number);
        WriteHeader(files.Pmf1, files.Header);
    }
}

void EprintPayroll::SetCycleValues(int weekly, int fortnightly, int fourWeekly, int monthly) const {
    RandomFile pmf1 = OpenDataFile(base_.State(), base_.Drives(), DataFile::PMF1, OpenMode::ReadWrite);
    // Reading first preserves the header's other fields.
    EmployeeFileHeader header = ReadHeader(pmf1);
    header.Cycles[0].CycleValue = weekly;
    header.Cycles[1].CycleValue = fortnightly;
    header.Cycles[2].CycleValue = fourWeekly;
    header.Cycles[3].CycleValue = monthly;
    WriteHeader(pmf1, header);
}

namespace {

std::vector<std::string> EprintArguments(std::vector<std::string> arguments, const std::string& module) {
    std::vector<std::string> all{"--set", "suite.current_date=31.12.91", "--set",
                                 std::string("suite.company_name=") + kTestCompany};
    all.insert(all.end(), arguments.begin(), arguments.end());
    all.push_back(module);
    return all;
}

}  // namespace

SuiteRun EprintPayroll::Run(const std::string& keys, std::vector<std::string> arguments,
                            const std::string& module) const {
    return RunSuiteBinary(base_.Home().Path(), keys, EprintArguments(std::move(arguments), module));
}

SuiteRun EprintPayroll::RunOnReadOnlyPayroll(const std::string& keys) const {
    MakeReadOnlyForAll(base_.Home().Path());
    // Must follow the call above, which would otherwise close the directory to new printouts.
    // Nothing here restores the files' permissions afterwards.
    std::filesystem::permissions(base_.Home().Path(), std::filesystem::perms::all);
    return RunSuiteBinaryUnprivileged(base_.Home().Path(), keys, EprintArguments(kPrinterCodes, "WHEPRINT"));
}

std::vector<std::filesystem::path> EprintPayroll::Printouts() const {
    std::vector<std::filesystem::path> files = base_.Printouts();
    // A second printout of the same second carries a copy number, which the names alone do not sort.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
    });
    // Files with equal write times keep the order the base listing gave them.
    return files;
}

EmployeeRecordSet TestEmployee(const char* surname, const char* initials, const char* dept,
                               const char* frequency) {
    // Starting from a free record means both the surname and the Free flag must change; Add judges
    // by the surname alone.
    EmployeeRecordSet set = FreeEmployeeRecordSet();
    set.SspSmp = RecordFormat<SspSmpRecord>::Form();
    set.Main.Surname = surname;
    set.Main.Initials = initials;
    set.Main.DeptCode = dept;
    set.Main.PayFrequency = frequency;
    set.Main.Free = false;
    return set;
}

}  // namespace wh::test
