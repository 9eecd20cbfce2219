// The dictionary's index: the same results with it as without it, and every index that does not
// fit its dictionary, or does not fit itself, ignored and made again.
#include "dictionary.h"
#include "fixtures.h"
#include "indexcache.h"
#include "search.h"
#include "sortedindex.h"
#include "suggestions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace preklad;

namespace {

constexpr const char* Locale = "en_US";

// Lines in Windows-1250 with repeated terms, terms that differ in letter case or accents only,
// lines in no document, empty lines and all three kinds of line end.
std::string MixedDictionary(int lines, unsigned seed) {
    static const char* const words[] = {"project", "Risk",    "schedule", "cost",       "\xe8\x61j",
                                        "cesta",   "chata",   "hala",     "\xf8\x65ka", "rak",
                                        "PLAN",    "pl\xe1n", "scope",    "",           "h"};
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    std::mt19937 random(seed);
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += std::string(words[random() % 15]) + " " + words[random() % 15] + ";def " +
                std::to_string(random() % 50) + ";" + words[random() % 15] + " " +
                words[random() % 15] + ";" + std::to_string(random() % 260) + ends[random() % 3];
        if (random() % 20 == 0) {
            text += ends[random() % 3];
        }
    }
    return text;
}

std::vector<std::string> Everything(const Dictionary& d) {
    std::vector<std::string> lines;
    for (int i = 0; i < d.DocumentLinesCount(); ++i) {
        lines.push_back(d.DocumentLine(i) + "|" + d.FoldedTerm(i));
    }
    return lines;
}

class DictionaryIndex : public ::testing::Test {
  protected:
    DictionaryIndex() { WriteBytes(path, MixedDictionary(3000, 7)); }

