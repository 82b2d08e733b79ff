/*
 * Reads the department names into a table indexed by department number, and finds a name from the
 * code text by turning that text into a number first. Slot 0 is not filled by the loading loop and
 * serves as the answer for codes that match no department.
 */
#include "modules/eprint/departments.h"

#include "files/company_files.h"
#include "framework/random_file.h"

namespace wh {

DepartmentNames LoadDepartmentNames(const SharedState& state, const DriveMap& drives) {
    DepartmentNames names;
    const RandomFile dtab = OpenDataFile(state, drives, DataFile::DTAB, OpenMode::ReadOnly);
    for (int n = 1; n <= kDepartmentCount; ++n) {
        const DepartmentRecord department = ReadRecord<DepartmentRecord>(dtab, n);
        const std::string& name = department.DepartmentName;
        names[static_cast<std::size_t>(n)] = name.empty() || name.front() == ' ' ? " " : name;
    }
    return names;
}

// Blanks are dropped anywhere and reading stops at the first character that does not fit: " 7"
// gives 7, "4.5" gives 4.5, and "" or "A1" gives 0.
double DepartmentValue(std::string_view code) {
    std::string text;
    for (char c : code)
        if (c != ' ') text.push_back(c);
    std::size_t i = 0;
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
    double value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    return sign * value;
}

const std::string& DepartmentNameOf(const DepartmentNames& names, std::string_view code) {
    const double value = DepartmentValue(code);
    // A code that is not a department number (a fraction, or out of range) names no department.
    if (value < 1 || value > kDepartmentCount || value != static_cast<int>(value)) return names[0];
    return names[static_cast<std::size_t>(value)];
}

}  // namespace wh
