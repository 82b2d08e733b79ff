// Every text field of the company details and department names stores the field editor's result: a
// single c, e, y or n typed comes back in capitals, anything longer as typed; a double quote cannot be
// typed into a CODETS text, so it takes no place of the field.
#include <gtest/gtest.h>

#include <functional>

#include "files/company_files.h"
#include "framework/random_file.h"
#include "modules/tables/tables_fixture.h"

namespace wh::test {

namespace {

std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

TEST(TextEntries, EachFieldStoresTheEditorsResult) {
    FreshPayroll payroll;
    payroll.FillCompanyDetails();
    using Stored = std::function<std::string(const CompanyDetails&)>;
    const struct {
        const char* field;
        const char* keys;  // from the field number on, the typed text included
        std::string stored;
        Stored company;  // where CODETS holds it
    } company[] = {
        {"address line 1", "1{Enter}n{Enter}{Esc}", "N", [](auto& d) { return d.CompanyAddressLine[0]; }},
        {"bank name", "4{Enter}y{Enter}", "Y", [](auto& d) { return d.CompanyBankName; }},
        {"bank branch", "5{Enter}Yy{Enter}", "Yy", [](auto& d) { return d.CompanyBankBranch; }},
        {"tax office reference", "6{Enter}e{Enter}", "E", [](auto& d) { return d.TaxOfficeRef; }},
        {"element description", "10{Enter}{Enter}{Enter}SHIFT \"ALL\" PAY{Enter}{Enter}{Enter}{Enter}",
         "SHIFT ALL", [](auto& d) { return d.PayElements[0].ElementDescription; }},
        {"element description", "11{Enter}{Enter}c{Enter}{Enter}{Enter}{Enter}", "C",
         [](auto& d) { return d.PayElements[1].ElementDescription; }},
        {"Autopay account", "40{Enter}n{Enter}", "N", [](auto& d) { return d.AutopayAccountNo; }},
        {"Autopay reference", "41{Enter}y{Enter}", "Y", [](auto& d) { return d.AutopayRef; }},
        {"ECON reference", "43{Enter}{Enter}e{Enter}", "E", [](auto& d) { return d.SchemeRefEcon; }},
        {"COSR reference", "44{Enter}n{Enter}{Enter}", "N", [](auto& d) { return d.SchemeRefCosr; }},
    };
    const struct {
        int number;
        const char* typed;
        const char* stored;
    } departments[] = {{1, "n", "N"}, {2, "Yy", "Yy"}, {3, "c", "C"}, {4, "e", "E"}, {6, "y", "Y"}};

    std::string keys = "7{Enter}";
    for (const auto& c : company)
        keys += c.keys;
    keys += "E{Enter}8{Enter}";
    for (const auto& d : departments)
        keys += std::to_string(d.number) + "{Enter}" + d.typed + "{Enter}";
    keys += "E{Enter}";
    const SuiteRun run = payroll.Run(keys);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;

    const CompanyDetails saved = ReadCompanyDetails(payroll.DataFile("CODETS"), "C:CODETS.001");
    for (const auto& c : company)
        EXPECT_EQ(c.company(saved), c.stored) << c.field << ": " << c.keys;
    const RandomFile dtab =
        OpenDataFile(payroll.State(), payroll.Drives(), DataFile::DTAB, OpenMode::ReadOnly);
    for (const auto& d : departments)
        EXPECT_EQ(ReadRecord<DepartmentRecord>(dtab, d.number).DepartmentName, Padded(d.stored, 25))
            << "department " << d.number << ": " << d.typed;
}

}  // namespace
}  // namespace wh::test
