/*
 * Builds a small payroll on disk and runs the real binary against it, so that tests can compare
 * screens, printouts and stored bytes. The PensionPayroll constructor does all the setup; later
 * calls share its scratch directory, state and drive map, and what one run writes is there for the
 * next. Tests change PMF7 through WriteSchemes or PatchPmf7, run the program, then read the record
 * back decoded or as raw bytes. ExpectedPensionRecord lays down the bytes to compare with by
 * offset, apart from the record-writing code.
 */
#include "modules/pensions/pensions_fixture.h"

#include <algorithm>
#include <fstream>

#include "files/company_files.h"
#include "files/employee_files.h"
#include "framework/status_file.h"
#include "modules/create/new_payroll.h"
#include "support/unprivileged.h"

namespace wh::test {

namespace {

// Bytes from the start of one scheme slot to the next: the last layout offset, SlotReserved at
// 100, leaves 6 bytes up to 106.
constexpr std::size_t kSlotLength = 106;

struct Employee {
    long number;
    const char* surname;
    const char* initials;
    const char* title;
    const char* frequency;
    const char* niLetter;
    const char* niNumber;
    const char* leaver;
};

// kFreeRecord (4) has no row, so the setup loop never fills it and a gap stays between BAKER and
// the leaver. A row added here must use a record number that CreatePayroll has made.
constexpr Employee kEmployees[] = {
    {kAdams, "ADAMS", "J", "Mr", "W", "D", "YA123456A", " "},
    {kBaker, "BAKER", "KL", "Mrs", "M", "A", "YB234567B", " "},
    {kLeaver, "LEAVER", "P", "Mr", "W", "A", "YC345678C", "8"},
    {kCarter, "CARTER  SMITH", "R", "Ms", "W", "A", "YD456789D", " "},
    {kDavies, "DAVIES", "TM", "Mr", "W", "A", "YE567890E", " "},
};

void PutFund(RandomFile& pfco, int number, const std::string& name, const std::string& cosr,
             const std::string& comp, const std::string& ppp) {
    // Starting from the blank form gives every field not set below a defined stored value.
    FundRecord fund = RecordFormat<FundRecord>::Form();
    fund.FundName = name;
    fund.GroupPolicyRefCosr = cosr;
    fund.GroupPolicyRefComp = comp;
    fund.GroupPolicyRefPpp = ppp;
    WriteRecord(pfco, number, fund);
}

}  // namespace

// The order matters: the directory and state must be ready before CreatePayroll, and the files it
// creates are then opened and filled.
PensionPayroll::PensionPayroll(bool groupFunds) {
    WriteStatusFile(home_.Path(), " C 1 ");
    std::filesystem::create_directory(home_.Path() / "C");
    state_.DataDrive = {"C", "C", "C", "C", "C"};
    state_.DataExtension = ".001";
    state_.CurrentDate = "31.12.91";
    // The same day as CurrentDate, written year first: 31.12.91 becomes 911231. Change both
    // together, along with the date in Arguments and Import.
    state_.CurrentDateNumber = 911231;
    drives_.programDirectory = home_.Path();
    create::NoProgress quietly;
    // The 8 employee records take numbers 2 to 9, so the highest one used here, 7, leaves two
    // spare at the end.
    create::CreatePayroll(state_, drives_, {"HARBOUR TEST LTD", 8, "SECRET", {}}, quietly);

    if (groupFunds) {
        CompanyDetails details = LoadCompanyDetails(state_, drives_);
        details.SchemeRefCosr = "S7654321";
        details.SchemeRefComp = "C1234567";
        details.SchemeRefCisr = "R9876543";  // with no group fund of its own
        details.GroupFundCosr = kGroupFund;
        details.GroupFundComp = kGroupFund;
        details.GroupFundPpp = kPppFund;
        SaveCompanyDetails(state_, drives_, details);
    }
    // A name before :: is looked up among types and namespaces only, so DataFile here is the
    // enumeration and not the member function of the same name.
    RandomFile pfco = OpenDataFile(state_, drives_, DataFile::PFCO, OpenMode::ReadWrite);
    PutFund(pfco, kGroupFund, "HARBOUR PENSION FUND LIMITED", "POL-COSR-1", "POL-COMP-1", "");
    PutFund(pfco, kPppFund, "PERSONAL PLANS", "", "", "PPP-GROUP");
    PutFund(pfco, kAuthority, "PORTHAVEN COUNCIL", "", "", "");

    EmployeeFiles files = OpenEmployeeFiles(state_, drives_, OpenMode::ReadWrite, {.Pension = true});
    for (const Employee& e : kEmployees) {
        EmployeeRecordSet set = FreeEmployeeRecordSet();
        set.Pension = RecordFormat<PensionPollTaxRecord>::Form();
        set.Main.Surname = e.surname;
        set.Main.Initials = e.initials;
        set.Main.Title = e.title;
        set.Main.PayFrequency = e.frequency;
        set.Main.LeaverStatus = e.leaver;
        set.Main.DeptCode = "1 ";
        set.Rates.NiNumber = e.niNumber;
        set.YearToDate.NiLetter = e.niLetter;
        WriteEmployeeRecordSet(files, e.number, set);
        NoteEmployeeCreated(files.Header, e.number, state_.CurrentDate);
    }
    // The loop notes each new employee in the header held in memory; this one write after it puts
    // the result on disk.
    WriteHeader(files.Pmf1, files.Header);
}

std::filesystem::path PensionPayroll::DataFile(const std::string& name) const {
    return home_.Path() / "C" / (name + ".001");
}

std::vector<std::string> PensionPayroll::Arguments(std::vector<std::string> arguments) const {
    std::vector<std::string> all{"--set", "suite.current_date=31.12.91", "--set",
                                 "suite.company_name=HARBOUR TEST LTD"};
    // The caller's options go after the fixed ones and before the program name, which stays last.
    all.insert(all.end(), arguments.begin(), arguments.end());
    all.push_back("WHPENS");
    return all;
}

SuiteRun PensionPayroll::Run(const std::string& keys, std::vector<std::string> arguments) const {
    return RunSuiteBinary(home_.Path(), keys, Arguments(std::move(arguments)));
}

SuiteRun PensionPayroll::RunOnReadOnlyPayroll(const std::string& keys) const {
    MakeReadOnlyForAll(home_.Path());
    // Must follow the call above, which would otherwise leave the directory closed to the new
    // files the run has to create in it.
    std::filesystem::permissions(home_.Path(), std::filesystem::perms::all);
    return RunSuiteBinaryUnprivileged(home_.Path(), keys, Arguments({}));
}

void PensionPayroll::WriteSchemes(long number, const PensionPollTaxRecord& record) const {
    RandomFile pmf7 = OpenDataFile(state_, drives_, DataFile::PMF7, OpenMode::ReadWrite);
    WritePensionRecord(pmf7, number, record);
}

PensionPollTaxRecord PensionPayroll::Schemes(long number) const {
    return ReadPensionRecord(OpenDataFile(state_, drives_, DataFile::PMF7, OpenMode::ReadOnly), number);
}

RecordBytes PensionPayroll::Pmf7Record(long number) const {
    return OpenDataFile(state_, drives_, DataFile::PMF7, OpenMode::ReadOnly).Read(number);
}

// Reads the whole record, replaces some bytes and writes it all back, so the other bytes keep
// their values. The offset counts from the start of the record, not of a slot: EePercent of slot 2
// is at 106 + 46 = 152. Offset plus length must stay within the record.
void PensionPayroll::PatchPmf7(long number, std::size_t offset, const std::string& bytes) const {
    RandomFile pmf7 = OpenDataFile(state_, drives_, DataFile::PMF7, OpenMode::ReadWrite);
    RecordBytes record = pmf7.Read(number);
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    pmf7.Write(number, record);
}

std::vector<std::filesystem::path> PensionPayroll::Printouts() const {
    return KeptPrintouts(home_.Path());
}

SchemeSlot EmptySlot() {
    return RecordFormat<PensionPollTaxRecord>::Form().Slots[0];
}

ImportRun Import(const PensionPayroll& payroll, const std::string& csv) {
    const std::filesystem::path file = payroll.Home() / "staff.csv";
    // The unnamed stream is destroyed at the end of this statement, so the file is complete and
    // closed before the binary reads it. Binary mode keeps the line ends of the text as given.
    std::ofstream(file, std::ios::binary) << csv;
    ImportRun run;
    run.status = RunBinary({"import", "employees", "--home", payroll.Home().string(), "--set",
                            "suite.current_date=31.12.91", file.string()},
                           &run.err, &run.out);
    return run;
}

SchemeSlot CompletePension() {
    SchemeSlot s = EmptySlot();
    s.Active = "Y";
    s.TypeCode = "PPP ";
    s.EmployeeContributes = "Y";
    // Refers to a fund record the constructor writes with or without group funds.
    s.FundTableNo = kPppFund;
    s.PolicyRef = "P1";
    s.PayMethod = "Q";
    // Held in hundredths: 500 with the percent sign is 5 %, and 300 below is 3 %.
    s.EeAmount = 500;
    s.EePercent = "%";
    s.ErAmount = 300;
    s.ErPercent = "%";
    return s;
}


// Fills the record with blanks first, then overwrites the number fields, because a stored zero is
// not a run of blanks. Text fields and the bytes from SlotReserved on stay blank.
ExpectedPensionRecord::ExpectedPensionRecord() : bytes_(kPensionRecordLength, Byte{' '}) {
    for (int slot = 1; slot <= kSchemeSlots; ++slot) {
        Integer(slot, at::FundTableNo, 0);
        for (const std::size_t offset :
             {at::EeAmount, at::EePayMin, at::EePayMax, at::EeYearToDate, at::EeRemittanceDue,
              at::EeThisPeriod, at::EeReserved, at::ErAmount, at::ErPayMin, at::ErPayMax, at::ErYearToDate,
              at::ErRemittanceDue, at::ErThisPeriod, at::ErReserved})
            Single(slot, offset, 0);
    }
    Trailer(0);
}

// Slots count from 1, so PolicyRef of slot 2 starts at 106 + 16 = 122. Only the characters given
// are copied: a shorter text leaves the rest of the field as it was, and a longer one would run
// into the next field, so the caller keeps to the field's width.
ExpectedPensionRecord& ExpectedPensionRecord::Text(int slot, std::size_t offset, const std::string& text) {
    std::copy(text.begin(), text.end(),
              bytes_.begin() + static_cast<std::ptrdiff_t>((slot - 1) * kSlotLength + offset));
    return *this;
}

ExpectedPensionRecord& ExpectedPensionRecord::Integer(int slot, std::size_t offset, int value) {
    // A value that PutInteger refuses throws, so a mistake in the expected data stops the test
    // instead of showing up as a mismatch.
    if (!PutInteger(bytes_, (static_cast<std::size_t>(slot) - 1) * kSlotLength + offset, value))
        throw std::logic_error("integer out of range");
    return *this;
}

ExpectedPensionRecord& ExpectedPensionRecord::Single(int slot, std::size_t offset, double value) {
    if (!PutSingle(bytes_, (static_cast<std::size_t>(slot) - 1) * kSlotLength + offset, value))
        throw std::logic_error("single out of range");
    return *this;
}

ExpectedPensionRecord& ExpectedPensionRecord::Trailer(double value) {
    // The trailer follows the last slot: 6 slots of 106 bytes end at 636.
    if (!PutSingle(bytes_, 636, value)) throw std::logic_error("single out of range");
    return *this;
}

SteppedRun RunSteps(const PensionPayroll& payroll, const std::vector<std::string>& steps) {
    // Each step is a separate run of the binary on the same payroll, with no extra options.
    return RunSteps(steps, [&](const std::string& keys) { return payroll.Run(keys); });
}

// The pointer leads into run.screens, so the run must be kept in a variable that outlives its use.
const Snapshot* FirstWithMessage(const SuiteRun& run, const std::string& text) {
    for (const Snapshot& s : run.screens)
        if (MessageIs(s, text)) return &s;
    return nullptr;
}

}  // namespace wh::test
