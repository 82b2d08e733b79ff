/*
 * Composes the five statutory rate tables into one printout and delivers it. PrintAllTables asks
 * for confirmation, makes one TablesReport and passes it to the Print functions in turn, so the
 * line count, page number and headings carry on from table to table. A table starts on a new page
 * where job.linesLeft is set to 0 first, and otherwise follows the table before it. Text goes
 * through the page logic of Line or, for some SSP and SMP lines, past it by Direct. Delivery comes
 * last, once the whole document has been composed.
 */
#include "modules/tables/tables_print.h"

#include "files/rate_tables.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/print_run.h"
#include "framework/prompts.h"
#include "framework/text_layout.h"
#include "modules/tables/rate_displays.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

void Title(TablesReport& p, std::string_view title, double effectiveFrom) {
    p.Line(CentredTitle(p.state, title));
    p.Line(CentredTitle(p.state, "EFFECTIVE FROM " + FormatEffectiveDate(effectiveFrom)));
}

// Sets no page break of its own: TablesPrintJob leaves linesLeft at 0, so the first title line
// already starts a page.
void PrintEarningsBrackets(TablesReport& p, const EarningsBracketTable& brackets) {
    Title(p, "EARNINGS BRACKETS", brackets.EbEffectiveFrom);
    p.Blank();
    p.Line(Blanks(22) + "<  W E E K L Y  >" + Blanks(17) + "< M O N T H L Y >");
    p.Blank();
    p.Line("        EARNINGS      LOWER       UPPER" + Blanks(17) + "LOWER       UPPER");
    p.Line("        BRACKETS      LIMIT       LIMIT" + Blanks(17) + "LIMIT       LIMIT");
    p.Blank(2);
    for (const EarningsBracket& bracket : brackets.Brackets) {
        p.Blank();
        // Amounts are taken nine characters wide from the right, so the limits end in columns 28,
        // 39, 61 and 73 whatever their size, for example 20 + 9 - 1 = 28.
        p.Line(PrintLineText()
                   .At(12, bracket.BracketLetter)
                   .At(20, p.Right(bracket.WeeklyLowerLimit, 9))
                   .At(31, p.Right(bracket.WeeklyUpperLimit, 9))
                   .At(53, p.Right(bracket.MonthlyLowerLimit, 9))
                   .At(65, p.Right(bracket.MonthlyUpperLimit, 9))
                   .Text());
    }
}

// Follows the earnings brackets on the same page while there is room; the three blank lines part
// the two tables.
void PrintSspRates(TablesReport& p, const SspRateTable& rates) {
    p.Blank(3);
    Title(p, "SSP RATES", rates.SspEffectiveFrom);
    p.Blank(2);
    p.Line(Blanks(20) + "AVERAGE WEEKLY               WEEKLY RATE");
    p.Line(Blanks(20) + "   EARNINGS                    OF SSP");
    for (std::size_t band = 0; band < 2; ++band) {
        p.Blank();
        p.Line(PrintLineText()
                   .At(20, p.Right(rates.Bands[band].SspEarningsThreshold, 10))
                   .At(31, "+")
                   .At(48, p.Right(rates.Bands[band].SspWeeklyRate, 10))
                   .Text());
    }
    p.Blank();
    // Bands[1] must hold the lower threshold, because it is also the limit below which no SSP is
    // due. With thresholds of 200 and 60 the rows read 200 +, 60 + and LESS THAN 60.
    p.Line(PrintLineText()
               .At(20, "LESS THAN " + p.Right(rates.Bands[1].SspEarningsThreshold, 6))
               .At(50, "INELIGIBLE")
               .Text());
    // These six lines bypass the line count, so linesLeft stays where the INELIGIBLE line left it
    // and no page break can fall among them.
    p.Direct("");
    p.Direct("");
    p.Direct(Blanks(19) + "SSP RECOVERY RATE               " + p.Right(rates.SspRecoveryRate, 6) + " %");
    p.Direct("");
    // The 100.00 is fixed text and does not come from the rate table, so a change to this rate has
    // to be made here.
    p.Direct(Blanks(19) + "SSP RECOVERY RATE AFTER 6 WEEKS 100.00 %");
    p.Direct(Blanks(19) + "(Subject to SER status)");
}

