/*
 * Prepares the state that a run of the program is started from, and reads back what the run left:
 * the files of one drive or of the whole home, and the first or last screen that shows a text. A
 * test writes the state, passes the returned path on the command line and afterwards compares file
 * maps. The maps hold whole contents, so two of them are equal only when names and bytes agree.
 */
#include "modules/create/create_support.h"

#include <fstream>
#include <iterator>

#include "framework/colour_schemes.h"
#include "framework/shared_state.h"
#include "framework/state_file.h"

namespace wh::test {

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Holds(const Snapshot& screen, const std::string& text) {
    // Rows count from 1. Each row is searched by itself, so a text that runs over two rows is not
    // found.
    for (int row = 1; row <= 25; ++row)
        if (screen.Row(row).find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

std::filesystem::path WriteCallerState(const ScratchDirectory& home, char drive,
                                       const std::string& statusText, const std::string& companyName) {
    SharedState state;
    ApplyColourScheme(state, 1);
    state.CompanyName = companyName;
    state.CurrentDate = "18.05.91";
    state.CurrentDateNumber = 910518;
    state.IndexFlag = "WHMAIN";
    state.StatusText = statusText;
    state.DataDrive.fill(std::string(1, drive));
    state.DataExtension = kExtension;
    state.CapitalTitles = kTrue;
    const std::filesystem::path file = home.Path() / "caller.state";
    WriteStateFile(file, state);
    return file;
}

std::map<std::string, std::string> DriveFiles(const ScratchDirectory& home, char drive) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(home.Path() / std::string(1, drive))) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        // PMF1.001 becomes PMF1, while a file with another extension keeps its full name.
        if (name.size() > 4 && name.substr(name.size() - 4) == kExtension) name.resize(name.size() - 4);
        files[name] = Contents(entry.path());
    }
    return files;
}

std::map<std::string, std::string> HomeFiles(const ScratchDirectory& home) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path())) {
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), home.Path()).string()] = Contents(entry.path());
    }
    return files;
}

const Snapshot* FindScreen(const SuiteRun& run, const std::string& text) {
    // The result points into run.screens, so the run must outlive it.
    for (const Snapshot& screen : run.screens)
        if (Holds(screen, text)) return &screen;
    return nullptr;
}

const Snapshot* FindLastScreen(const SuiteRun& run, const std::string& text) {
    for (auto it = run.screens.rbegin(); it != run.screens.rend(); ++it)
        if (Holds(*it, text)) return &*it;
    return nullptr;
}

}  // namespace wh::test
