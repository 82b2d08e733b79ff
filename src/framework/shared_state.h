// The block of values that passes unchanged from module to module, in the order every module knows it.
#pragma once

#include <array>
#include <string>

namespace wh {

// The 24 colour roles of a colour scheme, in their order in the shared state.
enum class ColourRole {
    Background,
    Label,
    FieldNumber,
    Border,
    TitleText,
    TitleBack,
    MenuText,
    MenuBack,
    MessageText,
    MenuNumber,
    MessageBack,
    PromptText,
    BoxText,
    BoxBack,
    EntryText,
    EntryBack,
    EnteredText,
    EnteredBack,
    ValueBack,
    ValueText,
    PanelHeading,
    Shadow,
    Question,
    Answer,
};
constexpr std::size_t kColourRoleCount = 24;
using ColourScheme = std::array<int, kColourRoleCount>;

// Truth values of the suite.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

struct SharedState {
    std::string NewPageCode;
    std::string PrinterCodeOn;
    std::string PrinterCodeOff;
    std::string UnusedText1;  // carried for the modules outside this system
    std::string UnusedText2;
    std::string BannerText;  // 16 characters; the title bar shows the first 7
    std::string CompanyName;
    std::string CurrentDate;      // DD.MM.YY
    float CurrentDateNumber = 0;  // YYMMDD
    std::string IndexFlag;
    std::string StatusText;                // the five flags of STATUS.PAY
    std::array<std::string, 5> DataDrive;  // DataDrive1 .. DataDrive5, one letter each
    std::string DataExtension;
    int CapitalTitles = kTrue;
    ColourScheme Colours{};
    std::string FillCharacter;

    int Colour(ColourRole role) const { return Colours[static_cast<std::size_t>(role)]; }
    const std::string& DataDriveSetting(int number) const {
        return DataDrive.at(static_cast<std::size_t>(number - 1));
    }
};

}  // namespace wh