void PrintSmpRates(TablesReport& p, const SmpRateTable& rates) {
    p.Blank(3);
    Title(p, "SMP RATES", rates.SmpEffectiveFrom);
    p.Blank(2);
    p.Line(Blanks(25) + "                             WEEKLY RATE OF SMP");
    p.Blank();
    // The two SMP rates differ in kind: the higher is a percentage of earnings, the lower a sum in
    // pounds.
    p.Line(PrintLineText()
               .At(16, " For First Six Weeks")
               .At(38, "- Higher Rate :" + p.Right(rates.SmpHigherRatePercent, 7) + " % of Normal Earnings")
               .Text());
    p.Blank();
    p.Line(PrintLineText()
               .At(16, " Thereafter")
               .At(38, "- Lower Rate  :" + p.Right(rates.SmpLowerRate, 7) + " Pounds")
               .Text());
    // Sent past the line count like the end of the SSP table; the Blank after them is counted
    // again.
    p.Direct("");
    p.Direct("");
    p.Direct(Blanks(16) + "SMP COMPENSATION RATE              :  " + p.Right(rates.SmpCompensationRate, 5) +
             " %");
    p.Blank();
}

// Takes the earnings brackets as well as the NI rates because the footnote under the first table
// is made from both.
void PrintNiRates(TablesReport& p, const NiRateTable& rates, const EarningsBracketTable& brackets) {
    // Uses up the page, so the next counted line starts a new one; without this the NI table would
    // run on below the SMP rates.
    p.job.linesLeft = 0;
    p.Blank(2);
    Title(p, "N.I. RATES - NOT CONTRACTED OUT", rates.NiEffectiveFrom);
    p.Blank(2);
    p.Line(Blanks(28) + "<--- E M P L O Y E E --->          EMPLOYER");
    p.Blank();
    p.Line(Blanks(8) + "EARNINGS            NATIONAL INSURANCE LETTER");
    p.Line(Blanks(8) + "BRACKETS              A [*]     B         C  ");
    p.Blank(2);
    for (const NiBracket& bracket : rates.Brackets) {
        p.Blank();
        p.Line(PrintLineText()
                   .At(12, bracket.NcBracketLetter)
                   .At(29, p.Right(bracket.NcRateA, 5))
                   .At(39, p.Right(bracket.NcRateB, 5))
                   .At(49, p.Right(bracket.NcRateC, 5))
                   .At(67, p.Right(bracket.NcEmployerRate, 5))
                   .Text());
    }
    p.Blank();
    // The [*] beside letter A in the column heading refers to this footnote.
    p.At(10, TableAFootnote(rates, brackets));
    p.Blank(4);

    // No page break is forced here: the contracted out table follows four blank lines below the
    // footnote, if the page has room.
    Title(p, "N.I. RATES - CONTRACTED OUT", rates.NiEffectiveFrom);
    p.Blank(2);
    p.Line(Blanks(19) + "<---   E M P L O Y E E   --->        E M P L O Y E R");
    p.Blank();
    p.Line(Blanks(8) + "EARNINGS   D1      D2      E1      E2" + Blanks(12) + "Up to    LL to");
    p.Line(Blanks(8) + "BRACKETS   LL      EX      LL      EX" + Blanks(12) + " LL       UL");
    p.Blank(2);
    // The same bracket records serve both NI tables: the first reads their Nc fields, this one
    // their Co fields.
    for (const NiBracket& bracket : rates.Brackets) {
        p.Blank();
        p.Line(PrintLineText()
                   .At(12, bracket.CoBracketLetter)
                   .At(19, p.Right(bracket.CoRateD1, 5))
                   .At(27, p.Right(bracket.CoRateD2, 5))
                   .At(35, p.Right(bracket.CoRateE1, 5))
                   .At(43, p.Right(bracket.CoRateE2, 5))
                   .At(58, p.Right(bracket.CoEmployerRateToLL, 5))
                   .At(67, p.Right(bracket.CoEmployerRateLLtoUL, 5))
                   .Text());
    }
    p.Blank();
    // Above the upper limit the employer pays the rate up to LL of the last bracket.
    p.Line(PrintLineText()
               .At(10, "ABOVE")
               .At(67, p.Right(rates.Brackets[kBracketCount - 1].CoEmployerRateToLL, 5))
               .Text());
    p.Blank(2);
}

void PrintTaxRates(TablesReport& p, const TaxRateTable& rates) {
    p.job.linesLeft = 0;
    Title(p, "TAX RATES", rates.TaxEffectiveFrom);
    p.Blank(2);
    p.Line(Blanks(12) + "STANDARD RATES" + Blanks(20) + "PREFIX D RATES");
    p.Blank();
    p.Line(Blanks(10) + "BANDWIDTH      RATE" + Blanks(16) + "D CODE      RATE");
    p.Blank();
    // Works on a copy, padded with blanks or cut to six characters; a four-character code gains
    // two blanks.
    std::string emergencyCode = rates.EmergencyCode;
    emergencyCode.resize(6, ' ');
    // One pass prints two tables side by side: the bands on the left, the D codes on the right
    // until they run out, then the emergency code on row 6 and the basic rate on row 8. So
    // kTaxBandCount must be at least 9 for the basic rate to appear, and kPrefixDCount at most 6,
    // or a D code would share a line with the emergency code.
    for (std::size_t k = 0; k < kTaxBandCount; ++k) {
        p.Blank();
        PrintLineText line;
        const TaxBand& band = rates.Bands[k];
        // Width and rate are tested apart, so a band with a rate but no width still prints its
        // rate.
        if (band.BandWidth != 0) line.At(11, AmountLeft(p.screen, band.BandWidth, 7));
        if (band.BandRate != 0) line.At(24, p.Right(band.BandRate, 8));
        if (k < kPrefixDCount) {
            line.At(47, " " + std::to_string(k));
            line.At(55, p.Right(rates.PrefixD[k].PrefixDRate, 8));
        }
        if (k == 6) line.At(44, "EMERGENCY CODE     " + emergencyCode);
        if (k == 8) line.At(44, "BASIC TAX RATE" + p.Right(rates.BasicRate, 10));
        p.Line(line.Text());
    }
}

}  // namespace

