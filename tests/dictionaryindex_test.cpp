// The dictionary's index: the same results with it as without it, and every index that does not
// fit its dictionary, or does not fit itself, ignored and made again.
#include "collation.h"
#include "dictionary.h"
#include "dictionarypeer.h"
#include "fixtures.h"
#include "indexbuilder.h"
#include "indexcache.h"
#include "ioerror.h"
#include "search.h"
#include "sortedindex.h"
#include "suggestions.h"
#include "systemfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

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
        lines.push_back(DictionaryPeer::DocumentLine(d, i) + "|" + d.FoldedTerm(i));
    }
    return lines;
}

// A careful forger of indexes: reads the parts of an index file, lets a test change them, and
// makes every checksum right again, as someone who knows the format would.
class ForgedIndex {
  public:
    explicit ForgedIndex(std::string file) : file_(std::move(file)), bytes_(ReadBytes(file_)) {
        std::memcpy(&header, bytes_.data(), sizeof(header));
    }

    std::uint32_t lineCount() const { return header.lineCount; }
    IndexRecord record(std::uint32_t i) const {
        IndexRecord r;
        std::memcpy(&r, bytes_.data() + recordsAt() + i * sizeof(IndexRecord), sizeof(r));
        return r;
    }
    void setRecord(std::uint32_t i, const IndexRecord& r) {
        std::memcpy(bytes_.data() + recordsAt() + i * sizeof(IndexRecord), &r, sizeof(r));
    }
    void setListEntry(int bit, std::uint32_t i, std::uint32_t position) {
        std::memcpy(bytes_.data() + listAt(bit) + i * 4, &position, 4);
    }
    // Seals the index and writes it over the file.
    void write() {
        SealIndex(bytes_);
        WriteBytes(file_, bytes_);
    }

    SortedIndex::Header header{};

  private:
    std::size_t recordsAt() const {
        return sizeof(header) + header.pathBytes + header.encodingBytes + header.localeBytes;
    }
    std::size_t listAt(int bit) const {
        std::size_t at = recordsAt() + header.lineCount * sizeof(IndexRecord);
        for (int before = 0; before < bit; ++before) {
            at += header.listCounts[before] * 4;
        }
        return at;
    }

    std::string file_;
    std::string bytes_;
};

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
    // Every result of a dictionary as the same text sorted in memory gives it: look-ups of every
    // term and of odd texts, suggestions, search and the list itself (first, when asked: no
    // look-up has checked the order then).
    static void expectResultsOf(const Dictionary& d, const std::string& text,
                                const std::string& what, bool listFirst = false) {
        const Dictionary inMemory(text, DefaultEncoding, Locale);
        if (listFirst) {
            EXPECT_EQ(Everything(d), Everything(inMemory)) << what;
        }
        std::vector<std::string> typed = {"", "proj", "risk c", "zzz", "rsik", "plna", "čaj"};
        for (int i = 0; i < inMemory.DocumentLinesCount(); ++i) {
            typed.push_back(inMemory.DocumentEntry(i).English);
        }
        for (const std::string& t : typed) {
            ASSERT_EQ(d.NearestLine(t).English + "|" + d.NearestLine(t).Czech,
                      inMemory.NearestLine(t).English + "|" + inMemory.NearestLine(t).Czech)
                << what << ": " << t;
        }
        for (const char* slip : {"rsik", "plna", "shcedule", "cetsa"}) {
            EXPECT_EQ(Suggest(d, slip), Suggest(inMemory, slip)) << what << ": " << slip;
        }
        EXPECT_EQ(Search(d, "risk"), Search(inMemory, "risk")) << what;
        EXPECT_EQ(Everything(d), Everything(inMemory)) << what;
    }
    // The inode, or the file index on Windows: a file written anew under the name gets another.
    static std::uint64_t inode(const std::string& file) {
        FileStamp stamp;
        try {
            const int descriptor = OpenRegularFile(file, O_RDONLY);
            StampOf(descriptor, stamp);
            ::close(descriptor);
        } catch (const IoError&) {
        }
        return stamp.identity;
    }
    // Loads twice, the second time from the index, and checks that it was neither rewritten nor
    // different from the dictionary sorted in memory.
    void expectIndexUsedAndEqual() {
        load();
        const std::uint64_t written = inode(indexFile());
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

#ifndef _WIN32 // modes, links and owners as POSIX has them
// Users whose umask lets their group write must still get an index they trust the next time.
TEST_F(DictionaryIndex, AGroupWritableUmaskStillGivesAPrivateIndex) {
    const mode_t previous = ::umask(002);
    expectIndexUsedAndEqual();
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(indexFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
}
#endif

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
             std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                                        std::chrono::hours(24 * 365));
         }},
    };
    for (const auto& c : changes) {
        const std::uint64_t before = inode(indexFile());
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
        const std::uint64_t forged = inode(indexFile());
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
        WriteBytes(indexFile(), ReadBytes(indexFile(Direction::English, encoding, locale)));
        const std::uint64_t copied = inode(indexFile());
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
        EXPECT_NO_THROW(SortedIndex(ReadBytes(indexFile()))) << d.damage;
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
    const std::uint64_t english = indexOf(Direction::English);
    const std::uint64_t czech = indexOf(Direction::Czech);
    ASSERT_NE(english, 0u);
    ASSERT_NE(czech, 0u);
    EXPECT_NE(english, czech);
    loadCzechUser(Direction::English);
    loadCzechUser(Direction::Czech);
    EXPECT_EQ(indexOf(Direction::English), english);
    EXPECT_EQ(indexOf(Direction::Czech), czech);
}

