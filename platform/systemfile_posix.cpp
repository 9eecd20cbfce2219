/*
 * Wraps POSIX calls that open, inspect, list, read and sync files. Where the caller cannot go on,
 * failures throw an IoError built from errno; otherwise the functions return a flag or fall back
 * to the path they were given. OpenRegularFile tests the path with stat before open and the opened
 * descriptor with fstat after it, and both checks end in requireRegular. The only state any call
 * leaves behind is the process-wide SIGXFSZ disposition that IgnoreFileSizeLimitSignal sets.
 */
#include "systemfile.h"

#include "ioerror.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder maps to AccessDenied and any other non-regular kind, such as a FIFO or device, to
// NotRegularFile; the folder test must come first, since a folder also fails S_ISREG.
void requireRegular(const struct stat& info, const std::string& path) {
    if (S_ISDIR(info.st_mode)) {
        throw IoError(IoError::AccessDenied, path);
    }
    if (!S_ISREG(info.st_mode)) {
        throw IoError(IoError::NotRegularFile, path);
    }
}

} // namespace

// stat follows symbolic links, so a link to a regular file passes; a missing path throws the
// errno-derived error, such as ENOENT.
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
    // A failed stat, as for a file still to be created, is let through so open can create it or
    // report why not; folders also pass here and are refused after open by requireRegular.
    if (!exclusive && stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
        !S_ISDIR(info.st_mode)) {
        throw IoError(IoError::NotRegularFile, path);
    }
    // O_NONBLOCK keeps open from hanging on a FIFO put in the path's place after the stat;
    // O_CLOEXEC keeps the descriptor out of child programs; O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        throw IoError::fromErrno(errno, path);
    }
    try {
        // fstat checks the object actually opened, which may differ from what stat saw if the path
        // was replaced in between.
        if (fstat(fd, &info) != 0) {
            throw IoError::fromErrno(errno, path);
        }
        requireRegular(info, path);
        // Once the file is known to be regular, O_NONBLOCK is cleared so reads and writes behave
        // normally.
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
    // With SIGXFSZ ignored, a write past the process file-size limit fails with EFBIG instead of
    // ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

// Links are followed, and the answer is true only when both stats succeed and device and inode
// both match.
bool IsSameFile(const std::string& one, const std::string& other) {
    struct stat first {};
    struct stat second {};
    return stat(one.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Probes by opening up to `needed` descriptors on "/" and then closing them all; only EMFILE or
// ENFILE count as few. Example: needed 3 with two free slots makes the third open fail with
// EMFILE, giving true.
bool FewFileDescriptorsLeft(int needed) {
    std::vector<int> taken;
    bool few = false;
    for (int i = 0; i < needed && !few; ++i) {
        const int descriptor = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor >= 0) {
            taken.push_back(descriptor);
        } else {
            few = errno == EMFILE || errno == ENFILE;
            break;
        }
    }
    for (const int descriptor : taken) {
        close(descriptor);
    }
    return few;
}

// lstat does not follow the last component, so a link is reported even when its target is missing.
bool IsLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void SyncFile(int descriptor, const std::string& path) {
    if (fsync(descriptor) != 0) {
        throw IoError::fromErrno(errno, path);
    }
}

// Any stat failure, not only ENOENT, gives Missing; links are followed, so a link to a folder is a
// Folder.
FileKind KindOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return FileKind::Missing;
    }
    return S_ISDIR(info.st_mode)   ? FileKind::Folder
           : S_ISREG(info.st_mode) ? FileKind::Regular
                                   : FileKind::Other;
}

namespace {

// Example: 2 s and 5 ns give 2000000005.
std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

// identity is the inode alone, and changed is the status-change time; on failure the stamp is left
// as it was.
bool StampOf(int descriptor, FileStamp& stamp) {
    struct stat info {};
    if (fstat(descriptor, &info) != 0) {
        return false;
    }
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.identity = static_cast<std::uint64_t>(info.st_ino);
    stamp.modified = nanoseconds(info.st_mtim);
    stamp.changed = nanoseconds(info.st_ctim);
    return true;
}

// pread leaves the descriptor's file offset untouched; the result is the count read, 0 at end of
// file or -1 with errno set.
long long ReadAt(int descriptor, std::uint64_t offset, char* into, std::size_t length) {
    return pread(descriptor, into, length, static_cast<off_t>(offset));
}

// Resolves links, "." and ".."; on any failure, for instance a missing file, the path comes back
// unchanged and may stay relative.
std::string AbsolutePath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Mode 0700, further narrowed by the umask, gives only the owner access; an existing folder is
// left as it is.
void MakePrivateFolder(const std::string& path) {
    mkdir(path.c_str(), 0700);
}

// access tests write permission with the real user and group IDs.
bool CanCreateIn(const std::string& folder) {
    return access(folder.c_str(), W_OK) == 0;
}

// Entries are appended to what `entries` already holds. DT_LNK and DT_UNKNOWN give Missing because
// the listing does not tell the kind; the last field marks links.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
    DIR* folder = opendir(path.c_str());
    if (!folder) {
        return false;
    }
    // readdir returns null both at the end and on error, so errno is cleared before each call to
    // tell them apart.
    errno = 0;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            const unsigned char type = entry->d_type;
            entries.push_back({name,
                               type == DT_DIR                         ? FileKind::Folder
                               : type == DT_REG                       ? FileKind::Regular
                               : type == DT_LNK || type == DT_UNKNOWN ? FileKind::Missing
                                                                      : FileKind::Other,
                               type == DT_LNK});
        }
        errno = 0;
    }
    // errno is saved across closedir so the caller still sees readdir's error.
    const int error = errno;
    closedir(folder);
    errno = error;
    return error == 0;
}