// The blanks go through Line, so they use up page lines and can bring on a new page; a count of 0
// or less prints nothing.
void TablesReport::Blank(int count) {
    for (int i = 0; i < count; ++i)
        Line(std::string(80, ' '));
}

void TablesReport::At(std::size_t column, std::string_view text) {
    Line(PrintLineText().At(column, text).Text());
}

std::string TablesReport::Right(double value, std::size_t count) {
    return AmountRight(screen, value, count);
}

// N, C and E are accepted as keys too, but all of them count as a refusal.
bool ConfirmPrintout(Console& console, const SharedState& state) {
    SetColours(console.GetScreen(), Colours(state, ColourRole::MessageText, ColourRole::MessageBack));
    const char answer =
        PromptLine(console, state,
                   {.question = "Are you sure ?",
                    .allowed = "YyNnCcEe",
                    .defaultAnswer = 'Y',
                    .answerColours = Colours(state, ColourRole::PromptText, ColourRole::MessageBack)});
    return answer == 'Y' || answer == 'y';
}

void ShowPrintWait(Screen& screen, const SharedState& state, std::string_view title) {
    TitleBar(screen, state, title);
    SetColours(screen, Colours(state, ColourRole::BoxText, ColourRole::BoxBack));
    // The text has 11 characters and the box 25 columns, 28 to 52, so starting in column 35 leaves
    // seven on either side.
    DrawBox(screen, state, Box{9, 28, 13, 52, true, true, false});
    PutAt(screen, 11, 35, "Please Wait", Colours(state, ColourRole::BoxText, ColourRole::BoxBack));
}

PrintJob TablesPrintJob(const SharedState& state, std::string_view title, bool pageNumbers) {
    PrintJob job;
    SetStandardHeadings(job, state, title);
    // Index 3 is the fourth heading, so headingCount has to be 4 for the rule to be printed.
    job.headings[3] = std::string(80, '-');
    job.headingCount = 4;
    job.pageLength = 62;
    // With no lines left the first printed line opens a page, and a counter of 0 makes that page
    // number 1.
    job.linesLeft = 0;
    job.pageCounter = 0;
    job.pageNumbers = pageNumbers;
    return job;
}

bool PrintAllTables(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    const DriveMap& drives = context.drives;
    if (!ConfirmPrintout(console, state)) return false;
    ShowPrintWait(screen, state, ScreenTitle(state, "PAYROLL TABLES PRINT", "Payroll Tables Print"));
    TablesReport printer{TablesPrintJob(state, "PAYROLL TABLES", true), PrintDocument("PAYROLL TABLES"),
                         state, screen};

    // Each message is flushed before its table is loaded, so the operator sees it while the work
    // goes on.
    InfoMessage(screen, state, "The earnings brackets are being printed");
    console.Flush();
    // Kept in a variable, unlike the other tables, because PrintNiRates needs the brackets again.
    const EarningsBracketTable brackets = LoadEarningsBrackets(state, drives);
    PrintEarningsBrackets(printer, brackets);
    InfoMessage(screen, state, "The SSP rates are being printed");
    console.Flush();
    PrintSspRates(printer, LoadSspRates(state, drives));
    InfoMessage(screen, state, "The SMP rates are being printed");
    console.Flush();
    PrintSmpRates(printer, LoadSmpRates(state, drives));
    InfoMessage(screen, state, "The NI rates are being printed");
    console.Flush();
    PrintNiRates(printer, LoadNiRates(state, drives), brackets);
    InfoMessage(screen, state, "The tax tables are being printed");
    console.Flush();
    PrintTaxRates(printer, LoadTaxRates(state, drives));

    // An exception from a load leaves the function before this call, so a half-composed document
    // is not delivered.
    DeliverPrintout(console, state, context.settings, drives, printer.document);
    ClearToEndOfRow(screen, state, 25, 1);
    return true;
}

}  // namespace wh::tables
