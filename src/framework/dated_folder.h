// A new folder named by the date and time it was made, for files kept apart from the payroll (the files a
// creation or a restore replaced, a backup).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace wh {

// Date and time now as they name a folder or a kept printout: 20261220-143005.
std::string DateTimeStamp();

// Makes the folder <prefix><YYYYMMDD>-<HHMMSS> (owner only) in `directory` and makes its name durable; a
// folder of that name made earlier is never used again: a second one within the same second gets a number
// after it (-2, -3, ...). OS failures throw GeneralError naming `displayName`.
std::filesystem::path MakeDatedFolder(const std::filesystem::path& directory, std::string_view prefix,
                                      const std::string& displayName);

// Gives the folder `folder` of `directory` the name <prefix><stamp>, or the first of <prefix><stamp>-2,
// -3, ... that nothing has yet, and returns its path. The new name is not yet durable (the caller flushes
// `directory`). OS failures throw GeneralError naming `displayName`.
std::filesystem::path GiveDatedName(const std::filesystem::path& folder, const std::filesystem::path& directory,
                                    std::string_view prefix, const std::string& stamp,
                                    const std::string& displayName);

}  // namespace wh
