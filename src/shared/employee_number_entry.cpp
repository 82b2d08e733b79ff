/*
 * Asks for an employee number, or finds the next employee when the operator presses Enter alone.
 * Both functions share the caller's current: the walk starts one past it, and an employee found or
 * typed becomes its new value. The entry loop goes on until it has a number or the operator
 * leaves. A typed number is checked against the file header only, while the walk reads the records
 * and passes over free ones and leavers.
 */
#include "shared/employee_number_entry.h"

#include <algorithm>
#include <string>

#include "files/employee_files.h"
#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/values.h"

namespace wh {
namespace {

constexpr int kDefaultRow = 19;
constexpr int kDefaultColumn = 32;
constexpr int kMessageRow = 25;
constexpr int kRunningNumberColumn = 54;
// The running number reaches the terminal every this many records: often enough to watch, not a redraw a
// record.
constexpr long kRunningNumberStep = 10;
constexpr std::string_view kLabel = "Employee No : ";

void ClearMessageLine(Screen& screen, const SharedState& state) {
    ClearToEndOfRow(screen, state, kMessageRow, 1);
}

// An error that waits for a key, then leaves the message line clear.
void Notice(Console& console, const SharedState& state, const std::string& message) {
    PressAnyKey(console, state, message, true);
    ClearMessageLine(console.GetScreen(), state);
}

bool IsLeaver(const EmployeeMainRecord& record) {
    return record.LeaverStatus == "8";
}

std::string Number(long n) {
    return NumberText(static_cast<double>(n));
}

}  // namespace

// Walks upwards from a record number to the first employee in use and shows that number in the
// entry field. When there is none the operator is told, and the empty result lets the caller ask
// again.
std::optional<long> FindNextInUse(Console& console, const SharedState& state, const RandomFile& pmf1,
                                  long from, long& current, int entryRow, int entryColumn) {
    Screen& screen = console.GetScreen();
    const long start = std::max(from, kFirstEmployee);
    // The maximum takes in the header record: with 101, the employees are records 2 to 101 and the
    // message below gives 100.
    const long last = ReadHeader(pmf1).MaxEmployees;
    // Record `last` is an employee record like the others, so the walk may start there.
    if (start > last) {
        Notice(console, state,
               " Maximum employees specified was" + Number(last - 1) + " " + " - Press any key to continue");
        // The next walk starts again with the first employee.
        current = kFirstEmployee - 1;
        return std::nullopt;
    }
    InfoMessage(screen, state, "Please wait - checking record" + Number(start));
    for (long n = start; n <= last; ++n) {
        PrintAt(screen, kMessageRow, kRunningNumberColumn, std::to_string(n));
        // A walk from record 2 brings the terminal up to date at records 2, 12, 22 and so on.
        if ((n - start) % kRunningNumberStep == 0) console.Flush();
        const EmployeeMainRecord record = ReadMainRecord(pmf1, n);
        if (record.Free || IsLeaver(record)) continue;
        current = n;
        // The three blanks wipe what is left of a longer number: a 7 written over 1234 covers all
        // four places.
        PutAt(screen, entryRow, entryColumn, std::to_string(n) + "   ",
              Colours(state, ColourRole::Answer, ColourRole::Background));
        return n;
    }
    // Here current stays as it was, so pressing Enter again walks the same records.
    Notice(
        console, state,
        "No records in use between" + Number(start) + " and" + Number(last) + " - press any key to continue");
    return std::nullopt;
}

std::optional<long> EmployeeNumberEntry(Console& console, const SharedState& state, const RandomFile& pmf1,
                                        const EmployeeNumberPrompt& prompt, long& current) {
    Screen& screen = console.GetScreen();
    // Row 0 asks for the default place; the column of the prompt is then ignored.
    const int row = prompt.row == 0 ? kDefaultRow : prompt.row;
    const int column = prompt.row == 0 ? kDefaultColumn : prompt.column;
    // The label has 14 characters, so from column 32 the entry starts at column 46.
    const int entryColumn = column + static_cast<int>(kLabel.size());
    for (;;) {
        PutAt(screen, row, column, kLabel, Colours(state, ColourRole::Question, ColourRole::Background));
        FieldEditorInput input{.length = 4,
                               .entryColours = Colours(state, ColourRole::Answer, ColourRole::Background),
                               .keepDefault = false,
                               .cancelAllowed = true};
        const std::string entry = FieldEditor(console, state, input).result;
        // A refusal stays on the message line while the next number is typed.
        ClearMessageLine(screen, state);
        if (entry.empty()) {
            if (!prompt.nextOnEnter) return std::nullopt;
            // A walk without a result asks again. If it began past the last record, current has
            // been reset and the next Enter starts with the first employee.
            if (auto found = FindNextInUse(console, state, pmf1, current + 1, current, row, entryColumn))
                return found;
            continue;
        }
        if (entry == "V" || entry == "v") {
            InfoMessage(screen, state,
                        "You are using WAGEHARBOUR version " + std::string(kVersionText.substr(1)) +
                            "   -   press any key");
            console.ReadKey();
            ClearMessageLine(screen, state);
            continue;
        }
        if (entry == "E" || entry == "C") return std::nullopt;
        // Must come before stol, which throws on text without a number; with at most four
        // characters the value cannot overflow.
        if (!CheckDigits(entry)) {
            MessageLine(screen, state, "Must be a NUMBER");
            continue;
        }
        const long number = std::stol(entry);
        // Record 0 does not exist and record 1 is the header.
        if (number < kFirstEmployee) {
            MessageLine(screen, state, "Header record - not accessible");
            continue;
        }
        // The record itself is not read here, so the number of a free record or of a leaver is
        // returned too, and the caller has to look.
        if (number > ReadHeader(pmf1).HighestInUse) {
            MessageLine(screen, state, "Record not on file");
            continue;
        }
        current = number;
        return number;
    }
}

}  // namespace wh
