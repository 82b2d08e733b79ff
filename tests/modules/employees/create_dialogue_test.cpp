// Create mode through the real binary: the four screens filled field by field, the skips, "Are the
// details correct" with its four answers, abandoning at each point, and the bytes of the employee files
// after each save, laid by hand over the free records they started from.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "modules/employees/detail_fixture.h"

namespace wh::test {
namespace {

constexpr long kNew = 2;  // the first employee of a new payroll

// A cash-paid weekly employee with a value in most fields of every screen.
std::map<int, std::string> CashEmployee() {
    return {
        {2, "SMITH{Enter}"},
        {3, "ja{Enter}"},
        {4, "Mr{Enter}"},
        {5, "AB123456C{Enter}"},
        {7, "1{Enter}"},
        {8, "12{Enter}"},
        {9, "250571{Enter}"},
        {10, "010491{Enter}"},
        {14, "C{Enter}"},
        {19, "W{Enter}"},
        {20, "H{Enter}"},
        {21, "4.125{Enter}"},
        {22, "39.50{Enter}"},
        {23, "1234.56{Enter}"},
        {24, "1200{Enter}"},
        {25, "-12.50{Enter}"},
        {27, "500{Enter}"},
        {28, "50.25{Enter}"},
        {29, "COR123{Enter}"},
        {31, "{Enter}10.00{Enter}11{Enter}{Enter}1000.99{Enter}{Enter}"},
        {32, "d{Enter}1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}"},
        {40, "1.750{Enter}"},
        {42, "10.50h{Enter}"},
        {45, "25{Enter}"},
        {48, "35{Enter}2{Enter}"},
        {49, "11{Enter}12.34{Enter}"},
        {57, "1 HIGH ST{Enter}"},
        {58, "PORTHAVEN{Enter}"},
        {61, "PH1 2AB{Enter}"},
        {62, "01234 567890{Enter}"},
    };
}

class CreateDialogue : public ::testing::Test {
  protected:
    void SetUp() override { before = payroll.Files(); }

    std::string Before(const std::string& file, long number = kNew) const {
        return RecordOf(before.at(file), file, number);
    }
    std::string After(const std::string& file, long number = kNew) const {
        return RecordOf(payroll.Bytes(file), file, number);
    }
    // Every file is as before but for record `kNew` of the five employee files and the header.
    void ExpectOnlyTheNewEmployee(const std::map<std::string, std::string>& records) const {
        for (const char* file : kEmployeeFiles) {
            std::string expected = before.at(file);
            if (const auto it = records.find(file); it != records.end()) {
                const std::size_t length = RecordLengthOf(file);
                expected.replace((kNew - 1) * length, length, it->second);
            }
            if (std::string(file) == "PMF1") expected.replace(0, kEmployeeRecordLength, ExpectedHeader());
            EXPECT_EQ(payroll.Bytes(file), expected) << file;
        }
    }
    // HeaderDate the current date and HighestInUse the new number.
    std::string ExpectedHeader() const {
        return RecordImage(Before("PMF1", 1)).At(0, "31.12.91").At(10, Int16(kNew)).Bytes();
    }
    void ExpectNothingWritten() const {
        for (const char* file : kEmployeeFiles)
            EXPECT_EQ(payroll.Bytes(file), before.at(file)) << file;
    }

    DetailPayroll payroll;
    std::map<std::string, std::string> before;
};

TEST_F(CreateDialogue, ACashEmployeeThroughAllFourScreens) {
    const SuiteRun run = payroll.Run(CreateKeys(CashEmployee(), false) + "{Enter}");
    ASSERT_FALSE(run.screens.empty());
    bool added = false;
    for (const Snapshot& s : run.screens)
        added = added || s.Row(25).find("The new employee has been added to the file - Press any key") !=
                             std::string::npos;
    EXPECT_TRUE(added);

    const std::string pmf1 = RecordImage(Before("PMF1"))
                                 .At(4, "SMITH          ")
                                 .At(19, "JA ")
                                 .At(22, "Mr  ")
                                 .At(26, "M")
                                 .At(29, "12")
                                 .At(31, "329L  ")
                                 .At(37, "1")
                                 .At(38, "W")
                                 .At(39, "C")
                                 .At(40, "250571")
                                 .At(46, "010491")
                                 .At(100, "H")
                                 .At(101, MbfDouble(4125))
                                 .At(109, MbfSingle(3950))
                                 .Bytes();
    const std::string pmf2 = RecordImage(Before("PMF2"))
                                 .At(4, "AB123456C")
                                 .At(18, MbfDouble(50000))
                                 .At(26, MbfDouble(50000))
                                 .At(34, MbfDouble(5025))
                                 .At(43, MbfSingle(100000))  // 1000.99 kept as whole pounds
                                 .At(60, MbfSingle(1750))
                                 .At(64, " ")
                                 .At(70, MbfSingle(1050))
                                 .At(74, "H")
                                 .At(85, MbfSingle(2500))
                                 .At(89, "P")
                                 .At(104, "COR123  ")
                                 .Bytes();
    const std::string pmf3 = RecordImage(Before("PMF3"))
                                 .At(4, MbfDouble(123456))
                                 .At(12, MbfDouble(120000))
                                 .At(20, MbfDouble(-1250))
                                 .At(28, "A")
                                 .At(29, MbfSingle(1000))
                                 .At(33, MbfSingle(1100))
                                 .Bytes();
    // Basic pay 39.50 x 4.125 = 162.9375, then 11 and 35 in code order; three entries.
    const std::string pmf4 = RecordImage(Before("PMF4"))
                                 .At(4, MbfSingle(3))
                                 .At(8, "01")
                                 .At(10, MbfSingle(16294))
                                 .At(18, "11")
                                 .At(20, MbfSingle(1234))
                                 .At(28, "35")
                                 .At(30, MbfSingle(200))
                                 .Bytes();
    const std::string pmf6 = RecordImage(Before("PMF6"))
                                 .At(0, "1 HIGH ST                ")
                                 .At(25, "PORTHAVEN                ")
                                 .At(100, "PH1 2AB ")
                                 .At(108, "01234 567890   ")
                                 .At(123, "D")
                                 .At(124, MbfSingle(100))
                                 .At(128, MbfSingle(200))
                                 .At(132, MbfSingle(300))
                                 .At(175, MbfSingle(400))
                                 .At(187, MbfSingle(500))
                                 .Bytes();
    ExpectOnlyTheNewEmployee(
        {{"PMF1", pmf1}, {"PMF2", pmf2}, {"PMF3", pmf3}, {"PMF4", pmf4}, {"PMF6", pmf6}});
}

}  // namespace
}  // namespace wh::test
