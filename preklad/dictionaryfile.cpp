/*
 * Opens a dictionary file with OpenRegularFile, turns its IoError into a DictionaryError and
 * refuses files over MaxDictionaryBytes. readAll reads the text a piece of 1 MiB at a time up to
 * the first NUL. describe gives an index the file's stamp and the CRC-32 of its first and last 64
 * KiB. Every read goes through readAt, which retries reads interrupted by a signal and stops short
 * only when a read returns nothing. Descriptor holds the open file, so a constructor that throws
 * still closes it.
 */
#include "dictionaryfile.h"

#include "ioerror.h"
#include "systemfile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace preklad {

namespace {

DictionaryError tooBig(const std::string& path) {
    return DictionaryError(DictionaryError::Reason::TooBig, path);
}

DictionaryError unreadable(const std::string& path) {
    // errno is taken here, so this must be called right after the failing read, before anything
    // else can change it.
    return DictionaryError(DictionaryError::Reason::Unreadable, path, errno);
}

constexpr std::size_t CheckedEndBytes = 64 * 1024;
constexpr std::size_t ReadPiece = 1 << 20;

} // namespace

DictionaryFile::DictionaryFile(std::string path) : path_(std::move(path)) {
    try {
        descriptor_.value = OpenRegularFile(path_, O_RDONLY);
    } catch (const IoError& e) {
        if (e.code() == IoError::NotRegularFile) {
            throw DictionaryError(DictionaryError::Reason::NotRegularFile, path_);
        }
        // Every other failure to open is reported as Missing.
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
    // Read a piece at a time up to the first NUL, which ends the text: a file of NUL bytes costs
    // one piece, however big it says it is.
    std::string bytes;
    // The extra byte lets a file of its stated size end on a short read: a 100-byte file gets room
    // for 101, the read of 101 returns 100, and the loop ends without growing.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size_, ReadPiece)) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.capacity()) {
            // Capacity never exceeds MaxDictionaryBytes + 1, so filling that much proves the file
            // is over the limit.
            if (filled > MaxDictionaryBytes) {
                throw tooBig(path_);
            }
            // The size it had when opened; files of /proc report none, and a file may grow.
            bytes.reserve(std::min<std::size_t>(
                std::max<std::size_t>(static_cast<std::size_t>(size_) + 1, filled * 2 + 4096),
                MaxDictionaryBytes + 1));
        }
        const std::size_t piece = std::min(ReadPiece, bytes.capacity() - filled);
        // Resizing within the capacity does not reallocate, and it makes the bytes to be read part
        // of the string.
        bytes.resize(filled + piece);
        const std::size_t count = readAt(filled, bytes.data() + filled, piece);
        // Only the bytes just read are searched, since the earlier ones held no NUL.
        const void* nul = std::memchr(bytes.data() + filled, '\0', count);
        if (nul) {
            // The NUL and everything after it are dropped.
            bytes.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
            if (bytes.capacity() > 2 * bytes.size() + ReadPiece) {
                bytes.shrink_to_fit();
            }
            return bytes;
        }
        filled += count;
        bytes.resize(filled);
        // A short read means the end of the file.
        if (count < piece) {
            return bytes;
        }
    }
}

} // namespace preklad

namespace preklad {

std::size_t DictionaryFile::readAt(std::uint64_t offset, char* into, std::size_t length) const {
    std::size_t filled = 0;
    while (filled < length) {
        const long long count =
            ReadAt(descriptor_.value, offset + filled, into + filled, length - filled);
        // A read interrupted by a signal is tried again from the same offset.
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

// The stamp is taken now, not at opening, so it describes the file as it is at this point.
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
    // Files under 64 KiB are checksummed whole in both places: the end offset below is then 0.
    std::string piece(std::min<std::uint64_t>(CheckedEndBytes, source.size), '\0');
    const auto checksum = [&](std::uint64_t offset) {
        // The returned length is used, so a file that shrank is checksummed over the bytes still
        // there.
        const std::size_t length = readAt(offset, piece.data(), piece.size());
        return static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(length)));
    };
    source.startChecksum = checksum(0);
    source.endChecksum = checksum(source.size - piece.size());
    return source;
}

} // namespace preklad
