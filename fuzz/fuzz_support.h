// What the fuzz targets share: a scratch directory for the files they read and write, and a check that
// stops the run (libFuzzer then keeps the input as a crash).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace wh {

// Created on first use under TMPDIR; scripts/run-fuzz gives each run its own TMPDIR and removes it.
inline const std::filesystem::path& FuzzDirectory() {
    static const std::filesystem::path directory = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wh-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return directory;
}

inline void PutFile(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

inline void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace wh
