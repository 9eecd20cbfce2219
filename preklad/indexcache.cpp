#include "indexcache.h"

#include "ioerror.h"
#include "replacefile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace preklad {

namespace {

// A name of the file system for a hash: not a checksum, only a way to tell paths apart.
std::uint64_t nameHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    return hash;
}

std::string readableName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string().substr(0, 40);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        c = plain ? c : '_';
    }
    return name;
}

std::string fileName(const IndexSource& source) {
    const std::string identity = source.path + '\0' + source.encoding + '\0' + source.locale;
    char hash[17];
    std::snprintf(hash, sizeof(hash), "%016llx",
                  static_cast<unsigned long long>(nameHash(identity)));
    return readableName(source.path) + "-" + hash +
           (source.direction == Direction::English ? ".en" : ".cs") + ".index";
}

// Only the user may have written what is in the cache.
bool ownedAndPrivate(const struct stat& info) {
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string DefaultIndexFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') {
        return std::string(cache) + "/preklad";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/.cache/preklad";
    }
    return {};
}

std::string IndexFileFor(const std::string& folder, const IndexSource& source) {
    return folder + "/" + fileName(source);
}

IndexFolder::IndexFolder(const std::string& path) : path_(path) {
    if (path.empty()) {
        return;
    }
    const auto cannot = [&path](IndexProblem::Cause cause, int error = 0) {
        return IndexProblem{IndexProblem::Kind::FolderUnusable, cause, path, error};
    };
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        problem_ = cannot(IndexProblem::Cause::SystemError, errno);
        return;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        struct stat link {};
        const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        problem_ = isLink ? cannot(IndexProblem::Cause::Link)
                          : cannot(IndexProblem::Cause::SystemError, error);
        return;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        problem_ = cannot(IndexProblem::Cause::SystemError, errno);
    } else if (info.st_uid != ::geteuid()) {
        problem_ = cannot(IndexProblem::Cause::OtherOwner);
    } else if (!ownedAndPrivate(info)) {
        problem_ = cannot(IndexProblem::Cause::OpenToOthers);
    }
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
    const int descriptor = ::openat(descriptor_, fileName(source).c_str(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || !ownedAndPrivate(info)) {
        ::close(descriptor);
        return std::nullopt;
    }
    try {
        std::optional<SortedIndex> index(std::in_place, descriptor);
        if (index->source() == source) {
            return index;
        }
    } catch (const IndexCorruption&) {
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

IndexProblem IndexFolder::store(const IndexSource& source, std::string_view bytes) const {
    if (path_.empty()) {
        return {IndexProblem::Kind::NotStored, IndexProblem::Cause::NoFolder, {}, 0};
    }
    if (descriptor_ < 0) {
        return problem_;
    }
    const std::string final = fileName(source);
    try {
        ReplaceFileIn(descriptor_, final, bytes, path_ + "/" + final, 0600);
    } catch (const IoError& e) {
        return IndexProblem{IndexProblem::Kind::NotStored, IndexProblem::Cause::SystemError, path_,
                            e.systemError() ? e.systemError() : EIO};
    }
    return {};
}

} // namespace preklad