#ifndef _WIN32 // modes, links and owners as POSIX has them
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
#endif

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
    content.records.assign(2000, IndexRecord{0, 0, 0, 1, 0, 0});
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
        EXPECT_THROW(SortedIndex(bytes).record(position), IndexCorruption) << position;
        EXPECT_NO_THROW(SortedIndex(intact).record(position)) << position;
    }
}

TEST_F(DictionaryIndex, WithoutAPlaceForTheIndexTheDictionaryStillLoads) {
    // A FIFO where the index belongs must not make the program wait; a folder there cannot be
    // replaced; a cache folder that is a file cannot hold one.
    std::filesystem::create_directories(cache.path());
#ifndef _WIN32 // FIFOs as POSIX has them
    ASSERT_EQ(::mkfifo(indexFile().c_str(), 0600), 0);
    EXPECT_EQ(load().NearestLine("proj").English,
              Dictionary(ReadBytes(path), DefaultEncoding, Locale).NearestLine("proj").English);
    std::filesystem::remove(indexFile());
#endif
    std::filesystem::create_directory(indexFile());
    EXPECT_GT(load().DocumentLinesCount(), 0);
    LoadOptions o = options();
    o.indexFolder = path + "/cache";
    EXPECT_GT(Dictionary::Load(path, o).DocumentLinesCount(), 0);
}

} // namespace

