#pragma once

#include "dictionaryerror.h"
#include "direction.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace preklad {

// Raised with every change of the layout below, so that an index of another layout is rebuilt.
inline constexpr std::uint32_t IndexFormat = 3;
inline constexpr int DocumentBits = 8;
// Folded terms are kept up to this many code points (at most 255 bytes of UTF-8).
inline constexpr std::size_t FoldedTermLength = 60;

// What an index was made from. An index serves only a dictionary equal in every one of these.
struct IndexSource {
    std::string path; // absolute
    std::uint64_t size = 0;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;       // nanoseconds since the epoch
    std::int64_t changed = 0;        // the inode's last change, nanoseconds since the epoch
    std::uint32_t startChecksum = 0; // CRC-32 of the first and of the last 64 KiB of the file
    std::uint32_t endChecksum = 0;
    std::string encoding;
    std::string locale;
    std::array<std::uint8_t, 4> collatorVersion{};
    Direction direction = Direction::English;

    bool operator==(const IndexSource&) const = default;
};

// A line of some document, in the sorted order of its direction.
struct IndexRecord {
    std::uint32_t start = 0;        // where the line starts in the dictionary's text
    std::uint32_t folded = 0;       // where its folded term starts among the folded terms
    std::uint32_t lineChecksum = 0; // LineChecksum of the line's bytes, without its line end
    std::uint8_t documents = 0;     // never 0
    std::uint8_t repeatsKey = 0;    // 1 when it compares equal to the record before it
    std::uint16_t reserved = 0;
};
static_assert(sizeof(IndexRecord) == 16);

// The checksum of a line's bytes, as IndexRecord keeps it: a hash that tells a line changed
// by accident (not by a forger, whom the other checks catch) from the line indexed.
std::uint32_t LineChecksum(std::string_view line);

// The parts of an index, as the builder hands them over.
struct IndexContent {
    std::uint32_t textBytes = 0; // the text before the first NUL
    std::vector<IndexRecord> records;
    std::array<std::vector<std::uint32_t>, DocumentBits> lists; // the entries of each document
    // Of each document, the entry of every distinct folded term (its first in the list), as
    // positions in the list, ordered by the folded terms' bytes: the closest terms after a slip
    // are found in it without visiting every term.
    std::array<std::vector<std::uint32_t>, DocumentBits> foldedOrders;
    std::string folded; // each folded term: its length in one byte, then its UTF-8 bytes
};

// The bytes of an index: a header with checksums, the records, the list of each document, the
// folded order of each document, the folded terms and where the folded term of each entry of
// each folded order starts, then a checksum of every 4 KiB block. The index
// is local to this computer, so numbers are in its byte order.
std::string EncodeIndex(const IndexSource& source, IndexContent content);

// Computes the checksums of the blocks, of their table and of the header again.
void SealIndex(std::string& bytes);

// Reads an index without trusting it: the header and the table of block checksums are checked
// when it is opened, every block when it is first read, every number against its bounds when it
// is used. Whatever disagrees throws IndexCorruption. An index file is never mapped: each block
// is read into a private copy when it is first used, so a file cut short by another process
// reads as damaged instead of ending the program.
class SortedIndex {
  public:
    // An index held in memory.
    explicit SortedIndex(std::string bytes);
    // An index file, open for reading; the index closes the descriptor.
    explicit SortedIndex(int descriptor);

    const IndexSource& source() const { return source_; }
    std::uint32_t textBytes() const { return header_.textBytes; }
    std::uint32_t lineCount() const { return header_.lineCount; }
    IndexRecord record(std::uint32_t position) const;
    std::uint32_t listCount(int bit) const { return header_.listCounts[bit]; }
    // A position of `record`.
    std::uint32_t listEntry(int bit, std::uint32_t index) const;
    // The folded order of a document: how many distinct folded terms, and the position in the
    // document's list of the `index`th.
    std::uint32_t foldedOrderCount(int bit) const { return header_.foldedOrderCounts[bit]; }
    std::uint32_t foldedOrderEntry(int bit, std::uint32_t index) const;
    // The record's folded term, in UTF-8.
    std::string_view foldedTerm(const IndexRecord& record) const;
    // The folded term of the `index`th of a document's folded order, kept beside the folded
    // order so that a walk over the folded terms reads neither lists nor records; where it
    // starts among the folded terms, which must be the `folded` of the entry's record.
    std::string_view foldedOrderTerm(int bit, std::uint32_t index) const;
    std::uint32_t foldedOrderTermAt(int bit, std::uint32_t index) const;

    struct Header {
        char magic[8];
        std::uint32_t format;
        std::uint32_t byteOrder;
        std::uint64_t totalBytes;
        std::uint64_t sourceSize;
        std::uint64_t sourceInode;
        std::int64_t modified;
        std::int64_t changed;
        std::uint32_t startChecksum;
        std::uint32_t endChecksum;
        std::uint8_t collatorVersion[4];
        std::uint32_t direction;
        std::uint32_t textBytes;
        std::uint32_t lineCount;
        std::uint32_t listCounts[DocumentBits];
        std::uint32_t foldedOrderCounts[DocumentBits];
        std::uint32_t foldedBytes;
        std::uint32_t pathBytes;
        std::uint32_t encodingBytes;
        std::uint32_t localeBytes;
        std::uint32_t blockTableChecksum;
        std::uint32_t headerChecksum; // of every byte before it
    };

  private:
    void open();
    // Copies bytes of the file (or the memory) into the private copy; short means cut short.
    void load(std::uint64_t offset, std::uint64_t length) const;
    // The bytes at `offset`, after their blocks have been read and checked.
    const char* verified(std::uint64_t offset, std::uint64_t length) const;
    std::string_view foldedAt(std::uint32_t at) const;

    // The index's bytes: the string in memory, or the private copy of a file's blocks, whose
    // pages the system provides only when a block is read into them.
    std::unique_ptr<const std::string> memory_;
    std::unique_ptr<char[]> copy_;
    const char* bytes_ = nullptr;
    std::uint64_t size_ = 0;
    std::shared_ptr<const int> file_; // closes the descriptor
    int descriptor_ = -1;
    Header header_{};
    IndexSource source_;
    std::uint64_t recordsOffset_ = 0;
    std::array<std::uint64_t, DocumentBits> listOffsets_{};
    std::array<std::uint64_t, DocumentBits> foldedOrderOffsets_{};
    std::uint64_t foldedOffset_ = 0;
    std::array<std::uint64_t, DocumentBits> foldedOrderTermOffsets_{};
    std::uint64_t tableOffset_ = 0;
    mutable std::vector<bool> verifiedBlocks_;
};

} // namespace preklad
