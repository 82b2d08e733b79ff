/*
 * Turns a fixed table of text lines into a print document and delivers it. The table is cut into
 * sections by end markers; the loop takes one section at a time from the front of what is left and
 * steps over its marker. No payroll data enters the form: the document takes only the new page
 * code from the shared state.
 */
#include "modules/utilities/order_form.h"

#include <span>
#include <string_view>

#include "framework/print_run.h"

namespace wh::utilities {
namespace {

// Ends a section only when it is the whole line, and is not printed itself.
constexpr std::string_view kEnd = "$END";

// An empty string prints as a blank line. Lines can be added or removed without touching the loop,
// which finds the sections by their markers.
constexpr std::string_view kOrderForm[] = {
    // The supplier.
    "",
    "                         TOLVANE SOFTWARE - ORDER FORM",
    "                         =============================",
    "",
    "     Please send this form to:   Tolvane Software Ltd",
    "                                 Unit 4, Wharf Road Business Park",
    "                                 PORTHAVEN",
    "                                 PH4 7QD",
    "                                 Telephone: 0555 610 200",
    "",
    "$END",
    // The customer.
    "     CUSTOMER DETAILS  (please print)",
    "     ----------------",
    "",
    "     Company name    : ________________________________________________",
    "",
    "     Address         : ________________________________________________",
    "",
    "                       ________________________________________________",
    "",
    "                       ________________________________________________",
    "",
    "     Post code       : ____________     Telephone : ___________________",
    "",
    "     Contact name    : ________________________________________________",
    "",
    "     Your order no.  : ____________     Payroll serial no. : __________",
    "",
    "$END",
    // The items.
    "     ITEM                                           PRICE    QUANTITY",
    "     ----                                           -----    --------",
    "",
    "     WAGEHARBOUR Payroll - up to 100 employees     295.00    ________",
    "",
    "     WAGEHARBOUR Payroll - up to 999 employees     495.00    ________",
    "",
    "     Extra set of program disks                     25.00    ________",
    "",
    "     Continuous payslips (box of 1000)              38.50    ________",
    "",
    "     Continuous payslip envelopes (box of 1000)     29.50    ________",
    "",
    "     Address label stationery (box of 2000)         14.75    ________",
    "",
    "     P11 deduction working sheets (pack of 100)     12.00    ________",
    "",
    "     Annual support and upgrade service            120.00    ________",
    "",
    "$END",
    // The total and the signature.
    "     All prices are in pounds and exclude VAT and carriage.",
    "",
    "     Total value of order : ____________",
    "",
    "     Signed : ____________________________     Date : ______________",
    "",
    "     Please make cheques payable to Tolvane Software Ltd.",
    "$END",
};

PrintDocument OrderForm(const SharedState& state) {
    PrintDocument document("ORDER FORM");
    // Sent once, before the first line; the sections follow one another with no page break between
    // them.
    document.Send(state.NewPageCode);
    std::span<const std::string_view> rest = kOrderForm;
    while (!rest.empty()) {
        // One section: its lines up to "$END".
        std::size_t length = 0;
        // The bound is tested first, so a table without a closing marker stops here instead of
        // being read past its end.
        while (length < rest.size() && rest[length] != kEnd)
            ++length;
        for (std::string_view line : rest.first(length))
            document.SendLine(line);
        // The first section has 10 lines, so 11 entries are dropped, marker included. Without a
        // closing marker length + 1 would pass the end, and the minimum keeps subspan in range.
        rest = rest.subspan(std::min(rest.size(), length + 1));
    }
    return document;
}

}  // namespace

void PrintOrderForm(ModuleContext& context) {
    DeliverPrintout(context.console, context.state, context.settings, context.drives,
                    OrderForm(context.state));
}

}  // namespace wh::utilities
