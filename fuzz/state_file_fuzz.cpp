// The state file reader on arbitrary text: it gives the shared state or a StateFileError, never undefined
// behaviour; a state it gives is written out so that it reads back as the same state.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/state_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SharedState state;
    try {
        state = ParseStateFile(text, "fuzz.state");
    } catch (const StateFileError&) {
        return 0;
    }
    const std::string written = FormatStateFile(state);
    Require(FormatStateFile(ParseStateFile(written, "fuzz.state")) == written);
    return 0;
}
