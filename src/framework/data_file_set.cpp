#include "framework/data_file_set.h"

#include <array>
#include <system_error>

#include "framework/general_error.h"
#include "framework/values.h"

namespace wh {

namespace {

constexpr std::array<DataFileInfo, 18> kDataFiles{{
    {DataFile::PMF1, "PMF1", FileKind::Random, 128, 2},
    {DataFile::PMF2, "PMF2", FileKind::Random, 128, 3},
    {DataFile::PMF3, "PMF3", FileKind::Random, 128, 4},
    {DataFile::PMF4, "PMF4", FileKind::Random, 128, 5},
    {DataFile::PMF5, "PMF5", FileKind::Random, 160, 2},
    {DataFile::PMF6, "PMF6", FileKind::Random, 256, 2},
    {DataFile::PMF7, "PMF7", FileKind::Random, 640, 2},
    {DataFile::PMFKEY, "PMFKEY", FileKind::Sequential, 0, 2},
    {DataFile::PIWSEG, "PIWSEG", FileKind::Random, 32, 2},
    {DataFile::PFCO, "PFCO", FileKind::Random, 480, 2},
    {DataFile::DTAB, "DTAB", FileKind::Random, 64, 2},
    {DataFile::PAYE, "PAYE", FileKind::Random, 64, 2},
    {DataFile::CODETS, "CODETS", FileKind::Sequential, 0, 1},
    {DataFile::NIRATES, "NIRATES", FileKind::Random, 512, 1},
    {DataFile::EBTAB, "EBTAB", FileKind::Random, 256, 1},
    {DataFile::TAXRATES, "TAXRATES", FileKind::Random, 256, 1},
    {DataFile::SSPRATES, "SSPRATES", FileKind::Sequential, 0, 1},
    {DataFile::SMPRATES, "SMPRATES", FileKind::Sequential, 0, 1},
}};

// Every entry stands at the place of its DataFile value, which is how Info() finds it.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
        if (kDataFiles[i].file != static_cast<DataFile>(i)) return false;
    }
    return true;
}
static_assert(InEnumOrder());

// A plain file name: no directory part of any kind, so that no setting can point outside the drive.
bool PlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// Where a drive that is not ready was looked for, and a folder of the same name in another letter case
// that is not taken for it.
std::string DriveNotReadyDetail(const DriveMap& drives, char letter) {
    const std::filesystem::path directory = drives.DriveDirectory(letter);
    std::string detail = "no directory " + directory.string();
    const std::filesystem::path other =
        ResolveInDirectory(directory.parent_path(), directory.filename().string());
    std::error_code error;
    if (other != directory && std::filesystem::is_directory(other, error))
        detail += "; " + other.string() + " differs in letter case";
    return detail;
}

}  // namespace

std::span<const DataFileInfo> DataFileSet() {
    return kDataFiles;
}

const DataFileInfo& Info(DataFile file) {
    return kDataFiles.at(static_cast<std::size_t>(file));
}

std::string DataFileName(const SharedState& state, DataFile file) {
    const DataFileInfo& info = Info(file);
    return state.DataDriveSetting(info.driveSetting) + ":" + std::string(info.name) + state.DataExtension;
}

std::filesystem::path DriveMap::DriveDirectory(char letter) const {
    const char upper = UpperCase(std::string(1, letter)).front();
    if (auto it = drives.find(upper); it != drives.end()) return it->second;
    return programDirectory / std::string(1, upper);
}

bool DriveMap::DriveReady(char letter) const {
    std::error_code error;
    return std::filesystem::is_directory(DriveDirectory(letter), error);
}

std::filesystem::path ResolveDosName(const DriveMap& drives, std::string_view dosName) {
    const std::string display(dosName);
    const char drive = dosName.empty() ? ' ' : UpperCase(dosName.substr(0, 1)).front();
    if (dosName.size() < 3 || dosName[1] != ':' || drive < 'A' || drive > 'Z' ||
        !PlainFileName(dosName.substr(2))) {
        throw GeneralError(error_code::kBadFileName, display);
    }
    if (!drives.DriveReady(dosName[0]))
        throw GeneralError(error_code::kDiskNotReady, display, DriveNotReadyDetail(drives, dosName[0]));
    return ResolveInDirectory(drives.DriveDirectory(dosName[0]), dosName.substr(2));
}

std::filesystem::path ResolveInDirectory(const std::filesystem::path& directory, std::string_view name) {
    std::filesystem::path exact = directory / std::string(name);
    std::error_code error;
    if (std::filesystem::exists(exact, error)) return exact;
    // Several spellings of one name are taken in name order, so the choice does not depend on the
    // order in which the directory lists them.
    std::filesystem::path found;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path candidate = it->path();
        if (UpperCase(candidate.filename().string()) == UpperCase(name) &&
            (found.empty() || candidate < found)) {
            found = candidate;
        }
    }
    return found.empty() ? exact : found;
}

}  // namespace wh
