// The 18 data files of one payroll: name, kind, record length and drive setting, and how their names
// are built and found on disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "framework/shared_state.h"

namespace wh {

enum class DataFile {
    PMF1,
    PMF2,
    PMF3,
    PMF4,
    PMF5,
    PMF6,
    PMF7,
    PMFKEY,
    PIWSEG,
    PFCO,
    DTAB,
    PAYE,
    CODETS,
    NIRATES,
    EBTAB,
    TAXRATES,
    SSPRATES,
    SMPRATES,
};

enum class FileKind { Random, Sequential };

struct DataFileInfo {
    DataFile file;
    std::string_view name;
    FileKind kind;
    std::size_t recordLength;  // 0 for sequential files
    int driveSetting;          // 1..5: DataDrive1 .. DataDrive5
};

std::span<const DataFileInfo> DataFileSet();
const DataFileInfo& Info(DataFile file);

// The name of a data file as the suite writes it: drive letter + ":" + name + extension (B:PMF1.001).
std::string DataFileName(const SharedState& state, DataFile file);

// Where the drive letters lie on this machine: a directory set for the letter, otherwise the folder
// <program directory>/<LETTER>. A drive whose directory does not exist is not ready.
struct DriveMap {
    std::filesystem::path programDirectory;
    std::map<char, std::filesystem::path> drives;  // by capital letter; a lower-case drive is the same

    std::filesystem::path DriveDirectory(char letter) const;
    bool DriveReady(char letter) const;
};

// The path of a file named "D:NAME.EXT": the exact name in the drive's directory, or, when only a name
// differing in letter case exists there (data copied from DOS disks), that one. Throws GeneralError
// (71 Disk not ready, naming the directory looked for) when the drive's directory is missing, (64 Bad
// file name) for a malformed name.
std::filesystem::path ResolveDosName(const DriveMap& drives, std::string_view dosName);
// The same lookup of a plain file name inside one directory.
std::filesystem::path ResolveInDirectory(const std::filesystem::path& directory, std::string_view name);

}  // namespace wh
