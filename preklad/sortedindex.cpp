/*
 * Writes and reads a binary index laid out in a fixed order. It holds a header, then the source's
 * path, encoding and locale strings, fixed-size line records, lists per document bit, folded
 * orders, length-prefixed folded terms and folded-order terms, and last a table of one checksum
 * per 4096-byte block. EncodeIndex fills those parts at layoutOf's offsets, and SealIndex then
 * writes the block checksums, the table checksum and the header checksum. SortedIndex either owns
 * the bytes or reads them from a descriptor on demand. open checks the header and the table, and
 * each accessor reads through verified, which checks a block once before its bytes are used.
 */
#include "sortedindex.h"

#include "systemfile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <unistd.h>

namespace preklad {

namespace {

using Header = SortedIndex::Header;

// Compared byte for byte with the first eight bytes of the header in open.
constexpr char Magic[8] = {'P', 'R', 'E', 'K', 'L', 'A', 'D', 'I'};
// Stored in the header in this machine's byte order. An index written with the other byte order
// holds these four bytes reversed, so open refuses it.
constexpr std::uint32_t ByteOrder = 0x01020304;
// Blocks are counted from the end of the header; neither the header nor the block table lies in
// any block.
constexpr std::uint64_t BlockBytes = 4096;
// Upper bound, checked in open, on each of the path, encoding and locale lengths.
constexpr std::uint32_t LongestName = 65536;

// headerChecksum must be the last field, with no padding after it, so the checksum of the bytes
// before it covers every other header byte.
static_assert(offsetof(Header, headerChecksum) + sizeof(std::uint32_t) == sizeof(Header));

// The checksum of the header, the block table and each block: a hash of four lanes of eight
// bytes, which tells a damaged block from the one written at a fifth of the instructions of a
// CRC-32 (a suggestion on a million lines checks some 800 blocks). A forger can make it agree as
// easily as a CRC; the checks of the dictionary are what catch one.
std::uint32_t checksum(const char* bytes, std::uint64_t length) {
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;
    // Each lane starts from a different value, and the first one from the length, so inputs that
    // differ only in length diverge from the start.
    std::uint64_t lanes[4] = {length * Multiplier, 1, 2, 3};
    const auto mix = [](std::uint64_t& lane, std::uint64_t word) {
        lane = (lane ^ word) * Multiplier;
        lane ^= lane >> 29;
    };
    std::uint64_t at = 0;
    // Whole 32-byte strides feed the four lanes in turn. For example, a length of 70 takes two
    // strides (64 bytes), and the remaining 6 bytes become one zero-padded word in the tail loop.
    for (; at + 32 <= length; at += 32) {
        std::uint64_t words[4];
        std::memcpy(words, bytes + at, sizeof(words));
        for (int lane = 0; lane < 4; ++lane) {
            mix(lanes[lane], words[lane]);
        }
    }
    // The lanes are merged into one hash before the tail is mixed in.
    std::uint64_t hash = lanes[0];
    for (int lane = 1; lane < 4; ++lane) {
        mix(hash, lanes[lane]);
    }
    for (; at < length; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, std::min<std::uint64_t>(8, length - at));
        mix(hash, word);
    }
    // Mixing in the length last sets apart inputs that differ only by trailing zero bytes.
    mix(hash, length);
    // The 64-bit hash is folded to 32 bits by xoring its two halves.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// Where each part starts, derived from the counts of the header alone.
struct Layout {
    std::uint64_t strings = sizeof(Header);
    std::uint64_t records = 0;
    std::array<std::uint64_t, DocumentBits> lists{};
    std::array<std::uint64_t, DocumentBits> foldedOrders{};
    std::uint64_t folded = 0;
    std::array<std::uint64_t, DocumentBits> foldedOrderTerms{};
    std::uint64_t table = 0;
    std::uint64_t blocks = 0;
    std::uint64_t total = 0;
};

Layout layoutOf(const Header& header) {
    Layout layout;
    // Each part starts where the one before it ends. The 64-bit arithmetic keeps 32-bit counts
    // multiplied by their sizes from wrapping.
    layout.records = layout.strings + std::uint64_t{header.pathBytes} + header.encodingBytes +
                     header.localeBytes;
    std::uint64_t at = layout.records + std::uint64_t{header.lineCount} * sizeof(IndexRecord);
    for (int bit = 0; bit < DocumentBits; ++bit) {
        layout.lists[bit] = at;
        at += std::uint64_t{header.listCounts[bit]} * sizeof(std::uint32_t);
    }
    for (int bit = 0; bit < DocumentBits; ++bit) {
        layout.foldedOrders[bit] = at;
        at += std::uint64_t{header.foldedOrderCounts[bit]} * sizeof(std::uint32_t);
    }
    layout.folded = at;
    at += header.foldedBytes;
    for (int bit = 0; bit < DocumentBits; ++bit) {
        layout.foldedOrderTerms[bit] = at;
        at += std::uint64_t{header.foldedOrderCounts[bit]} * sizeof(std::uint32_t);
    }
    layout.table = at;
    // Blocks cover everything from the end of the header up to the table, and the last block may
    // be short. For example, with the table 5000 bytes past the header, (5000 + 4095) / 4096 gives
    // 2 blocks, and total adds 8 bytes of checksums.
    layout.blocks = (layout.table - sizeof(Header) + BlockBytes - 1) / BlockBytes;
    layout.total = layout.table + layout.blocks * sizeof(std::uint32_t);
    return layout;
}

// Copies the header out of the first bytes and throws IndexCorruption when fewer bytes than a
// header are given; no field is checked yet.
Header headerOf(std::string_view bytes) {
    Header header{};
    if (bytes.size() < sizeof(Header)) {
        throw IndexCorruption("index shorter than its header");
    }
    std::memcpy(&header, bytes.data(), sizeof(Header));
    return header;
}

// Writes a value's bytes as they lie in memory. The caller must keep offset plus the value's size
// inside bytes.
template <typename T> void put(std::string& bytes, std::uint64_t offset, const T& value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// memcpy may not be given the null data of an empty vector, even for no bytes.
void copyInto(std::string& bytes, std::uint64_t offset, const void* from, std::size_t length) {
    if (length > 0) {
        std::memcpy(bytes.data() + offset, from, length);
    }
}

// Narrows a size to the header's 32-bit counts, keeping its low 32 bits.
std::uint32_t count(std::size_t size) {
    return static_cast<std::uint32_t>(size);
}

} // namespace

// A hash of eight bytes at a time: a changed line is told from the one indexed in a fraction of
// the time a CRC takes, which counts when a search checks every line of a big dictionary.
std::uint32_t LineChecksum(std::string_view piece) {
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;
    // The seed depends on the length, so pieces that differ only in trailing zero bytes still hash
    // apart.
    std::uint64_t hash = (piece.size() + 1) * Multiplier;
    const auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * Multiplier;
        hash ^= hash >> 29;
    };
    std::size_t at = 0;
    for (; at + 8 <= piece.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, piece.data() + at, 8);
        mix(word);
    }
    // The last 0 to 7 bytes are zero-padded into one more word, which is mixed in even when no
    // bytes remain. For example, 11 bytes give one full word and then a word built from 3 bytes.
    std::uint64_t rest = 0;
    if (at < piece.size()) {
        std::memcpy(&rest, piece.data() + at, piece.size() - at);
    }
    mix(rest);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::string EncodeIndex(const IndexSource& source, IndexContent content) {
    Header header{};
    std::memcpy(header.magic, Magic, sizeof(Magic));
    header.format = IndexFormat;
    header.byteOrder = ByteOrder;
    header.sourceSize = source.size;
    header.sourceInode = source.inode;
    header.modified = source.modified;
    header.changed = source.changed;
    header.startChecksum = source.startChecksum;
    header.endChecksum = source.endChecksum;
    std::copy(source.collatorVersion.begin(), source.collatorVersion.end(), header.collatorVersion);
    header.direction = static_cast<std::uint32_t>(source.direction);
    header.textBytes = content.textBytes;
    header.lineCount = count(content.records.size());
    for (int bit = 0; bit < DocumentBits; ++bit) {
        header.listCounts[bit] = count(content.lists[bit].size());
        header.foldedOrderCounts[bit] = count(content.foldedOrders[bit].size());
    }
    header.foldedBytes = count(content.folded.size());
    header.pathBytes = count(source.path.size());
    header.encodingBytes = count(source.encoding.size());
    header.localeBytes = count(source.locale.size());
    // The layout comes from the counts just stored, the same way open derives it, so writer and
    // reader agree on every offset.
    const Layout layout = layoutOf(header);
    header.totalBytes = layout.total;

    // The buffer is zero-filled at its full size, so the table's checksum slots stay zero until
    // SealIndex writes them.
    std::string bytes(layout.total, '\0');
    put(bytes, 0, header);
    (source.path + source.encoding + source.locale)
        .copy(bytes.data() + layout.strings, layout.records - layout.strings);
    copyInto(bytes, layout.records, content.records.data(),
             content.records.size() * sizeof(IndexRecord));
    // Folded-order terms are resolved before the records are released below. An entry indexes the
    // bit's list, the list value indexes the records, and that record's folded offset is what gets
    // stored.
    for (int bit = 0; bit < DocumentBits; ++bit) {
        const std::vector<std::uint32_t>& list = content.lists[bit];
        std::vector<std::uint32_t> terms;
        terms.reserve(content.foldedOrders[bit].size());
        for (const std::uint32_t entry : content.foldedOrders[bit]) {
            // Content that does not add up gets a term outside the folded terms, refused when read.
            const bool named = entry < list.size() && list[entry] < content.records.size();
            terms.push_back(named ? content.records[list[entry]].folded : UINT32_MAX);
        }
        copyInto(bytes, layout.foldedOrderTerms[bit], terms.data(),
                 terms.size() * sizeof(std::uint32_t));
    }
    // content is held by value, so each part is emptied as soon as it has been copied, which
    // lowers the peak memory.
    content.records = {};
    for (int bit = 0; bit < DocumentBits; ++bit) {
        copyInto(bytes, layout.lists[bit], content.lists[bit].data(),
                 content.lists[bit].size() * sizeof(std::uint32_t));
        content.lists[bit] = {};
        copyInto(bytes, layout.foldedOrders[bit], content.foldedOrders[bit].data(),
                 content.foldedOrders[bit].size() * sizeof(std::uint32_t));
        content.foldedOrders[bit] = {};
    }
    content.folded.copy(bytes.data() + layout.folded, content.folded.size());
    // Sealing comes last because its checksums cover the finished bytes.
    SealIndex(bytes);
    return bytes;
}

void SealIndex(std::string& bytes) {
    Header header = headerOf(bytes);
    const Layout layout = layoutOf(header);
    // Bytes shorter than their header's layout are left unsealed, and open then refuses them by
    // their size.
    if (layout.total > bytes.size()) {
        return;
    }
    // Each block's checksum goes into its slot of the table. The last block stops at the table, so
    // it can be shorter than BlockBytes.
    for (std::uint64_t block = 0; block < layout.blocks; ++block) {
        const std::uint64_t start = sizeof(Header) + block * BlockBytes;
        put(bytes, layout.table + block * sizeof(std::uint32_t),
            checksum(bytes.data() + start, std::min(BlockBytes, layout.table - start)));
    }
    // The table's checksum is stored first, because the header checksum covers that field.
    header.blockTableChecksum =
        checksum(bytes.data() + layout.table, layout.blocks * sizeof(std::uint32_t));
    header.headerChecksum =
        checksum(reinterpret_cast<const char*>(&header), offsetof(Header, headerChecksum));
    put(bytes, 0, header);
}

// Everything is already in memory here, so bytes_ points at the whole index from the start.
SortedIndex::SortedIndex(std::string bytes)
    : memory_(std::make_unique<const std::string>(std::move(bytes))), bytes_(memory_->data()),
      size_(memory_->size()) {
    open();
}

// The descriptor is wrapped so it is closed when the index is destroyed. It is also closed if this
// constructor throws, because file_ is already constructed by then.
SortedIndex::SortedIndex(int descriptor)
    : file_(new int(descriptor),
            [](const int* d) {
                ::close(*d);
                delete d;
            }),
      descriptor_(descriptor) {
    FileStamp stamp;
    if (!StampOf(descriptor, stamp)) {
        throw IndexCorruption("index cannot be read");
    }
    size_ = stamp.size;
    // The header first: the copy is made only as big as an index that adds up.
    char header[sizeof(Header)];
    // The file size must equal exactly what the header's counts add up to, so the buffer allocated
    // below is never larger than the file.
    if (ReadAt(descriptor, 0, header, sizeof(header)) != static_cast<long long>(sizeof(header)) ||
        layoutOf(headerOf(std::string_view(header, sizeof(header)))).total != size_) {
        throw IndexCorruption("index cut short or too long");
    }
    // Only the header is copied in here. The rest of the buffer is read by load when verified
    // first touches each block.
    copy_ = std::make_unique_for_overwrite<char[]>(size_);
    std::memcpy(copy_.get(), header, sizeof(header));
    bytes_ = copy_.get();
    open();
}

// Reads length bytes at offset into the same place in copy_. It loops over partial reads and
// retries reads interrupted by a signal; end of file or any other error throws.
void SortedIndex::load(std::uint64_t offset, std::uint64_t length) const {
    if (descriptor_ < 0) {
        return;
    }
    char* into = copy_.get() + offset;
    while (length > 0) {
        const long long count = ReadAt(descriptor_, offset, into, length);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            throw IndexCorruption("index cut short while it was read");
        }
        into += count;
        offset += static_cast<std::uint64_t>(count);
        length -= static_cast<std::uint64_t>(count);
    }
}

