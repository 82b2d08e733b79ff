// The shared state as a text file: how it passes to a program of the suite that runs apart from this
// one (routine payroll processing and the like) and how it comes back. The format is described in
// the README; every field is written in the order of SharedState and read back unchanged.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/shared_state.h"

namespace wh {

// A state file that cannot be read as a shared state: names the file, the line and what is wrong.
class StateFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string FormatStateFile(const SharedState& state);
// `fileName` is used in the messages of StateFileError.
SharedState ParseStateFile(std::string_view text, const std::string& fileName);

// Replaces the file whole (through a temporary beside it and a rename); owner read/write only. OS
// failures throw GeneralError.
void WriteStateFile(const std::filesystem::path& file, const SharedState& state);
// Throws StateFileError when the file is missing, unreadable or not a state file.
SharedState ReadStateFile(const std::filesystem::path& file);

}  // namespace wh