    LoadOptions options(Direction direction = Direction::English) const {
        LoadOptions o;
        o.locale = Locale;
        o.indexFolder = cache.path().string();
        o.direction = direction;
        return o;
    }
    Dictionary load(Direction direction = Direction::English) const {
        return Dictionary::Load(path, options(direction));
    }
    std::string indexFile(Direction direction = Direction::English,
                          const std::string& encoding = DefaultEncoding,
                          const std::string& locale = Locale) const {
        IndexSource source;
        source.path = std::filesystem::canonical(path).string();
        source.encoding = encoding;
        source.locale = direction == Direction::English ? locale : CzechCollationLocale;
        source.direction = direction;
        return IndexFileFor(cache.path().string(), source);
    }
    static ino_t inode(const std::string& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // Loads twice, the second time from the index, and checks that it was neither rewritten nor
    // different from the dictionary sorted in memory.
    void expectIndexUsedAndEqual() {
        load();
        const ino_t written = inode(indexFile());
        ASSERT_NE(written, 0u);
        const Dictionary fromIndex = load();
        EXPECT_EQ(inode(indexFile()), written);
        Dictionary inMemory(ReadBytes(path), DefaultEncoding, Locale);
        EXPECT_EQ(Everything(fromIndex), Everything(inMemory));
    }

    TempDir dir;
    TempDir cache;
    const std::string path = dir.file("slovnik.dll");
};

TEST_F(DictionaryIndex, GivesTheResultsOfTheDictionarySortedInMemory) {
    const char* const typed[] = {
        "",  "a", "proj", "PROJECT",  "zzz",  "risk c", "čaj",  "cesta",   "ch",     "h",
        "ř", "1", ";",    "project;", "plán", "PLAN S", "rsik", "shedule", "chat h", "risk ;"};
    for (const Direction direction : {Direction::English, Direction::Czech}) {
        load(direction);
        Dictionary fromIndex = load(direction);
        Dictionary inMemory(ReadBytes(path), DefaultEncoding, Locale);
        inMemory.SetDirection(direction);
        for (const int mask : {0, 1, 2, 4, 8, 16, 32, 64, 128, 3, 0x7F, 0xFF}) {
            fromIndex.FilterByDocument(static_cast<std::uint8_t>(mask));
            inMemory.FilterByDocument(static_cast<std::uint8_t>(mask));
            ASSERT_EQ(Everything(fromIndex), Everything(inMemory)) << mask;
            for (const char* text : typed) {
                ASSERT_EQ(fromIndex.NearestIndex(text), inMemory.NearestIndex(text)) << text;
                EXPECT_EQ(Suggest(fromIndex, text), Suggest(inMemory, text)) << text;
            }
            EXPECT_EQ(Search(fromIndex, "risk"), Search(inMemory, "risk")) << mask;
            EXPECT_EQ(Search(fromIndex, "CAJ def"), Search(inMemory, "CAJ def")) << mask;
        }
    }
    EXPECT_FALSE(indexFile(Direction::Czech).empty());
}

TEST_F(DictionaryIndex, AValidIndexIsUsedAndNotRewritten) {
    expectIndexUsedAndEqual();
    // Nothing but the index is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Changes of the dictionary file that make its index stale.
TEST_F(DictionaryIndex, AChangedDictionaryGetsANewIndex) {
    load();
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a line added", [&] { WriteBytes(path, ReadBytes(path) + "Zebra;new;zebra;1\r\n"); }},
        {"same size, other bytes at the end",
         [&] {
             std::string bytes = ReadBytes(path);
             bytes[bytes.size() - 3] = bytes[bytes.size() - 3] == '1' ? '2' : '1';
             WriteBytes(path, bytes);
         }},
        {"only the time changed",
         [&] {
             const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
    };
    for (const auto& c : changes) {
        const ino_t before = inode(indexFile());
        c.make();
        Dictionary changed = load();
        EXPECT_NE(inode(indexFile()), before) << c.change;
        Dictionary inMemory(ReadBytes(path), DefaultEncoding, Locale);
        EXPECT_EQ(Everything(changed), Everything(inMemory)) << c.change;
    }
    // The new line, whose documents number was changed to 2 on the way.
    Dictionary changed = load();
    changed.FilterByDocument(2);
    EXPECT_EQ(changed.NearestLine("zebra").English, "Zebra");
}

// Each field of the header that ties the index to its dictionary, altered alone (and the
// checksums made right again, as a careful forger would): the index is made again.
TEST_F(DictionaryIndex, EveryFieldOfItsSourceMustMatch) {
    using Header = SortedIndex::Header;
    const struct {
        const char* field;
        std::size_t offset;
    } fields[] = {
        {"format", offsetof(Header, format)},
        {"file size", offsetof(Header, sourceSize)},
        {"inode", offsetof(Header, sourceInode)},
        {"modification time", offsetof(Header, modified)},
        {"change time", offsetof(Header, changed)},
        {"checksum of the start", offsetof(Header, startChecksum)},
        {"checksum of the end", offsetof(Header, endChecksum)},
        {"collator version", offsetof(Header, collatorVersion)},
        {"direction", offsetof(Header, direction)},
        // The first byte of the path, the encoding and the locale follow the header.
        {"path", sizeof(Header)},
    };
    load();
    for (const auto& f : fields) {
        std::string bytes = ReadBytes(indexFile());
        bytes[f.offset] = static_cast<char>(bytes[f.offset] ^ 1);
        SealIndex(bytes);
        WriteBytes(indexFile(), bytes);
        const ino_t forged = inode(indexFile());
        load();
        EXPECT_NE(inode(indexFile()), forged) << f.field;
    }
    expectIndexUsedAndEqual();
}

TEST_F(DictionaryIndex, AnIndexOfAnotherEncodingOrLocaleIsNotUsed) {
    load();
    for (const auto& [encoding, locale] :
         {std::pair<std::string, std::string>{"ISO-8859-2", Locale}, {DefaultEncoding, "cs_CZ"}}) {
        LoadOptions o = options();
        o.encoding = encoding;
        o.locale = locale;
        Dictionary::Load(path, o);
        std::filesystem::copy_file(indexFile(Direction::English, encoding, locale), indexFile(),
                                   std::filesystem::copy_options::overwrite_existing);
        const ino_t copied = inode(indexFile());
        load();
        EXPECT_NE(inode(indexFile()), copied) << encoding << " " << locale;
    }
    expectIndexUsedAndEqual();
}

// Indexes that do not fit themselves: each is ignored, made again, and the results are right.
TEST_F(DictionaryIndex, AnIndexCutShortCorruptOrNotAFileIsNeverTrusted) {
    const std::string typed[] = {"proj", "risk c", "zzz", ""};
    Dictionary inMemory(ReadBytes(path), DefaultEncoding, Locale);
    const struct {
        const char* damage;
        std::function<void(const std::string&)> make;
    } damages[] = {
        {"cut short",
         [](const std::string& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
         }},
        {"cut to its header",
         [](const std::string& file) {
             std::filesystem::resize_file(file, sizeof(SortedIndex::Header));
         }},
        {"empty", [](const std::string& file) { WriteBytes(file, ""); }},
        {"garbage", [](const std::string& file) { WriteBytes(file, std::string(100000, '\x5a')); }},
        {"a byte of the header changed",
         [](const std::string& file) {
             std::string bytes = ReadBytes(file);
             bytes[offsetof(SortedIndex::Header, lineCount)] ^= 4;
             WriteBytes(file, bytes);
         }},
        {"a byte of every block changed",
         [](const std::string& file) {
             std::string bytes = ReadBytes(file);
             for (std::size_t at = sizeof(SortedIndex::Header) + 100; at < bytes.size();
                  at += 4096) {
                 bytes[at] ^= 0x10;
             }
             WriteBytes(file, bytes);
         }},
        {"a record pointing past the text, sealed",
         [](const std::string& file) {
             std::string bytes = ReadBytes(file);
             SortedIndex::Header header{};
             std::memcpy(&header, bytes.data(), sizeof(header));
             const std::size_t records =
                 sizeof(header) + header.pathBytes + header.encodingBytes + header.localeBytes;
             for (std::uint32_t i = 0; i < header.lineCount; ++i) {
                 const std::uint32_t beyond = header.textBytes + i;
                 std::memcpy(bytes.data() + records + i * sizeof(IndexRecord), &beyond, 4);
             }
             SealIndex(bytes);
             WriteBytes(file, bytes);
         }},
        {"a list entry pointing past the records, sealed",
         [](const std::string& file) {
             std::string bytes = ReadBytes(file);
             SortedIndex::Header header{};
             std::memcpy(&header, bytes.data(), sizeof(header));
             const std::size_t list = sizeof(header) + header.pathBytes + header.encodingBytes +
                                      header.localeBytes + header.lineCount * sizeof(IndexRecord);
             for (std::uint32_t i = 0; i < header.listCounts[0]; ++i) {
                 std::memcpy(bytes.data() + list + i * 4, &header.lineCount, 4);
             }
             SealIndex(bytes);
             WriteBytes(file, bytes);
         }},
    };
    for (const auto& d : damages) {
        load();
        d.make(indexFile());
        const Dictionary damaged = load();
        for (const std::string& text : typed) {
            EXPECT_EQ(damaged.NearestLine(text).English, inMemory.NearestLine(text).English)
                << d.damage << ": " << text;
        }
        EXPECT_EQ(Everything(damaged), Everything(inMemory)) << d.damage;
        // Made again for the next start.
        EXPECT_NO_THROW(SortedIndex(ReadBytes(indexFile()), nullptr)) << d.damage;
    }
}

// Each direction has an index of its own, also for a Czech user, whose English terms are sorted
// by the same collation as the Czech ones: a load in one direction keeps the other's index.
TEST_F(DictionaryIndex, EachDirectionKeepsItsOwnIndex) {
    const auto loadCzechUser = [this](Direction direction) {
        LoadOptions o = options(direction);
        o.locale = CzechCollationLocale;
        Dictionary::Load(path, o);
    };
    const auto indexOf = [this](Direction direction) {
        return inode(indexFile(direction, DefaultEncoding, CzechCollationLocale));
    };
    loadCzechUser(Direction::English);
    loadCzechUser(Direction::Czech);
    const ino_t english = indexOf(Direction::English);
    const ino_t czech = indexOf(Direction::Czech);
    ASSERT_NE(english, 0u);
    ASSERT_NE(czech, 0u);
    EXPECT_NE(english, czech);
    loadCzechUser(Direction::English);
    loadCzechUser(Direction::Czech);
    EXPECT_EQ(indexOf(Direction::English), english);
    EXPECT_EQ(indexOf(Direction::Czech), czech);
}

// A link planted where the index belongs is replaced by the index; its target stays as it was.
TEST_F(DictionaryIndex, ALinkAtTheIndexNameIsReplacedNotFollowed) {
    WriteBytes(dir.file("victim"), "keep me");
    std::filesystem::create_directories(cache.path());
    std::filesystem::create_symlink(dir.file("victim"), indexFile());
    load();
    EXPECT_EQ(ReadBytes(dir.file("victim")), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(indexFile()));
    expectIndexUsedAndEqual();
}

// An index that cannot be written whole (a disk full, here a file-size limit) leaves nothing
// behind, and the dictionary is used from memory.
TEST_F(DictionaryIndex, AFailedIndexWriteLeavesNoFileBehind) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Dictionary limitedLoad = load();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(Everything(limitedLoad),
              Everything(Dictionary(ReadBytes(path), DefaultEncoding, Locale)));
    EXPECT_TRUE(std::filesystem::is_empty(cache.path()));
}

// A read inside one block is checked against that block's checksum: a byte that no other check
// looks at (a record's reserved one) changed, and only its record read.
TEST(SortedIndexBlocks, AReadInsideOneBlockChecksItsBlock) {
    IndexSource source;
    source.path = "/slovnik.dll";
    source.encoding = "UTF-8";
    source.locale = "cs";
    source.size = 10;
    IndexContent content;
    content.textBytes = 10;
    content.folded = "\x01"
                     "a"; // the length of the folded term, then its bytes
    content.records.assign(2000, IndexRecord{0, 0, 1, 0, 0});
    const std::string intact = EncodeIndex(source, content);
    const std::size_t records = sizeof(SortedIndex::Header) + source.path.size() +
                                source.encoding.size() + source.locale.size();
    const auto blockOf = [](std::size_t offset) {
        return (offset - sizeof(SortedIndex::Header)) / 4096;
    };
    for (const std::uint32_t position : {0u, 1000u, 1999u}) {
        const std::size_t start = records + position * sizeof(IndexRecord);
        ASSERT_EQ(blockOf(start), blockOf(start + sizeof(IndexRecord) - 1)) << position;
        std::string bytes = intact;
        bytes[start + offsetof(IndexRecord, reserved)] ^= 1;
        EXPECT_THROW(SortedIndex(bytes, nullptr).record(position), IndexCorruption) << position;
        EXPECT_NO_THROW(SortedIndex(intact, nullptr).record(position)) << position;
    }
}

TEST_F(DictionaryIndex, WithoutAPlaceForTheIndexTheDictionaryStillLoads) {
    // A FIFO where the index belongs must not make the program wait; a folder there cannot be
    // replaced; a cache folder that is a file cannot hold one.
    std::filesystem::create_directories(cache.path());
    ASSERT_EQ(::mkfifo(indexFile().c_str(), 0600), 0);
    EXPECT_EQ(load().NearestLine("proj").English,
              Dictionary(ReadBytes(path), DefaultEncoding, Locale).NearestLine("proj").English);
    std::filesystem::remove(indexFile());
    std::filesystem::create_directory(indexFile());
    EXPECT_GT(load().DocumentLinesCount(), 0);
    LoadOptions o = options();
    o.indexFolder = path + "/cache";
    EXPECT_GT(Dictionary::Load(path, o).DocumentLinesCount(), 0);
}

} // namespace
