/*
 * Writes files so that a crash leaves either the old content or the new. ReplaceFile opens the
 * target's folder once and hands it to ReplaceFileIn, which works only relative to that
 * descriptor: it creates a temporary exclusively, writes, fsyncs and closes it, renames it over
 * the name, clears stale temporaries, then flushes the folder. WriteOutputFile first sends the
 * program's own streams, character devices and FIFOs to writeThrough, and everything else to
 * ReplaceFile. ReplaceHooks can swap the flush and the temporary names and observe each step.
 */
#include "replacefile.h"

#include "ioerror.h"
#include "temporaryname.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "a/b" gives "a", "b" gives ".", and "/b" gives "/", since substr(0, 0) would be empty.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

int realFlush(int descriptor) {
    return fsync(descriptor);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name that exists already, whatever it is, also a link, is passed over for the next one. The
// name returned is the temporary file's name in `folder`.
int createTemporary(int folder, const std::string& path, unsigned permissions,
                    const ReplaceHooks& hooks, std::string& temporary) {
    // There are at most 101 tries (attempt 0 to 100). ELOOP is what O_NOFOLLOW reports for a link
    // under the name, so it counts as a taken name, as EEXIST does.
    for (int attempt = 0;; ++attempt) {
        // The name is reduced to its last component because openat resolves it against `folder`.
        temporary = baseName(TemporaryNameFor(path, hooks));
        const int fd =
            openat(folder, temporary.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, permissions);
        if (fd >= 0) {
            return fd;
        }
        if ((errno != EEXIST && errno != ELOOP) || attempt == 100) {
            throw IoError::fromErrno(errno, path);
        }
    }
}

void flushFolder(int folder, const std::string& path, const std::function<int(int)>& flush) {
    // Some file systems cannot flush a folder; the rename is then as safe as they make it.
    if (flush(folder) != 0 && errno != EINVAL && errno != ENOTSUP) {
        throw IoError::fromErrno(errno, path);
    }
}

// The descriptor that `-`, `/dev/stdout`, `/dev/stderr`, `/dev/fd/N` or `/proc/self/fd/N` names,
// or -1. It is written as it is: opening the name again would start at the file's beginning and
// lose the shell's `>>`.
int ownStream(const std::string& path) {
    if (path == "-" || path == "/dev/stdout") {
        return STDOUT_FILENO;
    }
    if (path == "/dev/stderr") {
        return STDERR_FILENO;
    }
    for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.starts_with(prefix)) {
            const char* first = path.data() + prefix.size();
            const char* last = path.data() + path.size();
            int fd = -1;
            const auto [end, error] = std::from_chars(first, last, fd);
            // "/dev/fd/3" gives 3. Both "/dev/fd/" (first == last) and "/dev/fd/3x" (end != last)
            // give -1.
            return error == std::errc() && end == last && first != last ? fd : -1;
        }
    }
    return -1;
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        // A short write leaves the rest for the next round, and EINTR retries. A return of 0 is
        // reported as ENOSPC so the loop cannot spin forever.
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw IoError::fromErrno(written < 0 ? errno : ENOSPC, path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A FIFO nobody reads fails at once (ENXIO) instead of blocking the program.
void writeThrough(const std::string& path, int stream, std::string_view bytes) {
    // The stream is duplicated so that closing fd leaves the program's own descriptor open.
    const int fd = stream >= 0 ? dup(stream)
                               : open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        throw IoError::fromErrno(errno, path);
    }
    try {
        // O_NONBLOCK was needed only for the open. It is cleared so later writes wait for the
        // reader instead of failing with EAGAIN.
        if (stream < 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            throw IoError::fromErrno(errno, path);
        }
        writeAll(fd, bytes, path);
    } catch (...) {
        close(fd);
        throw;
    }
    if (close(fd) != 0 && errno != EINTR) {
        throw IoError::fromErrno(errno, path);
    }
}