// The checks run in order: format identity, the header checksum, field ranges, the total size,
// then the whole block table, which is loaded and checked before any block is trusted, and then
// the counts.
void SortedIndex::open() {
    header_ = headerOf(std::string_view(bytes_, std::min<std::uint64_t>(size_, sizeof(Header))));
    if (std::memcmp(header_.magic, Magic, sizeof(Magic)) != 0 || header_.format != IndexFormat ||
        header_.byteOrder != ByteOrder) {
        throw IndexCorruption("not an index of this format");
    }
    if (header_.headerChecksum != checksum(bytes_, offsetof(Header, headerChecksum))) {
        throw IndexCorruption("header checksum");
    }
    if (header_.pathBytes > LongestName || header_.encodingBytes > LongestName ||
        header_.localeBytes > LongestName || header_.direction > 1) {
        throw IndexCorruption("header values");
    }
    const Layout layout = layoutOf(header_);
    if (layout.total != size_ || header_.totalBytes != size_) {
        throw IndexCorruption("index cut short or too long");
    }
    load(layout.table, layout.blocks * sizeof(std::uint32_t));
    if (header_.blockTableChecksum !=
        checksum(bytes_ + layout.table, layout.blocks * sizeof(std::uint32_t))) {
        throw IndexCorruption("block table checksum");
    }
    // Each list holds lines and each folded order indexes its list, so neither may outnumber what
    // it points into.
    for (int bit = 0; bit < DocumentBits; ++bit) {
        if (header_.listCounts[bit] > header_.lineCount ||
            header_.foldedOrderCounts[bit] > header_.listCounts[bit]) {
            throw IndexCorruption("document list longer than the lines");
        }
    }
    if (header_.textBytes > header_.sourceSize) {
        throw IndexCorruption("text longer than its file");
    }
    recordsOffset_ = layout.records;
    listOffsets_ = layout.lists;
    foldedOrderOffsets_ = layout.foldedOrders;
    foldedOffset_ = layout.folded;
    foldedOrderTermOffsets_ = layout.foldedOrderTerms;
    tableOffset_ = layout.table;
    // No block is trusted yet; verified checks each block on its first use.
    verifiedBlocks_.assign(layout.blocks, false);

    // The strings are read through verified, so their blocks are checked before they are copied.
    source_.path.assign(verified(layout.strings, header_.pathBytes), header_.pathBytes);
    source_.encoding.assign(verified(layout.strings + header_.pathBytes, header_.encodingBytes),
                            header_.encodingBytes);
    source_.locale.assign(
        verified(layout.strings + header_.pathBytes + header_.encodingBytes, header_.localeBytes),
        header_.localeBytes);
    source_.size = header_.sourceSize;
    source_.inode = header_.sourceInode;
    source_.modified = header_.modified;
    source_.changed = header_.changed;
    source_.startChecksum = header_.startChecksum;
    source_.endChecksum = header_.endChecksum;
    std::copy(std::begin(header_.collatorVersion), std::end(header_.collatorVersion),
              source_.collatorVersion.begin());
    source_.direction = static_cast<Direction>(header_.direction);
}

