#include "framework/state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/scratch_directory.h"
#include "support/expect_failure.h"

namespace wh {
namespace {

// Every byte value, a trailing blank and line ends inside the texts.
std::string EveryByte() {
    std::string text;
    // The counter is an int because an eight-bit one could never reach 256 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte)
        text += static_cast<char>(byte);
    return text + " ";
}

SharedState OddState() {
    SharedState state;
    state.NewPageCode = "\f";
    state.PrinterCodeOn = "\x1bW1\r\n";
    // Five characters that look like an escape. If the writer left the backslashes alone, the
    // reader could turn them into the letter A.
    state.PrinterCodeOff = "\\x41\\";
    state.UnusedText1 = EveryByte();
    // The reader must split a line at its first equals sign, or this text would lose its
    // beginning.
    state.UnusedText2 = "=Name=value=";
    state.BannerText = "  Banner   ";
    // The literal is in two parts because B is a hex digit and would otherwise be drawn into the
    // escape \x9C.
    state.CompanyName =
        "A\x9C"
        "B Ltd  ";
    state.CurrentDate = "18.05.91";
    state.CurrentDateNumber = 910518;
    state.IndexFlag = "WHMAIN";
    state.StatusText = " D 3 ";
    state.DataDrive = {"A", "B", "C", "D", ""};
    state.DataExtension = ".002";
    state.CapitalTitles = -32768;
    for (std::size_t i = 0; i < state.Colours.size(); ++i)
        state.Colours[i] = static_cast<int>(i % 16);
    state.FillCharacter = "_";
    return state;
}

// A field added to SharedState needs a line here as well, or its loss on the way through the file
// goes unnoticed.
void ExpectSameState(const SharedState& a, const SharedState& b) {
    EXPECT_EQ(a.NewPageCode, b.NewPageCode);
    EXPECT_EQ(a.PrinterCodeOn, b.PrinterCodeOn);
    EXPECT_EQ(a.PrinterCodeOff, b.PrinterCodeOff);
    EXPECT_EQ(a.UnusedText1, b.UnusedText1);
    EXPECT_EQ(a.UnusedText2, b.UnusedText2);
    EXPECT_EQ(a.BannerText, b.BannerText);
    EXPECT_EQ(a.CompanyName, b.CompanyName);
    EXPECT_EQ(a.CurrentDate, b.CurrentDate);
    EXPECT_EQ(a.CurrentDateNumber, b.CurrentDateNumber);
    EXPECT_EQ(a.IndexFlag, b.IndexFlag);
    EXPECT_EQ(a.StatusText, b.StatusText);
    EXPECT_EQ(a.DataDrive, b.DataDrive);
    EXPECT_EQ(a.DataExtension, b.DataExtension);
    EXPECT_EQ(a.CapitalTitles, b.CapitalTitles);
    EXPECT_EQ(a.Colours, b.Colours);
    EXPECT_EQ(a.FillCharacter, b.FillCharacter);
}

TEST(StateFile, EveryFieldComesBackUnchangedThroughTheFile) {
    ScratchDirectory home;
    const std::filesystem::path file = home.Path() / "state";
    const SharedState state = OddState();
    WriteStateFile(file, state);
    ExpectSameState(ReadStateFile(file), state);

    EXPECT_EQ(FileMode(file), 0600u);
    // One line per field plus the first; nothing but printable ASCII.
    const std::string text = FormatStateFile(state);
    // The terms are the first line, the eleven fields up to StatusText, five drives, DataExtension
    // with CapitalTitles, 24 colours and FillCharacter: 44 in all. Line ends inside a text must be
    // escaped, or the count would be higher.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 11 + 5 + 2 + 24 + 1);
    for (char c : text)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << static_cast<int>(c);
}

TEST(StateFile, FractionalDateNumberAndCrLfLinesAreRead) {
    SharedState state = OddState();
    // 1.1 has no exact binary form and the comparison is exact, so enough digits must be written
    // to give back the same float.
    state.CurrentDateNumber = 1.1f;
    std::string text = FormatStateFile(state);
    // The search goes on two characters later, behind the new pair; one character later it would
    // find the same line feed again and never finish.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\r\n");
    ExpectSameState(ParseStateFile(text, "s"), state);
}

TEST(StateFile, BadFilesAreRefusedNamingTheLineAndTheFault) {
    const std::string good = FormatStateFile(OddState());
    // Changes the first place where `from` occurs. It has to occur in the good text, since replace
    // throws when find gives npos.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "state file f: is empty"},
        {"PAYROLL\n", "line 1: is not a shared state file"},
        {replaced("PrinterCodeOn=", "PrinterCodeOff="), "line 3: expected PrinterCodeOn="},
        {replaced("CompanyName=A", "CompanyName=\\q"), "line 8: bad escape"},
        {replaced("CompanyName=A", "CompanyName=\\x4"), "line 8: bad escape"},
        {replaced("CurrentDateNumber=910518", "CurrentDateNumber=9105x"),
         "line 10: CurrentDateNumber must be a number"},
        {replaced("CurrentDateNumber=910518", "CurrentDateNumber=inf"),
         "line 10: CurrentDateNumber must be a finite"},
        {replaced("CapitalTitles=-32768", "CapitalTitles=40000"),
         "line 19: CapitalTitles must be an integer"},
        {replaced("Colour2=1\n", "Colour2=16\n"), "line 21: Colour2 must be a colour number from 0 to 15"},
        {replaced("Colour2=1\n", "Colour2=\n"), "line 21: Colour2 must be a number"},
        {good.substr(0, good.find("FillCharacter")),
         "state file f: ends after line 43, without FillCharacter"},
        {good.substr(0, good.size() - 1), "line 44: has no line end after FillCharacter"},
        {good + "Extra=1\n", "line 45: unexpected line"},
    };
    for (const auto& c : cases)
        test::ExpectFailure<StateFileError>([&] { ParseStateFile(c.text, "f"); }, c.message);
}

TEST(StateFile, MissingFileIsAStateFileError) {
    ScratchDirectory home;
    // A file that cannot be opened gives the same exception type as a malformed one, so a caller
    // needs one handler.
    EXPECT_THROW(ReadStateFile(home.Path() / "none"), StateFileError);
}

}  // namespace
}  // namespace wh
