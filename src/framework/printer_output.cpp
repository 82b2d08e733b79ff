#include "framework/printer_output.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <system_error>

#include "framework/file_replace.h"
#include "framework/general_error.h"
#include "framework/left_temporaries.h"

extern char** environ;

namespace wh {
namespace {

// Printers take CR LF line ends.
constexpr std::string_view kLineEnd = "\r\n";

// A print folder that cannot be made or written is reported under its own name, with the reason.
void CheckPrintFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // A part of the path that is missing or no folder: the path is not there to be made.
        const int code = ErrorCodeFor(error) == error_code::kFileNotFound ? error_code::kPathNotFound
                                                                          : ErrorCodeFor(error);
        throw GeneralError(code, folder.string(), "the print folder cannot be created: " + error.message());
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        const std::error_code denied(errno, std::generic_category());
        throw GeneralError(ErrorCodeFor(denied), folder.string(),
                           "the print folder cannot be written: " + denied.message());
    }
}

// Keeps the document in the output folder under a name of its own (never over an earlier document).
std::filesystem::path KeepDocument(const PrintDocument& document, std::string_view contents,
                                   const PrintDestination& destination, std::string_view stamp) {
    CheckPrintFolder(destination.outputDirectory);
    std::filesystem::path name = DocumentFileName(stamp, document.Title());
    if (destination.pdf) name.replace_extension(".pdf");
    std::filesystem::path path = destination.outputDirectory / name;
    // A second document of the same second and title: 20261220-143005-PAYROLL-TABLES-2.prn.
    for (int copy = 2; std::filesystem::exists(path); ++copy)
        path = destination.outputDirectory /
               (name.stem().string() + "-" + std::to_string(copy) + name.extension().string());
    const PrintoutBeingWritten writing(destination.outputDirectory);
    ReplaceFileWhole(path, contents, path.string());
    return path;
}

// Runs the command without a shell and feeds it the document. True when it ran and exited with 0.
bool PipeToCommand(std::string_view contents, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    // What the command says (lp tells its request id) would land on the operator's screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    if (spawned != 0) {
        ::close(pipeEnds[1]);
        return false;
    }
    // A command that stops reading must not end the suite: its failure is reported instead.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    bool fed = true;
    try {
        WriteAllBytes(pipeEnds[1], contents, words[0]);
    } catch (const GeneralError&) {
        fed = false;
    }
    ::close(pipeEnds[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return fed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void PrintDocument::SendLine(std::string_view line) {
    // Blanks past the last column would wrap onto a line of their own on an 80-column printer.
    while (line.size() > kPrinterColumns && line.back() == ' ')
        line.remove_suffix(1);
    bytes_.append(line);
    bytes_.append(kLineEnd);
}

std::vector<std::string> SplitCommandWords(std::string_view command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : command) {
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else {
                word += c;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::string DocumentFileName(std::string_view stamp, std::string_view title) {
    std::string name(stamp);
    name += '-';
    bool dash = false;
    for (char c : title) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (dash && name.back() != '-') name += '-';
            name += c;
            dash = false;
        } else {
            dash = true;
        }
    }
    return name + ".prn";
}

DeliveryResult DeliverDocument(const PrintDocument& document, const PrintDestination& destination,
                               std::string_view stamp) {
    DeliveryResult result;
    const std::string pdf = destination.pdf ? RenderPdfPrintout(document.Bytes(), destination.codes) : "";
    const std::string_view contents = destination.pdf ? std::string_view(pdf) : document.Bytes();
    if (destination.command.empty()) {
        result.keptAs = KeepDocument(document, contents, destination, stamp);
        return result;
    }
    if (PipeToCommand(contents, SplitCommandWords(destination.command))) return result;
    result.ok = false;
    result.keptAs = KeepDocument(document, contents, destination, stamp);
    result.message = "Printing failed - the printout is kept as " + result.keptAs.filename().string();
    return result;
}

}  // namespace wh
