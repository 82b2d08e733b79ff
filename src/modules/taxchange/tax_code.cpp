/*
 * Splits a tax code into number and suffix letter, moves the number by the points set for that
 * letter and puts the code together again. ChangeTaxCode drives this and reports an outcome: a
 * code that does not move comes back as it was. ReasonNotChanged turns the outcome into report
 * text.
 */
#include "modules/taxchange/tax_code.h"

#include <cmath>

#include "framework/text_layout.h"
#include "framework/values.h"

namespace wh::taxchange {
namespace {

constexpr std::size_t kTaxCodeLength = 6;
constexpr long kHighestNumber = 9999;

}  // namespace

TaxCodeParts SplitTaxCode(std::string_view taxCode) {
    const std::string_view stored = taxCode.substr(0, std::min(taxCode.size(), kTaxCodeLength));
    TaxCodeParts parts;
    parts.codeText = std::string(stored.substr(0, stored.find(' ')));
    // Empty text, or text that starts with a blank, keeps the blank suffix, which ChangeTaxCode
    // then reports as OtherSuffix.
    if (parts.codeText.empty()) return parts;
    parts.suffix = parts.codeText.back();
    // The code right-justified in six characters; the number is in its first five.
    const std::string justified = std::string(kTaxCodeLength - parts.codeText.size(), ' ') + parts.codeText;
    // "500L" is justified to "  500L", whose first five characters give 500.
    parts.number = static_cast<long>(std::floor(NumericValue(justified.substr(0, kTaxCodeLength - 1))));
    return parts;
}

bool IsLeaver(const EmployeeMainRecord& employee) {
    return employee.LeaverStatus == "8" || employee.LeaverStatus == "9";
}

CodeChange ChangeTaxCode(const EmployeeMainRecord& employee, const SuffixChanges& changes) {
    // The old code is filled in first, so each refusal below has only the outcome to set.
    CodeChange change{CodeOutcome::Changed, Fitted(employee.TaxCode, kTaxCodeLength)};
    if (IsLeaver(employee)) {
        change.outcome = CodeOutcome::Leaver;
        return change;
    }
    const TaxCodeParts parts = SplitTaxCode(employee.TaxCode);
    const std::size_t index = kChangedSuffixes.find(parts.suffix);
    if (index == std::string_view::npos) {
        change.outcome = CodeOutcome::OtherSuffix;
        return change;
    }
    const SuffixChange& suffix = changes[index];
    const long number =
        suffix.ChangeAction == "A" ? parts.number + suffix.ChangePoints : parts.number - suffix.ChangePoints;
    // 500L less 45 points becomes 455L; 30L less 45 would be -15, so it stays 30L. Results of 0
    // and 9999 are allowed.
    if (number < 0) {
        change.outcome = CodeOutcome::NegativeResult;
    } else if (number > kHighestNumber) {
        change.outcome = CodeOutcome::ResultOver9999;
    } else {
        change.newCode = Fitted(std::to_string(number) + parts.suffix, kTaxCodeLength);
    }
    return change;
}

std::string_view ReasonNotChanged(CodeOutcome outcome) {
    switch (outcome) {
        case CodeOutcome::Changed:
            return "";
        case CodeOutcome::Leaver:
            return "LEAVER";
        case CodeOutcome::OtherSuffix:
            return "NOT H,L,P OR V SUFFIX";
        case CodeOutcome::NegativeResult:
            return "NEGATIVE RESULT";
        case CodeOutcome::ResultOver9999:
            return "RESULT OVER 9999";
    }
    return "";
}

}  // namespace wh::taxchange
