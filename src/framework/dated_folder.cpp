#include "framework/dated_folder.h"

#include <ctime>

#include "framework/file_handle.h"

namespace wh {

std::filesystem::path MakeDatedFolder(const std::filesystem::path& directory, std::string_view prefix,
                                      const std::string& displayName) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(prefix) + stamp;
    for (int number = 1;; ++number) {
        const std::filesystem::path folder =
            directory / (number == 1 ? base : base + "-" + std::to_string(number));
        if (MakeDirectory(folder, displayName)) {
            SyncDirectory(directory, displayName);
            return folder;
        }
    }
}

}  // namespace wh
