#include "framework/status_file.h"

#include <system_error>

#include "framework/data_file_set.h"
#include "framework/general_error.h"
#include "framework/sequential_file.h"

namespace wh {

namespace {

constexpr std::size_t kFlagCount = 5;
constexpr char kEndOfFileMark = '\x1A';

// The five flags: a shorter text padded with blanks, anything past the fifth left out.
std::string FiveFlags(std::string flags) {
    flags.resize(kFlagCount, ' ');
    return flags;
}

}  // namespace

std::optional<std::string> ReadStatusFile(const std::filesystem::path& programDirectory) {
    const std::filesystem::path path = ResolveInDirectory(programDirectory, kStatusFileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (error) RaiseSystemError(error, kStatusFileName);
        return std::nullopt;
    }
    SequentialReader reader(path, kStatusFileName);
    return FiveFlags(reader.ReadText());
}

void WriteStatusFile(const std::filesystem::path& programDirectory, const std::string& flags) {
    // A damaged file can give a flag that the quoted item cannot hold (a double quote, a line end, the end
    // of file mark): it is written as a blank, a flag not set.
    std::string written = FiveFlags(flags);
    for (char& flag : written)
        if (flag == '"' || flag == '\r' || flag == '\n' || flag == kEndOfFileMark) flag = ' ';
    SequentialWriter writer(ResolveInDirectory(programDirectory, kStatusFileName), kStatusFileName,
                            OpenMode::Create);
    writer.WriteLine({written});
    writer.Commit();
}

}  // namespace wh
