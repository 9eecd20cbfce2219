#pragma once

#include "dictionaryerror.h"
#include "sortedindex.h"

#include <cstdint>
#include <string>

namespace preklad {

// The largest file a dictionary can hold: line positions and ICU lengths are 32-bit.
inline constexpr std::uint64_t MaxDictionaryBytes = INT32_MAX;

// A dictionary file opened for reading with OpenRegularFile: opening never waits, and a FIFO, a
// device or a socket, which may never end or never deliver, is refused.
class DictionaryFile {
  public:
    // Throws DictionaryError: the start-up error when the file cannot be opened or is a folder,
    // an error naming the file when it is not a regular file or is too big.
    explicit DictionaryFile(std::string path);

    // The text: the content up to its first NUL byte, or the whole content; the file may have
    // grown since it was opened, up to the size limit.
    std::string readAll() const;

    // Up to `length` bytes from `offset`; fewer at the end of the file.
    std::size_t readAt(std::uint64_t offset, char* into, std::size_t length) const;

    // The file as an index knows it: its absolute path, size, inode, times and the checksums of
    // its first and last 64 KiB; the rest of the source is left empty.
    IndexSource describe() const;

    const std::string& path() const { return path_; }

  private:
    // Closes the file also when the constructor gives up after opening it.
    struct Descriptor {
        int value = -1;
        Descriptor() = default;
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor();
    };

    std::string path_;
    Descriptor descriptor_;
    std::uint64_t size_ = 0;
};

} // namespace preklad
