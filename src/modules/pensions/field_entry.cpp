#include "modules/pensions/field_entry.h"

#include <cmath>

#include "files/stored_values.h"
#include "framework/field_editor.h"
#include "framework/frame.h"
#include "framework/values.h"

namespace wh::pensions {
namespace {

double Pence(double pounds) {
    return std::round(pounds * 100);
}

}  // namespace

std::optional<std::string> FieldEntry::Take() {
    Screen& screen = a_.console.GetScreen();
    for (;;) {
        screen.Locate(row_, column_);
        FieldEditorInput input{
            .length = width_,
            .entryColours = Colours(a_.state, ColourRole::EntryText, ColourRole::EntryBack),
            .keepDefault = true,
            .cancelAllowed = true};
        std::string typed = FieldEditor(a_.console, a_.state, input).result;
        if (!typed.empty() && typed != "C") return typed;
        if (!refused_ || after_ == AfterRefusal::Leave) return std::nullopt;
        if (after_ == AfterRefusal::Check) return typed;
        screen.Beep();
    }
}

void FieldEntry::Refuse(std::string_view message) {
    refused_ = true;
    MessageLine(a_.console.GetScreen(), a_.state, message);
}

std::optional<EnteredAmount> EnterAmount(FieldEntry& entry, bool percentAllowed) {
    const std::string_view message = percentAllowed ? "Must be Numeric with 2 Dec Places and % (if any)"
                                                    : "Must be Numeric with 2 Dec Places (if any)";
    for (;;) {
        const std::optional<std::string> typed = entry.Take();
        if (!typed) return std::nullopt;
        EnteredAmount amount;
        std::string text = *typed;
        if (percentAllowed && !text.empty() && text.back() == '%') {
            amount.flag = "%";
            text.pop_back();
        }
        const ValueCheck check = CheckAmount(text);
        if (!check.valid || check.value < 0) {
            entry.Refuse(message);
            continue;
        }
        if (check.value > (amount.flag == "%" ? kHighestSchemePercentage : kHighestSchemePounds)) {
            entry.Refuse("Value is too high");
            continue;
        }
        amount.stored = Pence(check.value);
        return amount;
    }
}

double ResolvedLimit(double stored, const CycleLimits& limits) {
    if (stored == kLowerEarningsLimitCode) return limits.Lel;
    if (stored == kUpperEarningsLimitCode) return limits.Uel;
    return stored;
}

std::optional<double> EnterBandLimit(AmendScreen& a, FieldEntry& entry, const BandLimitEntry& band) {
    const std::string_view message = band.codes ? "Must be LEL, UEL or Numeric with 2 Dec Places (if any)"
                                                : "Must be Numeric with 2 Dec Places (if any)";
    const std::string side = band.employee ? "Employee" : "Employer";
    for (;;) {
        const std::optional<std::string> typed = entry.Take();
        if (!typed) return std::nullopt;
        double stored = 0;
        if (band.codes && *typed == "LEL") {
            stored = kLowerEarningsLimitCode;
        } else if (band.codes && *typed == "UEL") {
            stored = kUpperEarningsLimitCode;
        } else {
            const ValueCheck check = CheckAmount(*typed);
            if (!check.valid || check.value < 0) {
                entry.Refuse(message);
                continue;
            }
            if (check.value > kHighestSchemePounds) {
                entry.Refuse("Value is too high");
                continue;
            }
            stored = Pence(check.value);
        }
        if (band.otherEnd != 0) {
            const double value = ResolvedLimit(stored, band.limits);
            const double other = ResolvedLimit(band.otherEnd, band.limits);
            if (band.end == BandEnd::Minimum && !(value < other)) {
                entry.Refuse("Must be less than " + side + " Pay Maximum");
                continue;
            }
            if (band.end == BandEnd::Maximum && !(value > other)) {
                entry.Refuse("Must be more than " + side + " Pay Minimum");
                continue;
            }
        }
        ClearToEndOfRow(a.console.GetScreen(), a.state, 25, 1);
        return stored;
    }
}

}  // namespace wh::pensions
