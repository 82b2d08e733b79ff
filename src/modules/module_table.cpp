#include "modules/module_table.h"

#include "modules/create/data_file_creation.h"
#include "modules/employees/employee_maintenance.h"
#include "modules/eprint/eprint_menu.h"
#include "modules/main/main_menu.h"
#include "modules/pensions/pensions_menu.h"
#include "modules/ssp/ssp_smp_details.h"
#include "modules/tables/tables_menu.h"
#include "modules/taxchange/bulk_tax_change.h"
#include "modules/utilities/utilities_menu.h"

namespace wh {
namespace {

// The modules kept on the second program disk of the suite.
constexpr std::string_view kProgramDisk2 = "Progam Disk 2";

// One line per module. A module of this system that is not built yet has no routine: starting it ends
// the system with a message naming it. WHCREATE's parent is its caller: it decides itself whether it
// hands over to WHMAIN or ends the system.
constexpr ModuleEntry kModules[] = {
    // name, parent, started from, disk of the checked program file, outside, routine
    {"WHMAIN", "", "every parent chain ends here", "", false, main::MainMenu},
    {"WHTABLES", "WHMAIN", "WHMAIN option 1", "", false, tables::TablesMenu},
    {"WHEMPL", "WHMAIN", "WHMAIN option 2; WHEPRINT, WHPENS, WHSSP when they finish", "", false,
     employees::EmployeeMaintenance},
    {"WHPROC", "", "WHMAIN option 3", kProgramDisk2, true, nullptr},
    {"WHPFUND", "", "WHMAIN option 4", kProgramDisk2, true, nullptr},
    {"WHYREND", "", "WHMAIN option 5", kProgramDisk2, true, nullptr},
    {"WHUTIL", "WHMAIN", "WHMAIN option 6; WHTAXCHG when it finishes", "", false, utilities::UtilitiesMenu},
    {"WHEPRINT", "WHEMPL", "WHEMPL option 4", "", false, eprint::EmployeePrintouts},
    {"WHSSP", "WHEMPL", "WHEMPL option 5", "", false, ssp::SspSmpDetails},
    {"WHPENS", "WHEMPL", "WHEMPL option 6", "", false, pensions::PensionsMenu},
    {"WHTAXCHG", "WHUTIL", "WHUTIL option 2", "", false, taxchange::BulkTaxCodeChange},
    {"WHCREATE", "", "WHUTIL option 3, or the installation", "", false, create::DataFileCreation},
};

}  // namespace

std::span<const ModuleEntry> SuiteModules() {
    return kModules;
}

}  // namespace wh
