// `make install`: the binary and the manual page under DESTDIR and PREFIX, and a manual page that man
// renders without a warning and that describes the whole command line, every setting and the exit statuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/prompts.h"
#include "framework/scratch_directory.h"
#include "modules/module_table.h"
#include "support/suite_run.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDirectory = WH_SOURCE_DIR;
const fs::path kManualPage = kSourceDirectory / "docs" / "wageharbour.1";

// Runs a command through the shell, standard output into `output` and standard error into `errors`;
// returns its exit status.
int Shell(const std::string& command, const ScratchDirectory& scratch, std::string* output = nullptr,
          std::string* errors = nullptr) {
    const fs::path out = scratch / "shell.out";
    const fs::path err = scratch / "shell.err";
    const int status = std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
    if (output != nullptr) *output = FileBytes(out);
    if (errors != nullptr) *errors = FileBytes(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The first column of the rows of the README's table whose heading row is `heading`.
std::vector<std::string> ReadmeTableColumn(const std::string& heading) {
    std::istringstream readme(FileBytes(kSourceDirectory / "README.md"));
    std::vector<std::string> cells;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == heading) {
            inTable = true;
        } else if (inTable && line.rfind("|---", 0) != 0) {
            if (line.rfind("| `", 0) != 0) break;
            const std::size_t end = line.find('`', 3);
            cells.push_back(line.substr(3, end - 3));
        }
    }
    return cells;
}

TEST(Install, PutsTheBinaryAndTheManualPageUnderDestdirAndPrefix) {
    ScratchDirectory scratch;
    const fs::path root = scratch / "root";
    std::string errors;
    ASSERT_EQ(Shell("make --no-print-directory -C '" + kSourceDirectory.string() + "' install DESTDIR='" +
                        root.string() + "' PREFIX=/usr INSTALL_BUILD='" WH_BUILD_DIR "'",
                    scratch, nullptr, &errors),
              0)
        << errors;
    const fs::path binary = root / "usr/bin/wageharbour";
    const fs::path page = root / "usr/share/man/man1/wageharbour.1";
    EXPECT_EQ(FileMode(binary) & 0111, 0111u);
    EXPECT_EQ(FileBytes(page), FileBytes(kManualPage));
    // The binary installed is the program.
    std::string output;
    EXPECT_EQ(Shell("'" + binary.string() + "' --version", scratch, &output), 0);
    EXPECT_EQ(output, "wageharbour " + std::string(kVersionText) + "\n");
    // Nothing outside the prefix.
    for (const auto& entry : fs::directory_iterator(root))
        EXPECT_EQ(entry.path().filename(), "usr");
}

// The compile commands of the build that `make <target>` configures in `folder`: the configure step of the
// Makefile, run on its own.
std::string CompileCommandsOf(const std::string& target, const std::string& variable, const fs::path& folder,
                              const ScratchDirectory& scratch) {
    std::string commands;
    EXPECT_EQ(Shell("make -n --no-print-directory -C '" + kSourceDirectory.string() + "' " + target + " " +
                        variable + "='" + folder.string() + "'",
                    scratch, &commands),
              0);
    std::istringstream lines(commands);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("cmake -S", 0) != 0) continue;
        std::string errors;
        EXPECT_EQ(Shell("cd '" + kSourceDirectory.string() + "' && " + line, scratch, nullptr, &errors), 0)
            << errors;
        return FileBytes(folder / "compile_commands.json");
    }
    ADD_FAILURE() << "no configure step in: " << commands;
    return {};
}

TEST(Build, WarningsAreErrorsInTheTestBuildOnly) {
    ScratchDirectory scratch;
    const std::string release = CompileCommandsOf("build-release", "RUN_BUILD", scratch / "release", scratch);
    EXPECT_TRUE(Contains(release, "-Wall"));
    EXPECT_FALSE(Contains(release, "-Werror")) << "make run, make demo and make install warn only";
    const std::string test = CompileCommandsOf("build-test", "TEST_BUILD", scratch / "test", scratch);
    EXPECT_TRUE(Contains(test, "-Werror"));
}

TEST(Build, TheClangRuntimePackageGoesWithTheClangInstalled) {
    // The unversioned clang comes with the unversioned runtime; a clang-N with libclang-rt-N-dev.
    std::istringstream script(FileBytes(kSourceDirectory / "scripts" / "install-deps"));
    std::string clang;
    std::string runtime;
    for (std::string word; script >> word;) {
        if (word == "clang" || std::regex_match(word, std::regex("clang-[0-9]+"))) clang = word;
        if (word.rfind("libclang-rt", 0) == 0) runtime = word;
    }
    ASSERT_FALSE(clang.empty());
    const std::string version = clang == "clang" ? "" : clang.substr(5) + "-";
    EXPECT_EQ(runtime, "libclang-rt-" + version + "dev");
}

