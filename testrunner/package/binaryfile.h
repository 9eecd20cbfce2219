/*
 * A byte file that throws IoError from every failing call and closes its stream when destroyed; it
 * cannot be copied, so one object owns one stream.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// A file of plain bytes whose every call is checked; failures throw IoError.
class BinaryFile {
  public:
    // Read opens for reading, Create empties or makes the file, and Append writes after its end.
    enum class Mode { Read, Create, Append };

    BinaryFile() = default;
    BinaryFile(const std::string& path, Mode mode) { open(path, mode); }
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    void open(const std::string& path, Mode mode);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    std::uint64_t position() const;
    void seek(std::uint64_t offset);
    std::uint64_t size() const { return size_; }

    void read(void* buffer, std::size_t count);
    std::uint8_t readByte();
    std::uint16_t readUInt16();
    std::int32_t readInt32();

    void write(const void* buffer, std::size_t count);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    void writeByte(std::uint8_t value) { write(&value, 1); }

  private:
    void requireOpen() const;

    std::FILE* file_ = nullptr;
    // The length when the file was opened; writes do not change it.
    std::uint64_t size_ = 0;
};
