#include "framework/print_run.h"

#include "framework/dated_folder.h"
#include "framework/frame.h"
#include "framework/prompts.h"

namespace wh {

std::filesystem::path PrintFolder(const Settings& settings, const DriveMap& drives) {
    const std::filesystem::path folder = settings.printer.output.empty() ? "PRINT" : settings.printer.output;
    return folder.is_absolute() ? folder : drives.programDirectory / folder;
}

PrintDestination PrintDestinationFor(const Settings& settings, const DriveMap& drives) {
    PrintDestination destination;
    destination.outputDirectory = PrintFolder(settings, drives);
    destination.command = settings.printer.command;
    destination.pdf = settings.printer.pdf;
    return destination;
}

namespace {

// Where a delivered printout went, for the message line.
std::string WherePrintoutWent(const PrintDestination& destination, const DeliveryResult& result,
                              const std::filesystem::path& programDirectory) {
    if (result.keptAs.empty()) return "Printout sent to " + destination.command;
    // A folder inside the program directory is named as the settings name it: PRINT/...
    const std::filesystem::path relative = result.keptAs.lexically_relative(programDirectory);
    const bool inside = !relative.empty() && *relative.begin() != "..";
    const std::string where = "Printout kept in " + (inside ? relative : result.keptAs).string();
    if (where.size() <= static_cast<std::size_t>(Screen::kColumns)) return where;
    return "Printout kept as " + result.keptAs.filename().string();
}

}  // namespace

void DeliverPrintout(Console& console, const SharedState& state, const Settings& settings,
                     const DriveMap& drives, const PrintDocument& document) {
    PrintDestination destination = PrintDestinationFor(settings, drives);
    // The control strings in the printout are the ones of the shared state it was printed with.
    destination.codes = {state.NewPageCode, state.PrinterCodeOn, state.PrinterCodeOff};
    const DeliveryResult result = DeliverDocument(document, destination, DateTimeStamp());
    if (!result.ok) {
        PressAnyKey(console, state, result.message, true);
        return;
    }
    // The screen the operator comes back to says where the printout went, until the next key.
    Screen drawn;
    InfoMessage(drawn, state, WherePrintoutWent(destination, result, drives.programDirectory));
    std::array<Cell, Screen::kColumns> messageLine;
    for (int column = 1; column <= Screen::kColumns; ++column)
        messageLine[static_cast<std::size_t>(column - 1)] = drawn.At(Screen::kRows, column);
    console.NoticeUntilNextKey(messageLine);
}

}  // namespace wh
