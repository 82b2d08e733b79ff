// A new folder named by the date and time it was made, for files kept apart from the payroll (the files a
// creation or a restore replaced, a backup).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace wh {

// Makes the folder <prefix><YYYYMMDD>-<HHMMSS> (owner only) in `directory` and makes its name durable; a
// folder of that name made earlier is never used again: a second one within the same second gets a number
// after it (-2, -3, ...). OS failures throw GeneralError naming `displayName`.
std::filesystem::path MakeDatedFolder(const std::filesystem::path& directory, std::string_view prefix,
                                      const std::string& displayName);

}  // namespace wh