// What killed writes of the file `name` left in the folder, each a regular file untouched for
// long; a link, a folder or a recent temporary of a write still going on stays.
void removeStaleTemporaries(int folder, const std::string& name) {
    // The descriptor is duplicated because closedir closes whatever fdopendir took, and the caller
    // still needs `folder`. The duplicate shares the position, so rewinddir starts from the first
    // entry.
    const int listing = dup(folder);
    DIR* entries = listing < 0 ? nullptr : fdopendir(listing);
    if (!entries) {
        if (listing >= 0) {
            close(listing);
        }
        return;
    }
    rewinddir(entries);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(entries)) {
        struct stat found {};
        // AT_SYMLINK_NOFOLLOW inspects the entry itself, so a link is never removed. A failed
        // unlinkat is ignored.
        if (IsTemporaryNameOf(entry->d_name, name) &&
            fstatat(folder, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(found.st_mode) && now - found.st_mtime > StaleTemporarySeconds) {
            unlinkat(folder, entry->d_name, 0);
        }
    }
    closedir(entries);
}

} // namespace

bool NamesStandardOutput(const std::string& path) {
    return ownStream(path) == STDOUT_FILENO;
}

void WriteOutputFile(const std::string& path, std::string_view bytes) {
    if (const int stream = ownStream(path); stream >= 0) {
        writeThrough(path, stream, bytes);
        return;
    }
    struct stat target {};
    // stat follows links, so a link to a FIFO is written through. A missing path falls through to
    // ReplaceFile.
    if (stat(path.c_str(), &target) == 0) {
        if (S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode)) {
            writeThrough(path, -1, bytes);
            return;
        }
    }
    ReplaceFile(path, bytes);
}

void ReplaceFile(const std::string& path, std::string_view bytes, const ReplaceHooks& hooks) {
    // Every later step works against this one descriptor, even if the folder's path is renamed
    // meanwhile.
    const int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        throw IoError::fromErrno(errno, path);
    }
    try {
        ReplaceFileIn(folder, baseName(path), bytes, path, 0666, hooks);
    } catch (...) {
        close(folder);
        throw;
    }
    close(folder);
}

void ReplaceFileIn(int folder, const std::string& name, std::string_view bytes,
                   const std::string& shownPath, unsigned permissions, const ReplaceHooks& hooks) {
    const auto step = [&hooks](ReplaceStep done) {
        if (hooks.afterStep) {
            hooks.afterStep(done);
        }
    };
    const std::function<int(int)> flush = hooks.flush ? hooks.flush : realFlush;
    struct stat existing {};
    // The lookup follows a link at the name. A missing name passes, a folder is refused as
    // AccessDenied, and anything else as NotRegularFile.
    if (fstatat(folder, name.c_str(), &existing, 0) == 0 && !S_ISREG(existing.st_mode)) {
        throw IoError(S_ISDIR(existing.st_mode) ? IoError::AccessDenied : IoError::NotRegularFile,
                      shownPath);
    }
    std::string temporary;
    int fd = createTemporary(folder, shownPath, permissions, hooks, temporary);
    try {
        step(ReplaceStep::TemporaryCreated);
        writeAll(fd, bytes, shownPath);
        step(ReplaceStep::TemporaryWritten);
        if (flush(fd) != 0) {
            throw IoError::fromErrno(errno, shownPath);
        }
        step(ReplaceStep::TemporarySynced);
        const int closed = close(fd);
        // fd is cleared before the check so that the catch does not close it a second time.
        fd = -1;
        if (closed != 0 && errno != EINTR) {
            throw IoError::fromErrno(errno, shownPath);
        }
        step(ReplaceStep::TemporaryClosed);
        if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
            throw IoError::fromErrno(errno, shownPath);
        }
    } catch (...) {
        if (fd >= 0) {
            close(fd);
        }
        // This also runs when renameat fails, so no temporary is left behind.
        unlinkat(folder, temporary.c_str(), 0);
        throw;
    }
    step(ReplaceStep::Renamed);
    // Stale temporaries are removed before the folder flush, so their removal is flushed as well.
    removeStaleTemporaries(folder, name);
    flushFolder(folder, shownPath, flush);
    step(ReplaceStep::FolderSynced);
}
