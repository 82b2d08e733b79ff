/*
 * Asks for an employee number and loads that employee into the session, or reports that the
 * operator left. An entry is a typed number, an empty one that offers the next number, or "U" in
 * create mode for a free record. Whatever its source, the number passes the same checks before any
 * record is taken, and a refusal leads back to the question. The searches go through the main file
 * and tell free records from used ones by their name fields. The session's current number is both
 * the starting point of the searches and part of the result.
 */
#include "modules/employees/record_selection.h"

#include <algorithm>
#include <string>

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/values.h"

namespace wh::employees {
namespace {

constexpr int kEntryRow = 5;
constexpr int kEntryColumn = 17;
constexpr int kEntryLength = 4;
constexpr std::string_view kSearching = "Please wait - searching the file";
constexpr std::string_view kPressAnyKey = " - press any key to continue";

// The records of the range are read in one go; record 1, the header, counts as free.
std::optional<long> FindRecord(const RandomFile& pmf1, long from, long last, bool free) {
    // Reads the whole range at once, so the loop below makes no further file reads.
    const RecordBlock records(pmf1, from, last);
    for (long number = from; number <= last; ++number) {
        // The number is tested first, so the header's contents are never read as a name.
        const bool isFree = number < kFirstEmployee || NameFieldsOf(records.Record(number)).Free();
        if (isFree == free) return number;
    }
    return std::nullopt;
}

std::string TypedNumber(EmployeeSession& session) {
    Screen& screen = session.GetConsole().GetScreen();
    const SharedState& state = session.State();
    ClearToEndOfRow(screen, state, kEntryRow, 1);
    SetColours(screen, Colours(state, ColourRole::Question, ColourRole::Background));
    PrintAt(screen, kEntryRow, 3, "Employee No : ");
    screen.Locate(kEntryRow, kEntryColumn);
    FieldEditorInput input{.length = kEntryLength,
                           .entryColours = Colours(state, ColourRole::Answer, ColourRole::Background),
                           .keepDefault = false,
                           .cancelAllowed = true};
    return FieldEditor(session.GetConsole(), state, input).result;
}

// A number offered by the module stands where it would have been typed.
void ShowOffered(EmployeeSession& session, long number) {
    Screen& screen = session.GetConsole().GetScreen();
    SetColours(screen, Colours(session.State(), ColourRole::Answer, ColourRole::Background));
    PrintAt(screen, kEntryRow, kEntryColumn, NumberText(static_cast<double>(number)));
}

// The empty entry of amend and display mode: the next record in use after the current employee.
long NextInUse(EmployeeSession& session) {
    Console& console = session.GetConsole();
    const SharedState& state = session.State();
    // MaxEmployees is a record number and includes the header, so the message below shows one
    // less: 201 records hold 200 employees.
    const long last = session.Header().MaxEmployees;
    const long start = std::max(session.currentNumber + 1, kFirstEmployee);
    // Only past the last record: from the one before it, Enter goes on to the last one.
    if (start > last) {
        PressAnyKey(console, state,
                    " Maximum employees specified was" + NumberText(static_cast<double>(last - 1)) + " " +
                        std::string(kPressAnyKey));
        // Not known to be in use; Accept still checks it, as it does the last record returned at
        // the end.
        return kFirstEmployee;
    }
    InfoMessage(console.GetScreen(), state, kSearching);
    console.Flush();
    if (const auto found = FindRecordInUse(session.files.Pmf1, start, last)) return *found;
    PressAnyKey(console, state,
                " No records in use between" + NumberText(static_cast<double>(start)) + " and" +
                    NumberText(static_cast<double>(last)) + std::string(kPressAnyKey));
    return last;
}

// "U" in create mode: the first free record from the current employee on.
std::optional<long> NextFree(EmployeeSession& session) {
    Console& console = session.GetConsole();
    const SharedState& state = session.State();
    const long last = session.Header().MaxEmployees;
    // Starts at the current employee himself, where NextInUse starts one further on.
    const long start = std::max(session.currentNumber, kFirstEmployee);
    InfoMessage(console.GetScreen(), state, kSearching);
    console.Flush();
    if (const auto found = FindFreeRecord(session.files.Pmf1, start, last)) return found;
    PressAnyKey(console, state,
                "No unused records between" + NumberText(static_cast<double>(start)) + " and" +
                    NumberText(static_cast<double>(last)) + std::string(kPressAnyKey),
                true);
    return std::nullopt;
}

// The checks a number goes through once it is one; true when the employee is taken.
bool Accept(EmployeeSession& session, long number) {
    Console& console = session.GetConsole();
    Screen& screen = console.GetScreen();
    const SharedState& state = session.State();
    const bool create = session.menuMode == EmployeeMode::Create;
    const EmployeeFileHeader& header = session.Header();
    // Amend and display stop at the highest record in use. Create may go past it, up to
    // MaxEmployees.
    if (!create && number > header.HighestInUse) {
        MessageLine(screen, state, "Record not on file");
        return false;
    }
    if (number == 1) {
        MessageLine(screen, state, "Header record. Cannot be accessed");
        return false;
    }
    if (number > header.MaxEmployees) {
        MessageLine(screen, state, InstallationMaximum(header.MaxEmployees), 24);
        console.ReadKey();
        ClearRows(screen, state, 24, 1);
        // After a number beyond the maximum, the next search for a free record starts from the
        // first employee again.
        session.currentNumber = kFirstEmployee;
        return false;
    }
    const EmployeeFiles& files = session.files;
    EmployeeMainRecord main = ReadMainRecord(files.Pmf1, number);
    // Create needs a free record, the other modes one in use. The two flags differ in just the
    // refused cases: create with a used record, or amend with a free one.
    if (create != main.Free) {
        MessageLine(screen, state, create ? "Record already in use" : "Record not on file");
        return false;
    }
    // The session changes only from here on, so a number refused as free or in use leaves the
    // employee loaded before in place. The other files are read only for an accepted number.
    session.current.Main = std::move(main);
    session.current.Rates = ReadRecord<EmployeeRatesRecord>(files.Pmf2, number);
    session.current.YearToDate = ReadRecord<EmployeeYearToDateRecord>(files.Pmf3, number);
    session.current.Inclusions = ReadRecord<StandardInclusionsRecord>(files.Pmf4, number);
    session.current.Address = ReadRecord<EmployeeAddressRecord>(files.Pmf6, number);
    session.currentNumber = number;
    return true;
}

}  // namespace

std::optional<long> FindRecordInUse(const RandomFile& pmf1, long from, long last) {
    return FindRecord(pmf1, from, last, false);
}

std::optional<long> FindFreeRecord(const RandomFile& pmf1, long from, long last) {
    return FindRecord(pmf1, from, last, true);
}

std::string InstallationMaximum(long maxEmployees) {
    // One record is the header, so 201 gives "200". Shorter numbers are padded on the left to
    // three places: 51 gives " 50".
    std::string number = std::to_string(maxEmployees - 1);
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    return "At installation you requested a maximum of " + number + " employees";
}

// Returns true with the employee loaded, or false when the entry is "E" or "C". Until then it
// keeps asking.
bool SelectEmployee(EmployeeSession& session) {
    const bool create = session.menuMode == EmployeeMode::Create;
    for (;;) {
        const std::string typed = TypedNumber(session);
        if (typed == "E" || typed == "C") return false;
        std::optional<long> number;
        if (typed.empty()) {
            // One past the highest in use may lie beyond the installed maximum; Accept then
            // refuses it with the message for that.
            number = create ? session.Header().HighestInUse + 1L : NextInUse(session);
            ShowOffered(session, *number);
        } else if (create && (typed == "U" || typed == "u")) {
            number = NextFree(session);
            if (number) ShowOffered(session, *number);
        }
        if (!number) {
            if (!CheckDigits(typed)) {
                MessageLine(session.GetConsole().GetScreen(), session.State(), "Must be a NUMBER");
                continue;
            }
            number = std::stol(typed);
            // Zero is no record, so the question is simply put again, without a message.
            if (*number == 0) continue;
        }
        if (Accept(session, *number)) return true;
    }
}

}  // namespace wh::employees
