/*
 * Gives each file-operation code its English message and maps errno values onto the codes users
 * are shown. fromErrno wraps mapped and keeps the raw errno value beside the code.
 */
#include "ioerror.h"

#include <cerrno>
#include <cstring>

std::string IoError::StandardMessage(int code) {
    switch (code) {
    case FileNotFound:
        return "File not found";
    case AccessDenied:
        return "Access denied";
    case ReadPastEnd:
        return "Read past end of file";
    case DiskFull:
        return "Disk Full";
    case FileNotOpen:
        return "File not open";
    case NotRegularFile:
        return "Not a regular file";
    default:
        return {};
    }
}

// A code without a standard message gets a numbered one: 42 becomes "I/O error 42", for which
// hasStandardMessage is false.
IoError::IoError(int code, std::string path)
    : IoError(code,
              StandardMessage(code).empty() ? "I/O error " + std::to_string(code)
                                            : StandardMessage(code),
              std::move(path)) {}

IoError::IoError(int code, const std::string& message, std::string path)
    : std::runtime_error(message), code_(code), path_(std::move(path)) {}

bool IoError::hasStandardMessage() const {
    return what() == StandardMessage(code_);
}

IoError IoError::fromErrno(int errnoValue, std::string path) {
    IoError error = mapped(errnoValue, std::move(path));
    error.systemError_ = errnoValue;
    return error;
}

IoError IoError::mapped(int errnoValue, std::string path) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        // A path that runs through something other than a folder names nothing, so ENOTDIR counts
        // as not found.
        return IoError(FileNotFound, std::move(path));
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return IoError(AccessDenied, std::move(path));
    case ENOSPC:
#ifdef EDQUOT // not on Windows
    case EDQUOT:
#endif
    case EFBIG:
        return IoError(DiskFull, std::move(path));
    case ENXIO: // a FIFO without reader, opened without blocking for writing
        return IoError(NotRegularFile, std::move(path));
    default:
        // Unmapped values keep the errno value as the code and the system's own text, so
        // hasStandardMessage is false for them.
        return IoError(errnoValue, std::strerror(errnoValue), std::move(path));
    }
}
