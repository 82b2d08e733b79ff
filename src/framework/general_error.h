// The general error report: a failure of the operating system (missing file, full disk, drive not
// ready, ...) ends the system with the error's number and description and the file concerned. It is
// raised as an exception at the OS boundary and caught at the top level; ordinary events are results.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace wh {

// BASIC-style error numbers.
namespace error_code {
constexpr int kDeviceIoError = 57;
constexpr int kFileNotFound = 53;
constexpr int kBadFileName = 64;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kPermissionDenied = 70;
constexpr int kDiskNotReady = 71;
constexpr int kPathNotFound = 76;
constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kFileAlreadyExists = 58;
constexpr int kTooManyFiles = 67;
constexpr int kPathFileAccessError = 75;
}  // namespace error_code

class GeneralError : public std::runtime_error {
  public:
    // `file` names the file concerned as the operator knows it (for example B:PMF1.001); `detail` may add
    // where in it (for example "line 7").
    GeneralError(int code, std::string file, std::string detail = {});
    int Code() const { return code_; }
    const std::string& File() const { return file_; }
    const std::string& Detail() const { return detail_; }

  private:
    int code_;
    std::string file_;
    std::string detail_;
};

// The same error with `note` after its detail, for a report that must also say what was done (or not).
GeneralError WithNote(const GeneralError& error, const std::string& note);

// The description of a BASIC-style error number ("File not found" for 53, ...).
std::string DescribeError(int code);
// The error number for a failure reported by the operating system.
int ErrorCodeFor(std::error_code error);
// Throws the GeneralError for an OS failure on `file`; the OS's own wording becomes the detail.
[[noreturn]] void RaiseSystemError(std::error_code error, const std::string& file);
// The same for the failure that errno holds.
[[noreturn]] void RaiseLastSystemError(const std::string& file);
// The text the operator is shown before the system ends:
// "Error 53: File not found - B:CODETS.001 (line 7)".
std::string GeneralErrorReport(const GeneralError& error);

}  // namespace wh
