// The STATUS.PAY reader on arbitrary file contents: it gives five flags or the general error report, never
// undefined behaviour; flags it gives are written back and read again as the same flags (those the file
// cannot hold as blanks).
#include <cstddef>
#include <cstdint>

#include "framework/general_error.h"
#include "framework/status_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    static const std::filesystem::path input = FuzzDirectory() / "in";
    static const std::filesystem::path output = FuzzDirectory() / "out";
    static const bool made =
        std::filesystem::create_directories(input) && std::filesystem::create_directories(output);
    Require(made);
    PutFile(input / kStatusFileName, reinterpret_cast<const char*>(data), size);
    std::optional<std::string> flags;
    try {
        flags = ReadStatusFile(input);
    } catch (const GeneralError&) {
        return 0;
    }
    Require(flags.has_value() && flags->size() == 5);
    WriteStatusFile(output, *flags);
    std::string expected = *flags;
    for (char& flag : expected)
        if (flag == '"' || flag == '\r' || flag == '\n' || flag == '\x1A') flag = ' ';
    Require(ReadStatusFile(output) == expected);
    return 0;
}
