#include "indexcache.h"

#include "ioerror.h"
#include "platform.h"
#include "replacefile.h"
#include "systemfile.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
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

} // namespace

std::string DefaultIndexFolder() {
    const std::string cache = platform::CacheFolder();
    return cache.empty() ? cache : cache + "/preklad";
}

std::string IndexFileFor(const std::string& folder, const IndexSource& source) {
    const std::string identity = source.path + '\0' + source.encoding + '\0' + source.locale;
    char hash[17];
    std::snprintf(hash, sizeof(hash), "%016llx",
                  static_cast<unsigned long long>(nameHash(identity)));
    return folder + "/" + readableName(source.path) + "-" + hash +
           (source.direction == Direction::English ? ".en" : ".cs") + ".index";
}

std::optional<SortedIndex> OpenIndex(const std::string& folder, const IndexSource& source) {
    if (folder.empty()) {
        return std::nullopt;
    }
    int descriptor = -1;
    try {
        descriptor = OpenRegularFile(IndexFileFor(folder, source), O_RDONLY);
    } catch (const IoError&) {
        return std::nullopt;
    }
    struct stat info {};
    std::shared_ptr<const void> mapping;
    if (::fstat(descriptor, &info) == 0 && info.st_size > 0) {
        mapping = MapReadOnly(descriptor, static_cast<std::size_t>(info.st_size));
    }
    ::close(descriptor);
    if (!mapping) {
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(info.st_size);
    try {
        std::optional<SortedIndex> index(
            std::in_place, std::string_view(static_cast<const char*>(mapping.get()), length),
            mapping);
        if (index->source() == source) {
            return index;
        }
    } catch (const IndexCorruption&) {
    }
    return std::nullopt;
}

bool StoreIndex(const std::string& folder, const IndexSource& source, std::string_view bytes) {
    if (folder.empty()) {
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::create_directories(fs::path(folder).parent_path(), ignored);
    // The cache is the user's own: others need not see which dictionaries they use.
    if (fs::create_directory(folder, ignored)) {
        fs::permissions(folder, fs::perms::owner_all, ignored);
    }
    try {
        ReplaceFile(IndexFileFor(folder, source), bytes);
    } catch (const IoError&) {
        return false;
    }
    return true;
}

} // namespace preklad