// Returns a pointer to length bytes at offset once each block touched has matched its checksum. A
// block is loaded and checked only once and is then remembered in verifiedBlocks_. For example,
// offset 4000 bytes past the header with length 200 touches blocks 0 and 1.
const char* SortedIndex::verified(std::uint64_t offset, std::uint64_t length) const {
    // The length is compared with the room left before the table, so offset plus length cannot
    // wrap.
    if (offset < sizeof(Header) || offset > tableOffset_ || length > tableOffset_ - offset) {
        throw IndexCorruption("read outside the index");
    }
    if (length > 0) {
        const std::uint64_t last = (offset + length - 1 - sizeof(Header)) / BlockBytes;
        for (std::uint64_t block = (offset - sizeof(Header)) / BlockBytes; block <= last; ++block) {
            if (verifiedBlocks_[block]) {
                continue;
            }
            const std::uint64_t start = sizeof(Header) + block * BlockBytes;
            const std::uint64_t length = std::min(BlockBytes, tableOffset_ - start);
            load(start, length);
            std::uint32_t expected = 0;
            std::memcpy(&expected, bytes_ + tableOffset_ + block * sizeof(std::uint32_t),
                        sizeof(expected));
            if (checksum(bytes_ + start, length) != expected) {
                throw IndexCorruption("block checksum");
            }
            verifiedBlocks_[block] = true;
        }
    }
    return bytes_ + offset;
}

