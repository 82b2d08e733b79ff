/*
 * Builds the exact bytes that each file of a new payroll must hold, so that tests can compare
 * whole files. One function per file fills blank Record buffers at fixed offsets, or joins lines
 * of text for CODETS, and ExpectedPayroll gathers the results in a map by file name. The PMF files
 * have one record per employee plus one, and PIWSEG ten times as many; the fund, department, PAYE
 * and rate files do not depend on the arguments. Offsets and lengths are written out here, so a
 * change of layout has to be repeated by hand.
 */
#include "modules/create/expected_payroll.h"

#include <cstdint>
#include <stdexcept>

namespace wh::test {

namespace {

// A record of blanks with values put at offsets.
class Record {
  public:
    explicit Record(std::size_t length) : bytes_(length, ' ') {}
    // The text must end within the record: replace would otherwise lengthen the string and shift
    // every record after it. Returning *this lets the calls be chained.
    Record& Text(std::size_t offset, const std::string& text) {
        bytes_.replace(offset, text.size(), text);
        return *this;
    }
    Record& Integer(std::size_t offset, int value) {
        // Two bytes, low byte first: 1000 is 0x03E8 and is stored as E8 03. Values above 65535
        // would lose their upper bits.
        const auto v = static_cast<std::uint16_t>(value);
        bytes_[offset] = static_cast<char>(v & 0xFF);
        bytes_[offset + 1] = static_cast<char>(v >> 8);
        return *this;
    }
    // `hex`: the value's bytes in file order.
    Record& Hex(std::size_t offset, const std::string& hex) {
        // Two digits make one byte. In an MBF single the last byte is the exponent plus 128 and
        // the top mantissa bit is implied: 00004885 has exponent 5 and mantissa 0xC8/256 =
        // 0.78125, and 0.78125 * 32 = 25.
        for (std::size_t i = 0; i < hex.size(); i += 2)
            bytes_[offset + i / 2] = static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return *this;
    }
    Record& Zeros(std::size_t offset, std::size_t width) {
        bytes_.replace(offset, width, std::string(width, '\0'));
        return *this;
    }
    // Six MBF singles of a column, each given as its hex bytes.
    Record& Column(std::size_t offset, const std::string (&hex)[6]) {
        // Six values of four bytes take 24 bytes, so a column at offset 6 ends just before the
        // next one at 30.
        for (std::size_t i = 0; i < 6; ++i)
            Hex(offset + 4 * i, hex[i]);
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

std::string Repeat(const std::string& record, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += record;
    return out;
}

std::string Pmf1(int max) {
    Record header(128);
    header.Text(0, "00.00.00").Integer(8, max).Integer(10, 1);
    // Steps of three leave a blank byte after each two-byte zero; the zeros from offset 33 on are
    // packed without gaps.
    for (std::size_t c = 0; c < 4; ++c)
        header.Integer(12 + 3 * c, 0);
    header.Text(24, "NNNN").Text(28, "01.00");
    for (std::size_t c = 0; c < 4; ++c)
        header.Integer(33 + 2 * c, 0);
    Record free(128);
    free.Text(4, "NOT USED").Zeros(101, 8).Zeros(109, 4);
    return header.Bytes() + Repeat(free.Bytes(), max - 1);
}

// There is no header here, but record 1 is still written, so that an employee has the same record
// number in each PMF file.
std::string Pmf2(int max) {
    Record r(128);
    r.Zeros(18, 24);
    for (std::size_t at : {43, 47, 51, 55, 60, 65, 70, 75, 80, 85, 90, 96, 100, 112})
        r.Zeros(at, 4);
    r.Text(59, "S").Text(64, "S").Text(69, "S").Zeros(116, 8);
    return Repeat(r.Bytes(), max);
}

std::string Pmf3(int max) {
    Record r(128);
    r.Zeros(0, 4).Zeros(4, 24).Zeros(29, 8).Zeros(37, 24).Zeros(61, 4).Zeros(69, 8).Zeros(77, 6);
    // The blank byte before each value, at 83, 88 and so on to 113, is left as it is.
    for (std::size_t pair = 0; pair < 7; ++pair)
        r.Zeros(84 + 5 * pair, 4);
    r.Zeros(118, 4).Zeros(123, 2);
    return Repeat(r.Bytes(), max);
}

std::string Pmf4(int max) {
    Record r(128);
    r.Zeros(4, 4);
    for (std::size_t entry = 0; entry < 12; ++entry)
        r.Zeros(10 + 10 * entry, 8);
    return Repeat(r.Bytes(), max);
}

std::string Pmf5(int max) {
    Record r(160);
    r.Zeros(0, 132).Zeros(139, 8).Text(147, "Y").Zeros(148, 6);
    return Repeat(r.Bytes(), max);
}

std::string Pmf6(int max) {
    Record r(256);
    for (std::size_t row = 0; row < 3; ++row)
        r.Zeros(124 + 13 * row, 12);
    r.Zeros(175, 40);
    return Repeat(r.Bytes(), max);
}

std::string Pmf7(int max) {
    Record r(640);
    // Six slots of 106 bytes reach offset 636, and the last four bytes complete the 640.
    for (std::size_t slot = 0; slot < 6; ++slot) {
        const std::size_t base = 106 * slot;
        r.Zeros(base + 14, 2).Zeros(base + 42, 4).Zeros(base + 47, 28).Zeros(base + 76, 24);
    }
    r.Zeros(636, 4);
    return Repeat(r.Bytes(), max);
}

// The header counts as one of the 10 * max records. Five employees give max 6, so 60 records: the
// header and 59 free segments, each with 7 at offset 18.
std::string Piwseg(int max) {
    Record header(32);
    header.Integer(0, 10 * max).Integer(2, 1);
    Record segment(32);
    segment.Zeros(0, 2).Zeros(10, 8).Integer(18, max + 1).Zeros(21, 6);
    return header.Bytes() + Repeat(segment.Bytes(), 10 * max - 1);
}

std::string Pfco() {
    return Repeat(Record(480).Text(0, "UNUSED").Bytes(), 99);
}

std::string Dtab() {
    std::string out;
    for (int n = 1; n <= 99; ++n)
        out += Record(64).Integer(0, n).Bytes();
    return out;
}

std::string Paye() {
    return Repeat(Record(64).Zeros(0, 50).Bytes(), 106);
}

const std::string kZero = "00000000";
const std::string k385 = "66667682";

std::string NiRates() {
    Record r(512);
    r.Text(0, "ABCDEF").Text(106, "ABCDEF");
    // The table is stored by column: six values in the order of the letters A to F, then the next
    // column. The first row is zero throughout.
    r.Column(6, {kZero, "00001084", "00001084", "00001084", "00001084", "00001084"});  // 0, 9 ...
    r.Column(30, {kZero, k385, k385, k385, k385, k385});
    r.Column(54, {kZero, kZero, kZero, kZero, kZero, kZero});
    // 0, 4.6, 6.6, 8.6, 10.4, 10.4
    const std::string employer[6] = {kZero, "33331383", "33335383", "9A990984", "66662684", "66662684"};
    r.Column(78, employer);
    r.Hex(102, "00000082");                                                              // 2
    r.Column(112, {kZero, "00000082", "00000082", "00000082", "00000082", "00000082"});  // 2
    r.Column(136, {kZero, "00006083", "00006083", "00006083", "00006083", "00006083"});  // 7
    r.Column(160, {kZero, k385, k385, k385, k385, k385});
    r.Column(184, {kZero, k385, k385, k385, k385, k385});
    r.Column(208, employer);
    // 0, 0.8, 2.8, 4.8, 6.6, 6.6
    r.Column(232, {kZero, "CDCC4C80", "33333382", "9A991983", "33335383", "33335383"});
    r.Hex(256, "60445E94");  // 910406
    return r.Bytes();
}

std::string EbTab() {
    Record r(256);
    r.Text(0, "ABCDEF");
    // 0, 52, 85, 130, 185, 390.01 / 51.99, 84.99, 129.99, 184.99, 390, 999999
    r.Column(6, {kZero, "00005086", "00002A87", "00000288", "00003988", "48014389"});
    // Each upper limit is a penny below the next lower limit, 51.99 before 52, so no whole-penny
    // amount falls between brackets; 999999 closes the last one.
    r.Column(30, {"C3F54F86", "E1FA2987", "71FD0188", "71FD3888", "00004389", "F0237494"});
    // 0, 226, 369, 564, 802, 1690.01 / 225.99, 368.99, 563.99, 801.99, 1690, 999999
    r.Column(54, {kZero, "00006288", "00803889", "00000D8A", "0080488A", "5240538B"});
    r.Column(78, {"71FD6188", "B87E3889", "5CFF0C8A", "5C7F488A", "0040538B", "F0237494"});
    r.Hex(102, "60445E94");
    return r.Bytes();
}

std::string TaxRates() {
    Record r(256);
    // The widths come first and the rates at 36, so 23700 goes with 25 and 999999 with 40. Bands
    // not in use are zero in both.
    r.Hex(0, "0028398F").Hex(4, "F0237494").Zeros(8, 28);           // 23700, 999999, 0 ...
    r.Hex(36, "00004885").Hex(40, "00002086").Zeros(44, 28);        // 25, 40, 0 ...
    r.Hex(72, "00002086").Zeros(76, 16);                            // 40, 0 ...
    r.Text(92, "329L  ").Hex(98, "00004885").Hex(102, "604B5E94");  // 25, 910518
    return r.Bytes();
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Codets(const std::string& companyName, const std::string& password, const CarriedItems& carried) {
    std::string passwordCode;
    // Each character becomes its code plus 317 in decimal: P is 80 and gives 397, A is 65 and
    // gives 382. The result has three digits for any byte, so the groups need no separator. The
    // cast keeps codes above 127 from going negative.
    for (const char c : password)
        passwordCode += std::to_string(static_cast<unsigned char>(c) + 317);
    std::string lines = Quoted(companyName) + "," + Quoted(carried.reservedText1) + "\r\n";
    lines += "1.333\r\n1.5\r\n2\r\n";
    lines += "\"00-00-00\",\" \",\" \",\"999/9999\"\r\n";
    lines += "0," + Quoted(carried.reservedText2) + ",1\r\n";
    // These 30 empty pay elements and the 12 other lines make the 42 that the creation reports for
    // CODETS.
    for (int element = 0; element < 30; ++element)
        lines += "\"  \",\" \",\" \",\" \",\" \",\" \",\" \",0\r\n";
    lines += "\" \"\r\n\" \"\r\n\" \"\r\n";
    lines += "0," + Quoted(passwordCode) + ",\" \",\" \"\r\n";
    lines += "\" \",\" \",\" \",\" \",0,0,0,0,\"YNN       \",\" \",0,0\r\n";
    lines += "\"Y\"," + Quoted(carried.reservedText3) + "," + Quoted(carried.reservedText4) + "," +
             std::to_string(carried.reservedInt4) + "," + std::to_string(carried.reservedInt5) + "," +
             std::to_string(carried.reservedInt6) + "\r\n";
    return lines;
}

}  // namespace

std::map<std::string, std::string> ExpectedPayroll(const std::string& companyName, int employees,
                                                   const std::string& password, const CarriedItems& carried) {
    const int max = employees + 1;
    return {
        {"CODETS", Codets(companyName, password, carried)},
        {"PMF1", Pmf1(max)},
        {"PMF2", Pmf2(max)},
        {"PMF3", Pmf3(max)},
        {"PMF4", Pmf4(max)},
        {"PMF5", Pmf5(max)},
        {"PMF6", Pmf6(max)},
        {"PMF7", Pmf7(max)},
        {"PIWSEG", Piwseg(max)},
        {"PFCO", Pfco()},
        {"DTAB", Dtab()},
        {"PAYE", Paye()},
        {"NIRATES", NiRates()},
        {"EBTAB", EbTab()},
        {"TAXRATES", TaxRates()},
        {"SSPRATES", "185,52.5\r\n52,43.5\r\n52,0\r\n80\r\n910406\r\n"},
        {"SMPRATES", "90\r\n44.5\r\n4.5\r\n910406\r\n"},
    };
}

}  // namespace wh::test
