/*
 * Opens and checks files so that only regular files are read or written. A stat before the open
 * keeps devices from being opened at all, and the non-blocking open keeps a FIFO from hanging. An
 * fstat after the open checks the object actually opened, which need not be the one stat saw.
 */
#include "systemfile.h"

#include "ioerror.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void requireRegular(const struct stat& info, const std::string& path) {
    // A folder is reported as AccessDenied, the error opening one as a file gives.
    if (S_ISDIR(info.st_mode)) {
        throw IoError(IoError::AccessDenied, path);
    }
    if (!S_ISREG(info.st_mode)) {
        throw IoError(IoError::NotRegularFile, path);
    }
}

} // namespace

void RequireRegularFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        throw IoError::fromErrno(errno, path);
    }
    requireRegular(info, path);
}

int OpenRegularFile(const std::string& path, int flags, mode_t mode) {
    // A device is refused before it is opened at all: opening some has effects of its own. An
    // exclusive create opens nothing that exists.
    struct stat info {};
    const bool exclusive = (flags & O_CREAT) && (flags & O_EXCL);
    if (!exclusive && stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
        !S_ISDIR(info.st_mode)) {
        throw IoError(IoError::NotRegularFile, path);
    }
    // O_CLOEXEC keeps the descriptor out of child processes, and O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        throw IoError::fromErrno(errno, path);
    }
    try {
        if (fstat(fd, &info) != 0) {
            throw IoError::fromErrno(errno, path);
        }
        requireRegular(info, path);
        // Blocking mode returns once the object is known to be a regular file.
        if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            throw IoError::fromErrno(errno, path);
        }
    } catch (...) {
        close(fd);
        throw;
    }
    return fd;
}

void IgnoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
