/*
 * Checks how operating system failures become numbered errors and how such an error reads when
 * reported. ErrorCodeFor picks the number, and GeneralErrorReport joins it with the description,
 * the file and an optional detail. RaiseSystemError does the whole conversion at once, throwing an
 * error with the number, the file and the system's own message.
 */
#include "framework/general_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "framework/expect_general_error.h"

namespace wh {
namespace {

TEST(GeneralError, OperatingSystemFailuresGetTheirBasicNumbers) {
    const struct {
        int errnoValue;
        int code;
    } cases[] = {
        {ENOENT, 53}, {ENOSPC, 61}, {EDQUOT, 61},  {EFBIG, 61},        {EACCES, 70},    {EPERM, 70},
        {EROFS, 70},  {EIO, 57},    {ENOTDIR, 76}, {ENAMETOOLONG, 64}, {ENOMEDIUM, 71}, {EISDIR, 75},
    };
    for (const auto& c : cases) {
        // An errno value may arrive in either category, so both have to map alike.
        EXPECT_EQ(ErrorCodeFor({c.errnoValue, std::generic_category()}), c.code) << c.errnoValue;
        EXPECT_EQ(ErrorCodeFor({c.errnoValue, std::system_category()}), c.code) << c.errnoValue;
    }
    // A failure the table does not know is still a failure of the device.
    EXPECT_EQ(ErrorCodeFor({EHOSTDOWN, std::generic_category()}), 57);
}

TEST(GeneralError, ReportGivesNumberDescriptionFileAndPlace) {
    // The brackets appear when a detail is given; without one the report ends at the file name.
    EXPECT_EQ(GeneralErrorReport(GeneralError(62, "C:CODETS.001", "line 7")),
              "Error 62: Input past end - C:CODETS.001 (line 7)");
    EXPECT_EQ(GeneralErrorReport(GeneralError(71, "B:PMF1.001")), "Error 71: Disk not ready - B:PMF1.001");
    EXPECT_EQ(DescribeError(53), "File not found");
    EXPECT_EQ(DescribeError(13), "Type mismatch");
    EXPECT_EQ(DescribeError(6), "Overflow");
}

TEST(GeneralError, RaisedSystemErrorCarriesCodeFileAndOsWording) {
    // Fetched at run time because the wording belongs to the C library and may differ between
    // systems.
    const std::string wording = std::error_code(ENOSPC, std::generic_category()).message();
    EXPECT_EQ(ExpectGeneralError(
                  [] {
                      RaiseSystemError({ENOSPC, std::generic_category()}, "C:PMF7.001");
                  },
                  61, "C:PMF7.001"),
              wording);
    EXPECT_EQ(GeneralErrorReport(GeneralError(61, "C:PMF7.001", wording)),
              "Error 61: Disk full - C:PMF7.001 (" + wording + ")");
}

}  // namespace
}  // namespace wh