IndexRecord SortedIndex::record(std::uint32_t position) const {
    // Besides its position, a record must point into the text and into the folded terms, belong to
    // at least one document, and hold repeatsKey as 0 or 1, with 1 never on the first record.
    if (position >= header_.lineCount) {
        throw IndexCorruption("record outside the index");
    }
    IndexRecord record;
    std::memcpy(&record,
                verified(recordsOffset_ + std::uint64_t{position} * sizeof(IndexRecord),
                         sizeof(IndexRecord)),
                sizeof(IndexRecord));
    if (record.start >= header_.textBytes || record.folded >= header_.foldedBytes ||
        record.documents == 0 || record.repeatsKey > 1 || (position == 0 && record.repeatsKey)) {
        throw IndexCorruption("record values");
    }
    return record;
}

std::uint32_t SortedIndex::listEntry(int bit, std::uint32_t index) const {
    if (bit < 0 || bit >= DocumentBits || index >= header_.listCounts[bit]) {
        throw IndexCorruption("entry outside its list");
    }
    std::uint32_t position = 0;
    std::memcpy(&position,
                verified(listOffsets_[bit] + std::uint64_t{index} * sizeof(std::uint32_t),
                         sizeof(position)),
                sizeof(position));
    // A list entry is a record position, so lineCount bounds it.
    if (position >= header_.lineCount) {
        throw IndexCorruption("entry outside the records");
    }
    return position;
}

