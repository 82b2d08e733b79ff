#include "modules/tables/company_details_screen.h"

#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/prompts.h"
#include "framework/values.h"
#include "modules/tables/company_pages.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

// Makes no range check: 0 counts as page 1 and 99 as page 3, so the caller must also test the
// limits. Field 10 is already page 2 and 43 page 3, which is how the "Next Screen" numbers turn
// the page without code of their own.
int PageOf(int field) {
    if (field <= kLastPage1Field) return 1;
    return field <= kLastPage2Field ? 2 : 3;
}

void DrawPage(CompanyScreen& screen, int page) {
    if (page == 1) DrawPage1(screen);
    if (page == 2) DrawPage2(screen);
    if (page == 3) DrawPage3(screen);
}

enum class Ending { Save, Abandon };

// The field loop: pages go forward only, so a field of an earlier page is refused with the beep.
Ending FieldLoop(CompanyScreen& screen) {
    Screen& display = screen.console.GetScreen();
    const SharedState& state = screen.state;
    int page = 1;
    int current = 0;
    DrawPage(screen, page);
    for (;;) {
        ShowFieldQuestionMessage(screen);
        const int row = page == 2 ? 24 : 23;
        PutAt(display, row, 35, "Field No : ", Colours(state, ColourRole::Question, ColourRole::Background));
        const int entryColumn = display.CursorColumn();
        FieldEditorInput input{.length = 2,
                               .entryColours = Colours(state, ColourRole::Answer, ColourRole::Background),
                               .keepDefault = false,
                               .cancelAllowed = true};
        const std::string entry = FieldEditor(screen.console, state, input).result;
        if (entry == "E") return Ending::Save;
        if (entry == "C") {
            if (AbandonChangesPrompt(screen.console, state) == 'Y') return Ending::Abandon;
            continue;
        }
        int field = current + 1;
        if (!entry.empty()) {
            field = CheckDigits(entry) ? std::stoi(entry) : 0;
        } else {
            PutAt(display, row, entryColumn, std::to_string(field),
                  Colours(state, ColourRole::Answer, ColourRole::Background));
        }
        if (field < 1 || field > kLastField || PageOf(field) < page) {
            display.Beep();
            continue;
        }
        if (PageOf(field) > page) {
            // The new page's first Enter selects the field chosen.
            page = PageOf(field);
            current = field - 1;
            DrawPage(screen, page);
            continue;
        }
        if (page == 1) EditPage1Field(screen, field);
        if (page == 2) EditPage2Field(screen, field);
        if (page == 3) EditPage3Field(screen, field);
        current = field;
    }
}

}  // namespace

void AmendCompanyDetails(ModuleContext& context) {
    // The screen keeps only a reference to this file, so it must be declared first and stay open
    // until the field loop has ended.
    const RandomFile pfco = OpenDataFile(context.state, context.drives, DataFile::PFCO, OpenMode::ReadOnly);
    CompanyScreen screen{context.console, context.state, LoadCompanyDetails(context.state, context.drives),
                         pfco};
    if (FieldLoop(screen) == Ending::Save) SaveCompanyDetails(context.state, context.drives, screen.details);
}

}  // namespace wh::tables
