#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// A file of plain bytes whose every call is checked; failures throw IoError naming the file.
// Opening never blocks, and only regular files are opened.
class BinaryFile {
  public:
    enum class Mode {
        Read,      // an existing file
        CreateNew, // created; fails when the name exists, also as a link or a folder
        Append,    // written at its end; created when missing; a link is refused
    };

    BinaryFile() = default;
    BinaryFile(const std::string& path, Mode mode) { open(path, mode); }
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    void open(const std::string& path, Mode mode);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    // Whether the last open made a new file: CreateNew, or Append of a missing file.
    bool created() const { return created_; }

    std::uint64_t position() const;
    void seek(std::uint64_t offset);
    // The size when the file was opened.
    std::uint64_t size() const { return size_; }

    void read(void* buffer, std::size_t count);
    std::uint8_t readByte();
    std::uint16_t readUInt16();
    std::int32_t readInt32();

    // Writes are unbuffered: what a failed write leaves can be cut back with truncate().
    void write(std::string_view bytes);
    // Flushes the file's data to the disk.
    void sync();
    void truncate(std::uint64_t size);

  private:
    int openForAppending(const std::string& path);
    void requireOpen() const;
    [[noreturn]] void fail(int errnoValue, int fallbackCode) const;

    std::FILE* file_ = nullptr;
    std::string path_;
    std::uint64_t size_ = 0;
    bool created_ = false;
};
