/*
 * Wraps a stdio stream over a descriptor from OpenRegularFile and turns every failed call into an
 * IoError that names the file. open picks the flags for each mode and records whether it created
 * the file and how large the file was. Reads, writes, seeks and truncation require an open stream,
 * and close reports a failing fclose.
 */
#include "binaryfile.h"

#include "ioerror.h"
#include "systemfile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// A failure of fclose is lost here; close() reports it.
BinaryFile::~BinaryFile() {
    if (file_) {
        std::fclose(file_);
    }
}

// Opened without O_CREAT first, so that the writer knows whether the file existed, and never
// through a link: one planted under the name would lead the bytes into another file.
int BinaryFile::openForAppending(const std::string& path) {
    // Always throws: NotRegularFile when the path is a link, otherwise the original error.
    const auto refuseLink = [&path](const IoError& e) {
        if (IsLink(path)) {
            throw IoError(IoError::NotRegularFile, path);
        }
        throw e;
    };
    try {
        return OpenRegularFile(path, O_WRONLY | O_APPEND | O_NOFOLLOW);
    } catch (const IoError& e) {
        // Only a missing file goes on to creation; any other failure ends here.
        if (e.code() != IoError::FileNotFound) {
            refuseLink(e);
        }
    }
    try {
        // O_EXCL fails on any name that exists, a dangling link included, so a file that appeared
        // between the two opens is not written into.
        const int fd = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL);
        created_ = true;
        return fd;
    } catch (const IoError& e) {
        refuseLink(e); // a link to nowhere
    }
    // Not reached, since refuseLink always throws.
    return -1;
}

void BinaryFile::open(const std::string& path, Mode mode) {
    close();
    path_ = path;
    created_ = mode == Mode::CreateNew;
    int fd = -1;
    switch (mode) {
    case Mode::Read:
        fd = OpenRegularFile(path, O_RDONLY);
        break;
    case Mode::CreateNew:
        fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
        break;
    case Mode::Append:
        fd = openForAppending(path);
        break;
    }
    FileStamp stamp;
    StampOf(fd, stamp);
    std::FILE* file = fdopen(fd, mode == Mode::Read ? "rb" : "wb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        fail(error, IoError::AccessDenied);
    }
    if (mode != Mode::Read) {
        // Unbuffered so that each write reaches the descriptor at once and truncate() can cut back
        // exactly what was written.
        std::setvbuf(file, nullptr, _IONBF, 0);
    }
    file_ = file;
    size_ = stamp.size;
}

void BinaryFile::fail(int errnoValue, int fallbackCode) const {
    throw errnoValue ? IoError::fromErrno(errnoValue, path_) : IoError(fallbackCode, path_);
}

void BinaryFile::close() {
    if (!file_) {
        return;
    }
    std::FILE* file = file_;
    // Cleared before fclose so that a throwing close still leaves the object closed and the
    // destructor does not close the stream a second time.
    file_ = nullptr;
    // Reset so that a failure which sets no errno falls back to DiskFull.
    errno = 0;
    if (std::fclose(file) != 0) {
        fail(errno, IoError::DiskFull);
    }
}

void BinaryFile::requireOpen() const {
    if (!file_) {
        throw IoError(IoError::FileNotOpen, path_);
    }
}

std::uint64_t BinaryFile::position() const {
    requireOpen();
    return static_cast<std::uint64_t>(std::ftell(file_));
}

void BinaryFile::seek(std::uint64_t offset) {
    requireOpen();
    errno = 0;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
        fail(errno, IoError::ReadPastEnd);
    }
}

void BinaryFile::read(void* buffer, std::size_t count) {
    requireOpen();
    // A short read throws ReadPastEnd whether it hit the end or an error.
    if (count != 0 && std::fread(buffer, 1, count, file_) != count) {
        throw IoError(IoError::ReadPastEnd, path_);
    }
}

std::uint8_t BinaryFile::readByte() {
    std::uint8_t value = 0;
    read(&value, 1);
    return value;
}

std::uint16_t BinaryFile::readUInt16() {
    std::uint8_t bytes[2];
    read(bytes, 2);
    // Little-endian: the bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::int32_t BinaryFile::readInt32() {
    std::uint8_t b[4];
    read(b, 4);
    // Assembled as unsigned so that no shift reaches a signed sign bit; the bytes FF FF FF FF give
    // -1.
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                     std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
}

void BinaryFile::write(std::string_view bytes) {
    requireOpen();
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail(errno, IoError::DiskFull);
    }
}

void BinaryFile::sync() {
    requireOpen();
    SyncFile(fileno(file_), path_);
}

void BinaryFile::truncate(std::uint64_t size) {
    requireOpen();
    if (ftruncate(fileno(file_), static_cast<off_t>(size)) != 0) {
        fail(errno, IoError::AccessDenied);
    }
}
