// STATUS.PAY: one quoted item of five characters in the program directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wh {

constexpr const char* kStatusFileName = "STATUS.PAY";

// The five flags, or nothing when the program directory has no STATUS.PAY. A shorter item is padded with
// blanks to five characters. Other OS failures throw GeneralError.
std::optional<std::string> ReadStatusFile(const std::filesystem::path& programDirectory);
// Replaces STATUS.PAY whole (through a temporary and a rename). A flag the file cannot hold (a double
// quote, a line end, Ctrl-Z) is written as a blank.
void WriteStatusFile(const std::filesystem::path& programDirectory, const std::string& flags);

}  // namespace wh
