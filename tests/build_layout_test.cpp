// The layers list their sources in CMake: a source file of src/ that no list names would quietly be no
// part of the program, so every one must be among the files the build compiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace wh {
namespace {

TEST(BuildLayout, EverySourceFileOfTheProgramIsBuilt) {
    std::ifstream commands(std::filesystem::path(WH_BUILD_DIR) / "compile_commands.json");
    ASSERT_TRUE(commands) << "the build keeps no compile_commands.json";
    std::set<std::filesystem::path> compiled;
    for (const auto& command : nlohmann::json::parse(commands))
        compiled.insert(std::filesystem::weakly_canonical(command.at("file").get<std::string>()));
    const std::filesystem::path sources = std::filesystem::path(WH_SOURCE_DIR) / "src";
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".cpp") continue;
        ++count;
        EXPECT_TRUE(compiled.count(std::filesystem::weakly_canonical(entry.path())) != 0)
            << entry.path() << " is in no source list of its layer's CMakeLists.txt";
    }
    EXPECT_GT(count, 100u);
}

}  // namespace
}  // namespace wh
