#include "dictionaryfile.h"

#include "ioerror.h"
#include "systemfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace preklad {

namespace {

DictionaryError tooBig(const std::string& path) {
    return StartupError(path + ": slovník je příliš velký (nejvýše 2 GiB)");
}

} // namespace

DictionaryFile::DictionaryFile(std::string path) : path_(std::move(path)) {
    try {
        descriptor_.value = OpenRegularFile(path_, O_RDONLY);
    } catch (const IoError& e) {
        if (e.code() == IoError::NotRegularFile) {
            throw StartupError(path_ + ": není obyčejný soubor, slovník z něj nelze číst");
        }
        throw DictionaryError(StartupErrorText);
    }
    struct stat info {};
    if (::fstat(descriptor_.value, &info) != 0) {
        throw DictionaryError(StartupErrorText);
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    if (size_ > MaxDictionaryBytes) {
        throw tooBig(path_);
    }
}

DictionaryFile::Descriptor::~Descriptor() {
    if (value >= 0) {
        ::close(value);
    }
}

std::string DictionaryFile::readAll() {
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
        const ssize_t count =
            ::read(descriptor_.value, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw StartupError(path_ + ": slovník nelze přečíst (" + std::strerror(errno) + ")");
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace preklad
