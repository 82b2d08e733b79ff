// The CODETS reader on arbitrary file contents: it gives CompanyDetails or the general error report,
// never undefined behaviour; details it gives write back and read again as the same details.
#include <cstddef>
#include <cstdint>

#include "files/company_files.h"
#include "framework/general_error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wh;
    const std::filesystem::path input = FuzzDirectory() / "CODETS.IN";
    const std::filesystem::path output = FuzzDirectory() / "CODETS.OUT";
    PutFile(input, reinterpret_cast<const char*>(data), size);
    CompanyDetails read;
    try {
        read = ReadCompanyDetails(input, "CODETS");
    } catch (const GeneralError&) {
        return 0;
    }
    const CompanyDetails written = WriteCompanyDetails(output, "CODETS", read, OpenMode::Create);
    Require(ReadCompanyDetails(output, "CODETS") == written);
    return 0;
}
