/*
 * Builds one printout of the company details and the named departments and delivers it when
 * complete. PrintCompanyDetails asks for confirmation, loads the details and passes a single
 * TablesReport through the four Print functions, so their order is the order on paper. Three of
 * them work from the loaded details, with fund names looked up in PFCO; the departments are read
 * from DTAB. PrintDepartments has to come last because it replaces the headings and page settings
 * in the shared print job, which would then apply to whatever followed.
 */
#include "modules/tables/company_print.h"

#include <vector>

#include "files/company_files.h"
#include "framework/frame.h"
#include "framework/module_start.h"
#include "framework/print_run.h"
#include "modules/tables/tables_print.h"
#include "shared/table_texts.h"

namespace wh::tables {
namespace {

void PrintCompany(TablesReport& p, const CompanyDetails& details) {
    p.Blank(3);
    p.At(10, "COMPANY NAME             " + details.DetailsCompanyName);
    p.Blank();
    p.At(10, "COMPANY ADDRESS          " + details.CompanyAddressLine[0]);
    p.At(10, std::string(25, ' ') + details.CompanyAddressLine[1]);
    p.At(10, std::string(25, ' ') + details.CompanyAddressLine[2]);
    p.Blank();
    p.Line(PrintLineText()
               .At(10, "OVERTIME RATES ")
               .At(32, RateRight(details.OvertimeRate[0], 5))
               .At(42, RateRight(details.OvertimeRate[1], 5))
               .At(52, RateRight(details.OvertimeRate[2], 5))
               .Text());
    p.At(10, "BANK CODE             " + details.BankSortCode);
    p.At(10, "BANK NAME             " + details.CompanyBankName);
    p.At(10, "BANK BRANCH           " + details.CompanyBankBranch);
    p.At(10, "AUTOPAY/BOBS REF.     " + details.AutopayRef);
    p.At(10, "AUTOPAY/BOBS A/C NO   " + details.AutopayAccountNo);
    p.At(10, "TAX OFFICE REF        " + details.TaxOfficeRef);
    p.At(10, "ROUNDING INDICATOR    " + p.Right(details.RoundingIndicator, 4));
    p.At(10, "HOLIDAY PAY FACTOR    " + p.Right(details.HolidayPayFactor, 4));
    p.At(10, "SER STATUS            " + details.SerStatus);
}

void PrintPayElements(TablesReport& p, const CompanyDetails& details) {
    p.Blank(3);
    p.At(28, "USER DEFINABLE PAY ELEMENTS");
    p.At(28, "===========================");
    p.Blank(2);
    // Each heading text is 26 characters wide and is printed three times, matching the step of 26
    // columns between the blocks below.
    for (std::string_view heading :
         {"   Code Descrip  A T N    ", "   ---- -------  D X I    ", "                 -----    "})
        p.Line(std::string(heading) + std::string(heading) + std::string(heading));
    p.Blank();
    for (std::size_t r = 0; r < 10; ++r) {
        PrintLineText line;
        for (std::size_t block = 0; block < 3; ++block) {
            // The 30 elements run down the page, not across: block 0 takes indexes 0 to 9, block 1
            // takes 10 to 19 and block 2 takes 20 to 29. Line r = 3 therefore shows elements 3, 13
            // and 23, starting at columns 5, 31 and 57.
            const PayElement& e = details.PayElements[r + 10 * block];
            line.At(5 + 26 * block, e.ElementCode + " " + Fitted(e.ElementDescription, 9) + " " +
                                        e.ElementAddDeduct + " " + e.ElementTaxFlag + " " + e.ElementNiFlag);
        }
        p.Line(line.Text());
    }
}

// Prints the scheme references held in the company details and, for each scheme with a fund, the
// fund's name and policy reference from PFCO. The labels are all 12 characters, so from column 5
// the references start at column 17, under "DHSS Ref".
void PrintPensionSchemes(TablesReport& p, const CompanyDetails& details, const RandomFile& pfco) {
    p.Blank(3);
    p.At(20, "DEFAULT GROUP PENSION SCHEMES REFERENCES");
    p.At(20, std::string(40, '='));
    p.Blank();
    p.At(17, "DHSS     Fund   Fund Name              Policy Reference No");
    p.At(17, "Ref       No    ---------              -------------------");
    p.At(17, "----     ----");
    p.Blank();
    p.At(5, "EmpER ECON  " + details.SchemeRefEcon);
    struct Scheme {
        std::string_view label;
        const std::string& reference;
        int fund;
        std::string FundRecord::*policy;
    };
    // A fund record holds a separate policy reference for each scheme type, so each row carries a
    // pointer to the member it must print. Two schemes may share a fund and still show different
    // policy references. The reference members are bound to details, which must outlive this
    // array.
    const Scheme schemes[] = {
        {"C/Out COSR  ", details.SchemeRefCosr, details.GroupFundCosr, &FundRecord::GroupPolicyRefCosr},
        {"C/Out COMP  ", details.SchemeRefComp, details.GroupFundComp, &FundRecord::GroupPolicyRefComp},
        {"C/In  CISR  ", details.SchemeRefCisr, details.GroupFundCisr, &FundRecord::GroupPolicyRefCisr},
        {"P.P.P.      ", details.SchemeRefPpp, details.GroupFundPpp, &FundRecord::GroupPolicyRefPpp},
    };
    for (const Scheme& scheme : schemes) {
        PrintLineText line;
        line.At(5, std::string(scheme.label) + scheme.reference);
        // Fund number 0 means that no fund is set: PFCO is not read and only the label and
        // reference are printed. Any other number is used directly as the PFCO record number.
        if (scheme.fund != 0) {
            const FundRecord fund = ReadRecord<FundRecord>(pfco, scheme.fund);
            line.At(27, RightJustified(scheme.fund, 2) + " " + fund.FundName + " " + fund.*scheme.policy);
        }
        p.Line(line.Text());
    }
    p.Blank();
    p.At(5, "Special Key  " + details.PensionSequence);
}

// A new page with headings of its own and no page numbers; departments without a name are left out.
void PrintDepartments(TablesReport& p, const RandomFile& dtab) {
    p.job.linesLeft = 0;
    p.job.pageCounter = 0;
    SetStandardHeadings(p.job, p.state, "DEPARTMENT NAMES");
    // These lines take heading slots 3 to 5, so the count of 6 covers them together with slots 0
    // to 2.
    p.job.headings[3] = std::string(80, '-');
    p.job.headings[4] = "     No.     Description" + std::string(20, ' ') + "No.     Description";
    p.job.headings[5] = std::string(80, '-');
    p.job.headingCount = 6;
    std::vector<DepartmentRecord> named;
    for (int n = 1; n <= kDepartmentCount; ++n) {
        DepartmentRecord department = ReadRecord<DepartmentRecord>(dtab, n);
        // The empty test must come first, since front() may not be called on an empty string. A
        // name that starts with a blank counts as unnamed, even if text follows.
        if (!department.DepartmentName.empty() && department.DepartmentName.front() != ' ')
            named.push_back(std::move(department));
    }
    // The names fill the left column first, then the right, without gaps for unnamed departments.
    // With 60 names, line k = 9 shows named[9] and named[59], and from k = 10 the right column is
    // empty. All 50 lines are printed, blank or not; 99 names take 50 on the left and 49 on the
    // right.
    constexpr std::size_t kLines = 50;
    for (std::size_t k = 0; k < kLines; ++k) {
        PrintLineText line;
        if (k < named.size())
            line.At(6, RightJustified(named[k].DepartmentNumber, 3)).At(12, named[k].DepartmentName);
        if (k + kLines < named.size() && k + 1 < kLines)
            line.At(45, RightJustified(named[k + kLines].DepartmentNumber, 3))
                .At(51, named[k + kLines].DepartmentName);
        p.Line(line.Text());
    }
}

}  // namespace

// Declining returns before the wait screen is drawn or any file is opened, and the menu relies on
// that to skip its redraw. The inner blocks end the life of each data file as soon as its part is
// printed.
bool PrintCompanyDetails(ModuleContext& context) {
    Console& console = context.console;
    Screen& screen = console.GetScreen();
    const SharedState& state = context.state;
    if (!ConfirmPrintout(console, state)) return false;
    ShowPrintWait(screen, state, ScreenTitle(state, "COMPANY DETAILS PRINT", "Company Details Print"));
    InfoMessage(screen, state, "The company details are being printed");
    console.Flush();
    TablesReport printer{TablesPrintJob(state, "COMPANY DETAILS", false), PrintDocument("COMPANY DETAILS"),
                         state, screen};
    const CompanyDetails details = LoadCompanyDetails(state, context.drives);
    {
        const RandomFile pfco = OpenDataFile(state, context.drives, DataFile::PFCO, OpenMode::ReadOnly);
        PrintCompany(printer, details);
        PrintPayElements(printer, details);
        PrintPensionSchemes(printer, details, pfco);
    }
    InfoMessage(screen, state, "The department details are being printed");
    console.Flush();
    {
        const RandomFile dtab = OpenDataFile(state, context.drives, DataFile::DTAB, OpenMode::ReadOnly);
        PrintDepartments(printer, dtab);
    }
    DeliverPrintout(console, state, context.settings, context.drives, printer.document);
    ClearToEndOfRow(screen, state, 25, 1);
    return true;
}

}  // namespace wh::tables
