// The entries that every page of the company details screen takes.
#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/values.h"
#include "modules/tables/company_pages.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

ColourPair EntryColours(const SharedState& state) {
    return Colours(state, ColourRole::EntryText, ColourRole::EntryBack);
}

}  // namespace

std::optional<std::string> EnterText(CompanyScreen& screen, int row, int column, int width) {
    screen.console.GetScreen().Locate(row, column);
    FieldEditorInput input{.length = width,
                           .entryColours = EntryColours(screen.state),
                           .keepDefault = true,
                           .cancelAllowed = true,
                           .takesQuotes = false};
    const FieldEditorResult entry = FieldEditor(screen.console, screen.state, input);
    // Only [Esc] cancels (a single "c" typed is a text like any other here, taken as the editor gives it:
    // "C"), so the cancel is told by the raw result; what stood in the field before comes back.
    if (entry.raw == "\x1b") {
        ShowValue(screen, row, column, entry.shown, static_cast<std::size_t>(width));
        return std::nullopt;
    }
    return entry.result;
}

// Each typed character is shown as an asterisk, so that the password is never on the screen.
std::optional<std::string> EnterSecret(CompanyScreen& screen, int row, int column, int width) {
    screen.console.GetScreen().Locate(row, column);
    FieldEditorInput input{.length = width,
                           .entryColours = EntryColours(screen.state),
                           .keepDefault = true,
                           .cancelAllowed = true,
                           .echo = '*',
                           .takesQuotes = false};
    const FieldEditorResult entry = FieldEditor(screen.console, screen.state, input);
    if (entry.raw == "\x1b") return std::nullopt;
    return entry.result;
}

void ShowValue(CompanyScreen& screen, int row, int column, std::string_view value, std::size_t width) {
    PutAt(screen.console.GetScreen(), row, column, Fitted(value, width),
          Colours(screen.state, ColourRole::ValueText, ColourRole::ValueBack));
}

void DrawPageFrame(CompanyScreen& screen, int page) {
    Screen& display = screen.console.GetScreen();
    TitleBar(display, screen.state,
             ScreenTitle(screen.state, "AMEND COMPANY DETAILS", "Amend Company Details"));
    PutAt(display, 5, 68, "Page " + std::to_string(page) + " of 3",
          Colours(screen.state, ColourRole::FieldNumber, ColourRole::Background));
}

void Refuse(CompanyScreen& screen, std::string_view message) {
    MessageLine(screen.console.GetScreen(), screen.state, message);
    screen.refusalShown = true;
}

void Accepted(CompanyScreen& screen) {
    if (screen.refusalShown) ShowFieldQuestionMessage(screen);
}

void ShowFieldQuestionMessage(CompanyScreen& screen) {
    InfoMessage(screen.console.GetScreen(), screen.state, kFieldQuestionMessage);
    screen.refusalShown = false;
}

}  // namespace wh::tables
