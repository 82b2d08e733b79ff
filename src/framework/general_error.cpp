/*
 * Turns operating system failures into numbered errors with a one-line report.
 * RaiseLastSystemError wraps errno and passes it to RaiseSystemError, where ErrorCodeFor picks the
 * number and the system's message becomes the detail. The constructor then builds the report text
 * once, and GeneralErrorReport hands that text back. A number added to ErrorCodeFor also needs its
 * wording in DescribeError, or the report reads "Unprintable error".
 */
#include "framework/general_error.h"

#include <cerrno>
#include <utility>

namespace wh {

namespace {

// An empty part takes its separator with it: code 61 with no file and the detail "x" gives "Error
// 61: Disk full (x)".
std::string ReportText(int code, const std::string& file, const std::string& detail) {
    std::string text = "Error " + std::to_string(code) + ": " + DescribeError(code);
    if (!file.empty()) text += " - " + file;
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

}  // namespace

// The base class is initialised first, so ReportText reads `file` and `detail` before the members
// below move them away.
GeneralError::GeneralError(int code, std::string file, std::string detail)
    : std::runtime_error(ReportText(code, file, detail)),
      code_(code),
      file_(std::move(file)),
      detail_(std::move(detail)) {}

GeneralError WithNote(const GeneralError& error, const std::string& note) {
    return GeneralError(error.Code(), error.File(), error.Detail().empty() ? note : error.Detail() + "; " + note);
}

std::string DescribeError(int code) {
    switch (code) {
        case 6:
            return "Overflow";
        case 7:
            return "Out of memory";
        case 13:
            return "Type mismatch";
        case 53:
            return "File not found";
        case 57:
            return "Device I/O error";
        case 58:
            return "File already exists";
        case 61:
            return "Disk full";
        case 62:
            return "Input past end";
        case 64:
            return "Bad file name";
        case 67:
            return "Too many files";
        case 70:
            return "Permission denied";
        case 71:
            return "Disk not ready";
        case 75:
            return "Path/File access error";
        case 76:
            return "Path not found";
        default:
            return "Unprintable error";
    }
}

int ErrorCodeFor(std::error_code error) {
    // The system and the generic category both carry errno values on this platform; another category
    // counts when it names an errno value as its condition.
    int value = error.value();
    if (error.category() != std::system_category() && error.category() != std::generic_category()) {
        const std::error_condition condition = error.default_error_condition();
        // Without an errno meaning the number must not reach the switch, where it could match an
        // unrelated errno value by chance.
        if (condition.category() != std::generic_category()) return error_code::kDeviceIoError;
        value = condition.value();
    }
    // Several causes share one number: a read-only file system (EROFS) and a refused access
    // (EACCES) both give 70. A value not listed gives 57.
    switch (value) {
        case ENOENT:
            return error_code::kFileNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return error_code::kDiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return error_code::kPermissionDenied;
        case ENOTDIR:
        case ELOOP:
            return error_code::kPathNotFound;
        case ENAMETOOLONG:
        case EINVAL:
            return error_code::kBadFileName;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return error_code::kDiskNotReady;
        case EMFILE:
        case ENFILE:
            return error_code::kTooManyFiles;
        case EEXIST:
            return error_code::kFileAlreadyExists;
        case EISDIR:
        case EBUSY:
        case ETXTBSY:
        case EXDEV:
            return error_code::kPathFileAccessError;
        case ENOMEM:
            return error_code::kOutOfMemory;
        case EOVERFLOW:
            return error_code::kOverflow;
        default:
            return error_code::kDeviceIoError;
    }
}

void RaiseSystemError(std::error_code error, const std::string& file) {
    throw GeneralError(ErrorCodeFor(error), file, error.message());
}

// Call this straight after the failing call: another library call in between, such as a close
// during clean-up, may overwrite errno.
void RaiseLastSystemError(const std::string& file) {
    RaiseSystemError({errno, std::generic_category()}, file);
}

std::string GeneralErrorReport(const GeneralError& error) {
    return error.what();
}

}  // namespace wh
