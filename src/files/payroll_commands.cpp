#include "files/payroll_commands.h"

#include <sstream>

#include "files/csv_export.h"
#include "framework/file_replace.h"
#include "framework/general_error.h"
#include "framework/payroll_location.h"

namespace wh {

int ExportCommand(const PayrollCommand& command, const std::string& what,
                  const std::optional<std::filesystem::path>& file, std::ostream& out, std::ostream& err) {
    try {
        const PayrollLocation payroll = LocatePayroll(command.home, command.assignments);
        std::ostringstream csv;
        if (what == "employees") {
            ExportEmployees(payroll.state, payroll.drives, csv);
        } else {
            ExportTables(payroll.state, payroll.drives, csv);
        }
        if (file) {
            ReplaceFileWhole(*file, csv.str(), file->string());
        } else {
            out << csv.str() << std::flush;
        }
        return 0;
    } catch (const NoPayroll& error) {
        err << "wageharbour: " << error.what() << "\n";
        return 2;
    } catch (const GeneralError& error) {
        err << GeneralErrorReport(error) << "\n";
        return 1;
    }
}

}  // namespace wh