class ManualPage : public ::testing::Test {
  protected:
    void SetUp() override {
        // Wide and without hyphenation, so that every name stays whole on its line.
        std::string errors;
        ASSERT_EQ(Shell("MANWIDTH=250 MANROFFOPT=-rHY=0 man --warnings -l '" + kManualPage.string() + "'",
                        scratch_, &rendered_, &errors),
                  0)
            << errors;
        EXPECT_EQ(errors, "");  // no warning of the formatter
        for (const char c : rendered_)
            flat_ += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
        flat_ = std::regex_replace(flat_, std::regex(" +"), " ");
    }
    // The text of the section `name` up to the next heading (a line that starts with a capital letter).
    std::string Section(const std::string& name) const {
        const std::size_t start = rendered_.find("\n" + name + "\n");
        if (start == std::string::npos) return {};
        std::size_t end = start + name.size() + 1;
        while ((end = rendered_.find('\n', end + 1)) != std::string::npos && end + 1 < rendered_.size() &&
               !std::isupper(static_cast<unsigned char>(rendered_[end + 1]))) {
        }
        return rendered_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    ScratchDirectory scratch_;
    std::string rendered_;
    std::string flat_;  // every run of white space one blank
};

TEST_F(ManualPage, DescribesEveryOptionCommandAndModule) {
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "COMMANDS", "SETTINGS",
                                "ENVIRONMENT", "FILES", "EXIT STATUS"})
        EXPECT_TRUE(Contains(rendered_, std::string("\n") + section + "\n")) << section;
    // Every option and command that the program's own help names.
    std::string help;
    ASSERT_EQ(test::RunBinary({"--help"}, nullptr, &help), 0);
    std::vector<std::string> names;
    std::smatch found;
    for (std::string rest = help; std::regex_search(rest, found, std::regex("(^|[ ,])(--?[a-z][a-z-]*)"));
         rest = found.suffix())
        names.push_back(found[2]);
    const std::size_t commands = help.find("Subcommands:");
    ASSERT_NE(commands, std::string::npos) << help;
    std::istringstream commandLines(help.substr(commands));
    for (std::string line; std::getline(commandLines, line);)
        if (std::regex_search(line, found, std::regex("^  ([a-z]+) "))) names.push_back(found[1]);
    for (const char* name : {"--home", "--screen-colours", "dump", "restore"})  // the help is read whole
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << "\n" << help;
    for (const std::string& name : names)
        EXPECT_TRUE(Contains(flat_, name)) << name;
    // Every row of the README's table of the command line, and every module.
    for (const std::string& row : ReadmeTableColumn("| Option | Meaning |"))
        EXPECT_TRUE(Contains(flat_, row.substr(0, row.find(' ')))) << row;
    for (const ModuleEntry& module : SuiteModules())
        EXPECT_TRUE(Contains(flat_, std::string(module.name))) << module.name;
}

// Each line of a text with its runs of blanks made one and the blanks at its ends dropped.
std::vector<std::string> FlatLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line = std::regex_replace(line, std::regex("\\s+"), " ");
        line = std::regex_replace(line, std::regex("^ | $"), "");
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The synopsis of the manual page is the usage that the program makes from its options, for --help and
// for a command line it refuses alike.
TEST_F(ManualPage, SynopsisIsTheUsageOfTheProgram) {
    std::vector<std::string> synopsis = FlatLines(Section("SYNOPSIS"));
    ASSERT_FALSE(synopsis.empty());
    synopsis.erase(synopsis.begin());  // the heading
    std::string help;
    ASSERT_EQ(test::RunBinary({"--help"}, nullptr, &help), 0);
    std::string refused;
    ASSERT_EQ(test::RunBinary({"--bogus"}, &refused), 2);
    for (const std::string& output : {help, refused}) {
        const std::size_t start = output.find("Usage: ");
        ASSERT_NE(start, std::string::npos) << output;
        const std::size_t end = output.find("\n\n", start);
        std::vector<std::string> usage = FlatLines(
            output.substr(start + 7, end == std::string::npos ? std::string::npos : end - start - 7));
        if (!usage.empty() && usage.back().rfind("Run ", 0) == 0) usage.pop_back();
        EXPECT_EQ(usage, synopsis) << output;
    }
}

TEST_F(ManualPage, DescribesEverySettingAndExitStatus) {
    const std::vector<std::string> keys = ReadmeTableColumn("| Key | Type | Default | Meaning |");
    // The table is read whole (its rows up to the last key).
    EXPECT_NE(std::find(keys.begin(), keys.end(), "printer.format"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "install.max_employees"), keys.end());
    const std::string settings = Section("SETTINGS");
    for (std::string key : keys) {
        key = std::regex_replace(key, std::regex("[<>]"), "");  // drives.<LETTER>
        EXPECT_TRUE(Contains(settings, "       " + key + " (")) << key;
    }
    // The exit statuses of the README, each an entry of its own.
    const std::string statuses = Section("EXIT STATUS");
    for (const char* status : {"0", "1", "2", "3"})
        EXPECT_TRUE(std::regex_search(statuses, std::regex(std::string("\n {7}") + status + " {2,}\\S")))
            << status << "\n"
            << statuses;
}

}  // namespace
}  // namespace wh
