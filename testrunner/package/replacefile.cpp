/*
 * Replaces a file in steps. The new bytes go into a uniquely named file beside the target, which
 * is flushed, closed and renamed over the target. The folder is flushed afterwards so that the
 * rename itself reaches the disk. A test hook runs after each step, and any IoError before the
 * rename removes the temporary file.
 */
#include "replacefile.h"

#include "binaryfile.h"
#include "ioerror.h"
#include "systemfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "a.txt" gives ".", "/a" gives "/" and "dir/a" gives "dir", so the temporary file lands in
    // the target's folder.
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string uniqueSuffix() {
    static std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string suffix = ".part-";
    for (int i = 0; i < 12; ++i) {
        suffix += digits[random() % 16];
    }
    return suffix;
}

// A name that exists already, whatever it is, is passed over for the next one.
bool nameTaken(const IoError& e) {
    return e.code() == EEXIST || e.code() == ELOOP;
}

void createTemporary(BinaryFile& file, const std::string& path) {
    for (int attempt = 0;; ++attempt) {
        try {
            file.open(path + uniqueSuffix(), BinaryFile::Mode::CreateNew);
            return;
        } catch (const IoError& e) {
            // Up to 101 tries, each with a new suffix; any other error ends them at once.
            if (!nameTaken(e) || attempt == 100) {
                throw;
            }
        }
    }
}

void syncFolder(const std::string& path) {
    const int fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw IoError::fromErrno(errno, path);
    }
    const int result = fsync(fd);
    // Saved before close() can overwrite it.
    const int error = errno;
    close(fd);
    // Some file systems cannot flush a folder; the rename is then as safe as they make it.
    if (result != 0 && error != EINVAL && error != ENOTSUP) {
        throw IoError::fromErrno(error, path);
    }
}

} // namespace

void ReplaceFile(const std::string& path, std::string_view bytes,
                 const std::function<void(ReplaceStep)>& afterStep) {
    const auto step = [&afterStep](ReplaceStep done) {
        if (afterStep) {
            afterStep(done);
        }
    };
    try {
        RequireRegularFile(path);
    } catch (const IoError& e) {
        // A target that does not exist yet is simply created by the rename.
        if (e.code() != IoError::FileNotFound) {
            throw;
        }
    }
    BinaryFile file;
    try {
        createTemporary(file, path);
    } catch (const IoError& e) {
        // Rethrown with the target's path, so the error names what the caller asked for.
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
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            throw IoError::fromErrno(errno, path);
        }
    } catch (const IoError& e) {
        unlink(temporary.c_str());
        throw IoError(e.code(), e.what(), path);
    }
    step(ReplaceStep::Renamed);
    // After the rename the target already holds the new bytes, even if this flush throws.
    syncFolder(path);
    step(ReplaceStep::FolderSynced);
}
