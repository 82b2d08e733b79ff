// A payroll with a few employees in a temporary program directory, for running WHPENS through the real
// binary: the company's group schemes and funds, the pension fund table, and expected PMF7 bytes built
// from the record layout.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/pension_file.h"
#include "framework/random_file.h"
#include "framework/scratch_directory.h"
#include "framework/shared_state.h"
#include "modules/tables/tables_fixture.h"
#include "support/suite_run.h"

namespace wh::test {

// Employees of the payroll: 2 ADAMS (weekly, NI letter D), 3 BAKER (monthly, A), 4 free, 5 a leaver
// (weekly), 6 CARTER (weekly, A), 7 DAVIES (weekly, A). Records 2 to 9 exist; 7 is the highest in use.
constexpr long kAdams = 2;
constexpr long kBaker = 3;
constexpr long kFreeRecord = 4;
constexpr long kLeaver = 5;
constexpr long kCarter = 6;
constexpr long kDavies = 7;

// Pension fund table records.
constexpr int kGroupFund = 3;  // the COSR and COMP group fund
constexpr int kPppFund = 4;    // the PPP group fund
constexpr int kAuthority = 7;  // a local authority
constexpr int kUnusedFund = 8;

class PensionPayroll {
  public:
    // With group funds the company details give references for COSR, COMP and CISR and group funds for
    // COSR, COMP and PPP; without, none of these.
    explicit PensionPayroll(bool groupFunds = true);
    const std::filesystem::path& Home() const { return home_.Path(); }
    std::filesystem::path DataFile(const std::string& name) const;

    // WHPENS started on its own with `keys`.
    SuiteRun Run(const std::string& keys, std::vector<std::string> arguments = {}) const;
    // The same without root's privileges, on a payroll made read-only for everyone (the program
    // directory stays open for the printouts and the screens file).
    SuiteRun RunOnReadOnlyPayroll(const std::string& keys) const;

    void WriteSchemes(long number, const PensionPollTaxRecord& record) const;
    PensionPollTaxRecord Schemes(long number) const;
    RecordBytes Pmf7Record(long number) const;
    // Overwrites bytes of PMF7 record `number` as they stand, for fields no writer sets.
    void PatchPmf7(long number, std::size_t offset, const std::string& bytes) const;
    std::vector<std::filesystem::path> Printouts() const;

  private:
    std::vector<std::string> Arguments(std::vector<std::string> arguments) const;

    ScratchDirectory home_;
    SharedState state_;
    DriveMap drives_;
};

// `wageharbour import employees` of `csv` into the payroll, on the date of its WHPENS runs.
struct ImportRun {
    int status = 0;
    std::string err;
    std::string out;
};
ImportRun Import(const PensionPayroll& payroll, const std::string& csv);

// A scheme slot as stored: every text blank, every number 0, then what the test sets.
SchemeSlot EmptySlot();
// A complete PPP scheme of 5 % and 3 %: everything the check before saving asks for.
SchemeSlot CompletePension();

// The expected bytes of a PMF7 record, laid down field by field at the offsets of the layout.
class ExpectedPensionRecord {
  public:
    ExpectedPensionRecord();  // six empty slots, a trailer of 0
    ExpectedPensionRecord& Text(int slot, std::size_t offset, const std::string& text);
    ExpectedPensionRecord& Integer(int slot, std::size_t offset, int value);
    ExpectedPensionRecord& Single(int slot, std::size_t offset, double value);
    ExpectedPensionRecord& Trailer(double value);
    const RecordBytes& Bytes() const { return bytes_; }

  private:
    RecordBytes bytes_;
};

// Slot offsets of the layout.
namespace at {
constexpr std::size_t Active = 0, TypeCode = 1, MinimumOnly = 5, SchemeJoinDate = 6, EmployeeContributes = 12,
                      LinkedTo = 13, FundTableNo = 14, PolicyRef = 16, PayMethod = 41, EeAmount = 42,
                      EePercent = 46, EePayMin = 47, EePayMax = 51, EeYearToDate = 55, EeRemittanceDue = 59,
                      EeThisPeriod = 63, EeReserved = 67, ErAmount = 71, ErPercent = 75, ErPayMin = 76,
                      ErPayMax = 80, ErYearToDate = 84, ErRemittanceDue = 88, ErThisPeriod = 92,
                      ErReserved = 96, SlotReserved = 100;
}  // namespace at

// WHPENS run with the keys of `steps` one after the other (see SteppedRun).
SteppedRun RunSteps(const PensionPayroll& payroll, const std::vector<std::string>& steps);

// The first screen of the run whose message line reads `text`; nullptr when none.
const Snapshot* FirstWithMessage(const SuiteRun& run, const std::string& text);

}  // namespace wh::test
