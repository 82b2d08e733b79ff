// The three pages of the company details screen and what their fields share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/company_files.h"
#include "framework/console.h"
#include "framework/random_file.h"
#include "framework/shared_state.h"

namespace wh::tables {

// The details being amended (a copy in memory until they are saved) and the fund table they refer to.
struct CompanyScreen {
    Console& console;
    const SharedState& state;
    CompanyDetails details;
    const RandomFile& pfco;
    // A refusal stands on the message line (in place of the field question's message).
    bool refusalShown = false;
};

// The message line under the field question, and while a field is entered.
constexpr std::string_view kFieldQuestionMessage =
    "Enter the field number or [E] to end & save or [Esc] to abandon";

constexpr int kLastPage1Field = 9;
constexpr int kLastPage2Field = 42;
constexpr int kLastField = 48;

// Takes an entry of `width` at (row, column) with the value shown there as the default. Nothing when the
// operator pressed [Esc]; an empty text to keep the value; otherwise the editor's result (a single c, e,
// y or n in capitals). A double quote cannot be typed (CODETS could not hold it): the editor refuses it
// with the beep.
std::optional<std::string> EnterText(CompanyScreen& screen, int row, int column, int width);
// The same, echoing every typed character as an asterisk.
std::optional<std::string> EnterSecret(CompanyScreen& screen, int row, int column, int width);
// Shows a stored value in the value colours, padded or cut to `width`.
void ShowValue(CompanyScreen& screen, int row, int column, std::string_view value, std::size_t width);
// An error on the message line, with the beep; it stays until the next entry is accepted.
void Refuse(CompanyScreen& screen, std::string_view message);
// An entry was accepted: a refusal still shown gives way to the field question's message.
void Accepted(CompanyScreen& screen);
// The field question's message on the message line.
void ShowFieldQuestionMessage(CompanyScreen& screen);

// The title bar and "Page n of 3" that every page starts with.
void DrawPageFrame(CompanyScreen& screen, int page);

void DrawPage1(CompanyScreen& screen);
void EditPage1Field(CompanyScreen& screen, int field);
void DrawPage2(CompanyScreen& screen);
void EditPage2Field(CompanyScreen& screen, int field);
void DrawPage3(CompanyScreen& screen);
void EditPage3Field(CompanyScreen& screen, int field);

}  // namespace wh::tables
