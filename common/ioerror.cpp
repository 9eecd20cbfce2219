/*
 * Builds IoError values. A bare code gets its fixed English message. fromErrno folds errno values
 * into the classic codes: missing paths become FileNotFound, refusals AccessDenied, and lack of
 * space DiskFull. Every other errno value is kept with strerror's text.
 */
#include "ioerror.h"

#include <cerrno>
#include <cstring>

namespace {

std::string standardMessage(int code) {
    switch (code) {
    case IoError::FileNotFound:
        return "File not found";
    case IoError::AccessDenied:
        return "Access denied";
    case IoError::ReadPastEnd:
        return "Read past end of file";
    case IoError::DiskFull:
        return "Disk Full";
    case IoError::FileNotOpen:
        return "File not open";
    default:
        // A code without a fixed message is named by its number, e.g. code 104 gives "I/O error
        // 104".
        return "I/O error " + std::to_string(code);
    }
}

} // namespace

IoError::IoError(int code) : IoError(code, standardMessage(code)) {}

IoError::IoError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

IoError IoError::fromErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return IoError(FileNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return IoError(AccessDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return IoError(DiskFull);
    default:
        // The errno value itself becomes the code, with the system's text as the message.
        return IoError(errnoValue, std::strerror(errnoValue));
    }
}
