// A sample payroll to explore the suite with: a company with its bank, pay elements, departments and
// pension funds, and a dozen employees over three departments and all four pay cycles.
#pragma once

#include <filesystem>
#include <string>

#include "framework/data_file_set.h"
#include "framework/settings.h"
#include "framework/shared_state.h"

namespace wh::create {

// True when the data drives of `state` hold any file of a payroll.
bool HoldsPayroll(const SharedState& state, const DriveMap& drives);

// Writes the sample payroll on the data drives of `state` (their directories are made when missing):
// the files of a new payroll filled with the sample, and the employee key index.
void BuildDemoPayroll(const SharedState& state, const DriveMap& drives, const Settings& settings);

// The shared state for exploring the sample payroll in `home`: STATUS.PAY is written when missing (data on
// drive C, colour scheme 1, files created), the sample is built when the data drive holds no payroll yet,
// and the company name is the sample's.
SharedState EnterDemo(const Settings& settings, const std::filesystem::path& home, const std::string& today);

}  // namespace wh::create
