/*
 * Connects a finished document to the installation's settings: it works out the destination,
 * stamps the run with the local time and shows a failed delivery to the operator.
 */
#include "framework/print_run.h"

#include <chrono>
#include <ctime>

#include "framework/prompts.h"

namespace wh {

PrintDestination PrintDestinationFor(const Settings& settings, const DriveMap& drives) {
    PrintDestination destination;
    const std::filesystem::path folder = settings.printer.output.empty() ? "PRINT" : settings.printer.output;
    destination.outputDirectory = folder.is_absolute() ? folder : drives.programDirectory / folder;
    destination.command = settings.printer.command;
    destination.pdf = settings.printer.pdf;
    // `codes` still has its defaults here; DeliverPrintout fills it in, as this function does not
    // see the shared state.
    return destination;
}

std::string PrintStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // The stamp resolves to one second, so two printouts can share it; KeepDocument then numbers
    // the later file if the titles match too.
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void DeliverPrintout(Console& console, const SharedState& state, const Settings& settings,
                     const DriveMap& drives, const PrintDocument& document) {
    PrintDestination destination = PrintDestinationFor(settings, drives);
    // The control strings in the printout are the ones of the shared state it was printed with.
    destination.codes = {state.NewPageCode, state.PrinterCodeOn, state.PrinterCodeOff};
    // The stamp matters only if a file is kept. A print folder that cannot be used throws
    // GeneralError, which passes through here without a message line.
    const DeliveryResult result = DeliverDocument(document, destination, PrintStamp());
    if (!result.ok) PressAnyKey(console, state, result.message, true);
}

}  // namespace wh
