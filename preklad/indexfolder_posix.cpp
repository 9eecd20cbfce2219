/*
 * Checks the index folder once, in the constructor, and keeps its descriptor. Later, open and
 * store reach files only relative to that descriptor, never by path again. When a check fails,
 * descriptor_ stays -1 and problem_ records why; store returns that problem and open finds
 * nothing. An empty path means no folder is wanted, so store reports NoFolder.
 */
#include "indexcache.h"

#include "ioerror.h"
#include "replacefile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace preklad {

namespace {

// Only the user may have written what is in the cache.
bool ownedAndPrivate(const struct stat& info) {
    // Group or other write permission fails the check. For example, mode 0755 passes and 0775 does
    // not.
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

IndexFolder::IndexFolder(const std::string& path) : path_(path) {
    if (path.empty()) {
        return;
    }
    const auto cannot = [&path](IndexProblem::Cause cause, int error = 0) {
        return IndexProblem{IndexProblem::Kind::FolderUnusable, cause, path, error};
    };
    std::error_code ignored;
    // Errors here are ignored; a missing parent then shows up as the mkdir error. Parents get
    // default modes, and only the last level gets 0700.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // EEXIST lets an existing name through, even a link or a file; the checks after opening
    // decide.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        problem_ = cannot(IndexProblem::Cause::SystemError, errno);
        return;
    }
    // O_NOFOLLOW fails on a final symlink, and O_DIRECTORY fails on anything that is not a folder.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        struct stat link {};
        // lstat tells a link apart so the user sees Link rather than a bare errno.
        const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        problem_ = isLink ? cannot(IndexProblem::Cause::Link)
                          : cannot(IndexProblem::Cause::SystemError, error);
        return;
    }
    struct stat info {};
    // fstat checks the folder actually opened, not the name, so swapping the name afterwards
    // changes nothing.
    if (::fstat(descriptor, &info) != 0) {
        problem_ = cannot(IndexProblem::Cause::SystemError, errno);
    } else if (info.st_uid != ::geteuid()) {
        problem_ = cannot(IndexProblem::Cause::OtherOwner);
    } else if (!ownedAndPrivate(info)) {
        problem_ = cannot(IndexProblem::Cause::OpenToOthers);
    }
    // The descriptor is closed on every failed check, so it is never kept or leaked.
    if (problem_.kind != IndexProblem::Kind::None) {
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

IndexFolder::~IndexFolder() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::optional<SortedIndex> IndexFolder::open(const IndexSource& source) const {
    if (descriptor_ < 0) {
        return std::nullopt;
    }
    // Non-blocking, so that a FIFO planted under the name never makes the program wait.
    const int descriptor = ::openat(descriptor_, IndexFileName(source).c_str(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // FIFOs, devices and files others could have written are refused before any byte is read.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || !ownedAndPrivate(info)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return IndexMadeFrom(descriptor, source);
}

IndexProblem IndexFolder::store(const IndexSource& source, std::string_view bytes) const {
    if (path_.empty()) {
        return {IndexProblem::Kind::NotStored, IndexProblem::Cause::NoFolder, {}, 0};
    }
    if (descriptor_ < 0) {
        // This is the constructor's FolderUnusable problem.
        return problem_;
    }
    const std::string final = IndexFileName(source);
    try {
        ReplaceFileIn(descriptor_, final, bytes, path_ + "/" + final, 0600);
    } catch (const IoError& e) {
        return IndexProblem{IndexProblem::Kind::NotStored, IndexProblem::Cause::SystemError, path_,
                            e.systemError() ? e.systemError() : EIO};
    }
    return {};
}

} // namespace preklad
