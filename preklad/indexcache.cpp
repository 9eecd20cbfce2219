#include "indexcache.h"

#include "ioerror.h"
#include "platform.h"
#include "systemfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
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

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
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
    void* address = MAP_FAILED;
    if (::fstat(descriptor, &info) == 0 && info.st_size > 0) {
        address = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE,
                         descriptor, 0);
    }
    ::close(descriptor);
    if (address == MAP_FAILED) {
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(info.st_size);
    std::shared_ptr<const void> mapping(
        address, [length](const void* a) { ::munmap(const_cast<void*>(a), length); });
    try {
        std::optional<SortedIndex> index(
            std::in_place, std::string_view(static_cast<const char*>(address), length), mapping);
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
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ignored);
    ::mkdir(folder.c_str(), 0700);
    const std::string final = IndexFileFor(folder, source);
    std::string temporary = final + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return false;
    }
    const bool written = writeAll(descriptor, bytes);
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), final.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace preklad
