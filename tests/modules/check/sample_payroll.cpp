#include "modules/check/sample_payroll.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "modules/create/expected_payroll.h"

namespace wh::test {
namespace {

std::size_t RecordLength(const std::string& file) {
    static const std::map<std::string, std::size_t> lengths{
        {"PMF1", 128}, {"PMF2", 128},   {"PMF3", 128}, {"PMF4", 128}, {"PMF5", 160},    {"PMF6", 256},
        {"PMF7", 640}, {"PIWSEG", 32},  {"PFCO", 480}, {"DTAB", 64},  {"PAYE", 64},     {"NIRATES", 512},
        {"EBTAB", 256}, {"TAXRATES", 256}};
    return lengths.at(file);
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    return bytes;
}

// An employee in use: the fields every employee record holds, the rest as the free record has them.
struct Employee {
    long number;
    std::string surname, sex, dept, payFrequency, paymentMethod, rateIndicator;
    std::string rateOfPay;    // MBF double bytes
    std::string hoursWorked;  // MBF single bytes
};

void LayEmployee(SamplePayroll& p, const Employee& e) {
    std::string surname = e.surname;
    surname.resize(15, ' ');
    p.Put("PMF1", e.number, 4, surname);
    p.Put("PMF1", e.number, 26, e.sex + "N " + e.dept + "329L   " + e.payFrequency + e.paymentMethod);
    p.Put("PMF1", e.number, 100, e.rateIndicator);
    p.PutHex("PMF1", e.number, 101, e.rateOfPay);
    p.PutHex("PMF1", e.number, 109, e.hoursWorked);
    p.Put("PMF3", e.number, 28, "A");  // NiLetter
}

}  // namespace

SamplePayroll::SamplePayroll(int employees) : files(ExpectedPayroll("SAMPLE LTD", employees, "SECRET")) {
    // Header: HighestInUse 5, dated when employee 5 was created.
    Put("PMF1", 1, 0, "01.04.91");
    PutHex("PMF1", 1, 10, "05 00");
    // 4125 thousandths is 00 00 00 00 00 E8 00 8D, 3950 hundredths 00 E0 76 8C, 2500000 thousandths
    // 00 00 00 00 80 96 18 96 and 208000 hundredths 00 20 4B 92.
    LayEmployee(*this, {2, "Smith", "M", "5 ", "W", "C", "H", "00 00 00 00 00 E8 00 8D", "00 E0 76 8C"});
    LayEmployee(*this, {3, "Adams", "F", "12", "M", "T", "A", "00 00 00 00 80 96 18 96", "00 20 4B 92"});
    LayEmployee(*this, {5, "Lee", "M", "  ", "W", "C", "H", "00 00 00 00 00 E8 00 8D", "00 00 00 00"});
    Put("PMF1", 2, 40, "250571");        // BirthDate
    Put("PMF1", 3, 52, "123456Lloyds");  // SortCode, BankName
    Put("PMF2", 2, 4, "AB123456C");      // NiNumber
    // Smith's inclusions: 01 basic pay 162.94 (16294 pence: 00 98 7E 8E), 11 bonus 10.00 (1000: 00 00 7A 8A),
    // InclusionCount 2 (00 00 00 82).
    PutHex("PMF4", 2, 4, "00 00 00 82");
    Put("PMF4", 2, 8, "01");
    PutHex("PMF4", 2, 10, "00 98 7E 8E");
    Put("PMF4", 2, 18, "11");
    PutHex("PMF4", 2, 20, "00 00 7A 8A");
    // Smith's first scheme: an active PPP with fund 1, paid by cheque, 5.00 a cycle (500: 00 00 7A 89).
    Put("PMF7", 2, 0, "YPPP  010491Y ");
    PutHex("PMF7", 2, 14, "01 00");
    Put("PMF7", 2, 41, "Q");
    PutHex("PMF7", 2, 42, "00 00 7A 89");
    // Pay element 11 on line 7 of CODETS, fund 1 in PFCO, names of departments 5 and 12.
    std::string& codets = files.at("CODETS");
    const std::string unused = "\"  \",\" \",\" \",\" \",\" \",\" \",\" \",0\r\n";
    codets.replace(codets.find(unused), unused.size(), "\"11\",\"BONUS\",\"A\",\"Y\",\"Y\",\" \",\" \",0\r\n");
    Put("PFCO", 1, 0, "ACME PENSIONS");
    Put("DTAB", 5, 2, "SALES");
    Put("DTAB", 12, 2, "WORKS");
    // Keys 00LEE , 05SMIT, 12ADAM.
    files["PMFKEY"] = " 5 \r\n 2 \r\n 3 \r\n";
}

void SamplePayroll::Put(const std::string& file, long number, std::size_t offset, std::string_view bytes) {
    std::string& contents = files.at(file);
    const std::size_t at = static_cast<std::size_t>(number - 1) * RecordLength(file) + offset;
    if (at + bytes.size() > contents.size()) throw std::out_of_range("past the end of " + file);
    contents.replace(at, bytes.size(), bytes);
}

void SamplePayroll::PutHex(const std::string& file, long number, std::size_t offset, std::string_view hex) {
    Put(file, number, offset, FromHex(hex));
}

std::filesystem::path SamplePayroll::File(const std::string& name) const {
    return Home() / "C" / (name + ".001");
}

void SamplePayroll::Write() const {
    std::filesystem::create_directories(Home() / "C");
    std::ofstream(Home() / "STATUS.PAY", std::ios::binary) << "\"" << status << "\"\r\n";
    for (const auto& [name, bytes] : files)
        std::ofstream(File(name), std::ios::binary) << bytes;
}

std::map<std::string, std::string> SamplePayroll::OnDisk() const {
    std::map<std::string, std::string> disk;
    for (const auto& entry : std::filesystem::directory_iterator(Home() / "C")) {
        std::ifstream in(entry.path(), std::ios::binary);
        disk[entry.path().stem().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return disk;
}

}  // namespace wh::test
