// The journal reader on arbitrary bytes: it gives the entries or nothing, never undefined behaviour; a
// journal it accepts is exactly the bytes its entries encode to. (The entries are never put back here:
// they could name any file.)
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/write_journal.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto entries = ParseJournal(bytes);
    if (entries) Require(EncodeJournal(*entries) == bytes);
    return 0;
}
