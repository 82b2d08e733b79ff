// The employee record card: one page per employee, the fixed 50-line form of the card with the employee's
// master data placed at its columns, and a 51st line for the director notice.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/company_files.h"
#include "framework/screen.h"
#include "shared/employee_selection.h"

namespace wh::eprint {

constexpr std::size_t kCardTemplateLines = 50;
constexpr std::size_t kCardLines = 51;

// The fixed text of the card, loaded from its data lines up to the marker "NO MORE", each padded to 80.
std::vector<std::string> LoadRecordCardTemplate();

// The 51 lines of one employee's card.
using RecordCardLines = std::array<std::string, kCardLines>;

// Fills `lines` with the employee's card; a run passes the same lines for every card, so that their room
// is taken once. `codeTable` describes the payment and deduction codes; `screen` takes the operator's beep
// for an amount too large for its column.
void FillRecordCard(RecordCardLines& lines, std::span<const std::string> cardTemplate,
                    const WalkedEmployee& employee, const std::array<PayElement, kPayElementCount>& codeTable,
                    Screen& screen);

// The surname as the messages show it: up to its first double blank (the whole field when it holds none
// or begins with one).
std::string ShortSurname(std::string_view surname);

}  // namespace wh::eprint
