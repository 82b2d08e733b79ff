// Where the printouts of a module go, as the installation's settings say: each run of a printout is one
// document, handed over when the run is finished.
#pragma once

#include <filesystem>
#include <string>

#include "framework/console.h"
#include "framework/data_file_set.h"
#include "framework/printer_output.h"
#include "framework/settings.h"
#include "framework/shared_state.h"

namespace wh {

// The folder of kept printouts: printer.output (a relative folder lies in the program directory), by
// default <program directory>/PRINT.
std::filesystem::path PrintFolder(const Settings& settings, const DriveMap& drives);

// The printout folder: printer.output (a relative folder lies in the program directory), by default
// <program directory>/PRINT; and printer.command, when set.
PrintDestination PrintDestinationFor(const Settings& settings, const DriveMap& drives);

// Delivers the finished document. When the print command fails, the message line says where the printout
// was kept (with the beep) and a key is awaited, so that the operator knows it was not printed.
void DeliverPrintout(Console& console, const SharedState& state, const Settings& settings,
                     const DriveMap& drives, const PrintDocument& document);

}  // namespace wh
