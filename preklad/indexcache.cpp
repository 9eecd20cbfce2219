/*
 * Names index files and opens an index only when it was made from the same source. A name joins a
 * readable, cut-down file name to a hash of the path, encoding and locale, plus a direction
 * suffix. Any open failure or mismatch gives nothing, so the caller builds a fresh index.
 */
#include "indexcache.h"

#include "platform.h"
#include "utf8path.h"

#include <cstdio>
#include <new>

namespace preklad {

namespace {

// A name of the file system for a hash: not a checksum, only a way to tell paths apart.
std::uint64_t nameHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text) {
        // Each byte is XORed in and then multiplied, wrapping modulo 2^64, so equal identities
        // always give equal names.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    return hash;
}

std::string readableName(const std::string& path) {
    // Bytes outside the plain set become '_'. In UTF-8, "můj.dll" becomes "m__j.dll" because ů
    // takes two bytes.
    std::string name = Utf8FromPath(PathFromUtf8(path).filename()).substr(0, 40);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        c = plain ? c : '_';
    }
    return name;
}

} // namespace

std::string IndexFileName(const IndexSource& source) {
    // NUL separators keep ("ab", "c") apart from ("a", "bc"). The direction is left out of the
    // hash and goes into the suffix instead.
    const std::string identity = source.path + '\0' + source.encoding + '\0' + source.locale;
    char hash[17];
    // Sixteen hex digits and the terminating NUL fill hash[17] exactly.
    std::snprintf(hash, sizeof(hash), "%016llx",
                  static_cast<unsigned long long>(nameHash(identity)));
    return readableName(source.path) + "-" + hash +
           (source.direction == Direction::English ? ".en" : ".cs") + ".index";
}

std::string DefaultIndexFolder() {
    const std::string cache = platform::CacheFolder();
    // An empty cache folder stays empty, which means no folder.
    return cache.empty() ? cache : cache + "/preklad";
}

std::string IndexFileFor(const std::string& folder, const IndexSource& source) {
    return folder + "/" + IndexFileName(source);
}

std::optional<SortedIndex> IndexMadeFrom(int descriptor, const IndexSource& source) {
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

} // namespace preklad
