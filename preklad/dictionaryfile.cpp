#include "dictionaryfile.h"

#include "ioerror.h"
#include "systemfile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace preklad {

namespace {

DictionaryError tooBig(const std::string& path) {
    return DictionaryError(DictionaryError::Reason::TooBig, path);
}

DictionaryError unreadable(const std::string& path) {
    return DictionaryError(DictionaryError::Reason::Unreadable, path, errno);
}

constexpr std::size_t CheckedEndBytes = 64 * 1024;

} // namespace

DictionaryFile::DictionaryFile(std::string path) : path_(std::move(path)) {
    try {
        descriptor_.value = OpenRegularFile(path_, O_RDONLY);
    } catch (const IoError& e) {
        if (e.code() == IoError::NotRegularFile) {
            throw DictionaryError(DictionaryError::Reason::NotRegularFile, path_);
        }
        throw DictionaryError(DictionaryError::Reason::Missing, path_);
    }
    FileStamp stamp;
    if (!StampOf(descriptor_.value, stamp)) {
        throw DictionaryError(DictionaryError::Reason::Missing, path_);
    }
    size_ = stamp.size;
    if (size_ > MaxDictionaryBytes) {
        throw tooBig(path_);
    }
}

DictionaryFile::Descriptor::~Descriptor() {
    if (value >= 0) {
        ::close(value);
    }
}

std::string DictionaryFile::readAll() const {
    // One byte more than the size shows whether the file grew; files of /proc report no size.
    std::string bytes(static_cast<std::size_t>(size_) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > MaxDictionaryBytes) {
                throw tooBig(path_);
            }
            bytes.resize(std::min<std::size_t>(bytes.size() * 2 + 4096, MaxDictionaryBytes + 1));
        }
        const std::size_t count = readAt(filled, bytes.data() + filled, bytes.size() - filled);
        if (count == 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace preklad

namespace preklad {

std::size_t DictionaryFile::readAt(std::uint64_t offset, char* into, std::size_t length) const {
    std::size_t filled = 0;
    while (filled < length) {
        const long long count =
            ReadAt(descriptor_.value, offset + filled, into + filled, length - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw unreadable(path_);
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    return filled;
}

IndexSource DictionaryFile::describe() const {
    FileStamp stamp;
    if (!StampOf(descriptor_.value, stamp)) {
        throw unreadable(path_);
    }
    IndexSource source;
    source.path = AbsolutePath(path_);
    source.size = stamp.size;
    source.inode = stamp.identity;
    source.modified = stamp.modified;
    source.changed = stamp.changed;
    std::string piece(std::min<std::uint64_t>(CheckedEndBytes, source.size), '\0');
    const auto checksum = [&](std::uint64_t offset) {
        const std::size_t length = readAt(offset, piece.data(), piece.size());
        return static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(length)));
    };
    source.startChecksum = checksum(0);
    source.endChecksum = checksum(source.size - piece.size());
    return source;
}

} // namespace preklad