std::uint32_t SortedIndex::foldedOrderEntry(int bit, std::uint32_t index) const {
    if (bit < 0 || bit >= DocumentBits || index >= header_.foldedOrderCounts[bit]) {
        throw IndexCorruption("entry outside its folded order");
    }
    std::uint32_t position = 0;
    std::memcpy(&position,
                verified(foldedOrderOffsets_[bit] + std::uint64_t{index} * sizeof(std::uint32_t),
                         sizeof(position)),
                sizeof(position));
    // A folded-order entry indexes the same bit's list, not the records.
    if (position >= header_.listCounts[bit]) {
        throw IndexCorruption("folded order outside its list");
    }
    return position;
}

std::string_view SortedIndex::foldedTerm(const IndexRecord& record) const {
    return foldedAt(record.folded);
}

// The offset is returned unchecked. foldedAt bounds it, and so refuses the UINT32_MAX that
// EncodeIndex writes for entries that do not add up.
std::uint32_t SortedIndex::foldedOrderTermAt(int bit, std::uint32_t index) const {
    if (bit < 0 || bit >= DocumentBits || index >= header_.foldedOrderCounts[bit]) {
        throw IndexCorruption("entry outside its folded order");
    }
    std::uint32_t at = 0;
    std::memcpy(
        &at,
        verified(foldedOrderTermOffsets_[bit] + std::uint64_t{index} * sizeof(std::uint32_t),
                 sizeof(at)),
        sizeof(at));
    return at;
}

std::string_view SortedIndex::foldedOrderTerm(int bit, std::uint32_t index) const {
    return foldedAt(foldedOrderTermAt(bit, index));
}

// A folded term is one length byte followed by that many bytes, so it holds at most 255. For
// example, at 10 with a length byte of 5 the term spans bytes 11 to 15 and needs foldedBytes to be
// at least 16.
std::string_view SortedIndex::foldedAt(std::uint32_t at) const {
    if (at >= header_.foldedBytes) {
        throw IndexCorruption("folded term outside its part");
    }
    const auto length = static_cast<std::uint8_t>(*verified(foldedOffset_ + at, 1));
    if (std::uint64_t{at} + 1 + length > header_.foldedBytes) {
        throw IndexCorruption("folded term outside its part");
    }
    return {verified(foldedOffset_ + at + 1, length), length};
}

} // namespace preklad