namespace {

// Indexes whose checksums were made right after their content was forged: records pointing
// into the middle of lines, out of order, a list that names one record again and again, folded
// terms of other records. Each is found out, by chance at opening or by the checks of the
// answers, and the dictionary sorted again: the results are those of the text itself.
TEST_F(DictionaryIndex, AForgedIndexWithRightChecksumsIsFoundOut) {
    const std::string text = ReadBytes(path);
    const struct {
        const char* forgery;
        std::function<void(ForgedIndex&)> forge;
    } forgeries[] = {
        {"every record starts inside its line",
         [&text](ForgedIndex& index) {
             for (std::uint32_t i = 0; i < index.lineCount(); ++i) {
                 IndexRecord r = index.record(i);
                 const std::string_view rest = LineAt(text, r.start + 2);
                 if (SplitFields(rest).Documents != 0) {
                     r.start += 2;
                     r.documents = SplitFields(rest).Documents;
                     r.lineChecksum = LineChecksum(rest);
                     index.setRecord(i, r);
                 }
             }
         }},
        {"records in reverse order",
         [](ForgedIndex& index) {
             std::vector<IndexRecord> records;
             for (std::uint32_t i = 0; i < index.lineCount(); ++i) {
                 records.push_back(index.record(index.lineCount() - 1 - i));
             }
             for (std::uint32_t i = 0; i < index.lineCount(); ++i) {
                 records[i].repeatsKey = 0;
                 index.setRecord(i, records[i]);
             }
         }},
        {"two neighbours swapped",
         [](ForgedIndex& index) {
             const std::uint32_t middle = index.lineCount() / 2;
             IndexRecord a = index.record(middle);
             IndexRecord b = index.record(middle + 1);
             a.repeatsKey = b.repeatsKey = 0;
             index.setRecord(middle, b);
             index.setRecord(middle + 1, a);
         }},
        {"every PMBOK entry names one record",
         [](ForgedIndex& index) {
             std::uint32_t one = 0;
             while ((index.record(one).documents & 1) == 0) {
                 ++one;
             }
             for (std::uint32_t i = 0; i < index.header.listCounts[0]; ++i) {
                 index.setListEntry(0, i, one);
             }
         }},
        {"every folded term that of the first record",
         [](ForgedIndex& index) {
             for (std::uint32_t i = 0; i < index.lineCount(); ++i) {
                 IndexRecord r = index.record(i);
                 r.folded = 0;
                 index.setRecord(i, r);
             }
         }},
    };
    for (const auto& f : forgeries) {
        load();
        ForgedIndex forged(indexFile());
        f.forge(forged);
        forged.write();
        const std::uint64_t planted = inode(indexFile());
        const Dictionary d = load();
        expectResultsOf(d, text, f.forgery);
        // Sorted again, and stored in place of the forgery.
        EXPECT_NE(inode(indexFile()), planted) << f.forgery;
    }
}

// A forger who can write the user's own cache makes the index from the file as the builder does,
// changes its records and makes every list, folded order and checksum again. What finds such an
// index out is an answer that meets the forged record; a record left out leaves no trace at all.
TEST_F(DictionaryIndex, ACarefulForgeryIsFoundOutWhereAnAnswerMeetsIt) {
    const std::string acceptance = "Risk acceptance;Taking the risk on.;akceptace rizika;1\r\n";
    const std::string appetite = "Risk appetite;How much risk.;ochota riskovat;1\r\n";
    const std::string text = MixedDictionary(3000, 7) + acceptance + appetite;
    WriteBytes(path, text);
    const auto forge = [&](const std::function<void(IndexContent&, std::size_t)>& change) {
        load();
        const IndexSource source = SortedIndex(OpenRegularFile(indexFile(), O_RDONLY)).source();
        const Collation collation(DefaultEncoding, Locale);
        IndexContent content = BuildIndexContent(text, collation, Direction::English);
        const auto start = static_cast<std::uint32_t>(text.find(acceptance));
        const auto record =
            std::find_if(content.records.begin(), content.records.end(),
                         [start](const IndexRecord& r) { return r.start == start; });
        ASSERT_NE(record, content.records.end());
        change(content, static_cast<std::size_t>(record - content.records.begin()));
        MakeLists(content);
        WriteBytes(indexFile(), EncodeIndex(source, std::move(content)));
    };

    // Moved to the front: the look-up of the first term meets it.
    forge([](IndexContent& content, std::size_t at) {
        content.records[at].repeatsKey = 0;
        std::rotate(content.records.begin(), content.records.begin() + static_cast<long>(at),
                    content.records.begin() + static_cast<long>(at) + 1);
    });
    expectResultsOf(load(), text, "moved to the front");

    // Its folded term replaced: a suggestion of that folded term meets it.
    forge([](IndexContent& content, std::size_t at) {
        content.records[at].folded = static_cast<std::uint32_t>(content.folded.size());
        content.folded += std::string(1, '\x04') + "zzzz";
    });
    const Dictionary foldedForged = load();
    EXPECT_EQ(Suggest(foldedForged, "zzzzq"), std::vector<int>{});
    expectResultsOf(foldedForged, text, "folded term replaced");

    // Left out: believed, as the README says; the answers are those of the text without it.
    forge([](IndexContent& content, std::size_t at) {
        content.records.erase(content.records.begin() + static_cast<long>(at));
    });
    const Dictionary leftOut = load();
    std::string without = text;
    without.erase(without.find(acceptance), acceptance.size());
    EXPECT_EQ(leftOut.NearestLine("Risk acc").English, "Risk appetite");
    expectResultsOf(leftOut, without, "left out");
}

// A dictionary rewritten in place while it is open (the same inode): its lines are read from
// the file at the places the index gave, so the index and the text no longer fit. The file is
// then read again whole; no answer mixes the order of one text with the lines of the other.
TEST_F(DictionaryIndex, ADictionaryRewrittenWhileOpenIsReadAgainWhole) {
    const std::uint64_t dictionaryInode = inode(path);
    const struct {
        const char* rewrite;
        std::function<std::string(std::string)> make;
    } rewrites[] = {
        {"another text",
         [](const std::string&) {
             return MixedDictionary(2500, 8) + "work baseline 506110;new;nov\xe9;1\r\n";
         }},
        // Letters changed where they stood: every line still begins where it began and keeps
        // its documents.
        {"the same shape",
         [](std::string text) {
             for (std::size_t at = text.find("Risk"); at != std::string::npos;
                  at = text.find("Risk", at)) {
                 text.replace(at, 4, "Rusk");
             }
             return text;
         }},
    };
    for (const auto& r : rewrites) {
        WriteBytes(path, MixedDictionary(3000, 7));
        load();
        const Dictionary d = load();
        const std::string rewritten = r.make(ReadBytes(path));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << rewritten;
        ASSERT_EQ(inode(path), dictionaryInode);
        expectResultsOf(d, rewritten, r.rewrite, true);
    }
}

// Another process cuts the index file short while it is in use: the blocks not yet read are
// missing. Nothing may end the program; the lines are sorted again.
TEST_F(DictionaryIndex, AnIndexCutShortWhileInUseIsNeverFatal) {
    load();
    const Dictionary d = load();
    ASSERT_EQ(::truncate(indexFile().c_str(), sizeof(SortedIndex::Header) + 4096), 0);
    expectResultsOf(d, ReadBytes(path), "cut short");
}

#ifndef _WIN32 // modes, links and owners as POSIX has them
// A cache shared by several users, as on lab computers: a folder open to all, in which another
// user made preklad/ and planted a forged index, or made it a link. Only a folder and an index
// of the user's own, writable by no one else, are used; otherwise no index at all, and the
// dictionary says why.
TEST_F(DictionaryIndex, OnlyTheUsersOwnPrivateIndexIsUsed) {
    const std::string shared = cache.file("shared");
    std::filesystem::create_directories(shared);
    ::chmod(shared.c_str(), 0777);
    const std::string folder = shared + "/preklad";
    const std::string elsewhere = cache.file("elsewhere");
    const bool root = ::geteuid() == 0;
    LoadOptions genuine = options();
    genuine.indexFolder = elsewhere;
    Dictionary::Load(path, genuine);
    const std::string genuineIndex = IndexFileFor(elsewhere, [&] {
        IndexSource s;
        s.path = std::filesystem::canonical(path).string();
        s.encoding = DefaultEncoding;
        s.locale = Locale;
        return s;
    }());
    // The forgery: every record starts inside its line.
    const auto plant = [&](const std::string& into) {
        std::filesystem::copy_file(genuineIndex, into,
                                   std::filesystem::copy_options::overwrite_existing);
        ForgedIndex forged(into);
        const std::string text = ReadBytes(path);
        for (std::uint32_t i = 0; i < forged.lineCount(); ++i) {
            IndexRecord r = forged.record(i);
            const std::string_view rest = LineAt(text, r.start + 1);
            if (SplitFields(rest).Documents != 0) {
                r.start += 1;
                r.documents = SplitFields(rest).Documents;
                r.lineChecksum = LineChecksum(rest);
                forged.setRecord(i, r);
            }
        }
        forged.write();
    };
    const struct {
        const char* place;
        bool needsRoot;
        std::function<void()> make;
        IndexProblem::Cause problem; // why the folder cannot be used
        bool usable;
    } places[] = {
        {"preklad/ of another user", true,
         [&] {
             std::filesystem::create_directory(folder);
             plant(folder + "/" + std::filesystem::path(genuineIndex).filename().string());
             ::chmod(folder.c_str(), 0777);
             ::chown(folder.c_str(), 65534, 65534);
         },
         IndexProblem::Cause::OtherOwner, false},
        {"preklad/ writable by others", false,
         [&] {
             std::filesystem::create_directory(folder);
             plant(folder + "/" + std::filesystem::path(genuineIndex).filename().string());
             ::chmod(folder.c_str(), 0777);
         },
         IndexProblem::Cause::OpenToOthers, false},
        {"preklad/ a link to another folder", false,
         [&] {
             std::filesystem::create_directory(shared + "/planted");
             plant(shared + "/planted/" + std::filesystem::path(genuineIndex).filename().string());
             std::filesystem::create_directory_symlink(shared + "/planted", folder);
         },
         IndexProblem::Cause::Link, false},
        {"an index of another user in the user's folder",
         true,
         [&] {
             std::filesystem::create_directory(folder);
             ::chmod(folder.c_str(), 0700);
             const std::string index =
                 folder + "/" + std::filesystem::path(genuineIndex).filename().string();
             plant(index);
             ::chmod(index.c_str(), 0600);
             ::chown(index.c_str(), 65534, 65534);
         },
         {},
         true},
        {"an index writable by others in the user's folder",
         false,
         [&] {
             std::filesystem::create_directory(folder);
             ::chmod(folder.c_str(), 0700);
             const std::string index =
                 folder + "/" + std::filesystem::path(genuineIndex).filename().string();
             plant(index);
             ::chmod(index.c_str(), 0666);
         },
         {},
         true},
    };
    for (const auto& p : places) {
        if (p.needsRoot && !root) {
            continue;
        }
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(shared + "/planted");
        p.make();
        LoadOptions o = options();
        o.indexFolder = folder;
        Dictionary d = Dictionary::Load(path, o);
        // Nothing of the forgery comes out.
        const Dictionary inMemory(ReadBytes(path), DefaultEncoding, Locale);
        EXPECT_EQ(Everything(d), Everything(inMemory)) << p.place;
        EXPECT_EQ(d.NearestLine("risk c").English, inMemory.NearestLine("risk c").English)
            << p.place;
        const IndexProblem problem = d.TakeIndexProblem();
        if (p.usable) {
            EXPECT_EQ(problem.kind, IndexProblem::Kind::None) << p.place;
        } else {
            EXPECT_EQ(problem.kind, IndexProblem::Kind::FolderUnusable) << p.place;
            EXPECT_EQ(problem.cause, p.problem) << p.place;
            EXPECT_EQ(problem.folder, folder) << p.place;
        }
    }
}
#endif

// Where the index cannot be stored, the dictionary says why, once: a file where the folder
// belongs, a size limit that a write runs into (as a full disk would). Nothing is left behind.
TEST_F(DictionaryIndex, AnIndexThatCannotBeStoredIsToldOnceWithTheReason) {
    LoadOptions o = options();
    o.indexFolder = path + "/preklad";
    Dictionary d = Dictionary::Load(path, o);
    const IndexProblem notAFolder = d.TakeIndexProblem();
    EXPECT_EQ(notAFolder.kind, IndexProblem::Kind::FolderUnusable);
    EXPECT_EQ(notAFolder.cause, IndexProblem::Cause::SystemError);
    EXPECT_EQ(notAFolder.systemError, ENOTDIR);
    EXPECT_EQ(notAFolder.folder, path + "/preklad");
    d.SetDirection(Direction::Czech);
    EXPECT_EQ(d.TakeIndexProblem().kind, IndexProblem::Kind::None);

#ifndef _WIN32 // a file size limit as POSIX has it
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    Dictionary limited = load();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    const IndexProblem tooBig = limited.TakeIndexProblem();
    EXPECT_EQ(tooBig.kind, IndexProblem::Kind::NotStored);
    EXPECT_EQ(tooBig.systemError, EFBIG);
    EXPECT_EQ(tooBig.folder, cache.path().string());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.path()),
                            std::filesystem::directory_iterator()),
              0);
    EXPECT_EQ(Everything(limited),
              Everything(Dictionary(ReadBytes(path), DefaultEncoding, Locale)));
#endif
}

} // namespace
