#include "framework/print_run.h"

#include "framework/dated_folder.h"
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

void DeliverPrintout(Console& console, const SharedState& state, const Settings& settings,
                     const DriveMap& drives, const PrintDocument& document) {
    PrintDestination destination = PrintDestinationFor(settings, drives);
    // The control strings in the printout are the ones of the shared state it was printed with.
    destination.codes = {state.NewPageCode, state.PrinterCodeOn, state.PrinterCodeOff};
    const DeliveryResult result = DeliverDocument(document, destination, DateTimeStamp());
    if (!result.ok) PressAnyKey(console, state, result.message, true);
}

}  // namespace wh
