// What the tests of WHCREATE share: homes with or without a payroll, the shared state WHUTIL hands over
// with, and the files of a drive read back.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "framework/scratch_directory.h"
#include "support/suite_run.h"

namespace wh::test {

constexpr const char* kExtension = ".001";

// The shared state as WHUTIL hands over to WHCREATE: the IndexFlag names WHMAIN, all drives `drive`.
std::filesystem::path WriteCallerState(const ScratchDirectory& home, char drive,
                                       const std::string& statusText,
                                       const std::string& companyName = "OLD COMPANY");

// Every file of a drive folder (not the folders in it), by name (PMF1.001 -> PMF1 when it carries the extension).
std::map<std::string, std::string> DriveFiles(const ScratchDirectory& home, char drive);

// Every file under the home, by path relative to it, with its contents.
std::map<std::string, std::string> HomeFiles(const ScratchDirectory& home);

// The first screen whose text holds `text`, or nullptr.
const Snapshot* FindScreen(const SuiteRun& run, const std::string& text);
const Snapshot* FindLastScreen(const SuiteRun& run, const std::string& text);

}  // namespace wh::test
