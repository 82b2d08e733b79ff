// The settings reader on arbitrary text: it gives the settings or a SettingsError naming the file, never
// undefined behaviour, and what it gives keeps to the ranges the suite relies on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Settings settings;
    try {
        settings = ParseSettings(text, "wageharbour.toml");
    } catch (const SettingsError& error) {
        Require(std::string(error.what()).rfind("wageharbour.toml", 0) == 0);
        return 0;
    }
    Require(settings.maxEmployees >= 1 && settings.maxEmployees <= 999);
    for (const auto& [letter, directory] : settings.drives)
        Require(letter >= 'A' && letter <= 'Z');
    if (settings.currentDate) Require(CheckDottedDate(*settings.currentDate).valid);
    return 0;
}
