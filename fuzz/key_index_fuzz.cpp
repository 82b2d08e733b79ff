// The PMFKEY reader on arbitrary file contents: it gives the record numbers or the general error report,
// never undefined behaviour; numbers it gives write back and read again as the same numbers.
#include <cstddef>
#include <cstdint>

#include "files/key_index.h"
#include "framework/general_error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    static const DriveMap drives = [] {
        std::filesystem::create_directories(FuzzDirectory() / "C");
        return DriveMap{FuzzDirectory(), {}};
    }();
    SharedState state;
    state.DataDrive.fill("C");
    state.DataExtension = ".001";
    PutFile(FuzzDirectory() / "C" / "PMFKEY.001", reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<long>> order;
    try {
        order = ReadKeyIndex(state, drives);
    } catch (const GeneralError&) {
        return 0;
    }
    Require(order.has_value());
    for (const long number : *order)
        Require(number >= 1 && number <= 32767);
    WriteKeyIndex(state, drives, *order);
    Require(ReadKeyIndex(state, drives) == order);
    return 0;
}
