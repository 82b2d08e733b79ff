// The employee import on arbitrary file contents, checked against a small payroll without writing: every
// row is refused with a line of the report or counted, never undefined behaviour; a refused file is
// reported line by line, a passing one counts each of its employees once.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/csv_reader.h"
#include "framework/general_error.h"
#include "fuzz_support.h"
#include "modules/create/new_payroll.h"
#include "modules/employees/employee_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    using namespace wh::employees;
    static const SharedState state = [] {
        SharedState made;
        made.DataDrive.fill("C");
        made.DataExtension = ".001";
        made.CurrentDate = "31.12.91";
        made.CurrentDateNumber = 911231;
        return made;
    }();
    static const DriveMap drives = [] {
        std::filesystem::create_directories(FuzzDirectory() / "C");
        DriveMap made{FuzzDirectory(), {}};
        create::NoProgress quiet;
        create::CreatePayroll(state, made, {"FUZZ LTD", 5, "SECRET", std::nullopt}, quiet);
        return made;
    }();
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    const ImportOutcome outcome = ImportEmployees(state, drives, csv, "f.csv", false);
    for (const std::string& error : outcome.errors)
        Require(error.rfind("f.csv line ", 0) == 0);
    if (outcome.errors.empty()) {
        const CsvText text = ReadCsv(csv);
        Require(!text.rows.empty());
        Require(static_cast<std::size_t>(outcome.created + outcome.updated + outcome.unchanged) ==
                text.rows.size() - 1);
    }
    return 0;
}
