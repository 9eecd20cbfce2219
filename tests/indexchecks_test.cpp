// Each check an index must pass, with an index that it alone refuses: everything else about the
// index is right, so dropping that one check lets the index through.
#include "dictionary.h"
#include "dictionaryerror.h"
#include "fixtures.h"
#include "indexcache.h"
#include "sortedindex.h"
#include "suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace preklad;

namespace {

// Distinct terms of small letters, each line of the first document only: every record has a
// list entry and a folded-order entry of its own, so their order can be turned round exactly.
std::string DistinctTerms() {
    std::string text;
    for (int i = 0; i < 600; ++i) {
        const std::string term = {static_cast<char>('a' + i / 26 % 26),
                                  static_cast<char>('a' + i % 26), 'x'};
        text += term + ";def;cz;1\n";
    }
    return text;
}

// The parts of an index of the first document, to be changed in place and sealed again.
class IndexParts {
  public:
    explicit IndexParts(std::string bytes) : bytes(std::move(bytes)) {
        std::memcpy(&header, this->bytes.data(), sizeof(header));
        records = sizeof(header) + header.pathBytes + header.encodingBytes + header.localeBytes;
        list = records + std::size_t{header.lineCount} * sizeof(IndexRecord);
        foldedOrder = list;
        for (int bit = 0; bit < DocumentBits; ++bit) {
            foldedOrder += std::size_t{header.listCounts[bit]} * 4;
        }
        folded = foldedOrder;
        for (int bit = 0; bit < DocumentBits; ++bit) {
            folded += std::size_t{header.foldedOrderCounts[bit]} * 4;
        }
    }

    std::uint32_t at(std::size_t offset, std::uint32_t i) const {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + offset + i * 4, 4);
        return value;
    }
    void set(std::size_t offset, std::uint32_t i, std::uint32_t value) {
        std::memcpy(bytes.data() + offset + i * 4, &value, 4);
    }
    // Turns a part of `count` entries of `size` bytes each round.
    void reverse(std::size_t offset, std::uint32_t count, std::size_t size) {
        for (std::uint32_t i = 0; i < count / 2; ++i) {
            std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(offset + i * size),
                             bytes.begin() + static_cast<std::ptrdiff_t>(offset + (i + 1) * size),
                             bytes.begin() +
                                 static_cast<std::ptrdiff_t>(offset + (count - 1 - i) * size));
        }
    }
    // Each folded-order entry `e` made `count - 1 - e`: the same list entries after the list was
    // turned round.
    void mirrorFoldedOrder(std::uint32_t count) {
        for (std::uint32_t k = 0; k < header.foldedOrderCounts[0]; ++k) {
            set(foldedOrder, k, count - 1 - at(foldedOrder, k));
        }
    }
    std::string sealed() {
        SealIndex(bytes);
        return bytes;
    }

    std::string bytes;
    SortedIndex::Header header{};
    std::size_t records = 0;
    std::size_t list = 0;        // of the first document
    std::size_t foldedOrder = 0; // of the first document
    std::size_t folded = 0;
};

class IndexChecks : public ::testing::Test {
  protected:
    IndexChecks() { WriteBytes(path, DistinctTerms()); }

    Dictionary load() const {
        LoadOptions o;
        o.locale = "en_US";
        o.indexFolder = cache.path().string();
        return Dictionary::Load(path, o);
    }
    std::string indexFile() const {
        IndexSource source;
        source.path = std::filesystem::canonical(path).string();
        source.encoding = DefaultEncoding;
        source.locale = "en_US";
        return IndexFileFor(cache.path().string(), source);
    }
    std::string genuineIndex() const {
        load();
        return ReadBytes(indexFile());
    }

    TempDir dir;
    TempDir cache;
    const std::string path = dir.file("slovnik.dll");
};

// The header's checksum, and the block table's, which the header holds: the last block's entry
// is read only when that block is, so its change is found at opening by the table's checksum alone.
TEST_F(IndexChecks, EachChecksumOfTheHeaderAloneRefusesTheIndex) {
    const std::string genuine = genuineIndex();
    ASSERT_NO_THROW(SortedIndex{genuine});
    const struct {
        const char* change;
        std::size_t at;
    } changes[] = {
        {"header checksum", offsetof(SortedIndex::Header, headerChecksum)},
        {"the last block's entry in the block table", genuine.size() - 4},
    };
    for (const auto& c : changes) {
        std::string bytes = genuine;
        bytes[c.at] ^= 1;
        EXPECT_THROW(SortedIndex{bytes}, IndexCorruption) << c.change;
    }
}

