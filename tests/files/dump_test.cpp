// The dump of a data file as JSON Lines, from small files built by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "files/dump.h"
#include "files/expected_bytes.h"
#include "framework/scratch_directory.h"

namespace wh {
namespace {

struct Dumped {
    int result;
    std::string out;
    std::string err;
};

// Keeps the two streams apart, so that the tests can tell the JSON lines from the messages about
// them.
Dumped Dump(const std::filesystem::path& file) {
    std::ostringstream out, err;
    const int result = DumpDataFile(file, out, err);
    return {result, out.str(), err.str()};
}

std::string Bytes(const RecordBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Dump, RandomFileRecordByRecordWithTextsAsCodePage437) {
    ScratchDirectory dir;
    ExpectedBytes first(64), second(64);
    // The bytes 9C and 01 follow SALES directly. The first comes out as a pound sign and the
    // second as a JSON escape, and 18 spaces fill the name up to 25. In the second record FF FF
    // reads as a signed -1.
    first.Raw(0, {1, 0}).Text(2, "SALES").Raw(7, {0x9C, 0x01});
    second.Raw(0, {0xFF, 0xFF}).Text(2, "A\"B\\");
    // The kind of file is taken from its name without regard to case or extension, so dtab.xyz is
    // read as DTAB.
    PutFileBytes(dir / "dtab.xyz", Bytes(first.Bytes()) + Bytes(second.Bytes()) + "abc");
    const Dumped d = Dump(dir / "dtab.xyz");
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(
        d.out,
        "{\"record\":1,\"DepartmentNumber\":1,\"DepartmentName\":\"SALES\u00a3\\u0001                  \"}\n"
        "{\"record\":2,\"DepartmentNumber\":-1,\"DepartmentName\":\"A\\\"B\\\\                     \"}\n");
    // Loose bytes at the end are reported as a message only: the whole records are still shown and
    // the result stays 0.
    EXPECT_NE(d.err.find("3 bytes after the last whole record of 64 bytes are not shown"), std::string::npos)
        << d.err;
    PutFileBytes(dir / "dtab.xyz", Bytes(first.Bytes()) + "a");
    EXPECT_NE(Dump(dir / "dtab.xyz").err.find("1 byte after the last whole record of 64 bytes is not shown"),
              std::string::npos);
}

TEST(Dump, FirstRecordOfPiwsegIsTheHeaderAndSinglesShowShortest) {
    ScratchDirectory dir;
    ExpectedBytes header(32), segment(32);
    header.Raw(0, {20, 0, 1, 0});
    // The single nearest to 3.85 is about 3.8499999. The dump shows the shortest number that
    // stands for the same single, hence 3.85 in the expected line.
    segment.Zeros(0, 2).Raw(10, {0x66, 0x66, 0x76, 0x82}).Zeros(14, 6).Raw(18, {3, 0}).Zeros(21, 6);
    PutFileBytes(dir / "PIWSEG.001", Bytes(header.Bytes()) + Bytes(segment.Bytes()));
    const Dumped d = Dump(dir / "PIWSEG.001");
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(
        d.out,
        "{\"record\":1,\"SegmentCount\":20,\"PiwsegHeader2\":1}\n"
        "{\"record\":2,\"PiwsegProc0\":0,\"PiwsegProc2\":\"        \",\"PiwsegProc10\":3.85,"
        "\"PiwsegProc14\":0,\"PiwsegProc16\":0,\"PiwsegProc18\":3,\"PiwsegProc20\":\" \",\"PiwsegProc21\":0,"
        "\"PiwsegProc25\":0}\n");
}

TEST(Dump, GroupsShowAsArraysOfTheirFields) {
    ScratchDirectory dir;
    ExpectedBytes tax(256);
    // The zeros go down first and the chosen values over them, since bytes left as spaces would
    // not read as 0. Nine bandwidths of four bytes put the first rate at 36, and nine rates and
    // five prefix rates later the code starts at 92.
    tax.Zeros(0, 106).Raw(0, {0x00, 0x28, 0x39, 0x8F}).Raw(36, {0x00, 0x00, 0x48, 0x85}).Text(92, "329L  ");
    PutFileBytes(dir / "Taxrates", Bytes(tax.Bytes()));
    EXPECT_EQ(
        Dump(dir / "Taxrates").out,
        "{\"record\":1,\"BandWidth\":[23700,0,0,0,0,0,0,0,0],\"BandRate\":[25,0,0,0,0,0,0,0,0],"
        "\"PrefixDRate\":[0,0,0,0,0],\"EmergencyCode\":\"329L  \",\"BasicRate\":0,\"TaxEffectiveFrom\":0}\n");
}

TEST(Dump, FirstRecordOfPmf1IsTheEmployeeFileHeader) {
    ScratchDirectory dir;
    ExpectedBytes header(128), employee(128);
    // From offset 12 the header repeats a two-byte value and a one-byte code four times, and the
    // dump gathers them into two arrays. The codes at 14, 17, 20 and 23 are left as spaces.
    header.Text(0, "00.00.00").Raw(8, {2, 0, 1, 0}).Zeros(12, 2).Zeros(15, 2).Zeros(18, 2).Zeros(21, 2);
    header.Text(24, "NNNN01.00").Zeros(33, 8);
    employee.Text(4, "NOT USED");
    PutFileBytes(dir / "PMF1.001", Bytes(header.Bytes()) + Bytes(employee.Bytes()));
    const Dumped d = Dump(dir / "PMF1.001");
    EXPECT_EQ(d.result, 0);
    // Only the start of the second record is compared, because the employee's other fields were
    // left as plain spaces.
    EXPECT_TRUE(d.out.starts_with(
        "{\"record\":1,\"HeaderDate\":\"00.00.00\",\"MaxEmployees\":2,"
        "\"HighestInUse\":1,\"CycleValue\":[0,0,0,0],\"CycleCode\":[\" \",\" \",\" \",\" \"],"
        "\"CycleMark\":[\"N\",\"N\",\"N\",\"N\"],\"DataVersion\":\"01.00\","
        "\"CycleCount\":[0,0,0,0]}\n{\"record\":2,\"Surname\":\"NOT USED       \","))
        << d.out;
}

TEST(Dump, TextFilesLineByLine) {
    ScratchDirectory dir;
    // In a text file the record number is the line number, and here each line has an item name of
    // its own.
    PutFileBytes(dir / "SMPRATES.001", "90\r\n44.5\r\n4.5\r\n910406\r\n");
    EXPECT_EQ(Dump(dir / "SMPRATES.001").out,
              "{\"record\":1,\"SmpHigherRatePercent\":90}\n{\"record\":2,\"SmpLowerRate\":44.5}\n"
              "{\"record\":3,\"SmpCompensationRate\":4.5}\n{\"record\":4,\"SmpEffectiveFrom\":910406}\n");
    // The spaces around a number are not part of its value, and the lines come out in file order,
    // so 3 stays before 2.
    PutFileBytes(dir / "PMFKEY.001", " 3 \r\n 2 \r\n");
    EXPECT_EQ(Dump(dir / "PMFKEY.001").out,
              "{\"record\":1,\"EmployeeNumber\":3}\n{\"record\":2,\"EmployeeNumber\":2}\n");
}

TEST(Dump, UnknownDamagedOrMissingFilesAreReportedWithAFailure) {
    ScratchDirectory dir;
    PutFileBytes(dir / "NOTES.TXT", "x");
    Dumped d = Dump(dir / "NOTES.TXT");
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(d.out, "");
    EXPECT_NE(d.err.find("NOTES.TXT: not a data file of a payroll"), std::string::npos) << d.err;

    PutFileBytes(dir / "CODETS.001", "\"ACME\",\"\"\r\n1.333\r\n");
    d = Dump(dir / "CODETS.001");
    EXPECT_EQ(d.result, 1);
    EXPECT_NE(d.err.find("Error 62: Input past end"), std::string::npos) << d.err;
    EXPECT_NE(d.err.find("(line 3: OvertimeRate missing)"), std::string::npos) << d.err;

    d = Dump(dir / "PMF1.001");
    EXPECT_EQ(d.result, 1);
    EXPECT_NE(d.err.find("Error 53: File not found"), std::string::npos) << d.err;
    // A dump only reads, so trying to open a missing data file must not create it.
    EXPECT_FALSE(std::filesystem::exists(dir / "PMF1.001"));
}

}  // namespace
}  // namespace wh
