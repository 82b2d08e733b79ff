// A payroll directory for one test: all five drive settings on drive B, which lies in a scratch
// directory, with the extension ".001".
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "framework/data_file_set.h"
#include "framework/scratch_directory.h"
#include "framework/shared_state.h"

namespace wh {

struct PayrollFixture {
    ScratchDirectory dir;
    SharedState state;
    DriveMap drives;

    PayrollFixture() {
        state.DataDrive = {"B", "B", "B", "B", "B"};
        state.DataExtension = ".001";
        state.IndexFlag = "Y";
        drives.programDirectory = dir.Path();
        drives.drives['B'] = dir.Path();
    }
    std::filesystem::path File(const std::string& name) const { return dir / (name + ".001"); }
};

// Empty data files, for a test that saves tables into a payroll that data file creation did not make
// (saving writes only a file that is there).
inline void CreateEmptyDataFiles(const SharedState& state, const DriveMap& drives,
                                 std::initializer_list<DataFile> files) {
    for (DataFile file : files)
        std::ofstream(ResolveDosName(drives, DataFileName(state, file)), std::ios::binary);
}

}  // namespace wh
