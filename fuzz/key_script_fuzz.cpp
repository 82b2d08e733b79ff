// The key script reader on arbitrary text: it gives the keys or std::invalid_argument saying what is
// wrong, never undefined behaviour; it gives at most one key per character of the script.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "framework/consoles.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Require(ParseKeyScript(text).size() <= text.size());
    } catch (const std::invalid_argument& error) {
        Require(error.what()[0] != '\0');
    }
    return 0;
}
