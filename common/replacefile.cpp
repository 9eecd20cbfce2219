/*
 * Writes output files. WriteOutputFile writes straight into the process's own streams and into
 * whatever IsStream reports. Anything else goes to ReplaceFile. ReplaceFile creates a uniquely
 * named temporary beside the target, writes, syncs and closes it, renames it over the target and
 * syncs the folder, so that readers see either the whole old file or the whole new one. The
 * optional afterStep callback is told after each stage, and failures are rethrown with the
 * target's path.
 */
#include "replacefile.h"

#include "binaryfile.h"
#include "ioerror.h"
#include "platform.h"
#include "systemfile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

std::string uniqueSuffix() {
    static std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string suffix = ".part-";
    // Twelve digits drawn from random_device give 16^12 (about 2.8e14) possible suffixes.
    for (int i = 0; i < 12; ++i) {
        suffix += digits[random() % 16];
    }
    return suffix;
}

// A name that exists already, whatever it is, is passed over for the next one.
bool nameTaken(const IoError& e) {
    // Compared as errno values, which an error keeps as its code when they map to no classic code.
    return e.code() == EEXIST || e.code() == ELOOP;
}

void createTemporary(BinaryFile& file, const std::string& path) {
    // At most 101 attempts (0 through 100); the last clash, or any other error, is rethrown.
    for (int attempt = 0;; ++attempt) {
        try {
            file.open(path + uniqueSuffix(), BinaryFile::Mode::CreateNew);
            return;
        } catch (const IoError& e) {
            if (!nameTaken(e) || attempt == 100) {
                throw;
            }
        }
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
            // The number must fill the rest of the path: "/dev/fd/3" gives 3, while "/dev/fd/" or
            // "/dev/fd/3x" gives -1, and the path is then treated as an ordinary name.
            return error == std::errc() && end == last && first != last ? fd : -1;
        }
    }
    return -1;
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        // A write interrupted by a signal before it writes anything is simply retried.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that returns 0 is reported as a full disk, so the loop cannot spin forever.
            throw IoError::fromErrno(written < 0 ? errno : ENOSPC, path);
        }
        // A partial write only drops what went out, and the loop sends the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A FIFO nobody reads fails at once (ENXIO) instead of blocking the program.
void writeThrough(const std::string& path, int stream, std::string_view bytes) {
    // dup gives a descriptor of its own to close, so the process's stdout or stderr stays open
    // after the write.
    const int fd = stream >= 0 ? dup(stream) : OpenStreamForWriting(path);
    if (fd < 0) {
        throw IoError::fromErrno(errno, path);
    }
    try {
        writeAll(fd, bytes, path);
    } catch (...) {
        close(fd);
        throw;
    }
    // A close interrupted by a signal counts as done. Any other close failure, which can report an
    // earlier write that failed, is thrown.
    if (close(fd) != 0 && errno != EINTR) {
        throw IoError::fromErrno(errno, path);
    }
}

} // namespace

void WriteOutputFile(const std::string& path, std::string_view bytes) {
    if (const int stream = ownStream(path); stream >= 0) {
        writeThrough(path, stream, bytes);
        return;
    }
    if (IsStream(path)) {
        writeThrough(path, -1, bytes);
        return;
    }
    ReplaceFile(path, bytes);
}

void ReplaceFile(const std::string& path, std::string_view bytes,
                 const std::function<void(ReplaceStep)>& afterStep) {
    const auto step = [&afterStep](ReplaceStep done) {
        if (afterStep) {
            afterStep(done);
        }
    };
    // A missing target is allowed, because the rename creates it. A folder or special file under
    // the name stops the replacement before any temporary exists.
    try {
        RequireRegularFile(path);
    } catch (const IoError& e) {
        if (e.code() != IoError::FileNotFound) {
            throw;
        }
    }
    BinaryFile file;
    try {
        createTemporary(file, path);
    } catch (const IoError& e) {
        throw IoError(e.code(), e.what(), path);
    }
    const std::string temporary = file.path();
    try {
        step(ReplaceStep::TemporaryCreated);
        file.write(bytes);
        step(ReplaceStep::TemporaryWritten);
        file.sync();
        step(ReplaceStep::TemporarySynced);
        file.close();
        step(ReplaceStep::TemporaryClosed);
        // The rename comes only after the temporary is complete and synced, so the target is never
        // seen half-written.
        platform::ReplaceByRename(temporary, path);
    } catch (const IoError& e) {
        // On failure the temporary is removed and the target keeps its old content.
        RemoveFile(temporary);
        throw IoError(e.code(), e.what(), path);
    }
    step(ReplaceStep::Renamed);
    // Outside the try because the target already holds the new content and the temporary's name no
    // longer exists to remove.
    SyncFolder(path);
    step(ReplaceStep::FolderSynced);
}