#ifndef _WIN32 // modes and owners as POSIX has them
std::uint64_t InodeOf(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Indexes whose checksums are right and that differ from the genuine one in one respect only.
// The one check that finds it out refuses it when the dictionary is opened: it is sorted again
// and stored anew. The genuine index, written anew the same way, is used.
TEST_F(IndexChecks, EachContentCheckAloneRefusesTheIndexAtOpening) {
    const std::string genuine = genuineIndex();
    const struct {
        const char* forgery;
        std::function<std::string(IndexParts&)> forge;
        bool refused;
    } forgeries[] = {
        {"none", [](IndexParts& p) { return p.sealed(); }, false},
        // The lists and folded order keep naming the same records where these now are.
        {"records in reverse order",
         [](IndexParts& p) {
             const std::uint32_t lines = p.header.lineCount;
             const std::uint32_t entries = p.header.listCounts[0];
             p.reverse(p.records, lines, sizeof(IndexRecord));
             p.reverse(p.list, entries, 4);
             for (std::uint32_t j = 0; j < entries; ++j) {
                 p.set(p.list, j, lines - 1 - p.at(p.list, j));
             }
             p.mirrorFoldedOrder(entries);
             return p.sealed();
         },
         true},
        {"a list in reverse order",
         [](IndexParts& p) {
             p.reverse(p.list, p.header.listCounts[0], 4);
             p.mirrorFoldedOrder(p.header.listCounts[0]);
             return p.sealed();
         },
         true},
        {"a folded order in reverse order",
         [](IndexParts& p) {
             p.reverse(p.foldedOrder, p.header.foldedOrderCounts[0], 4);
             return p.sealed();
         },
         true},
        // Capitals sort as the small letters do, so the folded order stays right.
        {"folded terms in capitals",
         [](IndexParts& p) {
             for (std::size_t i = p.folded; i < p.folded + p.header.foldedBytes; ++i) {
                 if (p.bytes[i] >= 'a' && p.bytes[i] <= 'z') {
                     p.bytes[i] = static_cast<char>(std::toupper(p.bytes[i]));
                 }
             }
             return p.sealed();
         },
         true},
    };
    for (const auto& f : forgeries) {
        IndexParts parts(genuine);
        ASSERT_EQ(parts.header.lineCount, parts.header.listCounts[0]) << f.forgery;
        ASSERT_EQ(parts.header.lineCount, parts.header.foldedOrderCounts[0]) << f.forgery;
        std::filesystem::remove(indexFile());
        WriteBytes(indexFile(), f.forge(parts));
        ::chmod(indexFile().c_str(), 0600);
        const std::uint64_t planted = InodeOf(indexFile());
        load();
        EXPECT_EQ(InodeOf(indexFile()) != planted, f.refused) << f.forgery;
    }
}

// The genuine index, where someone else could have written it: refused, sorted again and
// stored anew; the folder where someone else could write is not used at all.
TEST_F(IndexChecks, EachOwnershipCheckAloneRefusesTheIndex) {
    const std::string genuine = genuineIndex();
    const bool root = ::geteuid() == 0;
    const struct {
        const char* place;
        bool needsRoot;
        unsigned indexMode;
        unsigned folderMode;
        bool ownedByOther;
        bool indexUsed;
        bool folderUsable;
    } places[] = {
        {"the user's own", false, 0600, 0700, false, true, true},
        {"index writable by the group", false, 0620, 0700, false, false, true},
        {"index writable by others", false, 0602, 0700, false, false, true},
        {"index of another user", true, 0600, 0700, true, false, true},
        {"folder writable by the group", false, 0600, 0720, false, false, false},
        {"folder writable by others", false, 0600, 0702, false, false, false},
    };
    for (const auto& p : places) {
        if (p.needsRoot && !root) {
            continue;
        }
        ::chmod(cache.path().c_str(), 0700);
        std::filesystem::remove(indexFile());
        WriteBytes(indexFile(), genuine);
        ::chmod(indexFile().c_str(), p.indexMode);
        if (p.ownedByOther) {
            ASSERT_EQ(::chown(indexFile().c_str(), 65534, 65534), 0);
        }
        ::chmod(cache.path().c_str(), p.folderMode);
        const std::uint64_t planted = InodeOf(indexFile());
        Dictionary d = load();
        EXPECT_EQ(InodeOf(indexFile()) == planted, p.indexUsed || !p.folderUsable) << p.place;
        EXPECT_EQ(d.TakeIndexProblem().kind == IndexProblem::Kind::None, p.folderUsable) << p.place;
    }
    ::chmod(cache.path().c_str(), 0700);
}

// The walk over the folded terms reads each entry's term where the index keeps it beside the
// folded order. Those places turned round are refused when the index is opened; one place made
// another term's is found when that entry is offered, and the suggestions are those of the text.
TEST_F(IndexChecks, AFoldedOrdersTermThatIsNotItsEntrysIsFoundOut) {
    const std::string genuine = genuineIndex();
    const auto plant = [this](const std::string& bytes) {
        std::filesystem::remove(indexFile());
        WriteBytes(indexFile(), bytes);
        ::chmod(indexFile().c_str(), 0600);
        return InodeOf(indexFile());
    };

    IndexParts reversed(genuine);
    const std::size_t terms = reversed.folded + reversed.header.foldedBytes;
    reversed.reverse(terms, reversed.header.foldedOrderCounts[0], 4);
    const std::uint64_t planted = plant(reversed.sealed());
    load();
    EXPECT_NE(InodeOf(indexFile()), planted);

    // The entry of "abx" given the term of "acx", which a slip of "acx" then meets first.
    IndexParts moved(genuine);
    moved.set(terms, 1, moved.at(terms, 2));
    plant(moved.sealed());
    const Dictionary forged = load();
    const Dictionary inMemory(DistinctTerms(), DefaultEncoding, "en_US");
    const std::vector<int> offered = Suggest(forged, "acxq");
    EXPECT_EQ(offered, Suggest(inMemory, "acxq"));
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(forged.DocumentEntry(offered.front()).English, "acx");
}
#endif

} // namespace
