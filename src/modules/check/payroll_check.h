// The check of a payroll: every one of its 18 data files there and of the shape of its layout, every
// value one that its encoding and the field rules allow, every reference between the files leading to
// what is there, and the key index holding exactly the employees in use in the order the reindex gives.
// The files are only read.
#pragma once

#include <functional>
#include <vector>

#include "files/payroll_shape.h"
#include "framework/data_file_set.h"
#include "framework/shared_state.h"

namespace wh::check {

// Employees checked so far of all those of the payroll, for a progress line.
using CheckProgress = std::function<void(long done, long total)>;

struct CheckResult {
    std::vector<CheckFinding> findings;  // the key index's findings are marked by KeyIndexFinding
    // PMF1 is sound enough for the key index to be rebuilt from it without guessing: there, with a
    // header in range and as many whole records as it gives.
    bool keyIndexRebuildable = false;
};

CheckResult CheckPayroll(const SharedState& state, const DriveMap& drives, const CheckProgress& progress);

// True for a finding about PMFKEY, which a rebuild of the key index mends.
bool KeyIndexFinding(const SharedState& state, const CheckFinding& finding);

}  // namespace wh::check
