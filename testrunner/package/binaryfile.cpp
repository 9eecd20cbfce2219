/*
 * Wraps a C stdio stream so that each open, seek, read, write and close either succeeds whole or
 * throws IoError. The size is taken once when the file opens. Integers are read byte by byte, low
 * byte first.
 */
#include "binaryfile.h"

#include "ioerror.h"

#include <cerrno>
#include <sys/stat.h>

// An error of this last close is not reported; call close() first to see it.
BinaryFile::~BinaryFile() {
    if (file_) {
        std::fclose(file_);
    }
}

void BinaryFile::open(const std::string& path, Mode mode) {
    // Releases a file still open; an error closing it throws before the new one is opened.
    close();
    const char* flags = mode == Mode::Read ? "rb" : mode == Mode::Create ? "wb" : "ab";
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), flags);
    if (!file) {
        throw IoError::fromErrno(errno);
    }
    struct stat info {};
    // Opening a folder for reading can succeed, so fstat rejects it here, and the stream is closed
    // before the throw.
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        throw IoError(IoError::AccessDenied);
    }
    file_ = file;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

void BinaryFile::close() {
    if (!file_) {
        return;
    }
    std::FILE* file = file_;
    // Cleared first, so the object counts as closed even when fclose fails and throws, and the
    // destructor cannot close it twice.
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) {
        throw IoError::fromErrno(errno ? errno : ENOSPC);
    }
}

void BinaryFile::requireOpen() const {
    if (!file_) {
        throw IoError(IoError::FileNotOpen);
    }
}

std::uint64_t BinaryFile::position() const {
    requireOpen();
    return static_cast<std::uint64_t>(std::ftell(file_));
}

void BinaryFile::seek(std::uint64_t offset) {
    requireOpen();
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
        throw IoError::fromErrno(errno);
    }
}

void BinaryFile::read(void* buffer, std::size_t count) {
    requireOpen();
    // A zero count succeeds even at the end; a short read throws ReadPastEnd with the buffer
    // partly filled.
    if (count != 0 && std::fread(buffer, 1, count, file_) != count) {
        throw IoError(IoError::ReadPastEnd);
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
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::int32_t BinaryFile::readInt32() {
    std::uint8_t b[4];
    read(b, 4);
    // Built unsigned and then cast, so a top byte of 0x80 or more gives a negative value: four
    // 0xFF bytes give -1.
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                     std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
}

void BinaryFile::write(const void* buffer, std::size_t count) {
    requireOpen();
    if (count != 0 && std::fwrite(buffer, 1, count, file_) != count) {
        throw IoError(IoError::DiskFull);
    }
}
